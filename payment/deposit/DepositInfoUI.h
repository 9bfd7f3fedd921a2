#pragma once

#include <memory>
#include <string>

#include "base/InstanceMonoBase.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"
#include "net/api/ChargeCreateResponse.h"
#include "net/api/DepositChargeData.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "payment/Commodity.h"

namespace hx {
class Button;
class Text;
}  // namespace hx

namespace hexpop {

// The deposit window: one coin package with its price and the two ways to pay. PayPal is
// charged here, through the game server or (isPayCenter) the pay center; the card hands over
// to the card form. Opened with Show(package); the outcome comes through FunctionDefine's
// charge callbacks, and the window says what happened.
class DepositInfoUI : public InstanceMonoBase<DepositInfoUI>, public hx::IPressFields {
public:
    static constexpr const char* TemplateName = "Deposit/DepositInfoUI";
    static constexpr const char* channel_key_paypal = "paypal";
    static constexpr const char* channel_key_credit_card = "credit_card";
    static constexpr const char* SupportEmailBody =
        "{0}\n------------------------------\nPlease tell us how can we help you:\n";

    void OnInstanceInit() override;
    void OnEnable() override;
    void DeclarePressFields(hx::PressFields& fields) override;

    void Show(const Commodity& commodity);
    void OnCharge(const std::string& channelKey);
    void CloseUI() { ClosePanel(); }
    void ClosePanel();
    void OnCloseBtn() { ClosePanel(); }
    void OnContactUsBtn() { SendServiceEmail(); }
    void SendServiceEmail();
    // The mail link the contact button opens.
    std::string ServiceEmailLink() const;
    void UpdateUI();
    void OnRefreshUI() { UpdateUI(); }

    void OnPaypalCharge_BS(const DepositChargeData& data);
    void OnPaypalCharge_PayC(const DepositChargeData& data) { LaunchPaypalCharge_PayC(data); }
    void LaunchPaypalCharge_PayC(const DepositChargeData& data);
    void ConfirmCommitPaypalCharge_PayC(const std::string& order_no);
    void ConfirmResultPaypalCharge_PayC(const std::string& order_id,
                                        const std::optional<QueryOrderResponse>& answer);

    // A line under the channels: what went wrong, or what the player is waiting for.
    void ShowStatus(const std::string& text);
    const std::string& status() const { return status_; }
    // A charge of this window is on its way to a server (PayPal is not taken again).
    bool launching() const { return launching_; }

    hx::Ref<hx::Text> text_amount;
    hx::Ref<hx::Text> text_coins;
    hx::Ref<hx::Text> text_status;
    hx::Ref<hx::Button> OnPaypal;
    hx::Ref<hx::Button> OnCredit;
    hx::Ref<hx::Button> closeBtn;
    hx::Ref<hx::Button> contactUsBtn;
    Commodity commodity;
    // The last game-server charge answer.
    std::shared_ptr<ChargeCreateResponse> chargeCreateResponse;
    bool Guide_DepositDone = false;

private:
    // A launch that ended without opening a page: the order fails, the window says so.
    void LaunchFailed(const std::string& appOrderId, int errorCode, const std::string& why);

    std::string status_;
    bool launching_ = false;
};

}  // namespace hexpop
