#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "net/api/AdjustData.h"
#include "net/api/KYCOptionalInfoData.h"
#include "payment/Commodity.h"

namespace hexpop {

struct QueryOrderPayCData {
    int id = 0;
    std::string order_no{};
    std::string app_order_id{};
    int charge_id = 0;
    double amount = 0;
    int status = 0;
    std::string source_name{};
    Balance balance{};
    double net_amount = 0;
    Commodity recommend_charge{};
    int error_code = 0;
    std::string error_msg{};
    std::string tips_msg{};
    KYCOptionalInfoData kyc_info_optional{};
    AdjustData adjust{};

    const std::string& ChannelName() const { return source_name; }
    const std::string& ErrorMsg() const { return error_msg; }
    // Falls back to error_msg: with an empty tips_msg and the error "Declined" it gives
    // "Declined", and it is empty when both are.
    const std::string& TipsMsg() const { return tips_msg.empty() ? error_msg : tips_msg; }
};
HEXPOP_JSON_RECORD(QueryOrderPayCData, id, order_no, app_order_id, charge_id, amount, status,
                   source_name, balance, net_amount, recommend_charge, error_code, error_msg,
                   tips_msg, kyc_info_optional, adjust)

// The state of an order.
class QueryOrderPayCResponse : public DataResponse<QueryOrderPayCData> {
public:
};

}  // namespace hexpop
