#include "payment/Commodity.h"

#include <cmath>
#include <limits>

namespace hexpop {

double Commodity::Extra(const std::string& key) const {
    if (!extra_items) return 0;
    auto it = extra_items->find(key);
    return it == extra_items->end() ? 0 : it->second;
}

int Commodity::TruncatedExtra(const std::string& key) const {
    double v = Extra(key);
    if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(v));
}

}  // namespace hexpop
