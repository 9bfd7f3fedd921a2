/*
 * Builds the scrolling level map in code: a winding road, pins, scattered decorations, clouds,
 * fireflies, and the manager and panel that go with them. PinPosition is the root of the layout;
 * the content height, road, landmarks, avatar and pins are all derived from it. PlaceDecorations
 * needs the finished road and landmarks, because it fills the space they leave. Random choices
 * come from generators with fixed seeds, so the map looks alike on each run. Later siblings are
 * drawn over earlier ones, which makes the order of creation in Build the order of depth.
 */
#include "game/ui/MapScene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/LevelLoader.h"
#include "game/ui/BackButtonMap.h"
#include "game/ui/CloudAnimation.h"
#include "game/ui/LevelPin.h"
#include "game/ui/MapHud.h"
#include "game/ui/MapManager.h"
#include "game/ui/MapObjectAppearance.h"
#include "game/ui/PatrollingParticle.h"
#include "game/ui/ScrollMap.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

using hx::Color;
using hx::Vec2;

constexpr int kMaxLevels = 999;
// Canvas units (the 1080-wide reference).
constexpr float kFirstPinY = 430;
// Height gained from one pin to the next. It also sets how far beyond the last pin the sign and
// the castle stand, so kTopRoom must leave space for that extra step.
constexpr float kPinSpacing = 330;
// The farthest a pin's centre gets from the middle. With half a pin added that is 280 + 85 = 365,
// well inside the 540 units on either side.
constexpr float kPinSwing = 280;
constexpr float kTopRoom = 1000;  // above the last pin: the sign and the castle
constexpr float kPinSize = 170;
constexpr float kRoadWidth = 118;
constexpr float kGroundTile = 1920;  // a 270 × 480 tile drawn 1080 × 1920

// The map's layout never depends on the run's seed: a small generator of its own.
class Layout {
public:
    // The seed fixes the whole sequence, so one more or one fewer draw shifts everything drawn
    // after it.
    explicit Layout(uint32_t seed) : state_(seed) {}
    // A linear congruential step; the unsigned product wraps modulo 2^32, which is well defined.
    // The lowest 8 bits are dropped because they repeat soonest in such a generator. The 24 bits
    // kept fit a float exactly, and the result runs from 0 to 1 with both ends possible.
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>((state_ >> 8) & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }

private:
    uint32_t state_;
};

// A point of the Catmull-Rom curve through p1 and p2 (p0 and p3 shape its ends).
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    // At t = 0 the sum is 2 * p1 and at t = 1 it is 2 * p2, halved at the end. Each piece thus
    // starts and ends exactly on its points, and the pieces join without a gap.
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// The road's centre line, a point every step units or so, from below the screen's bottom
// edge through every pin to the sign at the top.
std::vector<Vec2> RoadLine(const std::vector<Vec2>& through, float step) {
    std::vector<Vec2> out;
    for (size_t i = 0; i + 1 < through.size(); ++i) {
        // At either end of the line there is no outer neighbour, so the end point itself is used
        // twice.
        Vec2 p0 = through[i == 0 ? 0 : i - 1], p1 = through[i], p2 = through[i + 1];
        Vec2 p3 = through[std::min(i + 2, through.size() - 1)];
        const float length = Vec2::Distance(p1, p2);
        // Counted along the straight line between the points: the first two pins are about 401
        // apart, which at a step of 22 gives 18 pieces. The max keeps at least one for points
        // closer than a step.
        const int n = std::max(1, static_cast<int>(length / step));
        // k stops short of n because t = 1 is the next piece's first point and would be added
        // twice. Only the last point of the whole line is missing then, and it is added after the
        // loop.
        for (int k = 0; k < n; ++k)
            out.push_back(
                CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(n)));
    }
    if (!through.empty()) out.push_back(through.back());
    return out;
}

// Measures to the sampled points, not to the curve between them, so it is only as fine as the step
// given to RoadLine. An empty road gives 1e9, which counts as far away.
float DistanceToRoad(Vec2 p, const std::vector<Vec2>& road) {
    float best = 1e9f;
    for (Vec2 q : road) best = std::min(best, Vec2::Distance(p, q));
    return best;
}

