/*
 * Takes a card payment from typed fields to a settled order. Show stores the commodity and
 * activates the form, Update rechecks the fields, and a confirm opens an order before the launch
 * request is posted. The step in the answer then leads to the web view, the system browser or a
 * query of the order, and the query's outcome closes the form or sets the status line. launching_
 * keeps a second charge from starting meanwhile, and appOrderId_ ties the later steps to the
 * opened order. Callbacks hold a Ref to the form and test it before use.
 */
#include "payment/card/CreditCardUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "net/paycenter/LaunchCreditCardRequest.h"
#include "payment/FunctionDefine.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/OrderQuery.h"
#include "payment/deposit/WindowNodes.h"
#include "payment/utils/DebugLog.h"
#include "payment/utils/HelperFuncs.h"
#include "payment/webpane/WebpaneCanvas.h"

namespace hexpop {

namespace {

constexpr const char* kName = "CreditCardUI";

hx::Transform* Path(hx::Transform& root, const std::string& path) {
    return WindowNode(root, path, kName);
}

template <class T>
T* Get(hx::Transform& root, const std::string& path) {
    return WindowPart<T>(root, path, kName);
}

// Gives null when the content or the node is missing. The form still works on without that field,
// but checkCount then stays below 6 and the confirm button stays off.
std::unique_ptr<NoticeInputField> MakeField(hx::Transform* content, const char* node,
                                            const char* title, NIFType mode) {
    hx::Transform* at = content ? Path(*content, node) : nullptr;
    return at ? std::make_unique<NoticeInputField>(at, title, mode) : nullptr;
}

}  // namespace

// Looks up the nodes and wires the buttons once. Each part is tested before use, so a template
// that lacks one leaves the others working.
void CreditCardUI::OnInstanceInit() {
    hx::Transform& root = transform();
    scrollRect = Get<hx::ScrollRect>(root, "No_Main/ScrollView");
    if (scrollRect) content = scrollRect->content();
    if (content) srcContentHeight = content->rect().height;
    hx::Transform* fields = content ? static_cast<hx::Transform*>(content.Get()) : nullptr;
    if_cardnumber = MakeField(fields, "InputField_Number", "Card Number", NIFType::CardNumber);
    if_carddate = MakeField(fields, "InputField_Date", "Vaild Thru", NIFType::CreditDate);
    if_cardcvc = MakeField(fields, "InputField_CVC", "CVC", NIFType::CVC);
    if_firstname = MakeField(fields, "InputField_First", "First Name", NIFType::EnName);
    if_lastname = MakeField(fields, "InputField_Last", "Last Name", NIFType::EnName);
    if_email = MakeField(fields, "InputField_Email", "Email", NIFType::Email);
    statusText_ = Get<hx::Text>(root, "No_Main/Status");

    hx::Ref<CreditCardUI> self(this);
    btn_confirm = Get<hx::Button>(root, "No_Main/OnConfirm");
    if (btn_confirm)
        btn_confirm->onClick.AddListener([self] {
            if (self) self->OnConfirm();
        });
    // The help button and the tip sit below the CVC node, so they can be looked up only when that
    // field was made.
    if (if_cardcvc && if_cardcvc->transform) {
        if (auto* help = Get<hx::Button>(*if_cardcvc->transform, "Title/HelpBtn"))
            help->onClick.AddListener([self] {
                if (self) self->ShowFloatCVC();
            });
        tf_floatCVC = dynamic_cast<hx::RectTransform*>(Path(*if_cardcvc->transform, "FloatCVC"));
    }
    // The catcher is active only while the tip is up: ShowFloatCVC turns it on, and a press on it
    // folds the tip away.
    if (hx::Transform* catcher = Path(root, "ClickCVC")) {
        gob_ClickCVC = &catcher->gameObject();
        if (auto* b = catcher->gameObject().GetComponent<hx::Button>())
            b->onClick.AddListener([self] {
                if (self) self->HideFloatCVC();
            });
        gob_ClickCVC->SetActive(false);
    }
    if (tf_floatCVC) tf_floatCVC->gameObject().SetActive(false);
    closeBtn = Get<hx::Button>(root, "No_Main/_OnClose_");
    if (closeBtn)
        closeBtn->onClick.AddListener([self] {
            if (self) self->OnCloseBtn();
        });
    // The form starts hidden; Show activates it.
    gameObject().SetActive(false);
}

// Update picks each field's check by its index here, so a change of order must be made in both
// places. An entry is null when its field was not made, and the form keeps ownership of them all.
std::array<NoticeInputField*, 6> CreditCardUI::Fields() const {
    return {if_cardnumber.get(), if_carddate.get(), if_cardcvc.get(),
            if_firstname.get(),  if_lastname.get(), if_email.get()};
}

void CreditCardUI::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("CreditCardUI").Field("btn_confirm", btn_confirm).Field("closeBtn", closeBtn);
    // The text fields, for a script's type command.
    const std::pair<const char*, const std::unique_ptr<NoticeInputField>*> inputs[] = {
        {"if_cardnumber", &if_cardnumber}, {"if_carddate", &if_carddate},
        {"if_cardcvc", &if_cardcvc},       {"if_firstname", &if_firstname},
        {"if_lastname", &if_lastname},     {"if_email", &if_email}};
    for (const auto& [name, input] : inputs)
        if (*input) fields.Field(name, (*input)->inputField);
}

