/*
 * Answers what minimum, preferred and flexible size an object asks for along one axis. Get scans
 * the object's enabled components, and a size set on a LayoutElement replaces whatever its layout
 * groups and graphics report. Group sizes are the stored results of their last calculation, so
 * children must be calculated before a parent reads them.
 */
#include "engine/ui/LayoutElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"

namespace hx {

void LayoutElement::Configure(const RecordReader& values) {
    values.Field("ignoreLayout", ignoreLayout);
    values.Field("minWidth", minWidth);
    values.Field("minHeight", minHeight);
    values.Field("preferredWidth", preferredWidth);
    values.Field("preferredHeight", preferredHeight);
    values.Field("flexibleWidth", flexibleWidth);
    values.Field("flexibleHeight", flexibleHeight);
}

namespace LayoutUtility {

namespace {
enum class EKind { Min, Preferred, Flexible };

// Keeps two maxima, one for layout elements and one for the rest. A text preferring 120 with an
// element set to 80 yields 80, not 120.
float Get(const GameObject& object, int axis, EKind kind) {
    float value = 0;
    bool overridden = false;
    float over = 0;
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* e = dynamic_cast<LayoutElement*>(c.get())) {
            float v = kind == EKind::Min ? (axis == 0 ? e->minWidth : e->minHeight)
                      : kind == EKind::Preferred
                          ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                          : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
            if (v >= 0) {
                // A separate flag is needed because 0 is a valid override: it forces the size to
                // zero, while a negative value leaves the other components in charge.
                overridden = true;
                over = std::max(over, v);
            }
        } else if (auto* g = dynamic_cast<LayoutGroup*>(c.get())) {
            value = std::max(value, kind == EKind::Min         ? g->minSize(axis)
                                    : kind == EKind::Preferred ? g->preferredSize(axis)
                                                               : g->flexibleSize(axis));
        } else if (auto* gr = dynamic_cast<Graphic*>(c.get())) {
            // Graphics have a say in the preferred size only.
            if (kind == EKind::Preferred)
                value = std::max(value, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
        }
    }
    return overridden ? over : value;
}
}  // namespace

float GetMinSize(const GameObject& object, int axis) {
    return Get(object, axis, EKind::Min);
}
// Preferred never falls below minimum: a minimum of 100 and a preferred size of 60 give 100.
float GetPreferredSize(const GameObject& object, int axis) {
    return std::max(Get(object, axis, EKind::Min), Get(object, axis, EKind::Preferred));
}
float GetFlexibleSize(const GameObject& object, int axis) {
    return Get(object, axis, EKind::Flexible);
}
bool IgnoresLayout(const GameObject& object) {
    for (LayoutElement* e : object.GetComponents<LayoutElement>())
        if (e->enabled() && e->ignoreLayout) return true;
    return false;
}

}  // namespace LayoutUtility

}  // namespace hx