hx::RectTransform* BottomNode(const std::string& name, hx::Transform* parent, Vec2 at, Vec2 size,
                              Vec2 pivot = {0.5f, 0.5f}) {
    // Anchored to the middle of the parent's bottom edge: x counts from the centre, y upwards. The
    // position is set again after the pivot, so that the pivot point is what stands at the given
    // place.
    hx::RectTransform* node = ui::Node(name, parent, {0.5f, 0}, at, size);
    node->SetPivot(pivot);
    node->SetAnchoredPosition(at);
    return node;
}

// A pop from nothing with a little overshoot: the decorations' "appear".
hx::AnimatorController AppearController(float delay) {
    // The delay is part of the animation itself: with 0.25 the state lasts 0.70 and the scale runs
    // from 0.25 to 0.70. The wait thus starts when the decoration comes into view, not when the
    // map is built.
    hx::AnimatorController controller;
    hx::AnimatorState appear;
    // MapObjectAppearance looks the state up by this name. Under another one it would neither hide
    // the decoration nor play the pop.
    appear.name = "appear";
    appear.length = 0.45f + delay;
    hx::AnimatorTrack scale;
    scale.property = hx::EAnimatedProperty::Scale;
    scale.hasFrom = true;
    scale.from = {0, 0, 1};
    scale.to = {1, 1, 1};
    scale.start = delay;
    scale.end = appear.length;
    scale.ease = hx::EEase::OutBack;
    appear.motion.push_back(scale);
    controller.states.push_back(appear);
    controller.defaultState = "appear";
    return controller;
}

struct Decoration {
    const char* sprite;
    Vec2 size;
    Vec2 pivot;
    float weight;  // how often it is chosen
};
// Slightly above the sprite's lower edge, so a position means the spot where the thing stands on
// the ground.
constexpr Vec2 kFoot{0.5f, 0.06f};
// The weights add up to 16.3, so a tree is drawn in about 18 of 100 picks and a pond in about 5. A
// landmark's weight of 0 plays no part, as landmarks are not in this table.
constexpr Decoration kDecorations[] = {
    {"map_tree", {170, 210}, kFoot, 3},
    {"map_pine", {130, 220}, kFoot, 3},
    {"map_bush", {140, 96}, kFoot, 3},
    {"map_flowers", {110, 80}, kFoot, 3},
    {"map_rock", {120, 84}, kFoot, 2},
    {"map_mushroom", {80, 90}, kFoot, 1.5f},
    {"map_pond", {240, 140}, {0.5f, 0.5f}, 0.8f},
};

// The landmarks: the cottage at the start of the road, the sign and the castle at its end.
constexpr Decoration kHouse{"map_house", {230, 218}, kFoot, 0};
constexpr Decoration kCastle{"map_castle", {400, 375}, kFoot, 0};
constexpr Decoration kSign{"map_sign", {330, 220}, kFoot, 0};

// A spot for the pivot in the map's units. kind points into the constants above, and Build
// recognises the landmarks by that address, so it must not point to a copy.
struct Placed {
    Vec2 at;
    const Decoration* kind;
    float scale;
};

// A round patch that scattered decorations keep out of.
struct Clearing {
    Vec2 centre;
    float radius;
};

