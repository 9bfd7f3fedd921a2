#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace hx {
class GameObject;
class Text;
class UiImage;
}  // namespace hx

namespace hexpop {

// One target on the screen: its icon, the count still needed, a tick when done and a cross
// when the level ran out of moves first.
class TargetObjectUI : public hx::Component {
public:
    hx::Ref<hx::Text> countUI;
    hx::Ref<hx::GameObject> check;
    hx::Ref<hx::GameObject> fail;
    hx::Ref<hx::UiImage> image;

    void UpdateTarget(int count, bool isDone, int getMoves);
    void SetIcon(const std::string& sprite);

    // Finds its parts by child name ("Count", "Check", "Fail", "Icon") when unset.
    void Awake() override;
};

}  // namespace hexpop
