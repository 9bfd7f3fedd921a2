#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class GameObject;
class Text;
}  // namespace hx

namespace hexpop {

// Draws the waiting overlay of WaittingUI: while any indicator is shown, a dimmed screen with
// a spinner and the caption of the indicator shown last ("Please wait" without one).
class WaittingView : public hx::Component {
public:
    static constexpr const char* DefaultCaption = "Please wait";

    void Awake() override;
    void OnDestroy() override;

    bool visible() const;

private:
    void Refresh(const std::string& caption);

    hx::Ref<hx::GameObject> overlay_;
    hx::Ref<hx::Text> caption_;
};

}  // namespace hexpop
