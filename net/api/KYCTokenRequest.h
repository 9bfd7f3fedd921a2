/*
 * Asks kyc/token for a token for one identity-check level, which is passed as text in kyc_level.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class KYCTokenRequest : public HttpRequest {
public:
    explicit KYCTokenRequest(const std::string& kyc_level, OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "kyc/token";
        AddParam("kyc_level", kyc_level);
    }
};

}  // namespace hexpop
