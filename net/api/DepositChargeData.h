#pragma once

#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// The deposit flow's description of one charge.
struct DepositChargeData {
    std::string name{};
    std::string method{};
    std::string merchant_id{};
    std::string app_order_id{};
    double amount = 0;
    std::string call_back_url{};
    std::string currency{};
    int charge_id = 0;
};
HEXPOP_JSON_RECORD(DepositChargeData, name, method, merchant_id, app_order_id, amount,
                   call_back_url, currency, charge_id)

}  // namespace hexpop
