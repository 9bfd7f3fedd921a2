/*
 * Claims the reward for one identity-check level at kyc/reward; unlike the other kyc requests, it
 * sets its own repeat and repeatSpace.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class KYCOptionalGetRewardRequest : public HttpRequest {
public:
    explicit KYCOptionalGetRewardRequest(const std::string& kyc_level,
                                         OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "kyc/reward";
        repeat = 3;
        repeatSpace = 1;
        AddParam("kyc_level", kyc_level);
    }
};

}  // namespace hexpop
