#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "payment/card/CreditCardUI.h"
#include "payment/card/NoticeInputField.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/DepositLayouts.h"

namespace {

using hexpop::CreditCardUI;
using hexpop::DepositInfoUI;
using hexpop::NoticeInputField;

// The deposit window and the card form as the game builds them, in a bare engine.
class CardForm : public ::testing::Test {
protected:
    void SetUp() override {
        hexpop::BuildDepositInfoUI();
        hexpop::BuildCreditCardUI();
        package.id = 2;
        package.amount = 4.99;
        package.productID = "coins_550";
        package.extra_items = std::map<std::string, double>{{"1", 550}};
        DepositInfoUI::Instance()->Show(package);
        DepositInfoUI::Instance()->OnCharge("credit_card");
        engine.Step();
    }
    CreditCardUI& Form() { return *CreditCardUI::Instance(); }
    static void Type(NoticeInputField* f, const std::string& text) { f->inputField->Type(text); }
    void FillAll() {
        Type(Form().if_cardnumber.get(), "4111111111111111");
        Type(Form().if_carddate.get(), "1230");
        Type(Form().if_cardcvc.get(), "123");
        Type(Form().if_firstname.get(), "Ada");
        Type(Form().if_lastname.get(), "Lovelace");
        Type(Form().if_email.get(), "Ada@Example.com");
    }

    hx::Engine engine;
    hexpop::Commodity package;
};

TEST_F(CardForm, TheCardChannelOpensTheFormWithThePackageAndItsCloseButtonGoesBack) {
    EXPECT_FALSE(DepositInfoUI::Instance()->gameObject().activeSelf());
    ASSERT_TRUE(Form().gameObject().activeSelf());
    EXPECT_EQ(Form().commodity.productID, "coins_550");
    Form().closeBtn->Click();
    EXPECT_FALSE(Form().gameObject().activeSelf());
    ASSERT_TRUE(DepositInfoUI::Instance()->gameObject().activeSelf());
    EXPECT_EQ(DepositInfoUI::Instance()->commodity.productID, "coins_550");
    EXPECT_EQ(DepositInfoUI::Instance()->text_amount->text(), "$4.99");
}

TEST_F(CardForm, TypedNumbersGroupByFourWithTheCaretAfterTheSpaceAndDatesTakeTheirShape) {
    NoticeInputField* number = Form().if_cardnumber.get();
    Type(number, "4111");
    EXPECT_EQ(number->Value(), "4111 ");
    EXPECT_EQ(number->inputField->caretPosition(), 5);
    Type(number, "11112222");
    EXPECT_EQ(number->Value(), "4111 1111 2222 ");
    EXPECT_EQ(number->ToCardNumber(), "411111112222");
    number->inputField->ProcessKey("backspace");
    EXPECT_EQ(number->Value(), "4111 1111 2222") << "a deletion is left as it is";

    NoticeInputField* date = Form().if_carddate.get();
    Type(date, "13");
    EXPECT_EQ(date->Value(), "1") << "no thirteenth month";
    Type(date, "2");
    EXPECT_EQ(date->Value(), "12/");
    date->SetValueText("");
    Type(date, "5");
    EXPECT_EQ(date->Value(), "05/");
    Type(date, "x7");  // a letter never gets in
    EXPECT_EQ(date->Value(), "05/7");

    Type(Form().if_email.get(), "Ann+X@Mail.COM");
    EXPECT_EQ(Form().if_email->Value(), "annx@mail.com");
    Type(Form().if_firstname.get(), "Jo 3e");
    EXPECT_EQ(Form().if_firstname->Value(), "Joe");
}

TEST_F(CardForm, ConfirmWorksInTheFrameTheLastFieldTurnsValidAndStopsWhenOneIsCleared) {
    FillAll();
    Type(Form().if_email.get(), "");
    Form().if_email->SetValueText("ann@example");
    engine.Step();
    EXPECT_FALSE(Form().btn_confirm->interactable());
    EXPECT_EQ(Form().checkCount, 5);
    EXPECT_EQ(Form().if_email->noticePanel->message(), "Email format is not correct");
    EXPECT_FALSE(Form().if_email->noticePanel->right());
    EXPECT_TRUE(Form().if_cardnumber->noticePanel->right());

    Type(Form().if_email.get(), ".com");
    engine.Step();
    EXPECT_EQ(Form().checkCount, 6);
    EXPECT_TRUE(Form().btn_confirm->interactable()) << "in the same frame";

    Form().if_cardcvc->SetValueText("");
    engine.Step();
    EXPECT_FALSE(Form().btn_confirm->interactable());
    EXPECT_FALSE(Form().if_cardcvc->noticePanel->activeSelf()) << "an empty field shows nothing";
}

TEST_F(CardForm, WrongFieldsSayWhatIsWrong) {
    Type(Form().if_cardnumber.get(), "4222222222222");  // 13 digits that pass Luhn
    Type(Form().if_carddate.get(), "122");
    Type(Form().if_cardcvc.get(), "12");
    engine.Step();
    EXPECT_EQ(Form().if_cardnumber->noticePanel->message(),
              "Please enter the correct credit card number");
    EXPECT_EQ(Form().if_carddate->noticePanel->message(), "Please enter 2 or 4 digit year");
    EXPECT_EQ(Form().if_cardcvc->noticePanel->message(),
              "Please enter the correct credit card CVC");
}

TEST_F(CardForm, HidingTheFormEmptiesEveryField) {
    FillAll();
    engine.Step();
    Form().CloseUI();
    for (NoticeInputField* f : Form().Fields()) EXPECT_EQ(f->Value(), "");
    EXPECT_FALSE(DepositInfoUI::Instance()->gameObject().activeSelf())
        << "CloseUI does not go back";
}

}  // namespace
