#include "payment/utils/CultureConverter.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace hexpop {

double CultureConverter::ToDouble(const std::string& value) {
    std::string clean;
    for (char c : value)
        if (c != ',') clean += c;
    size_t b = clean.find_first_not_of(" \t");
    size_t e = clean.find_last_not_of(" \t");
    if (b == std::string::npos) throw std::invalid_argument("empty number text");
    clean = clean.substr(b, e - b + 1);
    // from_chars does not accept a leading plus sign.
    if (!clean.empty() && clean[0] == '+') clean.erase(0, 1);
    double d = 0;
    auto r = std::from_chars(clean.data(), clean.data() + clean.size(), d);
    // The whole text must be consumed, so 12abc throws instead of reading as 12.
    if (r.ec != std::errc() || r.ptr != clean.data() + clean.size())
        throw std::invalid_argument("not a number: " + value);
    return d;
}

float CultureConverter::ToSingle(const std::string& value) {
    return static_cast<float>(ToDouble(value));
}

}  // namespace hexpop

namespace hexpop {

namespace {
// Primary weight: symbols < digits < letters (case-blind) < everything beyond ASCII.
int Primary(unsigned char c) {
    if (c >= 'a' && c <= 'z') return 0x300 + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 0x300 + (c - 'A');
    if (c >= '0' && c <= '9') return 0x200 + (c - '0');
    if (c >= 0x80) return 0x400 + c;
    return 0x100 + c;
}
}  // namespace

int CultureCompare(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        int pa = Primary(static_cast<unsigned char>(a[i]));
        int pb = Primary(static_cast<unsigned char>(b[i]));
        if (pa != pb) return pa < pb ? -1 : 1;
    }
    // Length decides before case: B comes before ba.
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        // With equal weights, differing bytes can only be the two cases of one letter, so looking
        // at a is enough.
        bool lowerA = a[i] >= 'a' && a[i] <= 'z';
        return lowerA ? -1 : 1;
    }
    return 0;
}

}  // namespace hexpop
