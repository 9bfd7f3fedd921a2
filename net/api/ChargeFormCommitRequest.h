/*
 * Addresses charge/form/commit with a timeout of 150, the same as ChargeWebviewCommitRequest; it
 * adds no parameters itself.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class ChargeFormCommitRequest : public HttpRequest {
public:
    explicit ChargeFormCommitRequest(OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "charge/form/commit";
        timeout = 150;
    }
};

}  // namespace hexpop
