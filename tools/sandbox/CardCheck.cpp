/*
 * Checks the card form's fields by their form alone and names the first fault found. CheckCard
 * takes the current year and month from its caller, so the result doesn't depend on the system
 * clock, and CardFaultMessage turns the fault into text.
 */
#include "tools/sandbox/CardCheck.h"

#include <algorithm>
#include <cctype>

namespace hexpop::sandbox {
namespace {

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

bool LooksLikeEmail(std::string_view text) {
    const std::size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos ||
        text.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    const std::string_view domain = text.substr(at + 1);
    const std::size_t dot = domain.rfind('.');
    return dot != std::string_view::npos && dot > 0 && domain.size() - dot - 1 >= 2;
}

}  // namespace

bool IsLuhnValid(std::string_view digits) {
    if (!AllDigits(digits)) return false;
    int sum = 0;
    bool doubleIt = false;
    // Every second digit from the right is doubled: "18" gives 8 + 2 = 10 and is valid.
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        int d = *it - '0';
        if (doubleIt) {
            d *= 2;
            // Same as adding the two digits: 7 doubles to 14, and 14 - 9 = 1 + 4.
            if (d >= 10) d -= 9;
        }
        sum += d;
        doubleIt = !doubleIt;
    }
    return sum % 10 == 0;
}

ECardFault CheckCard(const CardFields& card, int currentYear, int currentMonth) {
    if (card.number.size() < 12 || card.number.size() > 19 || !IsLuhnValid(card.number)) {
        return ECardFault::Number;
    }
    // std::stoi throws on empty or non-numeric text, so these checks must come before it; the
    // length limits also rule out overflow.
    if (!AllDigits(card.month) || card.month.size() > 2 || !AllDigits(card.year) ||
        (card.year.size() != 2 && card.year.size() != 4)) {
        return ECardFault::Expiry;
    }
    const int month = std::stoi(card.month);
    int year = std::stoi(card.year);
    if (card.year.size() == 2) year += 2000;
    if (month < 1 || month > 12) return ECardFault::Expiry;
    // A card is good through the last day of its expiry month.
    if (year < currentYear || (year == currentYear && month < currentMonth)) {
        // In June 2026, 5/2026 ends here and 6/2026 goes on.
        return ECardFault::Expiry;
    }
    // In 2026, any month of 2046 still passes and 2047 does not.
    if (year > currentYear + 20) return ECardFault::Expiry;
    if ((card.cvc.size() != 3 && card.cvc.size() != 4) || !AllDigits(card.cvc)) {
        return ECardFault::Cvc;
    }
    if (card.firstName.empty() || card.lastName.empty()) return ECardFault::Name;
    if (!LooksLikeEmail(card.email)) return ECardFault::Email;
    return ECardFault::None;
}

const char* CardFaultMessage(ECardFault fault) {
    switch (fault) {
        case ECardFault::None:
            return "";
        case ECardFault::Number:
            return "invalid card number";
        case ECardFault::Expiry:
            return "invalid or past expiry date";
        case ECardFault::Cvc:
            return "invalid CVC";
        case ECardFault::Name:
            return "card holder name missing";
        case ECardFault::Email:
            return "invalid e-mail address";
    }
    // Reached only by a value outside the enum.
    return "";
}

}  // namespace hexpop::sandbox
