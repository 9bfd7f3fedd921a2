/*
 * Addresses charge/create/credit_card, a fixed path under charge/create/; the constructor adds no
 * parameters of its own.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class ChargeCreateCreditRequest : public HttpRequest {
public:
    explicit ChargeCreateCreditRequest(OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "charge/create/credit_card";
    }
};

}  // namespace hexpop
