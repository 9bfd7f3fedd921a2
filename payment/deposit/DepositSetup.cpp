#include "payment/deposit/DepositSetup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "payment/card/CreditCardUI.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/deposit/CoinPackagesUI.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/DepositLayouts.h"
#include "payment/deposit/WaittingView.h"
#include "payment/webpane/WebpaneCanvas.h"

namespace hexpop {

namespace {
bool Shown(hx::Component* c) {
    return c && c->gameObject().activeSelf();
}
hx::Button* ButtonAt(hx::Component* window, const char* path) {
    if (!window) return nullptr;
    hx::Transform* node = window->transform().Find(path);
    return node ? node->gameObject().GetComponent<hx::Button>() : nullptr;
}
}  // namespace

void CreateDepositObjects() {
    BuildWaittingUI();
    auto* book = hx::GameObject::Create("ChargeOrders");
    auto* orders = book->AddComponent<ChargeOrders>();
    // The start-up questions wait while a purchase is on screen (the servers take one
    // request per path at a time).
    orders->purchaseOpen = [] {
        return Shown(DepositInfoUI::Instance()) || Shown(CreditCardUI::Instance()) ||
               Shown(WebpaneCanvas::Instance());
    };
    BuildCoinPackagesUI();
    BuildDepositInfoUI();
    BuildCreditCardUI();
    BuildWebpaneCanvas();
}

void OpenCoinPurchase() {
    if (auto* packages = CoinPackagesUI::Instance()) packages->Show();
}

}  // namespace hexpop

namespace hexpop {

bool PaymentWindowsTakeBackKey() {
    if (auto* overlay = hx::FindObjectOfType<WaittingView>(); overlay && overlay->visible())
        return true;
    CreditCardUI* form = CreditCardUI::Instance();
    DepositInfoUI* deposit = DepositInfoUI::Instance();
    struct Window {
        hx::Component* window;
        hx::Button* close;
    };
    // Top first, as they are drawn.
    const Window windows[] = {
        {WebpaneCanvas::Instance(),
         ButtonAt(WebpaneCanvas::Instance(), "MobilePlatform/Toolbar/Close")},
        {form, form ? form->closeBtn.Get() : nullptr},
        {deposit, deposit ? deposit->closeBtn.Get() : nullptr},
        {CoinPackagesUI::Instance(), ButtonAt(CoinPackagesUI::Instance(), "No_Main/OnClose")},
    };
    for (const Window& w : windows) {
        if (!Shown(w.window)) continue;
        if (w.close) w.close->Click();
        return true;
    }
    return false;
}

}  // namespace hexpop
