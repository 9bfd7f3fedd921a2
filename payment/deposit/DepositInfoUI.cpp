/*
 * Takes one coin package through a PayPal charge, or passes it to the card form. A PayPal tap
 * records an order in ChargeOrders, waits until the book is idle, and then asks either the game
 * server or the pay center to start the payment. The answer opens the payment page, leads to an
 * order query, or fails the order. The launching flag is set once the order is recorded and
 * cleared when the launch is answered or fails; in between both channels ignore taps. The
 * app_order_id made at the tap ties the later steps to the recorded order.
 */
#include "payment/deposit/DepositInfoUI.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Url.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/NetloomManager.h"
#include "net/api/ChargeCreateRequest.h"
#include "net/paycenter/LaunchPaypalRequest.h"
#include "net/paycenter/LaunchPaypalResponse.h"
#include "net/paycenter/NetloomPayCenterManager.h"
#include "payment/FunctionDefine.h"
#include "payment/card/CreditCardUI.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/deposit/OrderQuery.h"
#include "payment/deposit/WindowNodes.h"
#include "payment/utils/DebugLog.h"
#include "payment/utils/HelperFuncs.h"
#include "payment/webpane/WebpaneCanvas.h"

namespace hexpop {

namespace {

constexpr const char* kName = "DepositInfoUI";

// Replaces the first occurrence only; a text without the token comes back unchanged.
std::string Replace(std::string text, const std::string& token, const std::string& value) {
    const size_t at = text.find(token);
    return at == std::string::npos ? text : text.replace(at, token.size(), value);
}

// With neither reward above zero the line stays empty instead of reading "0 coins".
std::string CoinsText(const Commodity& c) {
    const double coins = c.RewardCash() > 0 ? c.RewardCash() : c.RewardDiamond();
    return coins > 0 ? std::to_string(static_cast<long long>(coins)) + " coins" : "";
}

}  // namespace

void DepositInfoUI::OnInstanceInit() {
    hx::Transform& root = transform();
    // If this node is missing, the three texts and both channel buttons stay null, which is why
    // later code tests them before use.
    if (hx::Transform* info = WindowNode(root, "No_Main/Info", kName)) {
        text_amount = WindowPart<hx::Text>(*info, "Amount/Value", kName);
        text_coins = WindowPart<hx::Text>(*info, "Coins/Value", kName);
        text_status = WindowPart<hx::Text>(*info, "Status", kName);
        OnPaypal = WindowPart<hx::Button>(*info, "Channels/OnPaypal", kName);
        OnCredit = WindowPart<hx::Button>(*info, "Channels/OnCredit", kName);
    }
    hx::Ref<DepositInfoUI> self(this);
    if (OnPaypal) {
        // Renames the scene object to the channel key, so the path "Channels/OnPaypal" stops
        // matching from here on. The lookup above has to come first; the same goes for the card
        // button.
        OnPaypal->gameObject().name = channel_key_paypal;
        OnPaypal->onClick.AddListener([self] {
            if (self) self->OnCharge(channel_key_paypal);
        });
    }
    if (OnCredit) {
        OnCredit->gameObject().name = channel_key_credit_card;
        OnCredit->onClick.AddListener([self] {
            if (self) self->OnCharge(channel_key_credit_card);
        });
    }
    closeBtn = WindowPart<hx::Button>(root, "No_Main/OnClose", kName);
    if (closeBtn) {
        closeBtn->onClick.RemoveAllListeners();
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseBtn();
        });
    }
    contactUsBtn = WindowPart<hx::Button>(root, "No_Main/Contact/Button", kName);
    if (contactUsBtn) {
        contactUsBtn->onClick.RemoveAllListeners();
        contactUsBtn->onClick.AddListener([self] {
            if (self) self->OnContactUsBtn();
        });
    }
    // Hidden at the end of the set-up, so that the first Show activates the object and OnEnable
    // fills in the texts.
    gameObject().SetActive(false);
}

