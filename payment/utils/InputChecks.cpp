/*
 * Decides whether a whole e-mail address has an accepted shape, and whether one typed character
 * may enter a given kind of field. The address check lower-cases a copy, splits it at the first
 * "@" and tests the domain label by label. The character checks are built from two ASCII tests,
 * Digit and Letter, so accented letters and full-width digits are refused. Apart from the two cash
 * checks, they look at the character alone and not at the text around it.
 */
#include "payment/utils/InputChecks.h"

#include <vector>

namespace hexpop {

// The pattern ^([0-9A-Za-z\-_\.]+)@([0-9a-z]+\.[a-z]{2,3}(\.[a-z]{2})?)$ on the lower-cased
// text, matched by hand: its parts cannot overlap, so one split decides.
bool InputChecks::IsEmailString(const std::string& email) {
    std::string lower = email;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    // Gives true for an empty string, so parts that must not be empty need a size check of their
    // own.
    auto all = [](const std::string& s, auto pred) {
        for (char c : s)
            if (!pred(c)) return false;
        return true;
    };
    auto lowerLetter = [](char c) { return c >= 'a' && c <= 'z'; };
    auto alnum = [&](char c) { return lowerLetter(c) || (c >= '0' && c <= '9'); };
    // Only the first "@" splits the address. A second one lands in the domain and fails the letter
    // and digit tests there.
    size_t at = lower.find('@');
    if (at == std::string::npos || at == 0) return false;
    std::string local = lower.substr(0, at);
    std::string domain = lower.substr(at + 1);
    if (!all(local, [&](char c) { return alnum(c) || c == '-' || c == '_' || c == '.'; }))
        return false;
    std::vector<std::string> parts;
    size_t start = 0;
    // Empty labels are kept, so "a..com" gives "a", "" and "com" and a trailing dot gives a last
    // "". The size checks below then refuse them.
    for (;;) {
        size_t dot = domain.find('.', start);
        parts.push_back(
            domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return false;
    if (parts[0].empty() || !all(parts[0], alnum)) return false;
    // Top-level domains of any length from two letters on (".info", ".online").
    if (parts[1].size() < 2 || !all(parts[1], lowerLetter)) return false;
    // A third label must be a two-letter one: "shop.co.uk" passes, "mail.shop.com" does not.
    if (parts.size() == 3 && (parts[2].size() != 2 || !all(parts[2], lowerLetter))) return false;
    return true;
}

bool InputChecks::IsChineseLetter(char32_t code) {
    return code >= 0x4e00 && code <= 0x9fff;
}

namespace {
bool Digit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool Letter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

bool InputChecks::IsNumberChar(char32_t c) {
    return Digit(c);
}
bool InputChecks::IsCardNumberChar(char32_t c) {
    return Digit(c) || c == ' ';
}
bool InputChecks::IsCardDateChar(char32_t c) {
    return Digit(c) || c == '/';
}
bool InputChecks::IsPhoneNumberChar(char32_t c) {
    return Digit(c) || c == '+';
}
bool InputChecks::IsEnNameChar(char32_t c) {
    return Letter(c);
}
bool InputChecks::IsLetterNumberChar(char32_t c) {
    return Letter(c) || Digit(c);
}
bool InputChecks::IsLetterNameChar(char32_t c) {
    return Letter(c) || Digit(c) || c == ' ' || c == '_' || c == '.';
}
bool InputChecks::IsEmailChar(char32_t c) {
    return Letter(c) || Digit(c) || c == '.' || c == '@' || c == '_' || c == '-';
}
bool InputChecks::IsStateChar(char32_t c) {
    return Letter(c) || c == ' ';
}
// The text is what the field already holds: after "12.5" another "." is refused, and "$" is
// likewise taken once. Where in the text the character goes is not checked.
bool InputChecks::IsCashChar(const std::string& text, char32_t c) {
    if (Digit(c)) return true;
    if (c == '.') return text.find('.') == std::string::npos;
    if (c == '$') return text.find('$') == std::string::npos;
    return false;
}
// As IsCashChar, but "$" is refused even in an empty field.
bool InputChecks::IsCashCharNoMark(const std::string& text, char32_t c) {
    if (Digit(c)) return true;
    return c == '.' && text.find('.') == std::string::npos;
}

}  // namespace hexpop
