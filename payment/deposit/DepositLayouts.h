#pragma once

namespace hx {
class GameObject;
}

namespace hexpop {

// The look of the payment windows: node trees with the names their components find, built
// in code. Each returns the window's root, with its component added last (it finds its
// nodes as it wakes, then hides itself).
hx::GameObject* BuildWaittingUI();
hx::GameObject* BuildDepositInfoUI();
hx::GameObject* BuildCreditCardUI();
hx::GameObject* BuildWebpaneCanvas();
hx::GameObject* BuildCoinPackagesUI();

}  // namespace hexpop
