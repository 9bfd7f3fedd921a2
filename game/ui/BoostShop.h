#pragma once

#include <functional>

#include "engine/core/Object.h"
#include "game/items/boosts/IBoostShop.h"
#include "game/system/BoostSettings.h"
#include "game/ui/PopupWithCurrencyLabel.h"

namespace hx {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace hx

namespace hexpop {

// A boost on sale for coins: its picture, title, description, price and the count a
// purchase gives. Too few coins opens the coin shop and gives nothing.
class BoostShop : public PopupWithCurrencyLabel, public IBoostShop {
public:
    hx::Ref<hx::Button> BuyBoostButton;
    hx::Ref<hx::RectTransform> icon;
    hx::Ref<hx::Text> title;
    hx::Ref<hx::Text> description;
    hx::Ref<hx::Text> price;
    hx::Ref<hx::Text> amountText;
    BoostParameters parameters;
    std::function<void()> buySuccess;

    static void Build(hx::GameObject& go, BoostShop& shop);

    void OnEnable() override;
    void SetBoost(const BoostParameters& param, std::function<void()> buyCallback) override;
    void BuyBoost();

protected:
    void DeclareFields(hx::PressFields& fields) override;

private:
    int buyKey_ = -1;
};

// Builds a boost's picture (its "Icon …" template, else its sprite) stretched over holder.
void BuildBoostIcon(hx::RectTransform* holder, const std::string& iconTemplate,
                    const std::string& boostResource);

}  // namespace hexpop
