#pragma once

#include <string>

namespace hexpop {

// Numbers read the "en-US" way ("." decimal point, "," thousands) whatever the device
// language. Text that is not a number throws std::invalid_argument.
class CultureConverter {
public:
    static float ToSingle(const std::string& value);
    static double ToDouble(const std::string& value);
};

}  // namespace hexpop

namespace hexpop {

// The key order of the signatures: a culture-aware, case-sensitive comparison (not
// ordinal). Symbols sort before digits, digits before letters, letters compare case-blind
// first and lower case comes before upper case at the first difference. Negative, 0 or
// positive like strcmp.
int CultureCompare(const std::string& a, const std::string& b);

}  // namespace hexpop