// Show relies on this when it activates a hidden form, and so refreshes directly only when the
// form is already active.
void CreditCardUI::OnEnable() {
    OnRefreshUI();
}

void CreditCardUI::OnDisable() {
    // Nothing typed into the form outlives it on screen.
    ClearFields();
}

void CreditCardUI::ClearFields() {
    for (NoticeInputField* f : Fields()) {
        if (!f) continue;
        f->SetValueText("");
        f->ClearNotice();
        // Set last, so the zero stands whatever the calls above did. A leftover length from the
        // old entry would make new typing look like deleting to the shaping rules.
        f->lastLength = 0;
    }
}

// The amount comes from commodity, so Show has to store the new one before this runs.
void CreditCardUI::OnRefreshUI() {
    ClearFields();
    if (!btn_confirm) return;
    btn_confirm->gameObject().SetActive(true);
    if (hx::Transform* caption = btn_confirm->transform().Find("Text"))
        if (auto* text = caption->gameObject().GetComponent<hx::Text>())
            text->SetText("Pay $" + HelperFuncs::AutoDoubleCash(commodity.amount));
}

void CreditCardUI::Update() {
    // Each field's check, in the order of Fields().
    const auto check = [](size_t i, NoticeInputField& f) {
        switch (i) {
            case 0:
                return f.CheckCardNumber(true);
            case 1:
                return f.CheckDateLen7(true);
            case 2:
                return f.CheckCVC(true);
            case 3:
                return f.CheckFirstName(true);
            case 4:
                return f.CheckLastName(true);
            default:
                return f.CheckEmail(true);
        }
    };
    // Counted afresh on each pass. An empty field loses its notice and is not counted, so an
    // untouched form shows no complaints yet cannot be confirmed.
    checkCount = 0;
    const auto fields = Fields();
    for (size_t i = 0; i < fields.size(); ++i) {
        NoticeInputField* f = fields[i];
        if (!f) continue;
        if (f->Value().empty())
            f->ClearNotice();
        else if (check(i, *f))
            ++checkCount;
    }
    // Six is the number of entries in Fields(), so a field added there needs this number and the
    // one in OnConfirm_PayC changed too. A launch under way also holds the button off.
    if (btn_confirm) btn_confirm->SetInteractable(checkCount == 6 && !launching_);
}

// Leaving browser mode here keeps a later return to the game from asking about the previous
// purchase. launching_ is left alone, so a charge still on its way goes on blocking the button.
void CreditCardUI::Show(const Commodity& c) {
    IsBrowserMode = false;
    commodity = c;
    backShowUI = "DepositInfoUI";
    ShowStatus("");
    // Activating an active object would bring no OnEnable, so the refresh is called by hand in
    // that case.
    if (gameObject().activeSelf())
        OnRefreshUI();
    else
        gameObject().SetActive(true);
}

// Forgets the window to go back to first; otherwise ClosePanel would open the deposit window
// again.
void CreditCardUI::CloseUI() {
    backShowUI.clear();
    ClosePanel();
}

