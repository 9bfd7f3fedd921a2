/*
 * Asks payment/query for the state of one order by its app_order_id, with a timeout of 60 and no
 * space between repeats.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class QueryOrderPayCRequest : public HttpRequest {
public:
    explicit QueryOrderPayCRequest(const std::string& app_order_id, OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "payment/query";
        repeat = 3;
        repeatSpace = 0;
        timeout = 60;
        CallOnceWhenError = true;
        AddParam("app_order_id", app_order_id);
    }
};

}  // namespace hexpop
