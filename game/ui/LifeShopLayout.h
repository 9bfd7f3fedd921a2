#pragma once

namespace hx {
class GameObject;
}

namespace hexpop {

class LifeShop;

// The life shop's window: a big heart, the offer, the time to the next free life, and the
// buy button with its price in coins.
void BuildLifeShop(hx::GameObject& go, LifeShop& shop);

}  // namespace hexpop
