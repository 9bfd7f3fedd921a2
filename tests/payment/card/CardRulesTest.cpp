#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Base64.h"
#include "payment/card/CreditCard.h"
#include "payment/card/FieldRules.h"

namespace {

using hexpop::CreditCard;
using hexpop::NIFType;
namespace rules = hexpop::FieldRules;

TEST(CreditCard, TheLuhnCheckPassesEveryTestNumberAndCatchesOneWrongDigit) {
    ASSERT_EQ(CreditCard::TestCardNums.size(), 34u);
    for (const std::string& n : CreditCard::TestCardNums) {
        EXPECT_TRUE(CreditCard::IsLuhnValid(n)) << n;
        EXPECT_GE(n.size(), 13u);
        EXPECT_LE(n.size(), 16u);
    }
    EXPECT_FALSE(CreditCard::IsLuhnValid("4111111111111112"));
    EXPECT_FALSE(CreditCard::IsLuhnValid("4111 1111 1111 1111")) << "spaces are not digits";
    EXPECT_TRUE(CreditCard::IsLuhnValid(""));
    EXPECT_TRUE(CreditCard::IsLuhnValid("0"));
    EXPECT_TRUE(CreditCard::IsLuhnValid("18"));
}

TEST(CreditCard, SchemesFollowTheLeadingDigitsAndThirtySevenIsAmericanExpress) {
    struct Case {
        const char* number;
        const char* name;
        int idx;
    } cases[] = {
        {"4111111111111111", "Visa", 0},
        {"5105105105105100", "Master", 1},
        {"5555555555554444", "Master", 1},
        {"5018000000000009", "Maestro", 1},
        {"5800000000000000", "Maestro", 1},
        {"6304000000000000", "Maestro", -1},
        {"6759649826438453", "Maestro", -1},
        {"378282246310005", "American Express", 2},
        {"3530111333300000", "JCB", -1},
        {"6200000000000005", "Unionpay", -1},
        {"6011111111111117", "Discover", -1},
        {"7000000000000000", "Gasoline", -1},
        {"5600000000000000", "", 1},
        {"30569309025904", "", -1},
        {"4", "Visa", -1},
        {"", "", -1},
    };
    for (auto& c : cases) {
        EXPECT_EQ(CreditCard::GetBINName(c.number), c.name) << c.number;
        EXPECT_EQ(CreditCard::GetBINNameIdx(c.number), c.idx) << c.number;
    }
}

TEST(CreditCard, EncryptRotatesTheBase64TextAndKeepsThePadding) {
    const std::string plain = hx::Base64::Encode("4111111111111");
    const std::string scrambled = CreditCard::Encrypt("4111111111111");
    ASSERT_EQ(scrambled.size(), plain.size());
    EXPECT_NE(scrambled, plain);
    EXPECT_EQ(scrambled.substr(scrambled.find('=')), plain.substr(plain.find('=')));
    EXPECT_EQ(CreditCard::Encrypt(""), "");
    // Each character moved by the same distance along the alphabet.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const size_t shift = (alphabet.find(scrambled[0]) + 64 - alphabet.find(plain[0])) % 64;
    for (size_t i = 0; i < plain.size() && plain[i] != '='; ++i)
        EXPECT_EQ((alphabet.find(scrambled[i]) + 64 - alphabet.find(plain[i])) % 64, shift);
}

TEST(FieldRules, EachModeTakesOnlyItsCharacters) {
    struct Case {
        NIFType mode;
        const char* text;
        char32_t typed;
        char32_t taken;
    } cases[] = {
        {NIFType::Email, "", U'A', U'a'},      {NIFType::Email, "", U'_', U'_'},
        {NIFType::Email, "", U'+', 0},         {NIFType::Email, "", U'é', 0},
        {NIFType::CardNumber, "", U'7', U'7'}, {NIFType::CardNumber, "", U' ', U' '},
        {NIFType::CardNumber, "", U'-', 0},    {NIFType::CreditDate, "", U'/', U'/'},
        {NIFType::CreditDate, "", U'-', 0},    {NIFType::EnName, "", U'Z', U'Z'},
        {NIFType::EnName, "", U' ', 0},        {NIFType::EnName, "", U'ß', 0},
        {NIFType::CVC, "", U'3', U'3'},        {NIFType::CVC, "", U'a', 0},
        {NIFType::Numbers, "", U'x', 0},       {NIFType::Cash, "1", U'.', U'.'},
        {NIFType::Cash, "1.5", U'.', 0},       {NIFType::Cash, "", U'$', U'$'},
        {NIFType::Cash, "$1", U'$', 0},        {NIFType::CashNoMark, "", U'$', 0},
        {NIFType::CashNoMark, "2.", U'.', 0},  {NIFType::InviteCode, "", U'q', U'Q'},
        {NIFType::InviteCode, "", U'-', 0},    {NIFType::PhoneNumber, "", U'+', U'+'},
        {NIFType::PhoneNumber, "", U'-', 0},   {NIFType::ZipCode, "", U'k', U'k'},
        {NIFType::ZipCode, "", U' ', 0},       {NIFType::CountryCode, "", U'1', 0},
        {NIFType::State, "", U' ', U' '},      {NIFType::City, "", U'9', 0},
        {NIFType::Password, "", U'#', U'#'},   {NIFType::Null, "", U'é', U'é'},
        {NIFType::MMDDYYYY, "", U'?', U'?'},   {NIFType::ZipCodeUS, "", U'x', U'x'},
    };
    for (auto& c : cases)
        EXPECT_EQ(rules::FilterChar(c.mode, c.text, c.typed), c.taken)
            << static_cast<int>(c.mode) << " '" << c.text << "' + " << static_cast<int>(c.typed);
}

// Types one character at the caret and shapes the result, as the field does.
struct CardNumberField {
    std::string text;
    int caret = 0;
    int lastLength = 0;
    void Type(char c) {
        text.insert(text.begin() + caret, c);
        ++caret;
        Shape();
    }
    void Backspace() {
        text.erase(text.begin() + --caret);
        Shape();
    }
    void Shape() {
        auto s = rules::ShapeCardNumber(text, caret, lastLength);
        if (s.changed) {
            text = s.text;
            caret = s.caret;
        }
        lastLength = s.lastLength;
    }
};

TEST(FieldRules, CardNumbersAreGroupedByFourWithTheCaretKeptInPlace) {
    CardNumberField field;
    for (char c : std::string("4111")) field.Type(c);
    EXPECT_EQ(field.text, "4111 ");
    EXPECT_EQ(field.caret, 5) << "the caret sits after the space";
    field.Type('2');
    EXPECT_EQ(field.text, "4111 2");
    // Deleting leaves the text as it is until the next insertion.
    field.Backspace();
    field.Backspace();
    EXPECT_EQ(field.text, "4111");
    field.Type('3');
    EXPECT_EQ(field.text, "4111 3");
    // A digit typed in the middle regroups, the caret keeping its distance from the end.
    field.caret = 2;
    field.Type('9');
    EXPECT_EQ(field.text, "4191 13");
    EXPECT_EQ(field.caret, 3);
    // An emptied field groups the next number from its first digit.
    field.text.clear();
    field.caret = 0;
    field.Shape();
    for (char c : std::string("55555")) field.Type(c);
    EXPECT_EQ(field.text, "5555 5");
}

TEST(FieldRules, ExpiryDatesAreShapedAsTheyAreTyped) {
    struct Step {
        const char* before;  // text before the change; lastLength is its length
        const char* after;   // text the user's change produced
        const char* shaped;
    } steps[] = {
        {"", "1", "1"},       {"1", "13", "1"},    {"1", "12", "12/"}, {"", "5", "05/"},
        {"", "0", "0"},       {"", "/", ""},       {"0", "0/", "0"},   {"", "3/", "03/"},
        {"", "123", "12/3"},  {"12/", "12", "12"}, {"", "12", "12"},   {"12/3", "12/34", "12/34"},
        {"1/", "1/2", "1/2"},
    };
    for (auto& s : steps) {
        auto shaped =
            rules::ShapeCardDate7Len(s.after, static_cast<int>(std::string(s.before).size()));
        const std::string text = shaped.changed ? shaped.text : std::string(s.after);
        EXPECT_EQ(text, s.shaped) << "'" << s.before << "' -> '" << s.after << "'";
        if (shaped.changed) {
            EXPECT_EQ(shaped.caret, static_cast<int>(text.size()));
        }
        if (!std::string(s.after).empty()) {
            EXPECT_EQ(shaped.lastLength, static_cast<int>(text.size()));
        }
    }
    EXPECT_EQ(rules::ShapeCardDate5Len("1234", 3).text, "12/34");
    EXPECT_EQ(rules::ShapeCardDate5Len("12", 1).text, "12/");
}

TEST(FieldRules, ExpiryDatesNeedAValidMonthThatHasNotEndedAndATwoOrFourDigitYear) {
    const rules::YearMonth june2026{2026, 6};
    struct Case {
        const char* date;
        const char* message;  // empty: passes
    } cases[] = {
        {"06/26", ""},
        {"12/2099", ""},
        {"03/2029", ""},
        {"01/27", ""},
        {"12/23", "Please enter the correct year"},
        {"12/2100", "Please enter the correct year"},
        {"12/2", "Please enter 2 or 4 digit year"},
        {"12/202", "Please enter 2 or 4 digit year"},
        {"12/", "Please enter the correct credit card date"},
        {"1226", "Please enter the correct credit card date"},
        {"05/26", "Please enter the correct credit card date"},  // ended last month
        {"13/27", "Please enter the correct credit card date"},
        {"00/27", "Please enter the correct credit card date"},
        {"1/234", "Please enter the correct credit card date"},
        {"12/2x", "Please enter the correct year"},
    };
    for (auto& c : cases) {
        auto check = rules::CheckDateLen7(c.date, june2026);
        EXPECT_EQ(check.ok, std::string(c.message).empty()) << c.date;
        EXPECT_EQ(check.message, c.message) << c.date;
    }
}

TEST(FieldRules, ChecksRefuseWhatTheCardFormCannotSend) {
    EXPECT_FALSE(rules::CheckCardNumber("4222222222222").ok) << "13 digits pass Luhn, not the form";
    EXPECT_EQ(rules::CheckCardNumber("4222222222222").message,
              "Please enter the correct credit card number");
    EXPECT_TRUE(rules::CheckCardNumber("3056 9309 0259 04").ok);
    EXPECT_FALSE(rules::CheckCardNumber("4111 1111 1111 1112").ok);
    EXPECT_TRUE(rules::CheckCVC("123").ok);
    EXPECT_EQ(rules::CheckCVC("12").message, "Please enter the correct credit card CVC");
    EXPECT_EQ(rules::CheckFirstName("").message, "Please enter the correct First Name");
    EXPECT_EQ(rules::CheckLastName("").message, "Please enter the correct Last Name");
    EXPECT_TRUE(rules::CheckLastName("Lee").ok);
    EXPECT_EQ(rules::CheckEmail("a@b").message, "Email format is not correct");
    EXPECT_TRUE(rules::CheckEmail("ann@example.com").ok);
    EXPECT_TRUE(rules::CheckDateLen5("12/26").ok);
    EXPECT_FALSE(rules::CheckDateLen5("1226").ok);
    EXPECT_EQ(rules::CheckPassword("12345").message, "Password format is not correct");
    EXPECT_FALSE(rules::CheckCashNoMark(".5", 0).ok);
    EXPECT_FALSE(rules::CheckCashNoMark("1.2.3", 0).ok);
    EXPECT_FALSE(rules::CheckCashNoMark("4.99", 5).ok);
    EXPECT_TRUE(rules::CheckCashNoMark("5", 5).ok);
    EXPECT_EQ(rules::CheckCash("5", 0).message, "Please enter the correct amount!");
    EXPECT_EQ(rules::CheckInviteCode("ABC12").message, "Code format is not correct");
    EXPECT_TRUE(rules::CheckInviteCode("ABC123").ok);
    EXPECT_EQ(rules::WithoutSpaces("4111 1111 1111 1111"), "4111111111111111");
}

}  // namespace
