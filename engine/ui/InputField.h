#pragma once

#include <functional>
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace hx {

class Text;

// A single- or multi-line text entry. It takes focus when tapped (or selected), reads typed
// text from Input::textInput() and the keys backspace, delete, left, right, home, end and
// return while focused, and shows its text (masked for passwords) in textComponent, or the
// placeholder while empty. Every typed character passes onValidateInput when set (which may
// change it or drop it by answering 0), otherwise the content type's validation; then the
// character limit applies. Setting the text runs the same filter over every character.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class EContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    enum class ELineType { SingleLine, MultiLineSubmit, MultiLineNewline };
    enum class ECharacterValidation { None, Integer, Decimal, Alphanumeric, Name, EmailAddress };
    enum class EInputType { Standard, AutoCorrect, Password };
    using ValidateInput =
        std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    // Recipe keys (besides the selectable's): "text", "characterLimit", "contentType",
    // "lineType", "characterValidation", "inputType", "readOnly", "asteriskChar",
    // "textComponent" (path, default "Text"), "placeholder" (path, default "Placeholder").
    void Configure(const RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::string& text() const { return text_; }
    // Filters the value (validation and limit), moves the caret to the end when it was past
    // it, and notifies onValueChanged when the text changed.
    void SetText(const std::string& value);
    void SetTextWithoutNotify(const std::string& value);

    int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    EContentType contentType() const { return contentType_; }
    void SetContentType(EContentType type);
    ELineType lineType = ELineType::SingleLine;
    ECharacterValidation characterValidation = ECharacterValidation::None;
    EInputType inputType = EInputType::Standard;
    bool readOnly = false;
    char32_t asteriskChar = U'*';
    ValidateInput onValidateInput;

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    // Positions are in characters (code points), 0 … length.
    int caretPosition() const { return caret_; }
    void SetCaretPosition(int position);
    int selectionAnchorPosition() const { return anchor_; }
    int selectionFocusPosition() const { return caret_; }
    void SetSelection(int anchor, int focus);
    void SelectAll() { SetSelection(0, length()); }
    int length() const { return static_cast<int>(chars_.size()); }

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Editing as the keyboard does it (tests and the headless driver use these too).
    void Append(char32_t c);
    void Type(const std::string& utf8);
    // "backspace", "delete", "left", "right", "home", "end", "return"; true when handled.
    bool ProcessKey(const std::string& key);

    // What textComponent shows: the text, or asterisks for passwords.
    std::string displayText() const;
    Text* textComponent() const { return textComponent_.Get(); }
    Graphic* placeholder() const { return placeholder_.Get(); }
    void SetTextComponent(Text* text);
    void SetPlaceholder(Graphic* graphic);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& /*data*/) override {}
    void OnSelect() override;
    void OnDeselect() override;

    // The content type's validation of one character (0 drops it).
    char32_t Validate(const std::u32string& text, int pos, char32_t ch) const;

private:
    void Filtered(const std::string& value, bool notify);
    void DeleteSelection();
    void Changed();
    void UpdateLabel();
    void ResolveParts();
    void UpdateCaret();

    std::string text_;
    std::u32string chars_;
    int characterLimit_ = 0;
    EContentType contentType_ = EContentType::Standard;
    int caret_ = 0;
    int anchor_ = 0;
    bool focused_ = false;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    Ref<GameObject> caretObject_;  // the drawn caret, made on first focus
    std::string textPath_ = "Text";
    std::string placeholderPath_ = "Placeholder";
};

// UTF-8 ⇄ code points for the field's editing.
std::u32string Utf8ToCodePoints(const std::string& utf8);
std::string CodePointsToUtf8(const std::u32string& chars);

}  // namespace hx
