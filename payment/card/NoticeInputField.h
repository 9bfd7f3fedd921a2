#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "payment/card/FieldRules.h"
#include "payment/card/NIFType.h"
#include "payment/utils/UiHelpers.h"

namespace hx {
class GameObject;
class InputField;
class Text;
}  // namespace hx

namespace hexpop {

// A validating text field of the card form: the node's text input, filtered by mode and
// shaped as the user types, with a notice under it showing a right or wrong mark.
class NoticeInputField : public BaseCell {
public:
    // The notice under a field: its message ("Text"), the wrong mark ("W") and the right
    // mark ("R").
    class NoticePanel : public BaseCell {
    public:
        explicit NoticePanel(hx::Transform* node);
        void Clear() { SetActiveSelf(false); }
        void SetW(const std::string& message) { Set(false, message); }
        void SetR(const std::string& message) { Set(true, message); }
        std::string message() const;
        bool right() const;

        hx::Ref<hx::Text> text_desc;
        hx::Ref<hx::GameObject> gob_w;
        hx::Ref<hx::GameObject> gob_r;

    private:
        void Set(bool right, const std::string& message);
    };

    NoticeInputField(hx::Transform* node, const std::string& title, NIFType mode);
    ~NoticeInputField() override;
    NoticeInputField(const NoticeInputField&) = delete;
    NoticeInputField& operator=(const NoticeInputField&) = delete;

    void Init(NIFType mode);
    void InitMode();
    void OnValueChanged(const std::string& text);
    // Sets the text, unless the given text is empty.
    void SetValue(const std::string& text);
    void SetPlaceholderText(const std::string& text);

    std::string Value() const;
    void SetValueText(const std::string& text);  // the Value setter (empties too)
    std::string ValueNoNotify() const { return Value(); }
    void SetValueNoNotify(const std::string& text) { SetValueText(text); }
    int LimitLength() const;
    void SetLimitLength(int limit);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool CheckModeValue();
    std::string ToCardNumber() const { return FieldRules::WithoutSpaces(Value()); }
    std::string Base64Number() const;

    void UpdateCardNumber(const std::string& text);
    void UpdateCardDate7Len(const std::string& text);
    void UpdateCardDate5Len(const std::string& text);

    // The checks of the card form: on failure the notice shows the wrong mark and the
    // message; on success, with showR, the right mark.
    bool CheckCardNumber(bool showR = false);
    bool CheckDateLen7(bool showR = false);
    bool CheckDateLen5(bool showR = false);
    bool CheckCVC(bool showR = false);
    bool CheckFirstName(bool showR = false);
    bool CheckLastName(bool showR = false);
    bool CheckEmail(bool showR = false);
    // Any check of FieldRules against this field's text, shown on its notice.
    bool Show(const FieldRules::Check& check, bool showR);
    void ClearNotice();

    hx::Ref<hx::InputField> inputField;
    std::unique_ptr<NoticePanel> noticePanel;
    NIFType Mode = NIFType::Null;
    int lastLength = 0;
    bool AlwaysCheckError = false;
    bool InputClearNotice = false;
    std::string temp_value;

private:
    void Apply(const FieldRules::Shaped& shaped);
    int listener_ = 0;
};

}  // namespace hexpop
