#pragma once

#include "engine/core/Object.h"

namespace hx {
class GameObject;
class Templates;
class Transform;
}  // namespace hx

namespace hexpop {

// Physics layers of the field and which of them meet.
struct FieldLayers {
    static constexpr int kIgnoreRaycast = 2;
    static constexpr int kBubble = 6;  // balls in grid slots
    static constexpr int kBorder = 7;  // walls and borders
    static constexpr int kLaunchedBubble = 8;
    static constexpr int kFallingBubble = 9;
    static constexpr int kRocket = 10;  // rockets meet only the balls of the grid
    // Names the layers and sets the collision matrix (needs the physics subsystem).
    static void Setup();
};

// The fixed objects of the field in the game scene.
struct FieldObjects {
    hx::Ref<hx::GameObject> field;  // grid anchor (row 0, x = ballWidth / 2)
    hx::Ref<hx::GameObject> pools;  // "Pools"
    hx::Ref<hx::GameObject> leftWall;
    hx::Ref<hx::GameObject> rightWall;
    hx::Ref<hx::GameObject> topBorder;
    hx::Ref<hx::GameObject> holes;  // "Holes": Hole0 … Hole4, shown when the level has holes
    hx::Ref<hx::GameObject> bottomBorder;         // shown when it has none
    hx::Ref<hx::GameObject> bottomWallForRotate;  // the bottom wall of rotating levels
};

struct FieldLayout {
    float ballWidth = 1.45f;
    float cameraSize = 14.8f;  // visible width
    float fieldTop = 11.5f;    // y of row 0
    float bottom = -13.15f;    // y of the bottom of the screen
};

// Builds walls, borders, holes and the pools' holder under root. The caller shows holes or
// bottomBorder by the level, and bottomWallForRotate on rotating levels.
FieldObjects BuildFieldObjects(hx::Transform* root, const FieldLayout& layout = {});

// Component types of balls, kinds, pools and field objects for template recipes.
void RegisterFieldComponents(hx::Templates& templates);

}  // namespace hexpop
