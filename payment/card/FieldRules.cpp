/*
 * Holds the typing rules of the payment fields apart from any widget. FilterChar judges one
 * character as it is typed, the Shape functions regroup the whole text and say where the caret
 * goes, and the Check functions judge the text and supply the message. Nothing is stored between
 * calls: the caller hands back the lastLength of the previous result, which is how typing is told
 * from deleting. The current month is passed in as well, with LocalYearMonth to supply it.
 */
#include "payment/card/FieldRules.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "engine/platform/TimeZone.h"
#include "payment/card/CreditCard.h"
#include "payment/utils/HelperFuncs.h"

namespace hexpop::FieldRules {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// False for an empty text, so a conversion guarded by this has at least one digit to read.
bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

Check Ok() {
    return {true, ""};
}

Check Wrong(const char* message) {
    return {false, message};
}

// Refuses only a text of length zero; a single space counts as content.
Check NotEmpty(const std::string& text, const char* message) {
    return text.empty() ? Wrong(message) : Ok();
}

// A change that leaves the caret at the end.
Shaped AtEnd(std::string text) {
    Shaped s;
    s.changed = true;
    s.caret = static_cast<int>(text.size());
    s.lastLength = s.caret;
    s.text = std::move(text);
    return s;
}

// The caller gives the length to remember, because an emptied date keeps the old one while other
// texts take their own.
Shaped Unchanged(const std::string& text, int lastLength) {
    Shaped s;
    s.text = text;
    s.caret = static_cast<int>(text.size());
    s.lastLength = lastLength;
    return s;
}

}  // namespace

// Returns the character to insert, or 0 to drop it. Email turns capitals into small letters and
// InviteCode does the reverse, so Q becomes q in one and q becomes Q in the other. The text
// already typed matters only to the two cash modes.
char32_t FilterChar(NIFType mode, const std::string& text, char32_t c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    switch (mode) {
        case NIFType::Email:
            if (!HelperFuncs::IsEmailChar(c)) return 0;
            return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
        case NIFType::CardNumber:
            return HelperFuncs::IsCardNumberChar(c) ? c : 0;
        case NIFType::CreditDate:
            return HelperFuncs::IsCreditDateChar(c) ? c : 0;
        case NIFType::EnName:
        case NIFType::CountryCode:
            return letter ? c : 0;
        case NIFType::CVC:
        case NIFType::Numbers:
            return digit ? c : 0;
        case NIFType::Cash:
            return HelperFuncs::IsCashChar(text, c) ? c : 0;
        case NIFType::CashNoMark:
            return HelperFuncs::IsCashCharNoMark(text, c) ? c : 0;
        case NIFType::InviteCode:
            if (!letter && !digit) return 0;
            return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
        case NIFType::PhoneNumber:
            return HelperFuncs::IsPhoneNumberChar(c) ? c : 0;
        case NIFType::ZipCode:
            return letter || digit ? c : 0;
        case NIFType::State:
        case NIFType::City:
            return HelperFuncs::IsStateChar(c) ? c : 0;
        case NIFType::ZipCodeUS:
        case NIFType::Null:
        case NIFType::MMDDYYYY:
        case NIFType::Password:
            return c;
    }
    // Reached only by a mode that matches none of the cases.
    return c;
}

// Puts a space after each fourth digit: "4111" becomes "4111 " at once, with the caret behind the
// space.
Shaped ShapeCardNumber(const std::string& text, int caret, int lastLength) {
    const int length = static_cast<int>(text.size());
    // Emptied: the next digit starts a new number (a remembered length would stop the
    // grouping until the number grew past it).
    if (text.empty()) return Unchanged(text, 0);
    // A text that did not grow is left alone. Otherwise deleting the space of "4111 " would bring
    // it straight back, and the player could never get past it.
    if (length <= lastLength) return Unchanged(text, length);
    // The caret is measured from the end, since the spaces before it may move. Typing 2 into "4111
    // 1" gives "41211 1" with the caret at 3, which is 4 from the end; regrouped as "4121 11" it
    // is again at 3, right behind the 2.
    const int fromEnd = std::clamp(length - caret, 0, length);
    std::string grouped;
    int digits = 0;
    for (char c : text) {
        if (c == ' ') continue;
        grouped += c;
        if (++digits % 4 == 0) grouped += ' ';
    }
    Shaped s;
    s.changed = true;
    s.text = grouped;
    const int newLength = static_cast<int>(grouped.size());
    s.caret = std::clamp(newLength - fromEnd, 0, newLength);
    s.lastLength = newLength;
    return s;
}

