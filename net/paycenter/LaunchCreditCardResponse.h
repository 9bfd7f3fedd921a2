#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/api/Field.h"
#include "net/api/JavaScript.h"
#include "net/api/Monitor.h"
#include "net/paycenter/PayCenterResponse.h"

namespace hexpop {

struct PayCenterHelper {
    std::string sub_string{};
    std::string content{};
};
HEXPOP_JSON_RECORD(PayCenterHelper, sub_string, content)

struct LaunchCreditCardData {
    std::string step{};
    std::string order_no{};
    std::string app_order_id{};
    std::string url{};
    int status = 0;
    Monitor monitor{};
    std::vector<Field> fields{};
    std::string request_id{};
    std::optional<std::vector<PayCenterHelper>> helpers{};

    // The helpers' scripts deciphered with the app secret ("IV#cipher" each). Nothing when
    // there are no helpers; a helper that does not split in two, or does not decipher, is
    // left out (the reason is logged).
    std::optional<std::vector<JavaScript>> HelperToJavaScript() const;
};
HEXPOP_JSON_RECORD(LaunchCreditCardData, step, order_no, app_order_id, url, status, monitor, fields,
                   request_id, helpers)

// A card charge started at the pay center.
class LaunchCreditCardResponse : public PayCenterDataResponse<LaunchCreditCardData> {
public:
    using Helper = PayCenterHelper;
};

}  // namespace hexpop
