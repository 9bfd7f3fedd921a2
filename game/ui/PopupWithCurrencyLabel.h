#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hexpop {

class TopPanel;

// A popup that shows the player's coins and lives while it is up: the currency panel is
// built beside the popup (over it, not inside it) when the popup is created, appears once
// the popup has, and goes when it closes.
class PopupWithCurrencyLabel : public Popup {
public:
    static constexpr const char* kDefaultTopPanel = "UI/TopPanel";

    std::string topPanelTemplate = kDefaultTopPanel;
    hx::Ref<TopPanel> topPanel;

    void AfterShowAnimation() override;
    void Close() override;
    // The spend effect: the coinsSpend clip once and "FX/CoinsSpendFX" at a world position.
    void ShowCoinsSpendFX(hx::Vec3 position);

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    void DeclareFields(hx::PressFields& fields) override;
};

}  // namespace hexpop
