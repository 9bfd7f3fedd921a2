#pragma once

namespace hx {
class Button;
class Transform;
}  // namespace hx

namespace hexpop {

// The "Buy coins" button of a screen: it opens the payment layer's coin purchase. A piece of
// its own, so a screen places it where it fits (the map has it under the coin counter).
struct BuyCoinsEntry {
    static constexpr const char* NodeName = "BuyCoinsEntry";
    // Adds the button to parent at the top-left, under the coin counter.
    static hx::Button* Build(hx::Transform* parent);
};

}  // namespace hexpop