// Hides the form and, if backShowUI is set, returns to the deposit window with the same commodity.
// Only whether the text is empty matters here, not which name it holds.
void CreditCardUI::ClosePanel() {
    gameObject().SetActive(false);
    if (!backShowUI.empty())
        if (auto* window = DepositInfoUI::Instance()) window->Show(commodity);
}

// The text is kept even when the template has no status node, so status() still reports it.
void CreditCardUI::ShowStatus(const std::string& text) {
    status_ = text;
    if (statusText_) statusText_->SetText(text);
}

// Opens the order and schedules the launch. The guard repeats the button's condition, using the
// count the last Update left, so a call that does not come through the button is held to it as
// well.
void CreditCardUI::OnConfirm_PayC() {
    if (launching_ || checkCount != 6) return;
    DepositChargeData data;
    data.name = DepositInfoUI::channel_key_credit_card;
    data.app_order_id = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
    data.amount = commodity.amount;
    data.call_back_url = "http://";
    data.currency = "USD";
    // No card details go into data or the order; LaunchCharge_PayC reads them from the fields when
    // it runs.
    data.charge_id = commodity.id;
    ChargeOrder order;
    order.app_order_id = data.app_order_id;
    order.channel = data.name;
    order.server = "paycenter";  // cards are charged at the pay center only
    order.commodity = commodity;
    ChargeOrders* orders = ChargeOrders::Instance();
    // The order is opened before anything is sent, so each answer has an order to be recorded
    // against. If that fails, no request goes out and launching_ is still false, which lets the
    // player try again.
    if (!orders || !orders->Open(order)) {
        NotifyChargeFailed();
        ShowStatus("The payment could not be started. Please try again.");
        return;
    }
    appOrderId_ = data.app_order_id;
    // Set before the launch is handed over, because it may have to wait. A second press in that
    // gap would otherwise open a second order.
    launching_ = true;
    ShowStatus("");
    hx::Ref<CreditCardUI> self(this);
    orders->WhenIdle([self, data] {
        if (self) self->LaunchCharge_PayC(data);
    });
}

void CreditCardUI::LaunchCharge_PayC(const DepositChargeData& data) {
    // Splits the date at the slash and widens a short year: "04/27" has 5 characters and gives
    // month 04 and year 2027, while "04/2027" is split as it stands. Without a slash the whole
    // text becomes the month and the year stays empty.
    const std::string date = if_carddate ? if_carddate->Value() : "";
    const size_t slash = date.find('/');
    const std::string month = date.substr(0, slash);
    std::string year = slash == std::string::npos ? "" : date.substr(slash + 1);
    if (date.size() == 5) year = "20" + year;
    const auto text = [](const std::unique_ptr<NoticeInputField>& f) {
        return f ? f->Value() : std::string();
    };

    hx::Ref<CreditCardUI> self(this);
    // Copied into the callbacks, so the answer is recorded against the order it was asked for.
    const std::string appOrderId = data.app_order_id;
    auto request =
        std::make_shared<LaunchCreditCardRequest>([self, appOrderId](const std::string& answer) {
            if (!self) return;
            // Cleared before the answer is looked at, so each branch below leaves the form ready
            // for another try.
            self->launching_ = false;
            // Kept in the form and not just in the callback, because Resumed needs the order
            // number after a browser payment.
            self->launchCreditCardPayResponse =
                PayCenterResponse::TryToObject<LaunchCreditCardResponse>(answer);
            const auto& r = self->launchCreditCardPayResponse;
            if (r && !r->IsFailed()) {
                hx::Log::Info(std::string(DebugLog::Deposit) + "OnConfirm_PayC.order_no => " +
                              r->data.order_no + DebugLog::End);
                // The pay center's number is tied to the order before the step is acted on, since
                // the later query and settlement are given only that number.
                if (auto* orders = ChargeOrders::Instance())
                    orders->SetOrderNo(appOrderId, r->data.order_no);
                self->OnSelectChargeStep_PayC(r->data);
                return;
            }
            // A status of -1 in the log means the answer could not be read as a response at all.
            hx::Log::Info(std::string(DebugLog::DepositError) +
                          "OnConfirm_PayC: status=" + std::to_string(r ? r->Status() : -1) + " " +
                          (r ? r->ErrorString() : "") + DebugLog::End);
            // A refused card may still have opened an order: the pay center decides its state.
            const std::string orderNo = r ? r->data.order_no : "";
            if (auto* orders = ChargeOrders::Instance()) orders->SetOrderNo(appOrderId, orderNo);
            // With a number the order is queried; with an empty one ConfirmCommit_PayC fails it at
            // once.
            self->ConfirmCommit_PayC(orderNo);
        });
    request->AddParam("app_order_id", data.app_order_id);
    request->AddParam("amount", data.amount);
    request->AddParam("callback_url", data.call_back_url);
    request->AddParam("currency", data.currency);
    request->AddParam("country", std::string("US"));
    request->AddParam("card_number", if_cardnumber ? if_cardnumber->ToCardNumber() : "");
    request->AddParam("cvc", text(if_cardcvc));
    request->AddParam("year", year);
    request->AddParam("month", month);
    request->AddParam("first_name", text(if_firstname));
    request->AddParam("last_name", text(if_lastname));
    request->AddParam("email", text(if_email));
    request->AddParam("white_list", std::string());
    request->SetWaitName("CreditCardUI");
    // Set before Post so that it is in place when the request goes out. No order number is known
    // on this path, so the order is failed here and not queried.
    request->OnFailedOK = [self, appOrderId] {
        if (!self) return;
        NotifyChargeFailed();
        self->LaunchEnded(appOrderId, 0, "no answer");
    };
    request->Post();
}