// Decorations over the meadow, clear of the road and of each other; the layout is the same
// on every run.
std::vector<Placed> PlaceDecorations(const std::vector<Vec2>& road, float height,
                                     const std::vector<Placed>& landmarks) {
    std::vector<Clearing> keepClear;
    // The circle sits a little below the middle of the picture. For the sign, 330 by 220, its
    // centre is 99 above the foot and its radius 330 * 0.6 + 40 = 238.
    for (const Placed& l : landmarks)
        keepClear.push_back({l.at + Vec2{0, l.kind->size.y * 0.45f},
                             std::max(l.kind->size.x, l.kind->size.y) * 0.6f + 40});
    Layout random(20240601);
    float total = 0;
    for (const Decoration& d : kDecorations) total += d.weight;
    std::vector<Placed> out;
    // One piece for every 52 units of height: ten levels make a map 4400 tall and ask for 84.
    const int wanted = static_cast<int>(height / 52);
    // The number of landmarks, which head the list; subtracting it from the size gives the pieces
    // scattered so far. They are in the list from the start so that the neighbour test below sees
    // them too.
    const size_t scattered = landmarks.size();
    out = landmarks;
    // At most 30 tries for each piece wanted. On a crowded map the loop ends with fewer pieces
    // instead of running on.
    for (int attempt = 0;
         attempt < wanted * 30 && static_cast<int>(out.size() - scattered) < wanted; ++attempt) {
        // Each weight is taken off in turn until nothing is left. A draw of 7 goes to 4 after the
        // tree, 1 after the pine and -2 at the bush, so the bush is chosen. If rounding leaves a
        // rest at the end, the last kind stands.
        float pick = random.Range(0, total);
        const Decoration* kind = &kDecorations[0];
        for (const Decoration& d : kDecorations) {
            kind = &d;
            if ((pick -= d.weight) <= 0) break;
        }
        const float scale = random.Range(0.8f, 1.15f);
        // Braces evaluate their values from left to right, so x is always drawn before y. As
        // arguments of an ordinary call the order would be left to the compiler, and the map could
        // differ between builds.
        const Vec2 at{random.Range(-500, 500), random.Range(40, height - 260)};
        const Vec2 half = kind->size * (0.5f * scale);
        // Its foot, middle and top stay clear of the road, so nothing covers the road.
        const float up = kind->size.y * scale * (1 - kind->pivot.y);
        // Extents below and above the pivot. A tree at scale 1 reaches 12.6 down and 197.4 up, so
        // its middle lies 92.4 above its spot; a pond has its pivot in the centre and an offset of
        // 0.
        const float down = kind->size.y * scale * kind->pivot.y;
        bool clear = true;
        // Each of the five probes must be at least 118 / 2 + 30 = 89 from the road's centre line,
        // which leaves 30 units of meadow beside the road.
        for (Vec2 probe : {at + Vec2{0, -down}, at + Vec2{0, (up - down) * 0.5f}, at + Vec2{0, up},
                           at + Vec2{-half.x, 0}, at + Vec2{half.x, 0}})
            if (DistanceToRoad(probe, road) < kRoadWidth * 0.5f + 30) clear = false;
        // The piece is treated as a circle around its middle, with the larger of its half sizes as
        // radius.
        for (const Clearing& keep : keepClear)
            if (Vec2::Distance(at + Vec2{0, (up - down) * 0.5f}, keep.centre) <
                keep.radius + std::max(half.x, half.y))
                clear = false;
        // Pieces may overlap a little or stand behind one another. Two trees at scale 1 clash only
        // when they are less than (85 + 85) * 0.8 = 136 apart sideways and less than 70 apart in
        // height.
        for (const Placed& other : out)
            if (std::fabs(other.at.x - at.x) <
                    (half.x + other.kind->size.x * 0.5f * other.scale) * 0.8f &&
                std::fabs(other.at.y - at.y) < 70)
                clear = false;
        if (clear) out.push_back({at, kind, scale});
    }
    // Farther up is farther back: drawn first.
    std::stable_sort(out.begin(), out.end(),
                     [](const Placed& a, const Placed& b) { return a.at.y > b.at.y; });
    // The landmarks are now sorted in among the rest, so a caller has to tell them by kind and not
    // by index.
    return out;
}

hx::RectTransform* DecorationNode(const std::string& name, hx::Transform* parent,
                                  const std::string& sprite, Vec2 at, Vec2 size, Vec2 pivot,
                                  float delay) {
    // The animator needs its controller before MapObjectAppearance wakes, because Awake checks
    // there for the "appear" state and hides the node if it finds it.
    hx::RectTransform* node = BottomNode(name, parent, at, size, pivot);
    ui::Image(node, sprite);
    node->gameObject().AddComponent<hx::Animator>()->SetController(AppearController(delay));
    node->gameObject().AddComponent<MapObjectAppearance>();
    return node;
}

