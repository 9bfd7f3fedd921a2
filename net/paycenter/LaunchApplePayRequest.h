/*
 * Addresses payments/apple_pay at the pay center with the same repeat, space and timeout values as
 * GetMerchantRequest; it adds no parameters.
 */
#pragma once

#include <string>

#include "net/paycenter/PayCenterRequest.h"

namespace hexpop {

class LaunchApplePayRequest : public PayCenterRequest {
public:
    LaunchApplePayRequest(OnPayCenterResult onResult = nullptr)
        : PayCenterRequest(std::move(onResult)) {
        api = "payments/apple_pay";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
    }
};

}  // namespace hexpop
