/*
 * Answers questions about a card number from its digits alone and scrambles text for display. The
 * methods are static and share no state, so they can be called in any order. None of them strips
 * spaces: a grouped number has to be joined before it comes here.
 */
#include "payment/card/CreditCard.h"

#include "engine/platform/Base64.h"

namespace hexpop {

namespace {
constexpr const char* kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}
}  // namespace

const std::vector<std::string> CreditCard::TestCardNums = {
    "4111111111111111", "4012888888881881", "4222222222222",    "4000056655665556",
    "4242424242424242", "4917610000000000", "4462030000000000", "4917300800000000",
    "5555555555554444", "5105105105105100", "5200828282828210", "5204730000002514",
    "2223003122003222", "2223000048400011", "378282246310005",  "371449635398431",
    "378734493671000",  "340000000000009",  "6011111111111117", "6011000990139424",
    "6011000400000000", "6011981111111113", "30569309025904",   "38520000023237",
    "36227206271667",   "30000000000004",   "3530111333300000", "3566002020360505",
    "3566111111111113", "6200000000000005", "6200000000000047", "6250946000000016",
    "6759649826438453", "6304000000000000"};

// For 4222222222222 the six doubled digits give 24 and the other seven give 16, so the sum is 40
// and the number passes.
bool CreditCard::IsLuhnValid(const std::string& number) {
    int sum = 0;
    bool doubled = false;
    for (auto it = number.rbegin(); it != number.rend(); ++it) {
        if (*it < '0' || *it > '9') return false;
        int digit = *it - '0';
        if (doubled) {
            digit *= 2;
            // Taking 9 off equals adding the two digits: 7 doubled is 14, and 14 - 9 = 5 = 1 + 4.
            if (digit >= 10) digit -= 9;
        }
        sum += digit;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

// Two-digit prefixes are tried before single digits. If "6" came first, it would claim the numbers
// starting with 62, 63 and 67 for Discover.
std::string CreditCard::GetBINName(const std::string& number) {
    for (const char* maestro : {"50", "58", "63", "67"})
        if (StartsWith(number, maestro)) return "Maestro";
    for (const char* master : {"51", "52", "53", "54", "55"})
        if (StartsWith(number, master)) return "Master";
    if (StartsWith(number, "37")) return "American Express";
    if (StartsWith(number, "35")) return "JCB";
    if (StartsWith(number, "62")) return "Unionpay";
    if (StartsWith(number, "4")) return "Visa";
    if (StartsWith(number, "6")) return "Discover";
    if (StartsWith(number, "7")) return "Gasoline";
    return "";
}

int CreditCard::GetBINNameIdx(const std::string& number) {
    if (number.size() < 2) return -1;
    if (StartsWith(number, "37")) return 2;
    // Covers the prefixes 50 and 58 as well, which GetBINName names Maestro.
    if (StartsWith(number, "5")) return 1;
    if (StartsWith(number, "4")) return 0;
    return -1;
}

std::string CreditCard::Encrypt(const std::string& text) {
    std::string out = hx::Base64::Encode(text);
    const std::string alphabet = kBase64Alphabet;
    for (char& c : out) {
        // The padding has no place in the alphabet, so it is stepped over before the lookup.
        if (c == '=') continue;
        const size_t at = alphabet.find(c);
        // The remainder wraps the end round to the start: A at 0 becomes X at 23, and / at 63
        // becomes W at 22. The text "4" encodes to "NA==" and leaves as "kX==".
        c = alphabet[(at + kRotation) % alphabet.size()];
    }
    return out;
}

}  // namespace hexpop
