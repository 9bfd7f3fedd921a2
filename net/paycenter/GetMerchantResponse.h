#pragma once

#include <optional>
#include <string>
#include <vector>

#include "net/api/Monitor.h"
#include "net/paycenter/PayCenterResponse.h"

namespace hexpop {

struct GetMerchantData {
    int id = 0;
    std::string merchant_id{};
    std::string gateway{};
    std::string group{};
};
HEXPOP_JSON_RECORD(GetMerchantData, id, merchant_id, gateway, group)

// The merchant of a group.
class GetMerchantResponse : public PayCenterDataResponse<GetMerchantData> {
public:
    // Declared with the response; the merchant's data carries none.
    using Monitor = hexpop::Monitor;
};

}  // namespace hexpop