void DepositInfoUI::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("DepositInfoUI")
        .Field("OnPaypal", OnPaypal)
        .Field("OnCredit", OnCredit)
        .Field("closeBtn", closeBtn)
        .Field("contactUsBtn", contactUsBtn);
}

void DepositInfoUI::OnEnable() {
    UpdateUI();
}

void DepositInfoUI::Show(const Commodity& c) {
    commodity = c;
    ShowStatus("");
    // Activating the object runs OnEnable, which calls UpdateUI. A window already on screen gets
    // no OnEnable, so it is refreshed directly. The package is stored first because both ways read
    // it.
    if (gameObject().activeSelf())
        UpdateUI();
    else
        gameObject().SetActive(true);
}

void DepositInfoUI::ClosePanel() {
    gameObject().SetActive(false);
}

void DepositInfoUI::UpdateUI() {
    if (text_amount) text_amount->SetText("$" + HelperFuncs::AutoDoubleCash(commodity.amount));
    if (text_coins) text_coins->SetText(CoinsText(commodity));
}

void DepositInfoUI::ShowStatus(const std::string& text) {
    status_ = text;
    if (text_status) text_status->SetText(text);
}

void DepositInfoUI::OnCharge(const std::string& channelKey) {
    if (channelKey == channel_key_credit_card) {
        // The card is refused too while a PayPal launch is in flight, so one window does not start
        // two payments for the same package.
        if (launching_) return;
        if (auto* form = CreditCardUI::Instance()) form->Show(commodity);
        ClosePanel();
        return;
    }
    // Unknown channel keys are dropped silently, as is a second PayPal tap during a launch.
    if (channelKey != channel_key_paypal || launching_) return;
    DepositChargeData data;
    data.name = channel_key_paypal;
    // Made anew for each accepted tap, so trying again after a failure is a separate order and not
    // a second life of the failed one.
    data.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    data.amount = commodity.amount;
    data.call_back_url = "http://";
    data.currency = "USD";
    data.charge_id = commodity.id;

    FunctionDefine* config = FunctionDefine::Instance();
    // Read once and carried along: the server written in the order and the server that gets the
    // request stay the same even if the setting changes during the wait. Without a FunctionDefine
    // the game server is used.
    const bool payCenter = config && config->isPayCenter;
    ChargeOrder order;
    order.app_order_id = data.app_order_id;
    order.channel = channel_key_paypal;
    order.server = payCenter ? "paycenter" : "game";
    order.commodity = commodity;
    ChargeOrders* orders = ChargeOrders::Instance();
    // Written down before anything leaves: whatever happens next, this order is found again.
    if (!orders || !orders->Open(order)) {
        // The launching flag is still false here, so the player can tap again at once.
        NotifyChargeFailed();
        ShowStatus("The payment could not be started. Please try again.");
        return;
    }
    // Set before WhenIdle, which may run the function immediately; set afterwards, it could
    // overwrite the reset made by a launch that had already ended.
    launching_ = true;
    ShowStatus("");
    hx::Ref<DepositInfoUI> self(this);
    // The data is copied because the function may run long after this call returns. If the window
    // is gone by then, no request is sent and the order stays open in the book for the check at
    // the next start.
    orders->WhenIdle([self, data, payCenter] {
        if (!self) return;
        if (payCenter)
            self->LaunchPaypalCharge_PayC(data);
        else
            self->OnPaypalCharge_BS(data);
    });
}

// Frees the buttons, then settles the order as failed with the detailed code and reason. The
// player sees only the fixed text, and the next tap opens a new order.
void DepositInfoUI::LaunchFailed(const std::string& appOrderId, int errorCode,
                                 const std::string& why) {
    launching_ = false;
    if (auto* orders = ChargeOrders::Instance()) orders->Fail(appOrderId, errorCode, why);
    ShowStatus("The payment could not be started. Please try again.");
}

