#include "payment/deposit/DepositSetup.h"

#include "engine/core/GameObject.h"
#include "payment/card/CreditCardUI.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/deposit/CoinPackagesUI.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/DepositLayouts.h"
#include "payment/webpane/WebpaneCanvas.h"

namespace hexpop {

namespace {
bool Shown(hx::Component* c) {
    return c && c->gameObject().activeSelf();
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
