#pragma once

#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// A form field the server still needs.
struct Field {
    std::string key{};
    std::string type{};
    std::string title{};
    std::string placeholder{};
};
HEXPOP_JSON_RECORD(Field, key, type, title, placeholder)

}  // namespace hexpop
