/*
 * Describes the record that PayCenterDataResponse reads from the "data" member of a PayPal launch
 * answer.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/api/Monitor.h"
#include "net/paycenter/PayCenterResponse.h"

namespace hexpop {

struct LaunchPaypalData {
    std::string step{};
    std::string order_no{};
    std::string app_order_id{};
    std::string url{};
    // Separate from the envelope's own status, which is the one IsFailed tests.
    int status = 0;
    Monitor monitor{};
};
HEXPOP_JSON_RECORD(LaunchPaypalData, step, order_no, app_order_id, url, status, monitor)

// A PayPal charge started at the pay center.
class LaunchPaypalResponse : public PayCenterDataResponse<LaunchPaypalData> {
public:
};

}  // namespace hexpop
