#pragma once

#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// Amounts reported for attribution.
struct AdjustData {
    double amount = 0;
    int is_push = 0;
};
HEXPOP_JSON_RECORD(AdjustData, amount, is_push)

}  // namespace hexpop
