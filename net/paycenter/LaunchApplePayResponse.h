#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/paycenter/PayCenterResponse.h"

namespace hexpop {

struct LaunchApplePayData {
    std::string step{};
    std::string order_no{};
    std::string app_order_id{};
    int status = 0;
};
HEXPOP_JSON_RECORD(LaunchApplePayData, step, order_no, app_order_id, status)

// An Apple Pay charge started at the pay center.
class LaunchApplePayResponse : public PayCenterDataResponse<LaunchApplePayData> {
public:
};

}  // namespace hexpop
