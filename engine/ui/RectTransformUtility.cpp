/*
 * Maps points by the canvas scale, through a camera or through a rect's inverse matrix. The UI
 * conversions wrap the world and screen pair, and the containment test builds on the local-point
 * mapping.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hx {

namespace RectTransformUtility {

Vec2 CanvasToScreenPoint(const Canvas& canvas, Vec2 p) {
    return p * canvas.scaleFactor();
}

Vec2 ScreenToCanvasPoint(const Canvas& canvas, Vec2 p) {
    float s = canvas.scaleFactor();
    // A scale of zero or less passes the point unchanged instead of dividing by it.
    return s > 0 ? p / s : p;
}

Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world) {
    if (!camera) camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

// The depth is a plain z difference, which fits a camera looking along +z: from z -10 to worldZ 0
// it is 10.
Vec3 ScreenToWorldPoint(const Camera* camera, Vec2 screen, float worldZ) {
    if (!camera) camera = Camera::main();
    if (!camera) return {screen.x, screen.y, worldZ};
    // z of a screen point is the distance in front of the camera.
    float distance = worldZ - camera->transform().position().z;
    Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, distance});
    return {w.x, w.y, worldZ};
}

Vec3 WorldToUiPosition(const Camera* camera, Vec3 world) {
    Vec2 s = WorldToScreenPoint(camera, world);
    return {s.x, s.y, 0};
}

Vec3 UiToWorldPosition(const Camera* camera, Vec3 ui, float worldZ) {
    return ScreenToWorldPoint(camera, ui.xy(), worldZ);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local) {
    Affine2 m = rect.LocalToWorld();
    // A rect scaled to zero on an axis has no inverse; local is then left untouched.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    local = m.Inverse().Apply(screen);
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen) {
    Vec2 local;
    // The mapping must run first, since it fills local for the test.
    return ScreenPointToLocalPointInRectangle(rect, screen, local) && rect.rect().Contains(local);
}

}  // namespace RectTransformUtility

}  // namespace hx
