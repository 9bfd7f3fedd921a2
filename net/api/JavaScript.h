#pragma once

#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// A script to run on pages whose address holds sub_string.
struct JavaScript {
    std::string sub_string{};
    std::string script{};
};
HEXPOP_JSON_RECORD(JavaScript, sub_string, script)

}  // namespace hexpop
