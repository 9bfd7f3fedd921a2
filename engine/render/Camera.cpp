/*
 * Converts points between world, viewport and screen space for an orthographic camera, and tracks
 * which camera is the main one. World and screen conversions both pass through viewport space,
 * where 0 to 1 spans the view, so the view's size enters in one pair of methods and the pixel size
 * in another. Cameras claim and release the main slot in Graphics as they are enabled and
 * disabled. Sizes fall back from the camera's own values to the engine's screen, then to 540 by
 * 960.
 */
#include "engine/render/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Graphics.h"

namespace hx {

// The camera registered with Graphics wins. Otherwise the enabled cameras are searched: one tagged
// MainCamera is taken at once, and failing that the first enabled one found. Null means there is
// no engine or no enabled camera.
Camera* Camera::main() {
    Graphics* g = Graphics::Current();
    if (g && g->mainCamera()) return g->mainCamera();
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    Camera* first = nullptr;
    for (Camera* c : e->FindObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::Configure(const RecordReader& values) {
    values.Field("orthographicSize", orthographicSize_)
        .Field("backgroundColor", backgroundColor_)
        .Field("aspect", aspect_)
        .Field("main", wantsMain_);
}

void Camera::OnEnable() {
    Graphics* g = Graphics::Current();
    // wantsMain_ replaces a camera already registered, while the tag alone claims just an empty
    // slot. Configure must have run before this for its "main" value to count.
    if (g && (wantsMain_ || (!g->mainCamera() && CompareTag("MainCamera")))) g->SetMainCamera(this);
}

void Camera::OnDisable() {
    Graphics* g = Graphics::Current();
    // Disabling a camera that is not the main one must leave the slot alone.
    if (g && g->mainCamera() == this) g->SetMainCamera(nullptr);
}

int Camera::pixelWidth() const {
    if (pixelWidth_ > 0) return pixelWidth_;
    Engine* e = Engine::CurrentOrNull();
    return e ? e->screen().width : 540;
}

int Camera::pixelHeight() const {
    if (pixelHeight_ > 0) return pixelHeight_;
    Engine* e = Engine::CurrentOrNull();
    return e ? e->screen().height : 960;
}

// Zero or a negative size removes the override, and that dimension follows the screen again.
void Camera::SetPixelSize(int width, int height) {
    pixelWidth_ = width;
    pixelHeight_ = height;
}

// A positive configured aspect wins over the pixel ratio. A height of zero gives 1 instead of a
// division by zero.
float Camera::aspect() const {
    if (aspect_ > 0) return aspect_;
    int h = pixelHeight();
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.0f;
}

// orthographicSize_ is half the visible height. With size 5 and aspect 0.5625 the half width is
// 2.8125, so a point that far right of the camera maps to x = 1. The camera's rotation plays no
// part, and z becomes the depth relative to it.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize_;
    float halfW = halfH * aspect();
    return {(world.x - c.x) / (2 * halfW) + 0.5f, (world.y - c.y) / (2 * halfH) + 0.5f,
            world.z - c.z};
}

// Exact inverse of WorldToViewportPoint; a change to one has to be mirrored in the other or round
// trips drift.
Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize_;
    float halfW = halfH * aspect();
    return {c.x + (viewport.x - 0.5f) * 2 * halfW, c.y + (viewport.y - 0.5f) * 2 * halfH,
            c.z + viewport.z};
}

// y is scaled but not flipped, so screen y grows in the same direction as world y.
Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()),
            screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

namespace Screen {
// These report the engine's screen and ignore a size set on a camera with SetPixelSize.
int width() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->screen().width : 540;
}
int height() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->screen().height : 960;
}
float dpi() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->screen().dpi : 160;
}
SafeArea safeArea() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return {0, 0, 540, 960};
    const ScreenState& s = e->screen();
    return {s.safeX, s.safeY, s.safeW, s.safeH};
}
}  // namespace Screen

}  // namespace hx
