#pragma once

#include "engine/core/Component.h"

namespace hx {

class GameObject;

// Overrides the sizes a layout group reads for its object, or takes it out of the layout.
// Negative values mean "not set".
class LayoutElement : public Component {
public:
    // Recipe keys: "ignoreLayout", "minWidth", "minHeight", "preferredWidth",
    // "preferredHeight", "flexibleWidth", "flexibleHeight".
    void Configure(const RecordReader& values) override;

    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
};

// The sizes layout reads from an object (axis 0 horizontal, 1 vertical): the largest that its
// layout elements, layout groups, texts and images report.
namespace LayoutUtility {
float GetMinSize(const GameObject& object, int axis);
float GetPreferredSize(const GameObject& object, int axis);
float GetFlexibleSize(const GameObject& object, int axis);
bool IgnoresLayout(const GameObject& object);
}  // namespace LayoutUtility

}  // namespace hx
