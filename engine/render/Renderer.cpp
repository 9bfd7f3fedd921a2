/*
 * Keeps the sorting state of a world drawable and turns it into the sort keys of its draw
 * commands. The layer is held both as a name and as a number looked up in the table of the current
 * Graphics. The name can be set before a Graphics exists, and enabling looks it up again before
 * registering for drawing.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/render/SortingGroup.h"

namespace hx {

void Renderer::Configure(const RecordReader& values) {
    std::string layer = sortingLayerName_;
    values.Field("sortingLayer", layer).Field("sortingOrder", sortingOrder_);
    if (layer != sortingLayerName_) SetSortingLayer(layer);
}

void Renderer::OnEnable() {
    graphics_ = Graphics::Current();
    if (graphics_) {
        SetSortingLayer(sortingLayerName_);
        graphics_->Register(this);
    }
}

// Unregisters from the Graphics remembered at enable time, even if Graphics::Current() has changed
// since.
void Renderer::OnDisable() {
    if (graphics_) graphics_->Unregister(this);
    graphics_ = nullptr;
}

void Renderer::SetSortingLayer(const std::string& name) {
    sortingLayerName_ = name;
    Graphics* g = graphics_ ? graphics_ : Graphics::Current();
    if (!g) return;  // resolved again when enabled
    int v = g->sortingLayers().ValueOf(name);
    // The unknown name is kept although value 0 is used, so the next enable tries it again.
    if (v < 0) {
        Log::Warning("Unknown sorting layer \"" + name + "\": drawn on \"Default\"");
        v = 0;
    }
    sortingLayerValue_ = v;
}

void Renderer::SetSortingLayerID(int value) {
    Graphics* g = graphics_ ? graphics_ : Graphics::Current();
    if (g) {
        sortingLayerName_ = g->sortingLayers().NameOf(value);
        sortingLayerValue_ = g->sortingLayers().ValueOf(sortingLayerName_);
    } else {
        sortingLayerValue_ = value;
    }
}

void Renderer::ApplySortKeys(DrawCommand& command) const {
    command.space = EDrawSpace::World;
    const SortingGroup* group = SortingGroup::Of(gameObject());
    // Inside a group its keys come first and the renderer's own become the inner ones: group layer
    // 2, order 5 with sprite layer 0, order 3 gives 2/5 outside and 0/3 inside.
    if (group) {
        command.layer = group->sortingLayerID();
        command.order = group->sortingOrder();
        command.group = group->groupId();
        command.innerLayer = sortingLayerValue_;
        command.innerOrder = sortingOrder_;
    } else {
        command.layer = sortingLayerValue_;
        command.order = sortingOrder_;
    }
}

}  // namespace hx
