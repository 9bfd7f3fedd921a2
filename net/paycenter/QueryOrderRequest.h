/*
 * Builds the request for one order's state.
 */
#pragma once

#include <string>

#include "net/paycenter/PayCenterRequest.h"

namespace hexpop {

class QueryOrderRequest : public PayCenterRequest {
public:
    explicit QueryOrderRequest(const std::string& order_no, OnPayCenterResult onResult = nullptr)
        : PayCenterRequest(std::move(onResult)) {
        api = "client/orders/query";
        // Five sends at most, with two seconds before each retry; only transport failures use them
        // up.
        repeat = 5;
        repeatSpace = 2.0f;
        timeout = 60;
        AddParam("order_no", order_no);
    }
};

}  // namespace hexpop