// Completes a date while it is typed: "5" becomes "05/", "1/" becomes "01/", "12" becomes "12/"
// and "123" becomes "12/3". From four characters on, the text is left as it is.
Shaped ShapeCardDate7Len(const std::string& text, int lastLength) {
    const int length = static_cast<int>(text.size());
    switch (length) {
        case 0:
            return Unchanged(text, lastLength);
        case 1:
            if (text == "/") return AtEnd("");
            // No month starts with 2 to 9, so the digit must be a whole month; 0 and 1 wait for a
            // second digit.
            if (text[0] >= '2' && text[0] <= '9') return AtEnd("0" + text + "/");
            break;
        case 2:
            if (text[1] == '/') {
                if (text[0] == '0') return AtEnd("0");
                if (IsDigit(text[0])) return AtEnd("0" + text.substr(0, 1) + "/");
                return AtEnd("");
            }
            // A length of 1 before means a digit was just added. When the slash of "12/" is
            // deleted the length before was 3, so the slash is not put back. A month of 13 or more
            // loses its second digit.
            if (lastLength == 1 && AllDigits(text)) {
                if (std::atoi(text.c_str()) >= 13) return AtEnd(text.substr(0, 1));
                return AtEnd(text + "/");
            }
            break;
        case 3:
            // The "/" goes in once: a text that has one elsewhere is left as typed.
            if (text.find('/') == std::string::npos)
                return AtEnd(text.substr(0, 2) + "/" + text[2]);
            break;
        default:
            break;
    }
    return Unchanged(text, length);
}

// Rebuilds the text from its first four digits, so "1227" and "12/2789" both become "12/27".
Shaped ShapeCardDate5Len(const std::string& text, int lastLength) {
    std::string digits;
    for (char c : text)
        if (IsDigit(c)) digits += c;
    if (digits.size() > 4) digits.resize(4);
    std::string shaped;
    if (digits.size() < 2)
        shaped = digits;
    else if (digits.size() == 2)
        shaped = digits + "/";
    else
        shaped = digits.substr(0, 2) + "/" + digits.substr(2);
    // A text already in shape is not reported as changed.
    if (shaped == text)
        return Unchanged(text, text.empty() ? lastLength : static_cast<int>(text.size()));
    return AtEnd(shaped);
}

YearMonth LocalYearMonth() {
    using namespace std::chrono;
    // Whole seconds since the epoch, turned into local time so that the month changes with the
    // player's calendar and not with UTC.
    const auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    const auto local = hx::TimeZone::ToLocal(now);
    return {local.year, local.month};
}

std::string WithoutSpaces(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ') out += c;
    return out;
}

// The length test is needed besides the checksum, because an empty text has a sum of 0 and would
// pass Luhn.
Check CheckCardNumber(const std::string& text) {
    const std::string number = WithoutSpaces(text);
    if (number.size() >= 14 && CreditCard::IsLuhnValid(number)) return Ok();
    return Wrong("Please enter the correct credit card number");
}

