#pragma once

#include <cstdint>
#include <string>

namespace hexpop {

// Money texts shown to the player: cash with at most two decimals, currencies, thousands.
class MoneyTexts {
public:
    static std::string AutoDoubleCash(double cash);
    static double DoubleCashUp(double cash);
    static std::string AutoDoubleCash(double cash, double minerror);
    static std::string AutoDoubleCashEx(double cash);
    static std::string AutoDoubleCash45(double cash);
    static std::string CurrencyToStringStart0(int type, double value);
    static std::string CurrencyToStringStart1(int type, double value);
    static std::string NumberToDotNumber(int64_t number);
};

// The default text of a number as the device writes it ("9.99", "10", "-0.5"): shortest
// round trip, "." as the separator whatever the language.
std::string NumberText(double value);

}  // namespace hexpop
