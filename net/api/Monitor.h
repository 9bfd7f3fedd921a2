#pragma once

#include <string>
#include <vector>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// Address fragments that mark the end of a payment.
struct Monitor {
    std::vector<std::string> sub_string{};
};
HEXPOP_JSON_RECORD(Monitor, sub_string)

}  // namespace hexpop
