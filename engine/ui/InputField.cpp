/*
 * Edits one text value held in two forms: chars_ as code points, which caret_ and anchor_ index,
 * and text_ as the UTF-8 copy handed to callers and listeners. Update feeds typed text through
 * Type and Append and named keys through ProcessKey, while whole values assigned from code go
 * through Filtered. Both routes validate, apply the character limit, rebuild text_ and refresh the
 * label before onValueChanged fires. Code that alters chars_ must therefore end in Changed or
 * repeat its steps. Focus gates only the reading of input in Update; Append and ProcessKey also
 * edit an unfocused field.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

using IF = hx::InputField;
HX_ENUM_NAMES(IF::EContentType, {IF::EContentType::Standard, "Standard"},
              {IF::EContentType::Autocorrected, "Autocorrected"},
              {IF::EContentType::IntegerNumber, "IntegerNumber"},
              {IF::EContentType::DecimalNumber, "DecimalNumber"},
              {IF::EContentType::Alphanumeric, "Alphanumeric"}, {IF::EContentType::Name, "Name"},
              {IF::EContentType::EmailAddress, "EmailAddress"},
              {IF::EContentType::Password, "Password"}, {IF::EContentType::Pin, "Pin"},
              {IF::EContentType::Custom, "Custom"});
HX_ENUM_NAMES(IF::ELineType, {IF::ELineType::SingleLine, "SingleLine"},
              {IF::ELineType::MultiLineSubmit, "MultiLineSubmit"},
              {IF::ELineType::MultiLineNewline, "MultiLineNewline"});
HX_ENUM_NAMES(IF::ECharacterValidation, {IF::ECharacterValidation::None, "None"},
              {IF::ECharacterValidation::Integer, "Integer"},
              {IF::ECharacterValidation::Decimal, "Decimal"},
              {IF::ECharacterValidation::Alphanumeric, "Alphanumeric"},
              {IF::ECharacterValidation::Name, "Name"},
              {IF::ECharacterValidation::EmailAddress, "EmailAddress"});
HX_ENUM_NAMES(IF::EInputType, {IF::EInputType::Standard, "Standard"},
              {IF::EInputType::AutoCorrect, "AutoCorrect"}, {IF::EInputType::Password, "Password"});

namespace hx {

// The lead byte gives the sequence length and the top bits, and each following byte adds six more.
// For the bytes C3 A9, n is 2 and cp starts as 3, then (3 << 6) | 0x29 gives 0xE9.
std::u32string Utf8ToCodePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = c;
        size_t n = 1;
        if (c >= 0xF0 && c < 0xF8) {
            cp = c & 0x07;
            n = 4;
        } else if (c >= 0xE0) {
            cp = c & 0x0F;
            n = 3;
        } else if (c >= 0xC0) {
            cp = c & 0x1F;
            n = 2;
        } else if (c >= 0x80) {
            cp = 0xFFFD;  // a stray continuation byte
        }
        // A sequence cut off by the end of the string becomes one replacement character and ends
        // the loop, so s[i + k] below stays in range.
        if (i + n > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        for (size_t k = 1; k < n; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// The inverse packing: the size of the code point picks one to four bytes. 0x20AC falls in the
// three-byte range and becomes E2 82 AC.
std::string CodePointsToUtf8(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {
bool IsDigit(char32_t c) {
    return c >= '0' && c <= '9';
}
bool IsUpper(char32_t c) {
    return c >= 'A' && c <= 'Z';
}
bool IsLower(char32_t c) {
    return c >= 'a' && c <= 'z';
}
// Everything from 0xC0 up counts as a letter, so accented and non-Latin names pass. IsUpper and
// IsLower know ASCII only, so the Name rule never changes the case of those characters.
bool IsLetter(char32_t c) {
    return IsUpper(c) || IsLower(c) || c >= 0xC0;
}
}  // namespace

// The order matters. SetContentType overwrites the line type, validation and input type, so it
// runs first and the explicit keys can then refine its preset. The text comes last because
// filtering it depends on all of these and on the limit.
void InputField::Configure(const RecordReader& values) {
    Selectable::Configure(values);
    if (values.Has("contentType")) {
        EContentType t = contentType_;
        values.Field("contentType", t);
        SetContentType(t);
    }
    values.Field("lineType", lineType);
    values.Field("characterValidation", characterValidation);
    values.Field("inputType", inputType);
    values.Field("readOnly", readOnly);
    values.Field("characterLimit", characterLimit_);
    if (values.Has("asteriskChar")) {
        std::string a;
        values.Field("asteriskChar", a);
        auto cps = Utf8ToCodePoints(a);
        // Only the first code point is used, and an empty string keeps the current mask character.
        if (!cps.empty()) asteriskChar = cps[0];
    }
    values.Field("textComponent", textPath_);
    values.Field("placeholder", placeholderPath_);
    if (values.Has("text")) {
        std::string t;
        values.Field("text", t);
        // Loading a recipe is not an edit, so listeners are not told.
        SetTextWithoutNotify(t);
    }
}

// Looks up by path only what is still unset, so parts assigned through SetTextComponent or
// SetPlaceholder before Awake are kept.
void InputField::ResolveParts() {
    if (!textComponent_ && !textPath_.empty())
        if (Transform* t = transform().Find(textPath_))
            textComponent_ = t->gameObject().GetComponent<Text>();
    if (!placeholder_ && !placeholderPath_.empty())
        if (Transform* t = transform().Find(placeholderPath_))
            placeholder_ = t->gameObject().GetComponent<Graphic>();
    // With rich text on, markup typed by the user would be interpreted instead of shown as plain
    // characters.
    if (Text* t = textComponent_.Get()) t->supportRichText = false;
}

void InputField::Awake() {
    Selectable::Awake();
    ResolveParts();
    UpdateLabel();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Editing ends before the base class disables, so a field hidden in mid-edit still reports its
    // text through onEndEdit.
    if (focused_) DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->supportRichText = false;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* graphic) {
    placeholder_ = graphic;
    UpdateLabel();
}

// Applies a preset over the separate settings. Standard and Autocorrected leave lineType alone, so
// they can be multi-line, and Custom changes none of the three. Text already in the field is not
// filtered again until the next SetText.
void InputField::SetContentType(EContentType type) {
    contentType_ = type;
    switch (type) {
        case EContentType::Standard:
            inputType = EInputType::Standard;
            characterValidation = ECharacterValidation::None;
            break;
        case EContentType::Autocorrected:
            inputType = EInputType::AutoCorrect;
            characterValidation = ECharacterValidation::None;
            break;
        case EContentType::IntegerNumber:
            lineType = ELineType::SingleLine;
            inputType = EInputType::Standard;
            characterValidation = ECharacterValidation::Integer;
            break;
        case EContentType::DecimalNumber:
            lineType = ELineType::SingleLine;
            inputType = EInputType::Standard;
            characterValidation = ECharacterValidation::Decimal;
            break;
        case EContentType::Alphanumeric:
            lineType = ELineType::SingleLine;
            inputType = EInputType::Standard;
            characterValidation = ECharacterValidation::Alphanumeric;
            break;
        case EContentType::Name:
            lineType = ELineType::SingleLine;
            inputType = EInputType::Standard;
            characterValidation = ECharacterValidation::Name;
            break;
        case EContentType::EmailAddress:
            lineType = ELineType::SingleLine;
            inputType = EInputType::Standard;
            characterValidation = ECharacterValidation::EmailAddress;
            break;
        case EContentType::Password:
            lineType = ELineType::SingleLine;
            inputType = EInputType::Password;
            characterValidation = ECharacterValidation::None;
            break;
        case EContentType::Pin:
            lineType = ELineType::SingleLine;
            inputType = EInputType::Password;
            characterValidation = ECharacterValidation::Integer;
            break;
        case EContentType::Custom:
            break;
    }
}

// Zero means no limit, and negative values are stored as zero. Text that is now too long is cut by
// sending it through the filter again, which also notifies listeners.
void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = std::max(0, limit);
    if (characterLimit_ > 0 && length() > characterLimit_) SetText(text_);
}

// Judges one character against the text before insertion, selected characters included, and
// returns it, a changed one, or 0 to drop it. The number rules also read anchor_ and caret_, so a
// caller checking some other text must set those first, as Filtered does.
char32_t InputField::Validate(const std::u32string& text, int pos, char32_t ch) const {
    int len = static_cast<int>(text.size());
    switch (characterValidation) {
        case ECharacterValidation::None:
            return ch;
        case ECharacterValidation::Integer:
        case ECharacterValidation::Decimal: {
            // With the caret before an existing minus sign nothing may go in, or "-5" could become
            // "3-5". A selection that covers the sign lifts this, since the sign is about to be
            // replaced.
            bool cursorBeforeDash = pos == 0 && len > 0 && text[0] == '-';
            bool selectionAtStart = std::min(anchor_, caret_) == 0;
            bool dashInSelection = len > 0 && text[0] == '-' && std::min(anchor_, caret_) == 0 &&
                                   std::max(anchor_, caret_) > 0;
            if (!cursorBeforeDash || dashInSelection) {
                if (IsDigit(ch)) return ch;
                // One minus sign at most, and only at the start: "12" takes it with the caret at 0
                // but not at 1.
                if (ch == '-' && (pos == 0 || selectionAtStart) &&
                    text.find(U'-') == std::u32string::npos)
                    return ch;
                // Dot and comma share one allowance, so "1,5" refuses a later dot.
                if ((ch == '.' || ch == ',') &&
                    characterValidation == ECharacterValidation::Decimal &&
                    text.find_first_of(U".,") == std::u32string::npos)
                    return ch;
            }
            return 0;
        }
        case ECharacterValidation::Alphanumeric:
            return IsUpper(ch) || IsLower(ch) || IsDigit(ch) ? ch : 0;
        // Capitalises the first letter of each word and lowers ASCII capitals inside one, so "john
        // SMITH" filters to "John Smith". A letter after an apostrophe keeps its case, which lets
        // "O'Brien" through.
        case ECharacterValidation::Name: {
            char32_t before = pos > 0 && pos <= len ? text[static_cast<size_t>(pos - 1)] : 0;
            char32_t after = pos < len ? text[static_cast<size_t>(pos)] : 0;
            if (IsLetter(ch)) {
                if (IsLower(ch) && (pos == 0 || before == ' ')) return ch - 'a' + 'A';
                if (IsUpper(ch) && pos > 0 && before != ' ' && before != '\'')
                    return ch - 'A' + 'a';
                return ch;
            }
            // Separators may not touch each other on either side, which rules out double spaces
            // and a space next to an apostrophe. The whole text may hold a single apostrophe.
            bool nextToSeparator = (pos > 0 && (before == ' ' || before == '\'')) ||
                                   (pos < len && (after == ' ' || after == '\''));
            if (ch == '\'' && text.find(U'\'') == std::u32string::npos && !nextToSeparator)
                return ch;
            if (ch == ' ' && pos != 0 && !nextToSeparator) return ch;
            return 0;
        }
        case ECharacterValidation::EmailAddress: {
            if (IsUpper(ch) || IsLower(ch) || IsDigit(ch)) return ch;
            if (ch == '@' && text.find(U'@') == std::u32string::npos) return ch;
            static const std::u32string special = U"!#$%&'*+-/=?^_`{|}~";
            if (special.find(ch) != std::u32string::npos) return ch;
            if (ch == '.') {
                char32_t last =
                    len > 0 ? text[static_cast<size_t>(std::clamp(pos, 0, len - 1))] : ' ';
                char32_t next =
                    len > 0 ? text[static_cast<size_t>(std::clamp(pos + 1, 0, len - 1))] : '\n';
                if (last != '.' && next != '.') return ch;
            }
            return 0;
        }
    }
    return ch;
}

// Replaces the whole text, rebuilding it one accepted character at a time so that each check sees
// only what has been kept so far.
void InputField::Filtered(const std::string& value, bool notify) {
    // The value is decoded before anything is stored because it may be text_ itself, as when
    // SetCharacterLimit calls in.
    std::u32string in = Utf8ToCodePoints(value);
    std::erase(in, U'\0');
    if (lineType == ELineType::SingleLine) {
        std::erase(in, U'\n');
        std::erase(in, U'\t');
    }
    std::u32string out;
    if (onValidateInput || characterValidation != ECharacterValidation::None) {
        // The limit counts incoming characters, not accepted ones. With a limit of 4 and Integer
        // validation, "a1b2c3" is read as far as "a1b2" and yields "12".
        size_t check = characterLimit_ > 0
                           ? std::min(in.size(), static_cast<size_t>(characterLimit_))
                           : in.size();
        int savedCaret = caret_, savedAnchor = anchor_;
        for (size_t i = 0; i < check; ++i) {
            // Validate looks at the selection, so it is moved to the end of the partial text. A
            // real caret left at 0 would make "12-3" keep its minus sign; here it becomes "123".
            caret_ = anchor_ = static_cast<int>(out.size());
            char32_t c = onValidateInput ? onValidateInput(CodePointsToUtf8(out),
                                                           static_cast<int>(out.size()), in[i])
                                         : Validate(out, static_cast<int>(out.size()), in[i]);
            if (c != 0) out.push_back(c);
        }
        caret_ = savedCaret;
        anchor_ = savedAnchor;
    } else {
        out = characterLimit_ > 0 && in.size() > static_cast<size_t>(characterLimit_)
                  ? in.substr(0, static_cast<size_t>(characterLimit_))
                  : in;
    }
    // Compared before the move below, so assigning an equal text raises no event.
    bool changed = out != chars_;
    chars_ = std::move(out);
    text_ = CodePointsToUtf8(chars_);
    // The caret and anchor keep their places where they still fit, since the new text may be
    // shorter.
    caret_ = std::clamp(caret_, 0, length());
    anchor_ = std::clamp(anchor_, 0, length());
    UpdateLabel();
    if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(const std::string& value) {
    Filtered(value, true);
}
void InputField::SetTextWithoutNotify(const std::string& value) {
    Filtered(value, false);
}

void InputField::SetCaretPosition(int position) {
    caret_ = anchor_ = std::clamp(position, 0, length());
}

void InputField::SetSelection(int anchor, int focus) {
    anchor_ = std::clamp(anchor, 0, length());
    caret_ = std::clamp(focus, 0, length());
}

// Leaves the caret where the selection began. It does not touch text_ or the label, so the caller
// must follow up with Changed.
void InputField::DeleteSelection() {
    if (anchor_ == caret_) return;
    int lo = std::min(anchor_, caret_), hi = std::max(anchor_, caret_);
    chars_.erase(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
    caret_ = anchor_ = lo;
}

// Closes every keyboard edit. Listeners run last, when text(), the label and the caret already
// agree.
void InputField::Changed() {
    text_ = CodePointsToUtf8(chars_);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

// Inserts one character in place of the selection. With "ell" selected in "hello", 'x' is judged
// at position 1, the selection goes, and the result is "hxo" with the caret at 2.
void InputField::Append(char32_t c) {
    if (readOnly || c == 0) return;
    if (c == '\n' && lineType == ELineType::SingleLine) return;
    if (c < 0x20 && c != '\n' && c != '\t') return;
    // The hook sees the text as it stands and where the character would go.
    int pos = std::min(anchor_, caret_);
    if (onValidateInput)
        c = onValidateInput(text_, pos, c);
    else if (characterValidation != ECharacterValidation::None)
        c = Validate(chars_, pos, c);
    if (c == 0) return;
    bool hadSelection = anchor_ != caret_;
    // The selection is removed only once the character has been accepted, so a refused key leaves
    // the selected text intact.
    DeleteSelection();
    // The limit is tested after the deletion, so a full field still lets a selection be overtyped.
    // If there is no room even then, the deletion has already happened and must be announced.
    if (characterLimit_ > 0 && length() >= characterLimit_) {
        if (hadSelection) Changed();
        return;
    }
    chars_.insert(chars_.begin() + caret_, c);
    caret_ = anchor_ = caret_ + 1;
    Changed();
}

void InputField::Type(const std::string& utf8) {
    for (char32_t c : Utf8ToCodePoints(utf8)) Append(c);
}

// Returns true for every key it knows, even when nothing changes, as with backspace at position 0
// or in a read-only field.
bool InputField::ProcessKey(const std::string& key) {
    if (key == "backspace") {
        if (readOnly) return true;
        if (anchor_ != caret_) {
            DeleteSelection();
            Changed();
        } else if (caret_ > 0) {
            chars_.erase(static_cast<size_t>(caret_ - 1), 1);
            caret_ = anchor_ = caret_ - 1;
            Changed();
        }
        return true;
    }
    if (key == "delete") {
        if (readOnly) return true;
        if (anchor_ != caret_) {
            DeleteSelection();
            Changed();
        } else if (caret_ < length()) {
            chars_.erase(static_cast<size_t>(caret_), 1);
            Changed();
        }
        return true;
    }
    if (key == "left") {
        // With a selection, the arrow collapses it to its near end instead of stepping: anchor 2
        // and caret 5 give 2. SetCaretPosition clamps, so stepping left from 0 stays at 0.
        SetCaretPosition(anchor_ != caret_ ? std::min(anchor_, caret_) : caret_ - 1);
        return true;
    }
    if (key == "right") {
        SetCaretPosition(anchor_ != caret_ ? std::max(anchor_, caret_) : caret_ + 1);
        return true;
    }
    if (key == "home") {
        SetCaretPosition(0);
        return true;
    }
    if (key == "end") {
        SetCaretPosition(length());
        return true;
    }
    if (key == "return") {
        if (lineType == ELineType::MultiLineNewline) {
            Append('\n');
        } else {
            // Focus is dropped before the selection is cleared, so an OnDeselect that follows
            // finds the field inactive and onEndEdit fires once.
            DeactivateInputField();
            // An onEndEdit listener may have selected another object by now, so the selection is
            // cleared only while it is still this one.
            if (EventSystem* es = EventSystem::current();
                es && es->currentSelectedGameObject() == &gameObject())
                es->SetSelectedGameObject(nullptr);
        }
        return true;
    }
    return false;
}

void InputField::Update() {
    // Runs before the focus test so that the caret also gets hidden after focus is lost.
    UpdateCaret();
    if (!focused_) return;
    Input& in = Engine::Current().input();
    // Text goes in before keys, so characters arriving in the same frame as return are part of the
    // submitted value.
    if (!in.textInput().empty()) Type(in.textInput());
    static const char* keys[] = {"backspace", "delete", "left", "right", "home", "end", "return"};
    for (const char* k : keys) {
        // Return, or a listener called by an earlier key, can end the editing midway; the
        // remaining keys must not act then.
        if (!focused_) break;
        if (in.GetKeyDown(k)) ProcessKey(k);
    }
}

// Repeated calls do nothing, so a tap that also selects the field activates it once. The caret
// starts at the end of the text wherever the tap landed.
void InputField::ActivateInputField() {
    if (focused_ || !IsActive() || !IsInteractable()) return;
    focused_ = true;
    SetCaretPosition(length());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again does not raise
    // onEndEdit twice.
    focused_ = false;
    anchor_ = caret_;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

// Masks per code point, not per byte, so the caret index fits the masked text as well as the real
// one.
std::string InputField::displayText() const {
    if (inputType == EInputType::Password)
        return CodePointsToUtf8(std::u32string(chars_.size(), asteriskChar));
    return text_;
}

// Creates the caret object under the label at the first focus, then each frame shows or hides it
// and moves it to caret_.
void InputField::UpdateCaret() {
    Text* label = textComponent_.Get();
    if (!label || (!focused_ && !caretObject_)) return;
    if (!caretObject_) {
        GameObject* go = GameObject::CreateWith<RectTransform>("Caret", &label->transform());
        auto* rt = static_cast<RectTransform*>(&go->transform());
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetPivot({0.5f, 0.5f});
        auto* image = go->AddComponent<UiImage>();
        // The caret must not catch taps meant for the field.
        image->raycastTarget = false;
        caretObject_ = go;
    }
    GameObject* go = caretObject_.Get();
    // Blinks on real time, so it keeps blinking while the game clock is paused.
    bool visible =
        focused_ && !readOnly && std::fmod(Engine::Current().time().unscaledTime, 1.06) < 0.53;
    go->SetActive(visible);
    if (!visible) return;
    auto* rt = static_cast<RectTransform*>(&go->transform());
    UiRect r = label->rectTransform() ? label->rectTransform()->rect() : UiRect{};
    // The caret is 1.2 font sizes tall but no taller than the label, and at least 2 wide: size 24
    // gives 28.8 by 2, size 48 gives 57.6 by 4.
    float height = std::min(r.height, static_cast<float>(label->fontSize) * 1.2f);
    rt->SetSizeDelta({std::max(2.0f, label->fontSize / 12.0f), height});
    // The caret is anchored to the middle of the label, so the rect's centre is subtracted from
    // CaretX.
    rt->SetAnchoredPosition({label->CaretX(caret_) - r.center().x, 0});
    if (auto* image = go->GetComponent<UiImage>()) image->SetColor(label->color());
}

void InputField::UpdateLabel() {
    if (Text* t = textComponent_.Get()) t->SetText(displayText());
    // The test uses the real text, so the placeholder shows exactly while the field is empty.
    if (Graphic* p = placeholder_.Get()) p->SetEnabled(chars_.empty());
}

}  // namespace hx
