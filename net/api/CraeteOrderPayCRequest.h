#pragma once

#include <string>

#include "net/HttpRequest.h"
#include "payment/utils/Identifiers.h"

namespace hexpop {

class CraeteOrderPayCRequest : public HttpRequest {
public:
    explicit CraeteOrderPayCRequest(const std::string& name, int charge_id,
                                    int use_channel_recommend, OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "payment/order";
        AddParam("name", name);
        AddParam("charge_id", charge_id);
        AddParam("use_channel_recommend", use_channel_recommend);
        AddParam("session_id", Identifiers::CreateRandomIds(32));
    }
};

}  // namespace hexpop
