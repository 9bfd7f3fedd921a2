#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hx {

// An orthographic 2D camera. It looks down -z from its transform's position (cameras sit at
// z = -10); orthographicSize is half the visible height in world units; aspect follows the
// screen unless set. Screen points are pixels with the origin bottom-left; viewport points
// run 0..1. z of a screen or viewport point is the distance in front of the camera.
class Camera : public Component {
public:
    // The main camera of the current engine (see Graphics::mainCamera), or null.
    static Camera* main();

    // Recipe values: "orthographicSize", "backgroundColor", "aspect", "main" (bool).
    void Configure(const RecordReader& values) override;
    void OnEnable() override;
    void OnDisable() override;

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }
    void ResetAspect() { aspect_ = 0; }
    // The pixel size of the target: the screen unless overridden (offscreen renders).
    int pixelWidth() const;
    int pixelHeight() const;
    void SetPixelSize(int width, int height);  // 0, 0: follow the screen again

    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // World units → pixels for a target of the given height.
    float PixelsPerUnit(int targetHeight) const { return targetHeight / (2 * orthographicSize_); }

private:
    float orthographicSize_ = 5;
    float aspect_ = 0;  // 0: from the pixel size
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
    int pixelWidth_ = 0, pixelHeight_ = 0;
    bool wantsMain_ = false;
};

// Screen size and the safe area (the whole window on desktop), from the engine's ScreenState.
struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};
namespace Screen {
int width();
int height();
float dpi();
SafeArea safeArea();
}  // namespace Screen

}  // namespace hx
