/*
 * Turns the screen's safe area from pixels into anchor fractions, once on Awake, and applies them
 * to a rectangle.
 */
#include "game/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace hexpop {

void SafeArea::Awake() {
    if (!rectCanvasTransform) rectCanvasTransform = dynamic_cast<hx::RectTransform*>(&transform());
    hx::RectTransform* rect = rectCanvasTransform.Get();
    const float w = static_cast<float>(hx::Screen::width());
    const float h = static_cast<float>(hx::Screen::height());
    const hx::SafeArea safe = hx::Screen::safeArea();
    if (!rect || w <= 0 || h <= 0 || safe.width <= 0 || safe.height <= 0) return;
    // On a screen 2000 high, a safe area starting at y 100 and 1800 high gives vertical anchors
    // 0.05 and 0.95.
    rect->SetAnchors({safe.x / w, safe.y / h},
                     {(safe.x + safe.width) / w, (safe.y + safe.height) / h});
}

}  // namespace hexpop
