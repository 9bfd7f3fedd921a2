/*
 * Asks kyc/status for the status of one identity-check level, which is passed as text in
 * kyc_level.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class KYCStatusRequest : public HttpRequest {
public:
    explicit KYCStatusRequest(const std::string& kyc_level, OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "kyc/status";
        AddParam("kyc_level", kyc_level);
    }
};

}  // namespace hexpop
