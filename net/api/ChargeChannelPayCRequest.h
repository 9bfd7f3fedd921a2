/*
 * Asks for the user's channels at payment/user/channel, with a timeout of 15 and no parameters of
 * its own.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class ChargeChannelPayCRequest : public HttpRequest {
public:
    explicit ChargeChannelPayCRequest(OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "payment/user/channel";
        timeout = 15;
    }
};

}  // namespace hexpop
