#pragma once

namespace hexpop {

// The deposit layer's persistent objects beside the game manager: the waiting overlay, the
// book of purchases, the package list, the deposit window, the card form and the web payment
// view (their look from DepositLayouts). The configuration and the two request managers
// must exist already.
void CreateDepositObjects();

// Opens the package list (the "Buy coins" entry until the coin shop exists).
void OpenCoinPurchase();

}  // namespace hexpop
