/*
 * Holds the confirmed result of a payment page: the order's state, two Balance values for the
 * balance and the charged amount, and the attribution amounts in adjust.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "net/api/AdjustData.h"

namespace hexpop {

struct ChargeWebviewCommitData {
    std::string step{};
    int charge_id = 0;
    int status = 0;
    std::string order_id{};
    Balance balance{};
    int64_t user_id = 0;
    int id = 0;
    std::string error{};
    // A plain number here, so 0 can also mean that nothing was set; ChargeCreateCreditData keeps
    // the same member optional.
    int error_handle = 0;
    std::optional<int> charge_activity_id{};
    Balance charge_amount{};
    std::string channel{};
    // Text here, while QueryOrderPayCData holds net_amount as a double.
    std::string net_amount{};
    AdjustData adjust{};
};
HEXPOP_JSON_RECORD(ChargeWebviewCommitData, step, charge_id, status, order_id, balance, user_id, id,
                   error, error_handle, charge_activity_id, charge_amount, channel, net_amount,
                   adjust)

// The result of a payment page, confirmed.
class ChargeWebviewCommitResponse : public DataResponse<ChargeWebviewCommitData> {
public:
};

}  // namespace hexpop
