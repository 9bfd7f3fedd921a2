#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class Text;
class UiImage;
}  // namespace hx

namespace hexpop {

// A counter of the screens: an icon and the text beside it. Flying icons land on the icon.
class Label : public hx::Component {
public:
    hx::Ref<hx::UiImage> icon;
    // The text; the one on the label's own object when none is given.
    hx::Ref<hx::Text> label;

    void Awake() override;

protected:
    void SetText(const std::string& text);
};

}  // namespace hexpop
