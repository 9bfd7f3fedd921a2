/*
 * Asks for the packages on sale at charge/mall; the constructor adds no parameters.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class ChargeMallRequest : public HttpRequest {
public:
    explicit ChargeMallRequest(OnResponse onResult = nullptr) : HttpRequest(std::move(onResult)) {
        api = "charge/mall";
    }
};

}  // namespace hexpop
