#pragma once

#include <string>

#include "payment/Commodity.h"

namespace hexpop {

// A completed charge as callers may want to report it.
struct ChargeSuccInfo {
    Commodity commodity;
    std::string order_id;
    double amount = 0;
    std::string revenue;
    std::string purchase_name;
    int isSendAdjustEvent = 0;
    double adjustAmount = 0;
    Commodity recommend;
};

}  // namespace hexpop
