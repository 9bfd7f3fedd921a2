/*
 * Asks for the recommended channel at charge/recommend/channel; the constructor adds no parameters
 * and keeps the base timeout.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class ChargeRecommendChannelRequest : public HttpRequest {
public:
    explicit ChargeRecommendChannelRequest(OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "charge/recommend/channel";
    }
};

}  // namespace hexpop
