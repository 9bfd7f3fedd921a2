#pragma once

namespace hexpop {

// The deposit layer's persistent objects beside the game manager: the waiting overlay, the
// book of purchases, the package list, the deposit window, the card form and the web payment
// view (their look from DepositLayouts). The configuration and the two request managers
// must exist already.
void CreateDepositObjects();

// Opens the package list (the map's "Buy coins" entry).
void OpenCoinPurchase();

// The back key while a payment window is shown: the top one acts as if its close button were
// tapped; while a request is on its way (the waiting overlay) nothing happens. False when no
// payment window is shown.
bool PaymentWindowsTakeBackKey();

}  // namespace hexpop
