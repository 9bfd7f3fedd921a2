#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"

namespace hexpop {

struct CraeteOrderPayCData {
    std::string app_order_id{};
    double amount = 0;
    std::string call_back_url{};
    std::string currency{};
    int charge_id = 0;
    std::string step{};
    std::optional<int64_t> risk_charge_end_time{};
    bool except_risk_control = false;
    std::string app_data{};
    std::vector<std::string> white_list{};
    KycInfo kyc_info{};
    Json extra_params{};

    bool IsRiskStep() const { return step == "risk_control"; }
    bool IsInRisk() const;
    bool IsRiskUser() const { return step == "risk_user"; }
    // Adds the device's description to extra_params and returns its JSON text; the empty
    // text when one of those keys is already there.
    std::string GetExtraParamJson();
};
HEXPOP_JSON_RECORD(CraeteOrderPayCData, app_order_id, amount, call_back_url, currency, charge_id,
                   step, risk_charge_end_time, except_risk_control, app_data, white_list, kyc_info,
                   extra_params)

// An order created for the pay center.
class CraeteOrderPayCResponse : public DataResponse<CraeteOrderPayCData> {
public:
};

}  // namespace hexpop
