/*
 * Prepares what a level's field needs before balls are placed: collision rules between layers, the
 * fixed scene objects, and the component names that recipes can use. The three entry points share
 * no state apart from the layer numbers, which the boxes built here carry and the collision rules
 * refer to. Sizes and positions derive from the layout, so walls, borders and holes stay aligned
 * when it changes.
 */
#include "game/items/FieldSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/items/AbsorbingBall.h"
#include "game/items/Collapsar.h"
#include "game/items/RotatingLevelBall.h"
#include "game/items/Sharp.h"
#include "game/shooting/AutoReturnToPool.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallPlaceholder.h"
#include "game/shooting/Bouncing.h"
#include "game/shooting/BouncingManager.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/InitialAmountPool.h"
#include "game/shooting/ObjectTrigger.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

// Pairs not named here keep the setting they already have; nothing in this method turns a
// collision back on. A new layer therefore needs its own entries, except against rockets, which
// the loop at the end covers for all 32 layers.
void FieldLayers::Setup() {
    hx::Layers::SetName(kBubble, "Bubble");
    hx::Layers::SetName(kBorder, "Border");
    hx::Layers::SetName(kLaunchedBubble, "LaunchedBubble");
    hx::Layers::SetName(kFallingBubble, "FallingBubble");
    hx::Layers::SetName(kRocket, "Rocket");
    // Grid balls are triggers that need meet only walls; falling balls pass through the
    // grid and each other; a ball in the launcher or in flight meets only the borders.
    hx::Physics2D::IgnoreLayerCollision(kBubble, kBubble, true);
    hx::Physics2D::IgnoreLayerCollision(kFallingBubble, kBubble, true);
    hx::Physics2D::IgnoreLayerCollision(kFallingBubble, kFallingBubble, true);
    hx::Physics2D::IgnoreLayerCollision(kLaunchedBubble, kBubble, true);
    hx::Physics2D::IgnoreLayerCollision(kLaunchedBubble, kFallingBubble, true);
    hx::Physics2D::IgnoreLayerCollision(kLaunchedBubble, kLaunchedBubble, true);
    hx::Physics2D::IgnoreLayerCollision(kIgnoreRaycast, kBubble, true);
    // A rocket passes through the launcher, falling balls, walls and borders.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kBubble && layer != kIgnoreRaycast)
            hx::Physics2D::IgnoreLayerCollision(kRocket, layer, true);
}

namespace {

// The position is a world position, set after parenting, so an offset of the parent does not shift
// the box. With trigger set the box reports contacts instead of blocking.
hx::GameObject* Box(const std::string& name, hx::Transform* parent, hx::Vec2 pos, hx::Vec2 size,
                    const char* tag, int layer, bool trigger) {
    hx::GameObject* go = hx::GameObject::Create(name, parent);
    go->tag = tag;
    go->SetLayer(layer);
    go->transform().SetPosition({pos.x, pos.y, 0});
    auto* box = go->AddComponent<hx::BoxCollider2D>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return go;
}

}  // namespace

