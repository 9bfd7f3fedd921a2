/*
 * Holds the state of a card charge, which ChargeFormCommitResponse reuses for a submitted form.
 * Callers test it through WaitForm and Failed, which read step, fields and error_code, instead of
 * comparing the raw members themselves.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "net/api/Field.h"
#include "net/api/JavaScript.h"
#include "net/api/Monitor.h"

namespace hexpop {

struct ChargeCreateCreditData {
    std::string step{};
    int charge_id = 0;
    std::string order_id{};
    std::string url{};
    std::string js{};
    Monitor monitor{};
    std::vector<JavaScript> javascript{};
    std::optional<std::vector<Field>> fields{};
    // Serves as ChannelName's cache and is also part of the JSON record, so a value already
    // present here wins over order_id.
    std::string _channel{};
    int64_t user_id = 0;
    std::optional<int> id{};
    std::string error{};
    std::optional<int> error_handle{};
    std::optional<int> error_code{};
    std::optional<int> charge_activity_id{};
    std::string channel{};

    // _channel, else the part of order_id before its last "_" (when one follows the first
    // character), remembered in _channel.
    std::string ChannelName();
    // Absent and empty fields both give false, so a true result guarantees at least one field to
    // show.
    bool WaitForm() const { return step == "wait_form" && fields && !fields->empty(); }
    bool Failed() const { return error_code.has_value(); }
    const std::string& Error() const { return error; }
    // A missing code and a code of 0 both read as 0; Failed tells them apart.
    int ErrorCode() const { return error_code.value_or(0); }
    std::string ErrorEx() const;
};
HEXPOP_JSON_RECORD(ChargeCreateCreditData, step, charge_id, order_id, url, js, monitor, javascript,
                   fields, _channel, user_id, id, error, error_handle, error_code,
                   charge_activity_id, channel)

// A card charge created on the game server.
class ChargeCreateCreditResponse : public DataResponse<ChargeCreateCreditData> {
public:
    using Field = hexpop::Field;
};

}  // namespace hexpop
