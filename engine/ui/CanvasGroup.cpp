/*
 * Loads a group's settings and decides, by walking up the hierarchy, whether a control may react.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"

namespace hx {

void CanvasGroup::Configure(const RecordReader& values) {
    values.Field("alpha", alpha);
    values.Field("interactable", interactable);
    values.Field("blocksRaycasts", blocksRaycasts);
    values.Field("ignoreParentGroups", ignoreParentGroups);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Tested before ignoreParentGroups, so a group that shuts out its parents can still
            // block by itself.
            if (!g->interactable) return false;
            if (g->ignoreParentGroups) stop = true;
        }
        // Leaves only after every group on this object has been asked.
        if (stop) break;
    }
    return true;
}

}  // namespace hx