// The objects belong to the scene under root; the result holds references to them. The numbers in
// the comments below use the default layout, where half is 7.4.
FieldObjects BuildFieldObjects(hx::Transform* root, const FieldLayout& l) {
    FieldObjects f;
    const float half = l.cameraSize / 2;
    f.pools = hx::GameObject::Create("Pools", root);
    f.field = hx::GameObject::Create("Field", root);
    // Half a ball to the right of the middle, at (0.725, 11.5).
    f.field->transform().SetPosition({l.ballWidth / 2, l.fieldTop, 0});
    // Side walls run far down: the field scrolls up through them.
    const float wallHeight = 400, wallY = l.fieldTop - wallHeight / 2 + 4;
    // Centred half a unit beyond the visible edge and 1 wide, so the inner face lies exactly at x
    // = -7.4. The height of 400 centred at -184.5 reaches from 15.5 down to -384.5.
    f.leftWall = Box("LeftWall", root, {-half - 0.5f, wallY}, {1, wallHeight}, "Border",
                     FieldLayers::kBorder, false);
    f.rightWall = Box("RightWall", root, {half + 0.5f, wallY}, {1, wallHeight}, "Border",
                      FieldLayers::kBorder, false);
    for (auto* w : {f.leftWall.Get(), f.rightWall.Get()}) {
        w->AddComponent<WallBounceTrigger>()->wallBounceSound = "wall_bounce";
    }
    // The 2 extra units of width reach the outer faces of both side walls (8.4 each way), which
    // leaves no gap in the corners. The lower face is at 12.2, 0.7 above row 0.
    f.topBorder = Box("TopBorder", root, {0, l.fieldTop + 1.2f}, {l.cameraSize + 2, 1}, "TopBorder",
                      FieldLayers::kBorder, false);
    // The top face is level with the bottom of the screen, y = -13.15. As a trigger it lets balls
    // pass and reports them.
    f.bottomBorder = Box("BottomBorder", root, {0, l.bottom - 0.5f}, {l.cameraSize + 2, 1},
                         "BottomBorder", FieldLayers::kBorder, true);
    f.bottomBorder->AddComponent<BottomBorder>();
    f.holes = hx::GameObject::Create("Holes", root);
    const float holeWidth = l.cameraSize / 5;
    for (int i = 0; i < 5; ++i) {
        // Centres of five equal columns: each is 2.96 wide, so Hole0 is at -5.92 and Hole2 at 0.
        // The boxes are 0.2 narrower than their column, which keeps neighbouring holes from
        // touching.
        float x = -half + holeWidth * (static_cast<float>(i) + 0.5f);
        hx::GameObject* h =
            Box("Hole" + std::to_string(i), &f.holes->transform(), {x, l.bottom + 0.6f},
                {holeWidth - 0.2f, 0.8f}, "Untagged", 0, true);
        h->AddComponent<Hole>();
    }
    // Below the launcher and the spare ball: a shot starts clear of it.
    f.bottomWallForRotate = Box("BottomWallForRotate", root, {0, l.bottom + 0.5f},
                                {l.cameraSize + 2, 1}, "BottomBorder", FieldLayers::kBorder, true);
    // This wall covers y from -13.15 to -12.15, inside the screen, unlike the bottom border. It
    // carries the same tag, so a check by tag treats both alike.
    f.bottomWallForRotate->AddComponent<BottomWalForRotate>();
    // Hiding the parent hides all five holes. Until the caller shows one of these three objects,
    // nothing built here stops or reports a ball at the bottom.
    f.holes->SetActive(false);
    f.bottomBorder->SetActive(false);
    f.bottomWallForRotate->SetActive(false);
    return f;
}

// Each string is the key a recipe names the type by, so renaming a class must leave its key alone
// or change the recipes as well.
void RegisterFieldComponents(hx::Templates& t) {
    // The engine types the field's recipes name.
    hx::Physics2D::RegisterComponents(t);
    t.RegisterComponent<hx::SpriteRenderer>("SpriteRenderer");
    t.RegisterComponent<hx::ParticleSystem>("ParticleSystem");
    t.RegisterComponent<hx::SortingGroup>("SortingGroup");
    t.RegisterComponent<Ball>("Ball");
    t.RegisterComponent<BallPlaceholder>("BallPlaceholder");
    t.RegisterComponent<ColorBall>("ColorBall");
    t.RegisterComponent<AbsorbingBall>("AbsorbingBall");
    t.RegisterComponent<Collapsar>("Collapsar");
    t.RegisterComponent<Sharp>("Sharp");
    t.RegisterComponent<Undestroyable>("Undestroyable");
    t.RegisterComponent<CenterRotationBall>("CenterRotationBall");
    t.RegisterComponent<RotatingLevelBall>("RotatingLevelBall");
    t.RegisterComponent<PoolObject>("PoolObject");
    t.RegisterComponent<InitialAmountPool>("InitialAmountPool");
    t.RegisterComponent<AutoReturnToPool>("AutoReturnToPool");
    t.RegisterComponent<Wall>("Wall");
    // Key and class share this spelling, with a single l in Wal; recipes have to match it.
    t.RegisterComponent<BottomWalForRotate>("BottomWalForRotate");
    t.RegisterComponent<BottomBorder>("BottomBorder");
    t.RegisterComponent<Hole>("Hole");
    t.RegisterComponent<WallBounceTrigger>("WallBounceTrigger");
    t.RegisterComponent<Bouncing>("Bouncing");
    t.RegisterComponent<BouncingManager>("BouncingManager");
}

}  // namespace hexpop