// This request carries the method, the channel and the package id, but not the app_order_id. The
// order_id in the answer is therefore the only link between the server's order and the recorded
// one.
void DepositInfoUI::OnPaypalCharge_BS(const DepositChargeData& data) {
    hx::Ref<DepositInfoUI> self(this);
    auto request = std::make_shared<ChargeCreateRequest>(
        data.method, data.name, data.charge_id, [self, data](std::shared_ptr<Response> r) {
            // With the window gone the answer is dropped and the order is left unsettled, to be
            // asked about at a later start.
            if (!self) return;
            auto typed =
                r && r->code == 0 ? std::dynamic_pointer_cast<ChargeCreateResponse>(r) : nullptr;
            if (typed) self->chargeCreateResponse = typed;
            // Code 0 alone does not start a payment: an answer marked as in risk, or with an
            // address the pane cannot open, goes down the failure path below.
            if (typed && !typed->data.IsInRisk() && WebpaneCanvas::CanOpen(typed->data.url)) {
                self->launching_ = false;
                const auto& d = typed->data;
                // Saved before the page opens, so the order can be asked about by the server's id
                // even if the game ends while the player is paying.
                if (auto* orders = ChargeOrders::Instance())
                    orders->SetOrderId(data.app_order_id, d.order_id);
                WebpaneParams params;
                // On this way order_no stays empty and order_id is the server's. On the pay
                // center's way order_no is the pay center's and order_id is the app_order_id.
                params.order_no = "";
                params.order_id = d.order_id;
                params.url = d.url;
                params.charge_id = d.charge_id;
                params.sub_string = d.monitor.sub_string;
                params.deposite_type = channel_key_paypal;
                if (auto* pane = WebpaneCanvas::Instance()) pane->Show(self->commodity, params);
                return;
            }
            NotifyChargeFailed();
            // -1 stands for no response at all; otherwise the server's own code and error text go
            // into the book.
            self->LaunchFailed(data.app_order_id, r ? r->code : -1, r ? r->error : "no answer");
        });
    request->waitName = "DepositInfoUI";
    request->UseEncrypt();
    request->Post();
}

// Starts the charge at the pay center. Only a readable answer with status 1 counts as launched;
// its step then decides between opening a page, querying the order and leaving it undecided.
void DepositInfoUI::LaunchPaypalCharge_PayC(const DepositChargeData& data) {
    hx::Ref<DepositInfoUI> self(this);
    auto request = std::make_shared<LaunchPaypalRequest>([self, data](const std::string& text) {
        if (!self) return;
        auto r = PayCenterResponse::TryToObject<LaunchPaypalResponse>(text);
        if (r && r->status && *r->status == 1) {
            // Cleared before the step is looked at, so none of the branches below can leave the
            // buttons blocked.
            self->launching_ = false;
            const auto& d = r->data;
            hx::Log::Info(std::string(DebugLog::Deposit) + "LaunchPaypalCharge_PayC.order_no => " +
                          d.order_no + DebugLog::End);
            // The number is saved whatever the step is, since an order left open can then be
            // queried by it.
            if (auto* orders = ChargeOrders::Instance())
                orders->SetOrderNo(data.app_order_id, d.order_no);
            if (d.step == "webview") {
                if (!WebpaneCanvas::CanOpen(d.url)) {
                    NotifyChargeFailed();
                    self->LaunchFailed(data.app_order_id, 0, "payment page refused");
                    return;
                }
                WebpaneParams params;
                params.order_no = d.order_no;
                params.order_id = data.app_order_id;
                params.url = d.url;
                params.charge_id = data.charge_id;
                params.sub_string = d.monitor.sub_string;
                params.deposite_type = channel_key_paypal;
                params.currency = data.currency;
                if (auto* pane = WebpaneCanvas::Instance()) pane->Show(self->commodity, params);
            } else if (d.step == "complete") {
                // "complete" is not credited on its own word: the order is queried, and that
                // answer settles it.
                self->ConfirmCommitPaypalCharge_PayC(d.order_no);
            } else {
                hx::Log::Error("paypal 充值不应该出现的步骤 payc_response.data.step = " + d.step);
                // With an unexpected step the money may or may not have moved, so the order is
                // neither credited nor failed; it stays open for a later check.
                self->ShowStatus(ChargeOutcomeText(EChargeOutcome::Undecided));
            }
            return;
        }
        NotifyChargeFailed();
        hx::Log::Info(std::string(DebugLog::DepositError) +
                      "LaunchPaypalCharge_PayC: status=" + std::to_string(r ? r->Status() : -1) +
                      " " + (r ? r->ErrorString() : "") + DebugLog::End);
        // An unreadable answer leaves r null: it is logged with status -1 and fails the order with
        // code 0 and "no answer". Where the pay center sent an error, its code and message are
        // used.
        self->LaunchFailed(data.app_order_id, r && r->error ? r->error->error_code : 0,
                           r && r->error ? r->error->error_msg : "no answer");
    });
    request->AddParam("app_order_id", data.app_order_id);
    request->AddParam("amount", data.amount);
    request->AddParam("callback_url", data.call_back_url);
    request->AddParam("currency", data.currency);
    request->SetWaitName("DepositInfoUI");
    // The launch never reached the pay center: no page was opened, nothing was paid.
    request->OnFailedOK = [self, data] {
        if (!self) return;
        NotifyChargeFailed();
        self->LaunchFailed(data.app_order_id, 0, "no answer");
    };
    request->Post();
}

