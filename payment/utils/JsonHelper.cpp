/*
 * Stops a record from being read out of JSON that is no object.
 */
#include "payment/utils/JsonHelper.h"

#include <stdexcept>

namespace hexpop {

void detail::RequireObject(const Json& j, const char* type) {
    if (!j.is_object()) throw std::invalid_argument(std::string(type) + " is not a JSON object");
}

}  // namespace hexpop
