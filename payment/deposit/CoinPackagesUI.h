#pragma once

#include <string>
#include <vector>

#include "base/InstanceMonoBase.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"
#include "payment/Commodity.h"

namespace hx {
class Button;
class RectTransform;
class Text;
}  // namespace hx

namespace hexpop {

// The packages the game server sells ("charge/mall"), one button each; a tap opens the
// deposit window with that package. What the map offers until the coin shop exists.
class CoinPackagesUI : public InstanceMonoBase<CoinPackagesUI>, public hx::IPressFields {
public:
    static constexpr size_t MaxPackages = 4;

    void OnInstanceInit() override;
    void DeclarePressFields(hx::PressFields& fields) override;

    // Shows the window and asks the server for its packages.
    void Show();
    void Close();
    void Choose(const Commodity& commodity);

    const std::vector<Commodity>& packages() const { return packages_; }
    std::vector<hx::Button*> packageButtons() const;
    const std::string& status() const { return status_; }

private:
    void Load();
    void Fill(std::vector<Commodity> list);
    void SetStatus(const std::string& text, bool retry);

    hx::Ref<hx::RectTransform> list_;
    hx::Ref<hx::Text> statusText_;
    hx::Ref<hx::Button> retry_;
    std::vector<Commodity> packages_;
    std::string status_;
    bool loading_ = false;
};

}  // namespace hexpop
