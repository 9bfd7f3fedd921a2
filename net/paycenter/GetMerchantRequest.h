/*
 * Asks the pay center for the merchant of a group at pay/merchant, sending the build code along as
 * version.
 */
#pragma once

#include <string>

#include "net/paycenter/PayCenterRequest.h"
#include "payment/FunctionDefine.h"

namespace hexpop {

class GetMerchantRequest : public PayCenterRequest {
public:
    explicit GetMerchantRequest(const std::string& group, OnPayCenterResult onResult = nullptr)
        : PayCenterRequest(std::move(onResult)) {
        api = "pay/merchant";
        repeat = 5;
        repeatSpace = 1.0f;
        timeout = 30;
        AddParam("group", group);
        AddParam("version", BuildCode());
    }

private:
    // Gives the empty text when there is no FunctionDefine instance, so the request can still be
    // built and version is still added.
    static std::string BuildCode() {
        auto* config = FunctionDefine::Instance();
        return config ? config->buildCode : std::string();
    }
};

}  // namespace hexpop
