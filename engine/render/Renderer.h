#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Graphics.h"

namespace hx {

class SortingGroup;

// The common part of everything drawn in the world (sprites, particles, trails): the
// sorting layer and order, registration with Graphics while enabled, and the sorting-group
// keys of the commands it submits.
class Renderer : public Component, public IDrawable {
public:
    // Recipe values: "sortingLayer" (name), "sortingOrder".
    void Configure(const RecordReader& values) override;
    void OnEnable() override;
    void OnDisable() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayer(const std::string& name);
    // The layer's value in the sorting-layer table (0 is "Default").
    int sortingLayerID() const { return sortingLayerValue_; }
    void SetSortingLayerID(int value);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }

protected:
    // Layer, order and sorting group of a command about to be submitted.
    void ApplySortKeys(DrawCommand& command) const;
    Graphics* graphics() const { return graphics_; }

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = 0;
    int sortingOrder_ = 0;
    bool visible_ = true;
    Graphics* graphics_ = nullptr;
};

}  // namespace hx