LevelPin* BuildPin(hx::Transform* parent, int number, Vec2 at) {
    hx::RectTransform* node =
        BottomNode("Level_" + std::to_string(number), parent, at, {kPinSize, kPinSize});
    auto* plate = ui::Image(node, "pin_open");
    plate->raycastTarget = true;  // the pin takes the tap
    auto* pin = node->gameObject().AddComponent<LevelPin>();
    // MapManager::Start sorts the pins by this number and compares it with the progress to open or
    // lock them.
    pin->number = number;
    pin->starTemplate = MapScene::kStarTemplate;

    hx::RectTransform* label = ui::Node("Number", node, {0.5f, 0.5f}, {0, 6}, {kPinSize, 120});
    // From 100 on the number has three digits and gets a smaller font, so that it still fits on
    // the 170 wide pin.
    pin->numberLabel =
        ui::ShadowLabel(label, std::to_string(number), number >= 100 ? 50 : 64, Color::White());

    hx::RectTransform* stars = ui::Node("Stars", node, {0.5f, 0}, {0, -6}, {210, 64});
    auto* row = stars->gameObject().AddComponent<hx::HorizontalLayoutGroup>();
    row->childAlignment = hx::ETextAnchor::MiddleCenter;
    row->spacing = -4;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    pin->starsGrid = stars;

    // The avatar stands just above the pin, its pointer touching the rim.
    hx::RectTransform* pivot = ui::Node("AvatarPivot", node, {0.5f, 1}, {0, 8}, {10, 10});
    pin->avatarPivot = pivot;

    // Drawn over everything of the pin: the grey stone hides the number and the stars' row.
    hx::RectTransform* lock = ui::Fill("Lock", node);
    ui::Image(lock, "pin_locked");
    // Pins are built open; MapManager::Start later calls Lock on those beyond the progress
    // reached.
    lock->gameObject().SetActive(false);
    pin->lockObj = &lock->gameObject();
    return pin;
}

void BuildClouds(hx::Transform* parent, float height) {
    Layout random(77);
    // One cloud per 900 units of height and never fewer than three: a 4400 tall map gets four.
    const int count = std::max(3, static_cast<int>(height / 900));
    for (int i = 0; i < count; ++i) {
        const float scale = random.Range(0.75f, 1.2f);
        const float y = random.Range(300, height - 150);
        hx::RectTransform* node = BottomNode("Cloud" + std::to_string(i), parent,
                                             {random.Range(-380, 380), y}, Vec2{300, 150} * scale);
        ui::Image(node, "map_cloud")->SetColor({1, 1, 1, 0.85f});
        auto* cloud = node->gameObject().AddComponent<CloudAnimation>();
        // The start lies within 380 of the middle, so each cloud begins between its two
        // thresholds. Neighbours in the list drift in opposite directions.
        cloud->speed = random.Range(14, 26);
        cloud->leftThreshold = -420;
        cloud->rightThreshold = 420;
        cloud->moveRight = i % 2 == 0;
    }
}

// The parent is the canvas and not the scrolled content, so the fireflies stay on the screen while
// the map moves below them.
void BuildFireflies(hx::Transform* parent) {
    hx::RectTransform* node = ui::Node("Fireflies", parent, {0.5f, 0.5f}, {0, -80}, {10, 10});
    auto* system = node->gameObject().AddComponent<hx::ParticleSystem>();
    system->screenSpace = true;
    system->worldSpace = false;
    system->SetSprite("map_firefly");
    // Lies between the map's canvas at 0 and the MapHud canvas at 2.
    system->SetSortingOrder(1);  // over the map, under the currency panel
    system->startColor = {1, 1, 1, 1};
    system->startColor2 = {1, 0.95f, 0.8f, 0.9f};
    system->startSize = {44, 64};
    system->startSpeed = {15, 45};
    system->startLifetime = {5, 8};
    system->rateOverTime = 2;
    // Two new ones a second, each living 6.5 seconds on average, come to about 13 at a time, just
    // under this limit.
    system->maxParticles = 14;
    system->shapeRadius = 320;
    system->colorOverLifetimeStart = {1, 1, 1, 1};
    system->colorOverLifetimeEnd = {1, 1, 1, 0};
    auto* patrol = node->gameObject().AddComponent<PatrollingParticle>();
    patrol->fireflySystem = system;
    patrol->boundary = 380;
    patrol->strengthOut = 3;
    patrol->strengthIn = 6;
}

}  // namespace

