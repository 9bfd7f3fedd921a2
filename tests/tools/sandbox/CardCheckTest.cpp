/*
 * Checks the sandbox's card validation at two levels: the Luhn checksum alone, then CheckCard,
 * which returns the fault of the field that fails. The card cases start from one valid card and
 * change a single part, so the expected fault can come from nowhere else.
 */
#include <gtest/gtest.h>

#include "tools/sandbox/CardCheck.h"

namespace {

using namespace hexpop::sandbox;

TEST(SandboxLuhn, AcceptsValidNumbersAndRefusesOthers) {
    struct Case {
        const char* number;
        bool valid;
    };
    // Luhn doubles every second digit from the right and wants a sum divisible by 10. The first
    // number gives 8 + 7 * 2 + 8 = 30; ending it in 2 gives 31. An empty text would sum to 0, so
    // it has to be refused separately.
    const Case cases[] = {
        {"4111111111111111", true},
        {"5555555555554444", true},
        {"378282246310005", true},
        {"4111111111111112", false},
        {"1234567812345678", false},
        {"4111 1111 1111 1111", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsLuhnValid(c.number), c.valid) << c.number;
}

TEST(SandboxCardCheck, NamesTheFirstFieldThatFails) {
    // Today is June 2026.
    const CardFields good{"4111111111111111", "12", "2029", "123", "Ada", "Lovelace",
                          "ada@example.com"};
    struct Case {
        const char* what;
        CardFields card;
        ECardFault fault;
    };
    // Works on a copy, so good stays valid for the next case.
    auto with = [&](auto change) {
        CardFields c = good;
        change(c);
        return c;
    };
    // Two-digit years count from 2000, so "25" is already past. "42" satisfies Luhn (8 + 2 = 10)
    // and fails by its length alone.
    const Case cases[] = {
        {"valid card", good, ECardFault::None},
        {"two-digit year", with([](CardFields& c) { c.year = "29"; }), ECardFault::None},
        {"this month still valid", with([](CardFields& c) {
             c.month = "06";
             c.year = "2026";
         }),
         ECardFault::None},
        {"four-digit CVC", with([](CardFields& c) { c.cvc = "1234"; }), ECardFault::None},
        {"Luhn fails", with([](CardFields& c) { c.number = "4111111111111112"; }),
         ECardFault::Number},
        {"too short", with([](CardFields& c) { c.number = "42"; }), ECardFault::Number},
        {"spaces", with([](CardFields& c) { c.number = "4111 1111 1111 1111"; }),
         ECardFault::Number},
        {"last month", with([](CardFields& c) {
             c.month = "05";
             c.year = "2026";
         }),
         ECardFault::Expiry},
        {"last year", with([](CardFields& c) { c.year = "25"; }), ECardFault::Expiry},
        {"month 13", with([](CardFields& c) { c.month = "13"; }), ECardFault::Expiry},
        {"month 0", with([](CardFields& c) { c.month.assign(1, '0'); }), ECardFault::Expiry},
        {"three-digit year", with([](CardFields& c) { c.year = "202"; }), ECardFault::Expiry},
        {"letters in year", with([](CardFields& c) { c.year = "20x9"; }), ECardFault::Expiry},
        {"CVC of 2", with([](CardFields& c) { c.cvc = "12"; }), ECardFault::Cvc},
        {"CVC of 5", with([](CardFields& c) { c.cvc = "12345"; }), ECardFault::Cvc},
        {"CVC letters", with([](CardFields& c) { c.cvc = "12a"; }), ECardFault::Cvc},
        {"no last name", with([](CardFields& c) { c.lastName.clear(); }), ECardFault::Name},
        {"e-mail without domain", with([](CardFields& c) { c.email = "ada@"; }), ECardFault::Email},
    };
    // Today's year and month are passed in, so the results don't change with the calendar. A card
    // lasts through its month: 06/2026 passes and 05/2026 doesn't.
    for (const Case& c : cases) EXPECT_EQ(CheckCard(c.card, 2026, 6), c.fault) << c.what;
}

}  // namespace