// Accepts MM/YY and MM/YYYY. The month is passed in, so the result depends on the arguments alone.
Check CheckDateLen7(const std::string& text, YearMonth now) {
    const char* wrongDate = "Please enter the correct credit card date";
    const size_t slash = text.find('/');
    if (text.size() < 4 || slash == std::string::npos) return Wrong(wrongDate);
    if (text.size() != 5 && text.size() != 7) return Wrong("Please enter 2 or 4 digit year");
    const std::string monthText = text.substr(0, slash);
    // Anything but two digits becomes month 0, which the range test then refuses: "1/227" has a
    // valid length but fails here.
    const int month =
        AllDigits(monthText) && monthText.size() == 2 ? std::atoi(monthText.c_str()) : 0;
    if (month < 1 || month > 12) return Wrong(wrongDate);
    const std::string yearText = text.substr(slash + 1);
    if (!AllDigits(yearText)) return Wrong("Please enter the correct year");
    int year = std::atoi(yearText.c_str());
    // Two digits mean this century, so 30 becomes 2030. If now is June 2030, "06/30" passes and
    // "05/30" does not.
    if (year <= 99) year += 2000;
    if (year > 2099 || year < now.year) return Wrong("Please enter the correct year");
    // A card is good to the end of its month.
    if (year == now.year && month < now.month) return Wrong(wrongDate);
    return Ok();
}

// Looks only at the length and the slash; the month and expiry are not judged here.
Check CheckDateLen5(const std::string& text) {
    if (text.size() >= 5 && text.find('/') != std::string::npos) return Ok();
    return Wrong("Please enter the correct credit card date");
}

// Only a lower limit, so codes of three and four digits both pass. FilterChar keeps other
// characters out in the CVC mode.
Check CheckCVC(const std::string& text) {
    return text.size() >= 3 ? Ok() : Wrong("Please enter the correct credit card CVC");
}

Check CheckFirstName(const std::string& text) {
    return NotEmpty(text, "Please enter the correct First Name");
}

Check CheckLastName(const std::string& text) {
    return NotEmpty(text, "Please enter the correct Last Name");
}

Check CheckEmail(const std::string& text) {
    return HelperFuncs::IsEmailString(text) ? Ok() : Wrong("Email format is not correct");
}

Check CheckPassword(const std::string& text) {
    return text.size() >= 6 ? Ok() : Wrong("Password format is not correct");
}

Check CheckCountry(const std::string& text) {
    return NotEmpty(text, "Please enter the correct country!");
}

Check CheckCountryCode(const std::string& text) {
    return CheckCountry(text);
}

Check CheckCash(const std::string& text, double) {
    return text.size() >= 2 ? Ok() : Wrong("Please enter the correct amount!");
}

// Wants a digit before the point and at most one point, so ".5" and "1.2.3" are refused before the
// conversion. The limit itself is allowed: with a limit of 10, "10" passes and "9.99" does not.
Check CheckCashNoMark(const std::string& text, double limit) {
    const char* wrong = "Please enter the correct amount!";
    if (text.empty() || text[0] == '.' || std::count(text.begin(), text.end(), '.') > 1)
        return Wrong(wrong);
    return std::strtod(text.c_str(), nullptr) >= limit ? Ok() : Wrong(wrong);
}

Check CheckProvince(const std::string& text) {
    return NotEmpty(text, "Please enter the correct province/state!");
}

Check CheckCity(const std::string& text) {
    return NotEmpty(text, "Please enter the correct town/city!");
}

Check CheckAddress(const std::string& text) {
    return NotEmpty(text, "Please enter correct address!");
}

Check CheckZipCode(const std::string& text) {
    return NotEmpty(text, "Please enter the correct zip code!");
}

// Shares the general rule, so a change to CheckZipCode changes this one too.
Check CheckZipCodeUS(const std::string& text) {
    return CheckZipCode(text);
}

Check CheckBirthday(const std::string& text) {
    return NotEmpty(text, "Please enter correct birthday!");
}

// Only the length is judged; FilterChar limits the characters to capitals and digits while typing.
Check CheckInviteCode(const std::string& text) {
    return text.size() == 6 ? Ok() : Wrong("Code format is not correct");
}

Check CheckPhoneNumber(const std::string& text) {
    return NotEmpty(text, "Please enter correct phone number!");
}

Check CheckDefault(const std::string& text) {
    return NotEmpty(text, "Please enter correct format!");
}

}  // namespace hexpop::FieldRules