// Frees the form for another try, fails the order and tells the player. It does not call
// NotifyChargeFailed; both callers do that first.
void CreditCardUI::LaunchEnded(const std::string& appOrderId, int errorCode,
                               const std::string& why) {
    launching_ = false;
    // Without a number from the pay center there is nothing anyone can ask about later.
    if (auto* orders = ChargeOrders::Instance()) orders->Fail(appOrderId, errorCode, why);
    ShowStatus("The payment could not be started. Please try again.");
}

// Acts on the step the pay center names. "wait_form" and a refused page address fail the order
// here, "webview" and "browser" hand the payment on, and "complete" is queried before it counts as
// paid. Any other step leaves the order open and shows it as undecided.
void CreditCardUI::OnSelectChargeStep_PayC(const LaunchCreditCardData& data) {
    ChargeOrders* orders = ChargeOrders::Instance();
    if (data.step == "wait_form") {
        NotifyChargeFailed();
        if (orders) orders->Fail(appOrderId_, 0, "the card needs more details");
        ShowStatus("This card needs details the form does not take. Please use another card.");
    } else if (data.step == "webview") {
        // Tested before the view is opened, so a refused address fails the order and the player
        // sees the not-paid text.
        if (!WebpaneCanvas::CanOpen(data.url)) {
            NotifyChargeFailed();
            if (orders) orders->Fail(appOrderId_, 0, "payment page refused");
            ShowStatus(ChargeOutcomeText(EChargeOutcome::NotPaid));
            return;
        }
        WebpaneParams params;
        params.deposite_type = DepositInfoUI::channel_key_credit_card;
        params.charge_id = commodity.id;
        params.order_id = appOrderId_;
        params.order_no = data.order_no;
        params.url = data.url;
        params.currency = "USD";
        params.sub_string = data.monitor.sub_string;
        // An answer without usable scripts gives an empty list, so the page opens without any.
        params.javascripts = data.HelperToJavaScript().value_or(std::vector<JavaScript>{});
        if (auto* pane = WebpaneCanvas::Instance()) pane->Show(commodity, params);
    } else if (data.step == "complete") {
        ConfirmCommit_PayC(data.order_no);
    } else if (data.step == "browser") {
        // Set before the browser opens, because Resumed does nothing without it when the player
        // comes back.
        IsBrowserMode = true;
        if (WebpaneCanvas::CanOpen(data.url)) hx::Platform::Current().OpenURL(data.url);
        ShowStatus("Finish the payment in your browser, then come back to the game.");
    } else {
        ShowStatus(ChargeOutcomeText(EChargeOutcome::Undecided));
    }
}

