/*
 * Asks kyc/info for the identity-check state of one level, which is passed as text in kyc_level.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class KYCOptionalInfoRequest : public HttpRequest {
public:
    explicit KYCOptionalInfoRequest(const std::string& kyc_level, OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "kyc/info";
        AddParam("kyc_level", kyc_level);
    }
};

}  // namespace hexpop
