/*
 * Writes amounts of money as text, with rounding done on decimal digits rather than left to the
 * library. Fixed produces a set number of decimals and TrimCents then drops trailing zeros. The
 * AutoDoubleCash family differs in how it treats the cents before that, and the currency functions
 * choose among a dollar text, a percentage and a plain number by a type code.
 */
#include "payment/utils/MoneyTexts.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "payment/utils/CultureConverter.h"

namespace hexpop {

namespace {

// v with a fixed number of decimals, a half rounded away from zero ("f2" of 0.125 is "0.13",
// of 2.5 with no decimals "3"), as money texts round. The value is first written with forty
// more digits: a double's exact expansion shows whether it sits on a half long before that.
std::string Fixed(double v, int decimals) {
    // The longest double has 309 digits before the point, so with a sign, the point and some 42
    // decimals it still fits.
    char buf[512];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals + 40);
    if (r.ec != std::errc()) return "0";
    std::string s(buf, r.ptr);
    const bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    const size_t dot = s.find('.');
    // The first dropped digit decides: 0.125 at two decimals drops a "5" and goes up, while 2.675,
    // stored slightly below that value, drops a "4" and gives "2.67".
    const bool up = s[dot + 1 + static_cast<size_t>(decimals)] >= '5';
    s.resize(decimals > 0 ? dot + 1 + static_cast<size_t>(decimals) : dot);
    if (up) {
        // Carries the one leftwards past the point. For 99.5 with no decimals, "99" turns into
        // "00", i wraps around to the largest size_t, and the "1" put in front makes "100".
        size_t i = s.size();
        while (i-- > 0) {
            if (s[i] == '.') continue;
            if (s[i] != '9') {
                ++s[i];
                break;
            }
            s[i] = '0';
        }
        if (i == static_cast<size_t>(-1)) s.insert(s.begin(), '1');
    }
    // A value rounded to zero loses its sign: -0.004 at two decimals is "0.00", not "-0.00".
    if (negative && s.find_first_not_of("0.") != std::string::npos) s.insert(s.begin(), '-');
    return s;
}

// Shared tail of the two-decimal texts: "10.00" -> "10", "9.90" -> "9.9".
std::string TrimCents(const std::string& two) {
    size_t dot = two.find('.');
    if (dot == std::string::npos || two.size() < dot + 3) return two;
    char d1 = two[dot + 1], d2 = two[dot + 2];
    if (d1 == '0' && d2 == '0') return two.substr(0, dot);
    if (d2 == '0') return two.substr(0, dot + 2);
    return two;
}

int ToInt32(double v) {
    // Casting a double that does not fit an int is undefined, so it is caught first; the negated
    // test also catches NaN. Fractions are cut: 12.9 gives 12.
    if (!(v > -2147483648.0 && v < 2147483648.0)) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

// 9.991 is a fraction of a cent above 9.99 and becomes "10". The cut to four decimals keeps tiny
// excesses from costing a cent: 1.10000001 stays "1.1".
std::string MoneyTexts::AutoDoubleCash(double cash) {
    if (!std::isfinite(cash)) return "0";
    // Cut to four decimals, then any fraction of a cent rounds up.
    double v = std::ceil(std::floor(cash * 10000) / 100) / 100;
    return TrimCents(Fixed(v, 2));
}

// Reads the number back from the text, so it equals the amount the player sees.
double MoneyTexts::DoubleCashUp(double cash) {
    return CultureConverter::ToDouble(AutoDoubleCash(cash));
}

std::string MoneyTexts::AutoDoubleCash(double cash, double minerror) {
    std::string text = NumberText(cash);
    size_t dot = text.find('.');
    if (dot == std::string::npos) return Fixed(cash, 0);
    std::string decimals = text.substr(dot + 1);
    if (text.find('.', dot + 1) == std::string::npos) {
        double d = 0;
        auto r = std::from_chars(decimals.data(), decimals.data() + decimals.size(), d);
        if (r.ec == std::errc() && d < minerror) return Fixed(cash, 0);
    }
    return Fixed(cash, 1);
}

// Whole amounts get no decimals and others get one, even when rounding makes them whole: 3 is "3",
// 2.96 is "3.0".
std::string MoneyTexts::AutoDoubleCashEx(double cash) {
    return Fixed(cash, cash != std::floor(cash) ? 1 : 0);
}

// Rounds to the nearest cent instead of up: 9.991 is "9.99" here but "10" from AutoDoubleCash.
std::string MoneyTexts::AutoDoubleCash45(double cash) {
    if (!std::isfinite(cash)) return "0";
    return TrimCents(Fixed(cash, 2));
}

std::string MoneyTexts::CurrencyToStringStart0(int type, double value) {
    if (type == 0) return std::string("$").append(AutoDoubleCash(value));
    if (type == 2) return std::to_string(ToInt32(value)) + "%";
    return NumberText(value);
}

// The same choice as CurrencyToStringStart0 with the codes one higher: 1 for dollars, 3 for
// percent.
std::string MoneyTexts::CurrencyToStringStart1(int type, double value) {
    if (type == 1) return std::string("$").append(AutoDoubleCash(value));
    if (type == 3) return std::to_string(ToInt32(value)) + "%";
    return NumberText(value);
}

std::string MoneyTexts::NumberToDotNumber(int64_t number) {
    std::string text = std::to_string(number);
    // Beyond these bounds there are at least four digits, so the comma has a digit before it,
    // never just the minus: -1000 is "-1,000" and -999 stays as it is.
    if (number >= 1000 || number <= -1000) {
        const std::string last = text.substr(text.size() - 3);
        text.resize(text.size() - 3);
        text.append(",").append(last);
    }
    return text;
}

}  // namespace hexpop
