/*
 * Turns a group's layer name into an index in the current Graphics' layer table and finds the
 * group that governs an object. The name is stored even while no Graphics exists, and enabling the
 * group resolves it again.
 */
#include "engine/render/SortingGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

namespace hx {

namespace {
uint32_t NextGroupId() {
    static uint32_t next = 0;
    if (++next == 0) ++next;  // 0 means "no group"
    return next;
}
}  // namespace

SortingGroup::SortingGroup() : groupId_(NextGroupId()) {}

void SortingGroup::Configure(const RecordReader& values) {
    std::string layer = sortingLayerName_;
    values.Field("sortingLayer", layer).Field("sortingOrder", sortingOrder_);
    if (layer != sortingLayerName_) SetSortingLayer(layer);
}

void SortingGroup::OnEnable() {
    SetSortingLayer(sortingLayerName_);
}

void SortingGroup::SetSortingLayer(const std::string& name) {
    sortingLayerName_ = name;
    Graphics* g = Graphics::Current();
    if (!g) return;
    int v = g->sortingLayers().ValueOf(name);
    // An unknown name is kept as text but takes value 0, the index of "Default".
    if (v < 0) {
        Log::Warning("Unknown sorting layer \"" + name + "\": drawn on \"Default\"");
        v = 0;
    }
    sortingLayerValue_ = v;
}

const SortingGroup* SortingGroup::Of(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        // The object itself is tested first; a disabled group is passed over, so an enabled one
        // further up can apply.
        const SortingGroup* g = t->gameObject().GetComponent<SortingGroup>();
        if (g && g->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

}  // namespace hx
