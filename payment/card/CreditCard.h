#pragma once

#include <string>
#include <vector>

namespace hexpop {

// Card-number helpers of the card form: the Luhn check, the scheme a number belongs to and a
// light scrambling of the number.
class CreditCard {
public:
    // Published test numbers of the common schemes (13 to 16 digits).
    static const std::vector<std::string> TestCardNums;

    // The Luhn checksum: from the last digit backwards every second digit is doubled (less 9
    // when 10 or more); the sum must be a multiple of 10. Empty is valid; a character that is
    // not a digit makes the number invalid.
    static bool IsLuhnValid(const std::string& number);
    // "Visa", "Master", "Maestro", "American Express", "JCB", "Unionpay", "Discover",
    // "Gasoline", or empty when the leading digits name none of them.
    static std::string GetBINName(const std::string& number);
    // 0 for numbers starting with 4, 1 with 5, 2 with 37, -1 otherwise (and below 2 digits).
    static int GetBINNameIdx(const std::string& number);
    // Base64 of the text with every character but the padding moved along the Base64
    // alphabet by a fixed rotation. Not a cipher: it only keeps the number from being read at
    // a glance.
    static std::string Encrypt(const std::string& text);

private:
    static constexpr int kRotation = 23;
};

}  // namespace hexpop
