#pragma once

#include <string>

#include "payment/card/NIFType.h"

namespace hexpop {

// What the validating fields do with text, apart from any screen: the per-character filter of
// each mode, the shaping of card numbers and expiry dates as they are typed, and the checks.
namespace FieldRules {

// The character a field of this mode takes in place of c, typed into text; 0 drops it.
char32_t FilterChar(NIFType mode, const std::string& text, char32_t c);

// A field's text after a change, the caret (in characters) and the length remembered for the
// next change.
struct Shaped {
    bool changed = false;  // the text or the caret must be set
    std::string text;
    int caret = 0;
    int lastLength = 0;
};

// Card numbers in groups of four, each complete group followed by a space. A deletion (the
// text no longer than lastLength) only updates lastLength; an insertion regroups and keeps
// the caret at its distance from the end.
Shaped ShapeCardNumber(const std::string& text, int caret, int lastLength);
// Month and year "MM/YY" or "MM/YYYY" as typed: "3" becomes "03/", "12" becomes "12/", a
// month of 13 or more loses its second digit, a missing "/" is put in.
Shaped ShapeCardDate7Len(const std::string& text, int lastLength);
// The variant for the five-character form alone ("MM/YY").
Shaped ShapeCardDate5Len(const std::string& text, int lastLength);

struct Check {
    bool ok = false;
    std::string message;  // empty when ok
};

// The current month, against which expiry dates are checked.
struct YearMonth {
    int year = 0;
    int month = 0;
};
YearMonth LocalYearMonth();

Check CheckCardNumber(const std::string& text);
// "MM/YY" or "MM/YYYY": a month 01 to 12, a year from this one to 2099, and a month that has
// not ended yet.
Check CheckDateLen7(const std::string& text, YearMonth now);
Check CheckDateLen5(const std::string& text);
Check CheckCVC(const std::string& text);
Check CheckFirstName(const std::string& text);
Check CheckLastName(const std::string& text);
Check CheckEmail(const std::string& text);
Check CheckPassword(const std::string& text);
Check CheckCountry(const std::string& text);
Check CheckCountryCode(const std::string& text);
Check CheckCash(const std::string& text, double limit);
Check CheckCashNoMark(const std::string& text, double limit);
Check CheckProvince(const std::string& text);
Check CheckCity(const std::string& text);
Check CheckAddress(const std::string& text);
Check CheckZipCode(const std::string& text);
Check CheckZipCodeUS(const std::string& text);
Check CheckBirthday(const std::string& text);
Check CheckInviteCode(const std::string& text);
Check CheckPhoneNumber(const std::string& text);
Check CheckDefault(const std::string& text);

// The card number as sent: the text without its spaces.
std::string WithoutSpaces(const std::string& text);

}  // namespace FieldRules

}  // namespace hexpop
