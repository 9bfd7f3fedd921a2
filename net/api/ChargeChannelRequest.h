/*
 * Asks for the payment channels at charge/channel; the constructor adds no parameters and sets no
 * timeout.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class ChargeChannelRequest : public HttpRequest {
public:
    explicit ChargeChannelRequest(OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "charge/channel";
    }
};

}  // namespace hexpop