namespace MapScene {

std::vector<int> ShippedLevels() {
    std::vector<int> out;
    hx::Records& records = hx::Engine::Current().records();
    // Stops at the first number without a record, so the list has no gaps and index i holds level
    // i + 1.
    for (int n = 1; n <= kMaxLevels; ++n) {
        if (!records.Exists(LevelLoader::kNumberPrefix + std::to_string(n))) break;
        out.push_back(n);
    }
    return out;
}

// Index 0 gives {0, 430}, 1 about {228, 760} and 2 about {265, 1090}: a steady climb with a sine
// sway. Build also calls it with the number of levels, one past the last pin, to place the sign
// and the castle.
Vec2 PinPosition(int index) {
    const float i = static_cast<float>(index);
    return {kPinSwing * std::sin(0.95f * i), kFirstPinY + kPinSpacing * i};
}

// Ten levels give 430 + 9 * 330 + 1000 = 4400. Without levels the height is that of a single pin,
// 1430, so the map still has some ground.
float ContentHeight(int count) {
    return PinPosition(std::max(0, count - 1)).y + kTopRoom;
}

MapManager* Build() {
    const std::vector<int> levels = ShippedLevels();
    const int count = static_cast<int>(levels.size());
    const float height = ContentHeight(count);

    hx::GameObject* canvas = ui::CreateCanvas(kCanvasName, 0);
    hx::Transform* root = &canvas->transform();
    // Built inactive: the components start once their fields are set.
    canvas->SetActive(false);

    // The scroll view over the whole screen; its content is the map, from its bottom edge.
    hx::RectTransform* view = ui::Fill("ScrollView", root);
    view->SetPivot({0.5f, 0});
    view->SetAnchoredPosition({0, 0});
    view->gameObject().AddComponent<hx::RectMask2D>();
    hx::RectTransform* content = ui::Fill("Content", view);
    // Stretched across the view and fixed to its bottom edge. The size delta of 0 then means the
    // view's own width, and position 0 shows the start of the road.
    content->SetAnchors({0, 0}, {1, 0});
    content->SetPivot({0.5f, 0});
    content->SetSizeDelta({0, height});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = view->gameObject().AddComponent<hx::ScrollRect>();
    scroll->SetContent(content);
    scroll->SetViewport(view);
    scroll->horizontal = false;
    scroll->movementType = hx::ScrollRect::EMovementType::Elastic;
    view->gameObject().AddComponent<ScrollMap>()->scrollRect = scroll;

    // The meadow: tiles that take the drags of the scroll view.
    hx::RectTransform* ground = ui::Fill("Ground", content);
    // Goes on until the tiles reach the top: a height of 4400 takes three, 5760 in all. The
    // surplus lies above the content.
    for (int i = 0; static_cast<float>(i) * kGroundTile < height; ++i) {
        hx::RectTransform* tile =
            ui::Node("Tile" + std::to_string(i), ground, {0.5f, 0},
                     {0, kGroundTile * (static_cast<float>(i) + 0.5f)}, {1080, kGroundTile});
        // Switches the tile from a fixed 1080 to the full width of the content. Size and position
        // are measured from the anchors and so have to be set again afterwards.
        tile->SetAnchors({0, 0}, {1, 0});
        tile->SetSizeDelta({0, kGroundTile});
        tile->SetAnchoredPosition({0, kGroundTile * (static_cast<float>(i) + 0.5f)});
        auto* image = ui::Image(tile, "map_ground");
        // On a view wider than the reference the picture is stretched with its tile, which leaves
        // no bare strips at the sides.
        image->preserveAspect = false;
        image->raycastTarget = true;
    }

    // The road: from below the bottom edge through every pin to the sign at the top.
    std::vector<Vec2> through = {PinPosition(0) + Vec2{-140, -kFirstPinY - 80}};
    for (int i = 0; i < count; ++i) through.push_back(PinPosition(i));
    // One step beyond the last pin and 60 lower, so the road runs on past the newest level and
    // ends at the sign.
    const Vec2 signAt = PinPosition(count) + Vec2{0, -60};
    through.push_back(signAt);
    const std::vector<Vec2> road = RoadLine(through, 22);
    hx::RectTransform* roadNode = ui::Fill("Road", content);
    const Color edge{0.6f, 0.43f, 0.24f, 1}, sand{0.97f, 0.88f, 0.62f, 1};
    // The whole edge is laid before any sand. The dots overlap, so in a single pass each edge dot
    // would cover the sand of the one before. With sizes 118 and 98 a rim of 10 remains on both
    // sides.
    for (int pass = 0; pass < 2; ++pass) {
        hx::RectTransform* layer = ui::Fill(pass == 0 ? "Edge" : "Sand", roadNode);
        const float size = pass == 0 ? kRoadWidth : kRoadWidth - 20;
        for (size_t k = 0; k < road.size(); ++k) {
            hx::RectTransform* dot =
                BottomNode("Dot" + std::to_string(k), layer, road[k], {size, size});
            ui::Image(dot, "map_dot")->SetColor(pass == 0 ? edge : sand);
        }
    }
    // Worn stepping stones along the middle.
    hx::RectTransform* stones = ui::Fill("Stones", roadNode);
    // Every third point, which puts the stones about 66 units apart.
    for (size_t k = 2; k < road.size(); k += 3) {
        hx::RectTransform* dot = BottomNode("Stone" + std::to_string(k), stones, road[k], {22, 16});
        ui::Image(dot, "map_dot")->SetColor({0.85f, 0.72f, 0.45f, 1});
    }

    // The landmarks and the scattered plants, stones and ponds, farther ones behind.
    const Vec2 houseAt = PinPosition(0) + Vec2{PinPosition(0).x > 0 ? -330.0f : 300.0f, -230};
    // Placed on the side away from where the next pin would stand. For ten levels that x is about
    // -21, so the castle goes to the right, at 250.
    const Vec2 castleAt{PinPosition(count).x > 0 ? -250.0f : 250.0f, PinPosition(count).y - 40};
    const std::vector<Placed> landmarks = {
        {houseAt, &kHouse, 1}, {castleAt, &kCastle, 1}, {signAt + Vec2{0, 30}, &kSign, 1}};
    hx::RectTransform* decorations = ui::Fill("Decorations", content);
    // A generator of its own, so the delays can be changed without moving any decoration.
    Layout delays(5);
    int n = 0;
    for (const Placed& p : PlaceDecorations(road, height, landmarks)) {
        const bool landmark = p.kind == &kHouse || p.kind == &kCastle || p.kind == &kSign;
        // Landmarks get fixed names. The others drop the "map_" of their sprite and take a running
        // number shared by all kinds, so the first could be "tree0" and the next "rock1".
        const std::string name = p.kind == &kHouse    ? "House"
                                 : p.kind == &kCastle ? "Castle"
                                 : p.kind == &kSign
                                     ? "Sign"
                                     : std::string(p.kind->sprite).substr(4) + std::to_string(n++);
        hx::RectTransform* node =
            DecorationNode(name, decorations, p.kind->sprite, p.at, p.kind->size * p.scale,
                           p.kind->pivot, landmark ? 0 : delays.Range(0, 0.25f));
        if (p.kind == &kSign) {
            // The end of the road for now.
            hx::RectTransform* words = ui::Node("Words", node, {0.5f, 0.64f}, {0, 0}, {290, 110});
            ui::ShadowLabel(words, "More levels\nsoon!", 40, Color::White())->lineSpacing = 0.9f;
        }
    }

    // The pins, the avatar over them and the clouds over everything.
    hx::RectTransform* levelsGrid = ui::Fill("Levels", content);
    for (int i = 0; i < count; ++i)
        BuildPin(levelsGrid, levels[static_cast<size_t>(i)], PinPosition(i));
    // The pivot is at the feet, which suits the pins' avatarPivot. This spot is only a start;
    // MapManager::MoveAvatar places the avatar once the map starts.
    hx::RectTransform* avatar =
        BottomNode("Avatar", content, PinPosition(0), {128, 152}, {0.5f, 0});
    hx::RectTransform* portrait = ui::Fill("Portrait", avatar);
    ui::Image(portrait, "map_avatar");
    // It bobs while it stands (the walk moves the avatar, the bob its picture).
    hx::DOLocalMoveY(portrait->transform(), 14, 0.8f)
        .SetEase(hx::EEase::InOutSine)
        .SetLoops(-1, hx::ELoopType::Yoyo);
    BuildClouds(content, height);
    BuildFireflies(root);

    // The components wake up here with their fields filled in, and before the manager exists that
    // goes looking for the pins.
    canvas->SetActive(true);

    auto* managerObject = hx::GameObject::Create("MapManager");
    auto* manager = managerObject->AddComponent<MapManager>();
    // These fields are read in MapManager::Start, so they must be set before it runs.
    manager->avatar = &avatar->gameObject();
    manager->levelsGrid = levelsGrid;
    manager->circleTemplate = kMarkerTemplate;

    // Has a canvas of its own outside the scroll view, so the coins, lives and back button stay
    // put while the map scrolls.
    MapHud::Build(kHudCanvasName);
    return manager;
}

}  // namespace MapScene

}  // namespace hexpop
