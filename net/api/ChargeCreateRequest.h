/*
 * Builds the path from the payment method, while the channel travels as the parameter "name" next
 * to charge_id, so the two texts are not interchangeable.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "net/ParamList.h"

namespace hexpop {

class ChargeCreateRequest : public HttpRequest {
public:
    explicit ChargeCreateRequest(const std::string& method, const std::string& channel,
                                 int charge_id, OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "charge/create/" + PathSegment(method);
        AddParam("name", channel);
        AddParam("charge_id", charge_id);
    }
};

}  // namespace hexpop
