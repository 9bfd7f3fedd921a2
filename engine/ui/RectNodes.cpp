/*
 * Builds new child objects with a RectTransform, either of a fixed size at one anchor point or
 * stretched over the parent.
 */
#include "engine/ui/RectNodes.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace hx {

namespace {
RectTransform* CreateRect(const std::string& name, Transform* parent) {
    auto* go = GameObject::CreateWith<RectTransform>(name, parent);
    return static_cast<RectTransform*>(&go->transform());
}
}  // namespace

RectTransform* CreateAnchoredRect(const std::string& name, Transform* parent, Vec2 anchor,
                                  Vec2 offset, Vec2 size) {
    auto* rt = CreateRect(name, parent);
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return rt;
}

RectTransform* CreateFillingRect(const std::string& name, Transform* parent, float margin) {
    auto* rt = CreateRect(name, parent);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    // With stretched anchors, sizeDelta is added to the parent's size: a margin of 10 gives -20,
    // so a 200-wide parent holds a 180-wide rect.
    rt->SetSizeDelta({-2 * margin, -2 * margin});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

}  // namespace hx
