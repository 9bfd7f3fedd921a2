#pragma once

#include <string>
#include <string_view>

namespace hexpop::sandbox {

enum class ECardFault { None, Number, Expiry, Cvc, Name, Email };

struct CardFields {
    std::string number;  // digits only
    std::string month;   // "1".."12", one or two digits
    std::string year;    // two or four digits
    std::string cvc;
    std::string firstName;
    std::string lastName;
    std::string email;
};

bool IsLuhnValid(std::string_view digits);

// The first field that fails: a 12-19 digit number that passes Luhn, a month 1..12 with a
// year whose month has not ended (two-digit years are 20yy), a CVC of 3 or 4 digits, both
// names and an e-mail address. The current year and month come from the caller's clock.
ECardFault CheckCard(const CardFields& card, int currentYear, int currentMonth);
const char* CardFaultMessage(ECardFault fault);

}  // namespace hexpop::sandbox