// Asks the pay center how the order stands; the answer arrives later in ConfirmResult_PayC.
// Without a number there is nothing to ask about, so the charge ends as failed.
void CreditCardUI::ConfirmCommit_PayC(const std::string& order_no) {
    if (order_no.empty()) {
        hx::Log::Info("ConfirmCommit_PayC order_no = null");
        NotifyChargeFailed();
        LaunchEnded(appOrderId_, 0, "no order number");
        return;
    }
    hx::Ref<CreditCardUI> self(this);
    QueryPayCenterOrder(order_no, "CreditCardUI", std::nullopt,
                        [self, order_no](const std::optional<QueryOrderResponse>& answer) {
                            if (self) self->ConfirmResult_PayC(order_no, answer);
                        });
}

// Settles the order by the query's answer. Paid closes the form; any other outcome keeps it open
// with a matching text.
void CreditCardUI::ConfirmResult_PayC(const std::string& order_no,
                                      const std::optional<QueryOrderResponse>& answer) {
    const EChargeOutcome outcome = SettleByQueryAnswer(order_no, answer);
    if (outcome == EChargeOutcome::Paid) {
        IsBrowserMode = false;
        // Emptied before ClosePanel, which would otherwise bring the deposit window back after a
        // finished payment.
        backShowUI.clear();
        ClosePanel();
        return;
    }
    // A browser payment still open is asked about again when the game next comes back.
    if (outcome != EChargeOutcome::Undecided) IsBrowserMode = false;
    ShowStatus(ChargeOutcomeText(outcome));
}

void CreditCardUI::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) Resumed();
}

void CreditCardUI::OnApplicationPause(bool paused) {
    if (!paused) Resumed();
}

// Gaining focus and the end of a pause both lead here. It queries only while a browser payment is
// open, so ordinary returns to the game cost no request.
void CreditCardUI::Resumed() {
    if (!IsBrowserMode || !launchCreditCardPayResponse) return;
    ConfirmCommit_PayC(launchCreditCardPayResponse->data.order_no);
}

// Unfolds the CVC tip in 0.3 seconds, holds it for 2 and folds it in 0.2, about 2.5 seconds in all
// unless a press on the catcher ends it sooner.
void CreditCardUI::ShowFloatCVC() {
    hx::RectTransform* tip = tf_floatCVC.Get();
    if (!tip) return;
    if (gob_ClickCVC) gob_ClickCVC->SetActive(true);
    tip->gameObject().SetActive(true);
    // Stops a tween left from an earlier showing, which would otherwise pull at the same scale and
    // could fold the new tip early.
    hx::DOKill(*tip);
    hx::Vec3 scale = tip->localScale();
    // Only the height starts from zero; the other axes keep their scale.
    scale.y = 0;
    tip->SetLocalScale(scale);
    hx::Ref<CreditCardUI> self(this);
    hx::DOScaleY(*tip, 1, 0.3f).SetEase(hx::EEase::OutBack).OnComplete([self, tip] {
        if (!self) return;
        hx::DOScaleY(*tip, 0, 0.2f).SetDelay(2).SetEase(hx::EEase::InBack).OnComplete([self] {
            if (!self) return;
            // The objects are switched off only once the fold has finished, so the closing
            // movement stays visible.
            if (self->tf_floatCVC) self->tf_floatCVC->gameObject().SetActive(false);
            if (self->gob_ClickCVC) self->gob_ClickCVC->SetActive(false);
        });
    });
}

// Folds the tip at once. The running tween is stopped first, so the opening or the waiting fold
// does not compete with this one; the end state is the same as when the tip times out.
void CreditCardUI::HideFloatCVC() {
    hx::RectTransform* tip = tf_floatCVC.Get();
    if (!tip) return;
    hx::DOKill(*tip);
    hx::Ref<CreditCardUI> self(this);
    hx::DOScaleY(*tip, 0, 0.2f).SetEase(hx::EEase::InBack).OnComplete([self] {
        if (!self) return;
        if (self->tf_floatCVC) self->tf_floatCVC->gameObject().SetActive(false);
        if (self->gob_ClickCVC) self->gob_ClickCVC->SetActive(false);
    });
}

}  // namespace hexpop
