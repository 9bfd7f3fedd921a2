#pragma once

#include "engine/core/Math.h"

namespace hx {

class Camera;
class Canvas;
class RectTransform;

// Conversions between canvas units, screen pixels and world points. Under an overlay canvas
// a UI object's world position is its screen position, so an icon can fly from a button to
// a label in UI space, and from a ball to a target through the camera.
namespace RectTransformUtility {

// Canvas units (the 1080 × 1920 reference, origin bottom-left) ⇄ screen pixels.
Vec2 CanvasToScreenPoint(const Canvas& canvas, Vec2 canvasPoint);
Vec2 ScreenToCanvasPoint(const Canvas& canvas, Vec2 screenPoint);

// World ⇄ screen through a camera (null: Camera::main(); without any camera the points
// pass unchanged).
Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);
Vec3 ScreenToWorldPoint(const Camera* camera, Vec2 screen, float worldZ = 0);

// A world point (a ball) as a UI position under an overlay canvas, and back.
Vec3 WorldToUiPosition(const Camera* camera, Vec3 world);
Vec3 UiToWorldPosition(const Camera* camera, Vec3 uiPosition, float worldZ = 0);

// Screen point → local point in the rect's space; false when it cannot be mapped.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen, Vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen);

}  // namespace RectTransformUtility

}  // namespace hx
