#pragma once

#include "engine/core/Colored.h"
#include "engine/core/Component.h"

namespace hx {

// Alpha, interactability and raycast blocking for a whole subtree (popups fade through it).
// Groups multiply down the hierarchy unless one ignores its parents.
class CanvasGroup : public Component, public IColored {
public:
    // Recipe keys: "alpha", "interactable", "blocksRaycasts", "ignoreParentGroups".
    void Configure(const RecordReader& values) override;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Fades drive the alpha only.
    Color GetColor() const override { return {1, 1, 1, alpha}; }
    void SetColor(Color c) override { alpha = c.a; }

    // Whether the groups above t (and on it) let its controls react.
    static bool GroupsAllowInteraction(const GameObject& object);
};

}  // namespace hx
