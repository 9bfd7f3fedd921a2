#pragma once

#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// A payment channel.
struct ChargeChannel {
    std::string name{};
    std::string method{};
    std::string merchant_id{};
};
HEXPOP_JSON_RECORD(ChargeChannel, name, method, merchant_id)

}  // namespace hexpop
