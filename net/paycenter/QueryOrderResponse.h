/*
 * Describes the order record carried in the "data" member of a query answer.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/paycenter/PayCenterResponse.h"
#include "net/paycenter/QueryOrderState.h"

namespace hexpop {

struct QueryOrderData {
    std::string request_id{};
    std::string order_no{};
    std::string app_order_id{};
    std::string currency{};
    // Amounts stay text, so no digits are lost to floating-point rounding.
    std::string amount{};
    std::string fee{};
    std::string net_amount{};
    // Differs from the envelope's status: there 1 means the query succeeded, here 1 means Paying
    // and 3 PaySuccess.
    int status = 0;
    std::string created_at{};
    std::string pay_at{};
};
HEXPOP_JSON_RECORD(QueryOrderData, request_id, order_no, app_order_id, currency, amount, fee,
                   net_amount, status, created_at, pay_at)

// The state of an order at the pay center (status: a QueryOrderState).
class QueryOrderResponse : public PayCenterDataResponse<QueryOrderData> {
public:
};

}  // namespace hexpop
