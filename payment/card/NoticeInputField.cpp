#include "payment/card/NoticeInputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "payment/card/CreditCard.h"

namespace hexpop {

namespace {
hx::Text* TextAt(hx::Transform* node, const char* path) {
    hx::Transform* t = node ? node->Find(path) : nullptr;
    return t ? t->gameObject().GetComponent<hx::Text>() : nullptr;
}
}  // namespace

NoticeInputField::NoticePanel::NoticePanel(hx::Transform* node) : BaseCell(node) {
    text_desc = TextAt(node, "Text");
    if (hx::Transform* w = node->Find("W")) gob_w = &w->gameObject();
    if (hx::Transform* r = node->Find("R")) gob_r = &r->gameObject();
}

void NoticeInputField::NoticePanel::Set(bool right, const std::string& message) {
    SetActiveSelf(true);
    if (gob_w && gob_w->activeSelf() == right) gob_w->SetActive(!right);
    if (gob_r && gob_r->activeSelf() != right) gob_r->SetActive(right);
    if (text_desc) text_desc->SetText(message);
}

std::string NoticeInputField::NoticePanel::message() const {
    return text_desc && activeSelf() ? text_desc->text() : "";
}

bool NoticeInputField::NoticePanel::right() const {
    return activeSelf() && gob_r && gob_r->activeSelf();
}

NoticeInputField::NoticeInputField(hx::Transform* node, const std::string& title, NIFType mode)
    : BaseCell(node) {
    temp_value.clear();
    if (!title.empty())
        if (hx::Text* t = TextAt(node, "Title")) t->SetText(title);
    Init(mode);
}

NoticeInputField::~NoticeInputField() {
    if (inputField) inputField->onValueChanged.RemoveListener(listener_);
}

void NoticeInputField::Init(NIFType mode) {
    inputField = gameObject ? gameObject->GetComponent<hx::InputField>() : nullptr;
    if (!inputField) {
        hx::Log::Warning("NoticeInputField: " + (gameObject ? gameObject->name : std::string()) +
                         " has no text input");
        return;
    }
    inputField->onValueChanged.RemoveAllListeners();
    listener_ = inputField->onValueChanged.AddListener(
        [this](const std::string& text) { OnValueChanged(text); });
    if (hx::Transform* notice = transform ? transform->Find("Notice") : nullptr) {
        noticePanel = std::make_unique<NoticePanel>(notice);
        noticePanel->Clear();
    }
    Mode = mode;
    InitMode();
}

void NoticeInputField::InitMode() {
    if (!inputField) return;
    inputField->onValidateInput = nullptr;
    if (Mode == NIFType::ZipCodeUS) {
        inputField->SetContentType(hx::InputField::EContentType::IntegerNumber);
        inputField->SetCharacterLimit(5);
        return;
    }
    if (Mode == NIFType::Null || Mode == NIFType::MMDDYYYY || Mode == NIFType::Password) return;
    const NIFType mode = Mode;
    inputField->onValidateInput = [mode](const std::string& text, int, char32_t c) {
        return FieldRules::FilterChar(mode, text, c);
    };
}

void NoticeInputField::OnValueChanged(const std::string& text) {
    if (InputClearNotice) ClearNotice();
    if (Mode == NIFType::CardNumber) UpdateCardNumber(text);
    if (Mode == NIFType::CreditDate) UpdateCardDate7Len(text);
}

void NoticeInputField::Apply(const FieldRules::Shaped& shaped) {
    lastLength = shaped.lastLength;
    if (!shaped.changed || !inputField) return;
    // Without notifying: the shaped text is not another change of the user's.
    inputField->SetTextWithoutNotify(shaped.text);
    inputField->SetCaretPosition(shaped.caret);
}

void NoticeInputField::UpdateCardNumber(const std::string& text) {
    const int caret = inputField ? inputField->caretPosition() : static_cast<int>(text.size());
    Apply(FieldRules::ShapeCardNumber(text, caret, lastLength));
}

void NoticeInputField::UpdateCardDate7Len(const std::string& text) {
    Apply(FieldRules::ShapeCardDate7Len(text, lastLength));
}

void NoticeInputField::UpdateCardDate5Len(const std::string& text) {
    Apply(FieldRules::ShapeCardDate5Len(text, lastLength));
}

void NoticeInputField::SetValue(const std::string& text) {
    if (!text.empty()) SetValueText(text);
}

void NoticeInputField::SetValueText(const std::string& text) {
    if (inputField) inputField->SetText(text);
}

std::string NoticeInputField::Value() const {
    return inputField ? inputField->text() : "";
}

void NoticeInputField::SetPlaceholderText(const std::string& text) {
    if (hx::Text* t = TextAt(transform.Get(), "Placeholder")) t->SetText(text);
}

int NoticeInputField::LimitLength() const {
    return inputField ? inputField->characterLimit() : 0;
}

void NoticeInputField::SetLimitLength(int limit) {
    if (inputField) inputField->SetCharacterLimit(limit);
}

bool NoticeInputField::ReadOnly() const {
    return inputField && inputField->readOnly;
}

void NoticeInputField::SetReadOnly(bool readOnly) {
    if (inputField) inputField->readOnly = readOnly;
}

bool NoticeInputField::CheckModeValue() {
    if (Mode == NIFType::Email) return CheckEmail();
    if (Mode == NIFType::EnName) return CheckFirstName();
    return true;
}

std::string NoticeInputField::Base64Number() const {
    return CreditCard::Encrypt(ToCardNumber());
}

void NoticeInputField::ClearNotice() {
    if (noticePanel) noticePanel->Clear();
}

bool NoticeInputField::Show(const FieldRules::Check& check, bool showR) {
    if (noticePanel) {
        if (!check.ok)
            noticePanel->SetW(check.message);
        else if (showR)
            noticePanel->SetR("");
    }
    return check.ok;
}

bool NoticeInputField::CheckCardNumber(bool showR) {
    return Show(FieldRules::CheckCardNumber(Value()), showR);
}

bool NoticeInputField::CheckDateLen7(bool showR) {
    return Show(FieldRules::CheckDateLen7(Value(), FieldRules::LocalYearMonth()), showR);
}

bool NoticeInputField::CheckDateLen5(bool showR) {
    return Show(FieldRules::CheckDateLen5(Value()), showR);
}

bool NoticeInputField::CheckCVC(bool showR) {
    return Show(FieldRules::CheckCVC(Value()), showR);
}

bool NoticeInputField::CheckFirstName(bool showR) {
    return Show(FieldRules::CheckFirstName(Value()), showR);
}

bool NoticeInputField::CheckLastName(bool showR) {
    return Show(FieldRules::CheckLastName(Value()), showR);
}

bool NoticeInputField::CheckEmail(bool showR) {
    return Show(FieldRules::CheckEmail(Value()), showR);
}

}  // namespace hexpop
