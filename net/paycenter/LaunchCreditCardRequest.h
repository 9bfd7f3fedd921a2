/*
 * Addresses payments/credit_card at the pay center with the same repeat, space and timeout values
 * as LaunchApplePayRequest; it adds no parameters.
 */
#pragma once

#include <string>

#include "net/paycenter/PayCenterRequest.h"

namespace hexpop {

class LaunchCreditCardRequest : public PayCenterRequest {
public:
    LaunchCreditCardRequest(OnPayCenterResult onResult = nullptr)
        : PayCenterRequest(std::move(onResult)) {
        api = "payments/credit_card";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
    }
};

}  // namespace hexpop
