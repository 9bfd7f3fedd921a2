#pragma once

#include <string>

namespace hexpop {

// What the forms accept: whole e-mail addresses, and the characters each kind of field may
// take as it is typed.
class InputChecks {
public:
    static bool IsEmailString(const std::string& email);
    static bool IsChineseLetter(char32_t code);
    static bool IsNumberChar(char32_t c);
    static bool IsCardNumberChar(char32_t c);
    static bool IsCardDateChar(char32_t c);
    static bool IsCreditDateChar(char32_t c) { return IsCardDateChar(c); }
    static bool IsPhoneNumberChar(char32_t c);
    static bool IsEnNameChar(char32_t c);
    static bool IsCountryCodeChar(char32_t c) { return IsEnNameChar(c); }
    static bool IsLetterNumberChar(char32_t c);
    static bool IsAccountChar(char32_t c) { return IsLetterNumberChar(c); }
    static bool IsLetterNameChar(char32_t c);
    static bool IsEmailChar(char32_t c);
    static bool IsStateChar(char32_t c);
    static bool IsCityChar(char32_t c) { return IsStateChar(c); }
    static bool IsCashChar(const std::string& text, char32_t c);
    static bool IsCashCharNoMark(const std::string& text, char32_t c);
};

}  // namespace hexpop
