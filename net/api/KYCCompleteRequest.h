/*
 * Submits the identity check to kyc/submit with its level and type; the level is text and the type
 * a number.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class KYCCompleteRequest : public HttpRequest {
public:
    explicit KYCCompleteRequest(const std::string& kyc_level, int kyc_type,
                                OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "kyc/submit";
        AddParam("kyc_level", kyc_level);
        AddParam("kyc_type", kyc_type);
    }
};

}  // namespace hexpop
