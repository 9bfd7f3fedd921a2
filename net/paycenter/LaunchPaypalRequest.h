/*
 * Addresses payments/paypal at the pay center with the same settings as the card and Apple Pay
 * requests; it adds no parameters.
 */
#pragma once

#include <string>

#include "net/paycenter/PayCenterRequest.h"

namespace hexpop {

class LaunchPaypalRequest : public PayCenterRequest {
public:
    LaunchPaypalRequest(OnPayCenterResult onResult = nullptr)
        : PayCenterRequest(std::move(onResult)) {
        api = "payments/paypal";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
    }
};

}  // namespace hexpop