// The number travels with the callback, so the result can still be matched to its order when the
// query brings no usable answer.
void DepositInfoUI::ConfirmCommitPaypalCharge_PayC(const std::string& order_no) {
    hx::Ref<DepositInfoUI> self(this);
    QueryPayCenterOrder(order_no, "DepositInfoUI", std::nullopt,
                        [self, order_no](const std::optional<QueryOrderResponse>& answer) {
                            if (self) self->ConfirmResultPaypalCharge_PayC(order_no, answer);
                        });
}

void DepositInfoUI::ConfirmResultPaypalCharge_PayC(
    const std::string& order_id, const std::optional<QueryOrderResponse>& answer) {
    // The number in the answer wins. With no answer, or one with an empty order_no, the number
    // that was asked about is used.
    const std::string orderNo =
        answer && !answer->data.order_no.empty() ? answer->data.order_no : order_id;
    // A paid order closes the window. With the other two outcomes it stays open and says which one
    // it was, so the player can read it or choose again.
    const EChargeOutcome outcome = SettleByQueryAnswer(orderNo, answer);
    if (outcome == EChargeOutcome::Paid)
        ClosePanel();
    else
        ShowStatus(ChargeOutcomeText(outcome));
}

// Fills the support template with the player id and device details, then encodes subject and body.
// Encoding comes last because the body holds line breaks, and a device name may hold characters
// that would otherwise split the link.
std::string DepositInfoUI::ServiceEmailLink() const {
    std::string about = "ID:" + std::to_string(HelperFuncs::GetUserId()) +
                        "\nVersion:" + hx::DeviceInfo::AppVersion() +
                        "\nModel:" + hx::DeviceInfo::DeviceModel() + "\n" +
                        hx::DeviceInfo::OperatingSystem();
    const std::string body = Replace(SupportEmailBody, "{0}", about);
    FunctionDefine* config = FunctionDefine::Instance();
    const std::string mailbox = config ? config->serverEmail : "";
    return "mailto:" + mailbox + "?" +
           hx::EncodeFormFields({{"subject", "Contact us"}, {"body", body}});
}

// Without a configured mailbox nothing is opened, as the link would have no recipient; the log is
// the only trace.
void DepositInfoUI::SendServiceEmail() {
    FunctionDefine* config = FunctionDefine::Instance();
    if (!config || config->serverEmail.empty()) {
        hx::Log::Warning("DepositInfoUI: no support mailbox is configured (serverEmail)");
        return;
    }
    hx::Platform::Current().OpenURL(ServiceEmailLink());
}

}  // namespace hexpop
