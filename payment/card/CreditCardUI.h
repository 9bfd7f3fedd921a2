#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "base/InstanceMonoBase.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"
#include "net/api/ChargeCreateCreditResponse.h"
#include "net/api/DepositChargeData.h"
#include "net/paycenter/LaunchCreditCardResponse.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "payment/Commodity.h"
#include "payment/card/NoticeInputField.h"

namespace hx {
class Button;
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace hx

namespace hexpop {

// The card form: six validating fields checked as the user types (the confirm button works
// exactly while all six pass), then a card charge at the pay center, finished in the web
// payment view, in the system browser, or at once. The fields are emptied whenever the form
// is shown or hidden; no card field is logged or stored.
class CreditCardUI : public InstanceMonoBase<CreditCardUI>, public hx::IPressFields {
public:
    static constexpr const char* TemplateName = "Deposit/CreditCardUI";

    void OnInstanceInit() override;
    void OnEnable() override;
    void DeclarePressFields(hx::PressFields& fields) override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    void Show(const Commodity& commodity);
    void CloseUI();
    void ClosePanel();
    void OnCloseBtn() { ClosePanel(); }
    void OnRefreshUI();

    void OnConfirm() { OnConfirm_PayC(); }
    void OnConfirm_PayC();
    void LaunchCharge_PayC(const DepositChargeData& data);
    void OnSelectChargeStep_PayC(const LaunchCreditCardData& data);
    void ConfirmCommit_PayC(const std::string& order_no);
    void ConfirmResult_PayC(const std::string& order_no,
                            const std::optional<QueryOrderResponse>& answer);
    void ShowFloatCVC();
    void HideFloatCVC();

    // A line over the confirm button: what went wrong, or what the player is waiting for.
    void ShowStatus(const std::string& text);
    const std::string& status() const { return status_; }
    // A card charge of this form is on its way to the pay center.
    bool launching() const { return launching_; }
    // The fields in the order number, date, CVC, first name, last name, e-mail.
    std::array<NoticeInputField*, 6> Fields() const;

    std::unique_ptr<NoticeInputField> if_cardnumber;
    std::unique_ptr<NoticeInputField> if_carddate;
    std::unique_ptr<NoticeInputField> if_cardcvc;
    std::unique_ptr<NoticeInputField> if_firstname;
    std::unique_ptr<NoticeInputField> if_lastname;
    std::unique_ptr<NoticeInputField> if_email;
    hx::Ref<hx::ScrollRect> scrollRect;
    hx::Ref<hx::RectTransform> content;
    float srcContentHeight = 0;
    hx::Ref<hx::Button> btn_confirm;
    hx::Ref<hx::Button> closeBtn;
    hx::Ref<hx::GameObject> gob_ClickCVC;
    hx::Ref<hx::RectTransform> tf_floatCVC;
    int checkCount = 0;
    std::shared_ptr<ChargeCreateCreditResponse> chargeCreateResponse;
    std::string backShowUI;
    std::optional<LaunchCreditCardResponse> launchCreditCardPayResponse;
    // The payment was handed to the system browser; confirmed when the game comes back.
    bool IsBrowserMode = false;
    Commodity commodity;

private:
    void ClearFields();
    void Resumed();
    // A launch that ended with nothing to ask the pay center about.
    void LaunchEnded(const std::string& appOrderId, int errorCode, const std::string& why);

    hx::Ref<hx::Text> statusText_;
    std::string status_;
    std::string appOrderId_;
    bool launching_ = false;
};

}  // namespace hexpop
