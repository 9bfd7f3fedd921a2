#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class Text;
}

namespace hexpop {

// The picture of a prize (a wheel segment, the reward popup's prize) with its amount.
class RewardVisual : public hx::Component {
public:
    hx::Ref<hx::Text> countText;
    void SetCount(int count);
};

}  // namespace hexpop
