/*
 * Listens for the map's last level position while enabled and moves the scroll content to show it.
 * The subscription must be removed with the same object and method that made it.
 */
#include "game/ui/ScrollMap.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/MapManager.h"

namespace hexpop {

void ScrollMap::OnEnable() {
    MapManager::OnLastLevelPosition().Subscribe(this, &ScrollMap::ScrollToAvatar);
}

void ScrollMap::OnDisable() {
    MapManager::OnLastLevelPosition().Unsubscribe(this, &ScrollMap::ScrollToAvatar);
}

void ScrollMap::ScrollToAvatar(hx::Vec2 position) {
    hx::ScrollRect* scroll = scrollRect.Get();
    hx::RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) return;
    const hx::Transform& view = scroll->transform();
    // Both heights are taken in the scroll view's own space, so the scales of its parents do not
    // distort their difference.
    const float c = view.InverseTransformPoint(content->position()).y;
    const float p = view.InverseTransformPoint({position.x, position.y, 0}).y;
    const auto& screen = hx::Engine::Current().screen();
    // Whole division: a 1080 by 2340 screen gives 2, hence 2000 units, and a window wider than
    // tall gives 0.
    const int ratio = screen.width > 0 ? screen.height / screen.width : 0;
    float y = c - p + static_cast<float>(ratio) * 1000.0f;
    // Within the map's ends: the scroll view would pull an overshoot back in view anyway,
    // which reads as a jolt when the map opens.
    const hx::UiRect bounds = scroll->ContentBounds(), shown = scroll->ViewBounds();
    // A move by lowest aligns the top edges, a move by highest the bottom edges.
    const float lowest = shown.yMax() - bounds.yMax(), highest = shown.yMin() - bounds.yMin();
    float dy = y - content->anchoredPosition().y;
    // Content shorter than the view makes lowest exceed highest, which std::clamp does not allow;
    // the bottom edges are aligned then.
    dy = lowest > highest ? highest : std::clamp(dy, lowest, highest);
    y = content->anchoredPosition().y + dy;
    content->SetAnchoredPosition({0, y});
}

}  // namespace hexpop
