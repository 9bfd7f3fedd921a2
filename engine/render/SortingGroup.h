#pragma once

#include <string>

#include "engine/core/Component.h"

namespace hx {

class GameObject;

// Makes its object and all its children sort as one unit under the group's layer and order;
// inside the unit they keep their own relative order.
class SortingGroup : public Component {
public:
    SortingGroup();
    // Recipe values: "sortingLayer" (name), "sortingOrder".
    void Configure(const RecordReader& values) override;
    void OnEnable() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayer(const std::string& name);
    int sortingLayerID() const { return sortingLayerValue_; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    uint32_t groupId() const { return groupId_; }

    // The nearest enabled group on the object or its parents, or null.
    static const SortingGroup* Of(const GameObject& object);

private:
    std::string sortingLayerName_ = "Default";
    int sortingLayerValue_ = 0;
    int sortingOrder_ = 0;
    uint32_t groupId_;
};

}  // namespace hx
