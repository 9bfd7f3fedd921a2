/*
 * Drives a text input field by typing, key presses, caret moves and taps, and checks the stored
 * text, the label that displays it and the events it raises. The fixture wires a new field to a
 * label and a placeholder for each test, and two listeners record the values sent on change and at
 * the end of an edit. Several tests call the field directly and read the result at once. Tests
 * that involve taps, queued keys or the drawn caret step the engine first, because their effect is
 * read after a frame has run.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

using hx::InputField;

class InputFieldTest : public uitest::UiTest {
protected:
    InputFieldTest() {
        // Centred on the 1080 × 1920 canvas, the field spans x 240 to 840 and y 910 to 1010. A tap
        // at (540, 960) therefore lands on it and one at (100, 100) misses.
        hx::RectTransform* rt = Node("Field", nullptr, {0, 0}, {600, 100});
        rt->gameObject().AddComponent<hx::UiImage>();
        label = Node("Text", rt, {0, 0}, {580, 80})->gameObject().AddComponent<hx::Text>();
        placeholder =
            Node("Placeholder", rt, {0, 0}, {580, 80})->gameObject().AddComponent<hx::Text>();
        field = rt->gameObject().AddComponent<InputField>();
        field->SetTextComponent(label);
        field->SetPlaceholder(placeholder);
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ended.push_back(t); });
    }
    InputField* field = nullptr;
    hx::Text* label = nullptr;
    hx::Text* placeholder = nullptr;
    // Filled in the order the events fire, so a test can check how often an event was raised as
    // well as its text.
    std::vector<std::string> changes, ended;
};

// The hook runs once per typed character, before the character is stored, and its return value is
// what gets inserted.
TEST_F(InputFieldTest, ValidationHookMayChangeOrDropEachTypedCharacter) {
    std::vector<std::pair<std::string, int>> seen;
    // The card form's e-mail filter: lower-cases letters, drops what it does not accept.
    field->onValidateInput = [&](const std::string& text, int index, char32_t c) -> char32_t {
        seen.push_back({text, index});
        if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '@' || c == '.') return c;
        // Zero means that the character is dropped.
        return 0;
    };
    field->Type("Ab c!@D.1");
    EXPECT_EQ(field->text(), "abc@d.1");
    ASSERT_GE(seen.size(), 3u);
    // The third call is for the space. The text holds "ab" by then, so the index is 2 even though
    // this character is about to be refused.
    EXPECT_EQ(seen[2], (std::pair<std::string, int>{"ab", 2}))
        << "the hook sees the text and the index";
    EXPECT_EQ(changes.size(), 7u) << "one change per accepted character, none for dropped ones";
    // Setting the text passes the same filter.
    field->SetText("X Y");
    EXPECT_EQ(field->text(), "xy");
}

// The limit holds for typing, for setting the text and for text that is already there when the
// limit is lowered.
TEST_F(InputFieldTest, CharacterLimitStopsTypingAndTruncatesSetText) {
    field->SetCharacterLimit(4);
    field->Type("123456");
    EXPECT_EQ(field->text(), "1234");
    field->SetText("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
    // Lowering the limit cuts the stored text at once, without waiting for the next edit.
    field->SetCharacterLimit(2);
    EXPECT_EQ(field->text(), "ab");
    // A full field still takes a character that replaces a selection.
    field->SetCharacterLimit(4);
    field->SetText("abcd");
    // The end of the selection is exclusive: 1 to 3 covers "bc". Replacing it with one character
    // gives three, which is under the limit, so the length must be judged after the selection is
    // removed.
    field->SetSelection(1, 3);
    field->Append('X');
    EXPECT_EQ(field->text(), "aXd");
}

TEST_F(InputFieldTest, CaretEditsInTheMiddle) {
    field->Type("12345");
    EXPECT_EQ(field->caretPosition(), 5);
    // The caret goes from 5 to 3, so backspace removes the "3" in front of it and leaves the caret
    // at 2.
    field->ProcessKey("left");
    field->ProcessKey("left");
    field->ProcessKey("backspace");
    EXPECT_EQ(field->text(), "1245");
    EXPECT_EQ(field->caretPosition(), 2);
    field->Type("x");
    EXPECT_EQ(field->text(), "12x45");
    EXPECT_EQ(field->caretPosition(), 3);
    // Delete takes the character after the caret, here the "4", while backspace takes the one
    // before it.
    field->ProcessKey("delete");
    EXPECT_EQ(field->text(), "12x5");
    field->ProcessKey("home");
    field->ProcessKey("backspace");
    EXPECT_EQ(field->text(), "12x5") << "backspace at the start does nothing";
    field->ProcessKey("end");
    field->ProcessKey("delete");
    EXPECT_EQ(field->text(), "12x5");
    EXPECT_EQ(field->caretPosition(), 4);
    // Multi-byte characters count as one.
    field->Type("é");
    // In UTF-8 this letter takes more than one byte. Removing a single byte would leave a broken
    // tail, and the text would no longer equal "12x5".
    field->ProcessKey("backspace");
    EXPECT_EQ(field->text(), "12x5");
}

// The mask exists only in the label: text() keeps returning the real characters, and the label
// gets one asterisk for each of them.
TEST_F(InputFieldTest, PasswordIsMaskedInTheLabelOnly) {
    field->SetContentType(InputField::EContentType::Password);
    field->Type("s3cret");
    EXPECT_EQ(field->text(), "s3cret");
    EXPECT_EQ(label->text(), "******");
    EXPECT_FALSE(placeholder->enabled());
    field->SetText("");
    EXPECT_TRUE(placeholder->enabled()) << "an empty field shows its placeholder";
    // Pin masks like Password but also filters: the "a" is dropped, so three asterisks are shown
    // for four typed characters.
    field->SetContentType(InputField::EContentType::Pin);
    field->Type("12a3");
    EXPECT_EQ(field->text(), "123");
    EXPECT_EQ(label->text(), "***");
}

TEST_F(InputFieldTest, ContentTypesValidateAsUnity) {
    // Each row is typed one character at a time, so the verdict depends on what is already in the
    // field. In "-12-3.4a" the first minus is accepted at index 0, while the second minus, the dot
    // and the letter are dropped, giving "-1234". Name also changes characters: "jOHN  smith" gets
    // its capitals corrected and loses the second space.
    const struct {
        InputField::EContentType type;
        const char* typed;
        const char* result;
    } cases[] = {
        {InputField::EContentType::IntegerNumber, "-12-3.4a", "-1234"},
        {InputField::EContentType::DecimalNumber, "1.2.3,4", "1.234"},
        {InputField::EContentType::Alphanumeric, "ab_C 9!", "abC9"},
        {InputField::EContentType::Name, "jOHN  smith", "John Smith"},
        {InputField::EContentType::EmailAddress, "a@b@c..d", "a@bc.d"},
        {InputField::EContentType::Standard, "any <b>thing", "any <b>thing"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.typed);
        field->SetContentType(c.type);
        // Clears what the previous row left, since old text would change which characters are
        // accepted, such as a second dot or @.
        field->SetText("");
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.result);
    }
    // A minus goes only in front.
    field->SetContentType(InputField::EContentType::IntegerNumber);
    field->SetText("12");
    // Puts the caret between "1" and "2", where a minus is refused although the text has none yet.
    field->SetCaretPosition(1);
    field->Append('-');
    EXPECT_EQ(field->text(), "12");
}

TEST_F(InputFieldTest, TapFocusesAndKeyboardTypesUntilReturn) {
    engine.Step(1);
    TapAt({540, 960});
    ASSERT_TRUE(field->isFocused());
    // Text and keys are queued on the engine's input and reach the focused field during the next
    // step. "42" less one backspace leaves "4", which return then submits.
    engine.input().QueueText("42");
    engine.Step(1);
    engine.input().QueueKey("backspace", true);
    engine.Step(1);
    engine.input().QueueKey("backspace", false);
    engine.input().QueueKey("return", true);
    engine.Step(1);
    EXPECT_EQ(field->text(), "4");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"4"}));
    // Tapping elsewhere after focusing ends the edit too.
    TapAt({540, 960});
    EXPECT_TRUE(field->isFocused());
    // No graphic lies under this point, so the tap takes the focus away and the end-of-edit event
    // fires a second time.
    TapAt({100, 100});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(InputFieldTest, ReadOnlyAndNonInteractableFieldsTakeNoInput) {
    field->readOnly = true;
    field->Type("a");
    field->ProcessKey("backspace");
    EXPECT_EQ(field->text(), "");
    // Read-only is switched off first, so only the interactable flag can be what refuses the focus
    // below.
    field->readOnly = false;
    field->SetInteractable(false);
    TapAt({540, 960});
    EXPECT_FALSE(field->isFocused());
}

}  // namespace

namespace {

// The caret is a child node of the label that does not exist until the field has been focused.
// Later it is shown and hidden rather than destroyed, so the pointer found here can be used to the
// end of the test.
TEST_F(InputFieldTest, AFocusedFieldDrawsABlinkingCaretWhereTheNextCharacterGoes) {
    engine.Step(1);
    EXPECT_EQ(label->transform().Find("Caret"), nullptr);  // never focused: nothing drawn
    field->ActivateInputField();
    field->Type("ab");
    engine.Step(1);
    hx::Transform* caret = label->transform().Find("Caret");
    ASSERT_NE(caret, nullptr);
    auto* rt = static_cast<hx::RectTransform*>(caret);
    hx::UiRect r = label->rectTransform()->rect();
    float atEnd = rt->anchoredPosition().x;
    // The anchored position counts from the label's centre, so the centre of the rect is
    // subtracted from CaretX before the two are compared.
    EXPECT_NEAR(atEnd, label->CaretX(2) - r.center().x, 1e-3f);
    field->ProcessKey("home");
    engine.Step(1);
    EXPECT_LT(rt->anchoredPosition().x, atEnd);  // it follows the caret
    // Blinks: hidden for part of every second, shown again after.
    bool seenHidden = false, seenShown = false;
    // The steps must cover both phases of a blink, otherwise one of the two flags would stay
    // false.
    for (int i = 0; i < 70; ++i) {
        engine.Step(1);
        (caret->gameObject().activeSelf() ? seenShown : seenHidden) = true;
    }
    EXPECT_TRUE(seenHidden);
    EXPECT_TRUE(seenShown);
    field->DeactivateInputField();
    engine.Step(1);
    EXPECT_FALSE(caret->gameObject().activeSelf());
}

}  // namespace
