/*
 * Builds the "game" scene in code and reports its play to the simulator. RegisterPlayScene adds
 * the subsystems and templates that play needs and queues a builder, which on each load makes the
 * camera, field, launcher, managers and display and ties them together. Several objects stay
 * inactive until their links are set. The shared FlightContext then gives balls in flight access
 * to the launcher, camera and level manager. The SimHooks writers turn event payloads and the
 * final state into JSON, looking managers up at the time of the call.
 */
#include "app/PlayScene.h"

#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/SimHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiImage.h"
#include "game/clearing/CheersManager.h"
#include "game/clearing/ClearingComponents.h"
#include "game/clearing/DestroyManager.h"
#include "game/clearing/GroupAnimationManager.h"
#include "game/clearing/ScoreManager.h"
#include "game/clearing/SeparatingBallManager.h"
#include "game/clearing/WaveEffectProcessor.h"
#include "game/items/FieldSetup.h"
#include "game/items/attachables/RandomDesctructorManager.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/items/extra/ExtrasSetup.h"
#include "game/levels/Level.h"
#include "game/levels/TargetScriptable.h"
#include "game/play/AnimatedTargetBase.h"
#include "game/play/LevelManager.h"
#include "game/play/MovesTimeManager.h"
#include "game/play/ObjectSwitcherGameMode.h"
#include "game/play/TargetContainerUI.h"
#include "game/play/TargetManager.h"
#include "game/play/TargetObjectController.h"
#include "game/play/TargetObjectUI.h"
#include "game/shooting/AimLine.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerSpawn.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/BouncingManager.h"
#include "game/shooting/ColorManager.h"
#include "game/shooting/ColorUpdate.h"
#include "game/shooting/GameCamera.h"
#include "game/shooting/LaunchContainer.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/ShootingComponents.h"
#include "game/shooting/Targetable.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/GameHooks.h"
#include "game/system/GameManager.h"
#include "game/system/GameplaySettings.h"
#include "game/ui/BackgroundManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HudLayout.h"
#include "game/ui/ScoreBar.h"
#include "game/ui/TutorialBanner.h"
#include "game/ui/UiBuilder.h"

namespace hexpop::app {

namespace {

using ui::Image;
using ui::Label;
using ui::Node;

// Where the fixed parts of the field sit relative to the camera (they follow it as the field
// scrolls): the launcher and the spare ball near the bottom, the lowest ball a little below
// the centre, the bottom of the head-up display near the top.
constexpr hx::Vec2 kLauncher{0, -10.2f};
constexpr hx::Vec2 kSpare{-2.8f, -11.4f};
constexpr float kLowestBall = -1.5f;
constexpr float kHudBottom = 9.6f;

// The boost buttons in the head-up display's row "Boosts" at the bottom right, beside the
// launcher, sized so that all of them fit between the launcher and the edge; the power gauge
// under the launcher, which its ball climbs into.
void PlaceBoostButtons(GameUIManager* hud) {
    // Each missing piece is skipped: without a display or its row nothing is placed, and a boost
    // whose template cannot be made leaves its place out.
    if (!hud) return;
    auto* row = dynamic_cast<hx::RectTransform*>(hud->transform().Find("SafeArea/Boosts"));
    if (!row) return;
    constexpr float kButton = 84, kSpacing = 6;
    const char* boosts[] = {"Boost Aim", "Boost Multicolor", "Boost Bomb", "Boost ExtraMoves",
                            "Boost ExtraTime"};
    // Five buttons and the four gaps between them: 5 * 84 + 4 * 6 = 444. The counts are written
    // out, so a change to the list of boosts must change them too.
    const float width = 5 * kButton + 4 * kSpacing;
    row->SetSizeDelta({width, row->sizeDelta().y});
    // Half the width is taken off because the position is that of the row's middle: -20 - 222 =
    // -242 leaves a margin of 20 on the right.
    row->SetAnchoredPosition({-20 - width / 2, row->anchoredPosition().y});
    if (auto* layout = row->gameObject().GetComponent<hx::HorizontalLayoutGroup>())
        layout->spacing = kSpacing;
    auto& templates = hx::Engine::Current().templates();
    for (const char* name : boosts) {
        hx::GameObject* go = templates.Instantiate(name, row);
        if (!go) continue;
        if (auto* rt = dynamic_cast<hx::RectTransform*>(&go->transform()))
            rt->SetSizeDelta({kButton, kButton});
        // The display keeps the list of boost buttons, in the order of the names above.
        if (auto* gui = go->GetComponent<BoostGUI>()) hud->boosts.emplace_back(gui);
    }
    // Made beside the row, not in it, so that the row's layout group does not arrange it.
    hx::GameObject* gauge = templates.Instantiate("PowerCollector", row->parent());
    if (auto* rt = gauge ? dynamic_cast<hx::RectTransform*>(&gauge->transform()) : nullptr) {
        rt->SetAnchors({0.5f, 0}, {0.5f, 0});
        // Half the height lifts the middle so that the lower edge is 10 above the bottom: a gauge
        // 100 high is centred at 60.
        rt->SetAnchoredPosition({0, 10 + rt->sizeDelta().y / 2});
    }
}

// The swap area: a square of the screen around the spare ball, in the display's canvas.
hx::RectTransform* BuildSwitchArea(hx::Camera& camera, hx::Vec3 spare) {
    auto* canvasGo = hx::GameObject::CreateWith<hx::RectTransform>("SwitchCanvas");
    auto* canvas = canvasGo->AddComponent<hx::Canvas>();
    // Brought up to date by hand, because the scale factor is read just below, before any frame
    // has run.
    canvas->UpdateRootRect();
    hx::Vec3 screen = camera.WorldToScreenPoint(spare);
    // Falls back to 1 when the canvas has no scale yet, which keeps the divisions below from
    // dividing by zero.
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // 2.4 world units turned into pixels and then into canvas units. At 40 pixels per unit and a
    // scale of 2 the side is 40 * 2.4 / 2 = 48.
    const float side = camera.PixelsPerUnit(camera.pixelHeight()) * 2.4f / scale;
    hx::RectTransform* area = Node("SwitchArea", &canvasGo->transform(), {0, 0},
                                   {screen.x / scale, screen.y / scale}, {side, side});
    return area;
}

// What a shot ball's flight asks of the play loop: the launcher, the camera it follows in a
// turning level, re-casts through the level manager, the landing wave and its speed.
void InstallFlightContext(LaunchContainer* launch, hx::Transform* cam, float ballSpeed) {
    // The context is shared, so each build of the scene overwrites the functions left by the one
    // before, which referred to that scene's objects.
    FlightContext& ctx = FlightContext::Get();
    hx::Ref<LaunchContainer> launchRef(launch);
    hx::Ref<hx::Transform> camRef(cam);
    // A launcher that no longer exists gives the zero vector, so a caller must not take that for
    // proof of a launcher at the origin.
    ctx.launchPosition = [launchRef] {
        return launchRef ? launchRef->transform().position() : hx::Vec3{};
    };
    ctx.cameraTransform = [camRef] { return camRef.Get(); };
    // The level manager is looked up at each cast; without one the result is an empty RaycastData.
    ctx.getRaycastData = [](hx::GameObject* ignore, hx::Vec3 from, hx::Vec3 to) {
        LevelManager* lm = LevelManager::instance();
        return lm ? lm->GetRaycastData(ignore, from, to) : RaycastData{};
    };
    ctx.destroyComponent = [](hx::Component* component, std::function<void()> done) {
        DestroyManager::DestroyComponent(component, std::move(done));
    };
    ctx.animateWaveEffect = [](Ball* ball, hx::Vec3 target) {
        if (auto* wave = WaveEffectProcessor::instance())
            wave->AnimateWaveEffect(ball, target, 3, 0.2f, 0.1f, 0.01f, 0);
    };
    ctx.ballSpeed = ballSpeed;
}

// Runs once per load of the scene. The camera comes first because the field's size, the launcher
// and the swap area are all placed from it, and the level manager comes last because it is given
// nearly everything else.
void BuildGameScene() {
    auto& engine = hx::Engine::Current();
    // Stands in when no game manager exists, so the scene can also be built without the persistent
    // objects.
    GameplaySettings defaults;
    const GameplaySettings& gs =
        GameManager::instance() ? GameManager::instance()->GameplaySettings() : defaults;

    auto* cameraGo = hx::GameObject::Create("Main Camera");
    cameraGo->tag = "MainCamera";
    // Kept inactive until both camera components are attached, then switched on before the
    // vertical level is set.
    cameraGo->SetActive(false);
    cameraGo->transform().SetPosition({0, 0, GameCamera::kCameraZ});
    auto* camera = cameraGo->AddComponent<hx::Camera>();
    camera->SetBackgroundColor({0.16f, 0.22f, 0.42f, 1});
    auto* gameCamera = cameraGo->AddComponent<GameCamera>();
    cameraGo->SetActive(true);
    gameCamera->SetVerticalLevel();
    hx::Transform* cam = &cameraGo->transform();
    // Children of the camera sit at world z 0, ten units in front of it.
    auto follow = [cam](const std::string& name, hx::Vec2 at) {
        auto* go = hx::GameObject::Create(name, cam);
        go->transform().SetLocalPosition({at.x, at.y, -GameCamera::kCameraZ});
        return go;
    };
    auto* background = follow("Background", {0, 0});
    // Overrides the depth set by follow: twice as far from the camera as the field, so the picture
    // lies behind it.
    background->transform().SetLocalPosition({0, 0, 20});
    auto* bg = background->AddComponent<hx::SpriteRenderer>();
    bg->SetSprite(std::string("bg_game"));
    bg->SetSortingOrder(-100);
    background->AddComponent<BackgroundManager>()->backround = bg;
    {
        // Scaled to fill the view whatever the screen's shape.
        const float h = camera->orthographicSize() * 2;
        const float w = h * camera->aspect();
        const float sw = gs.cameraSize, sh = gs.cameraSize * 480.0f / 270.0f;
        // The larger ratio is taken so that no side shows a gap; the other side runs over the
        // edge. With a camera size of 9 the picture counts as 9 by 16, and a view of 18 by 20
        // gives max(2, 1.25) = 2.
        const float s = std::max(w / sw, h / sh);
        background->transform().SetLocalScale({s, s, 1});
    }
    gameCamera->cameraPivot = &follow("CameraPivot", {0, kLowestBall})->transform();
    gameCamera->topPivotUI = &follow("TopPivot", {0, kHudBottom})->transform();

    auto* root = hx::GameObject::Create("Game");
    FieldLayout layout;
    layout.ballWidth = gs.ballWidth;
    layout.cameraSize = gs.cameraSize;
    // The orthographic size is half the view's height, so its negative is the lower edge when the
    // camera is at height 0.
    layout.bottom = -camera->orthographicSize();
    FieldObjects field = BuildFieldObjects(&root->transform(), layout);
    // The bottom of the field stays at the bottom of the screen as the field scrolls.
    for (hx::GameObject* bottom :
         {field.holes.Get(), field.bottomBorder.Get(), field.bottomWallForRotate.Get()})
        if (bottom) bottom->transform().SetParent(cam, true);

    auto* launchGo = follow("LaunchContainer", kLauncher);
    auto* spawnGo = follow("BallContainerSpawn", kSpare);
    auto* base = hx::GameObject::Create("LauncherBase", &launchGo->transform());
    base->transform().SetLocalPosition({0, -0.35f, 0.1f});
    auto* baseSprite = base->AddComponent<hx::SpriteRenderer>();
    baseSprite->SetSprite(std::string("launcher"));
    baseSprite->SetSortingOrder(-10);
    // The launcher and the spare ball's container point at each other. Both are inactive until
    // both links are set, so neither becomes active with a null partner.
    launchGo->SetActive(false);
    spawnGo->SetActive(false);
    auto* spawn = spawnGo->AddComponent<BallContainerSpawn>();
    auto* launch = launchGo->AddComponent<LaunchContainer>();
    launch->ballContainerSpawn = spawn;
    spawn->ballContainer = launch;
    launchGo->AddComponent<ColorUpdate>();
    spawnGo->AddComponent<ColorUpdate>();
    auto* aim = launchGo->AddComponent<AimLine>();
    launchGo->SetActive(true);
    spawnGo->SetActive(true);
    gameCamera->launchContainer = launch;
    // Parts of the field may be missing, and a border is handed to the camera only when it was
    // built.
    if (field.leftWall) gameCamera->leftBorder = &field.leftWall->transform();
    if (field.rightWall) gameCamera->rightBorder = &field.rightWall->transform();
    if (field.topBorder) gameCamera->topBorder = &field.topBorder->transform();

    // Needs the camera and the container in their places, since the area is computed once from
    // where the spare ball appears on the screen.
    hx::RectTransform* area = BuildSwitchArea(*camera, spawnGo->transform().position());

    hx::GameObject::Create("GroupAnimationManager")->AddComponent<GroupAnimationManager>();
    hx::GameObject::Create("WaveEffectProcessor")->AddComponent<WaveEffectProcessor>();
    auto* bouncing = hx::GameObject::Create("Bouncings")->AddComponent<BouncingManager>();
    hx::Ref<hx::Transform> camRef(cam);
    // Holds a Ref, so after the camera is destroyed the function no longer hands out its old
    // address.
    bouncing->cameraTransform = [camRef] { return camRef.Get(); };
    hx::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    hx::GameObject::Create("CheersManager")->AddComponent<CheersManager>();
    hx::GameObject::Create("RandomDesctructorManager")->AddComponent<RandomDesctructorManager>();
    // The display is made before the level manager becomes active, so it is there when play
    // begins.
    PlaceBoostButtons(BuildHud());

    auto* lmGo = hx::GameObject::Create("LevelManager");
    // Inactive while its companions are attached and its fields are filled. Setting a new field
    // belongs before the SetActive(true) below, or the manager would be active without it.
    lmGo->SetActive(false);
    lmGo->AddComponent<SeparatingBallManager>();
    lmGo->AddComponent<MovesTimeManager>();
    lmGo->AddComponent<TargetManager>();
    auto* lm = lmGo->AddComponent<LevelManager>();
    if (field.field) lm->field = &field.field->transform();
    lm->holes = field.holes;
    lm->bottomBorder = field.bottomBorder;
    lm->bottomBorderForRotation = field.bottomWallForRotate;
    lm->launchContainer = launch;
    lm->ballContainerSpawn = spawn;
    lm->aimLine = aim;
    lm->switchRect = area;
    lm->showTutorial = [](const Level& level) { TutorialBanner::ShowFor(level); };
    // Connected before activation, so that the extras are in place from the first moment of play.
    if (auto* moves = lmGo->GetComponent<MovesTimeManager>()) ConnectExtrasToPlay(*lm, *moves);
    lmGo->SetActive(true);
    InstallFlightContext(launch, cam, gs.ballSpeed);
    (void)engine;
}

// The grid position as "x,y", for example "3,7", or an empty string for a null or destroyed ball.
std::string Slot(const Ball* ball) {
    if (!hx::IsAlive(ball)) return "";
    return std::to_string(ball->position.x) + "," + std::to_string(ball->position.y);
}

// Writes two entries from one key: "hit" gives "hit" with the name and "hitSlot" with the
// position. A dead ball writes neither, so readers must allow for both being absent.
void WriteBall(const Ball* ball, OrderedJson& line, const char* key) {
    if (!hx::IsAlive(ball)) return;
    line[key] = ball->gameObject().name;
    line[std::string(key) + "Slot"] = Slot(ball);
}

// Score and moves as they stand, on the launch and landing lines: a long run can be checked
// shot by shot.
void WriteCounters(OrderedJson& line) {
    // A missing manager leaves its key out here, unlike the final fields, which report 0.
    if (auto* s = ScoreManager::instance()) line["score"] = s->score;
    if (auto* m = MovesTimeManager::instance()) line["moves"] = m->moves;
}

void InstallSimLines() {
    SimHooks& hooks = SimHooks::Get();
    // Writers are registered by payload type, so events that carry the same type share the same
    // line format.
    hooks.AddPayload<std::pair<Ball*, Ball*>>(
        [](const std::pair<Ball*, Ball*>& p, OrderedJson& line) {
            WriteBall(p.first, line, "ball");
            WriteBall(p.second, line, "hit");
            WriteCounters(line);
        });
    // Only the name is written for a single ball, without a slot.
    hooks.AddPayload<Ball*>([](Ball* const& b, OrderedJson& line) {
        if (hx::IsAlive(b)) line["ball"] = b->gameObject().name;
        WriteCounters(line);
    });
    hooks.AddPayload<BallCollectEventArgs>([](const BallCollectEventArgs& a, OrderedJson& line) {
        if (hx::IsAlive(a.targetObject)) line["item"] = a.targetObject->gameObject().name;
        if (auto* ball = dynamic_cast<Ball*>(a.targetObject)) line["slot"] = Slot(ball);
    });
    // Each entry joins name and slot, as in "Ball 3@4,7". Destroyed balls are left out, so the
    // list can be shorter than the payload.
    hooks.AddPayload<std::vector<Ball*>>([](const std::vector<Ball*>& balls, OrderedJson& line) {
        OrderedJson list = OrderedJson::array();
        for (Ball* b : balls)
            if (hx::IsAlive(b)) list.push_back(b->gameObject().name + "@" + Slot(b));
        line["balls"] = list;
    });
}

// A grid row as text: the colour digit of a colour ball, '#' for any other kind, '.' for an
// empty slot.
std::string RowText(const std::vector<hx::Ref<Ball>>& row) {
    std::string text;
    for (const auto& slot : row) {
        Ball* b = slot.Get();
        // A ball that exists but is inactive counts as an empty slot.
        const bool here = b && b->gameObject().activeInHierarchy();
        if (!here) {
            text += '.';
            continue;
        }
        const std::string& n = b->gameObject().name;
        // Only a six-character name that begins with "Ball " gives its last character: "Ball 3"
        // becomes 3, while "Ball 12" has seven and becomes #. One character per slot keeps the
        // text aligned with the columns.
        text += n.size() == 6 && n.rfind("Ball ", 0) == 0 ? n.substr(5, 1) : std::string("#");
    }
    return text;
}

// Each field is a function that finds its manager when it is called, so it reports the state at
// that time. With no manager the result is 0 or an empty list or object.
void InstallFinalFields() {
    SimHooks& hooks = SimHooks::Get();
    hooks.SetFinalField("score", [] {
        auto* s = ScoreManager::instance();
        return OrderedJson(s ? s->score : 0);
    });
    hooks.SetFinalField("moves", [] {
        auto* m = MovesTimeManager::instance();
        return OrderedJson(m ? m->moves : 0);
    });
    hooks.SetFinalField("grid", [] {
        OrderedJson rows = OrderedJson::array();
        if (LevelGridManager* grid = LevelGridManager::Current())
            for (auto& row : grid->balls) rows.push_back(RowText(row));
        return rows;
    });
    hooks.SetFinalField("comboCount", [] {
        auto* lm = LevelManager::instance();
        return OrderedJson(lm ? lm->comboCount : 0);
    });
    hooks.SetFinalField("targets", [] {
        // Counts are keyed by the target's name; if two controllers had the same name, the later
        // one's count would stay.
        OrderedJson out = OrderedJson::object();
        if (auto* t = TargetManager::instance())
            for (auto& c : t->_targetObjectControllers)
                if (c && c->model.target) out[c->model.target->name] = c->model.count;
        return out;
    });
}

}  // namespace

// Call after the backends have started: subsystems they added are kept, and only the missing ones
// are added here, so a run without drawing can play too.
void RegisterPlayScene(hx::Engine& engine) {
    if (!engine.GetSubsystem<hx::Physics2D>()) engine.AddSubsystem<hx::Physics2D>();
    if (!engine.GetSubsystem<hx::Graphics>()) engine.AddSubsystem<hx::Graphics>();
    if (!engine.GetSubsystem<hx::TweenManager>()) engine.AddSubsystem<hx::TweenManager>();
    auto& templates = engine.templates();
    FieldLayers::Setup();
    RegisterFieldComponents(templates);
    RegisterShootingComponents(templates);
    RegisterClearingComponents(templates);
    RegisterExtraComponents(templates);
    // Score texts and cheers are canvases.
    hx::RegisterUiComponents(templates);
    templates.RegisterComponent<AnimatedTarget>("AnimatedTarget");
    templates.RegisterComponent<BabyAnimatedTargetBase>("BabyAnimatedTargetBase");
    RegisterHudTemplates(templates);
    // The icon that flies from the field to its target's display.
    auto flight = [](hx::GameObject& go, bool baby) {
        if (baby)
            go.AddComponent<BabyAnimatedTargetBase>();
        else
            go.AddComponent<AnimatedTarget>();
        // The flight doubles the object's scale on take-off: the icon starts at half size.
        auto* icon = hx::GameObject::Create("Sprite", &go.transform());
        icon->transform().SetLocalScale({0.5f, 0.5f, 1});
        auto* sprite = icon->AddComponent<hx::SpriteRenderer>();
        sprite->SetSprite(std::string(baby ? "baby" : "ball_grey"));
        sprite->SetSortingLayer("Bubble");
        sprite->SetSortingOrder(100);
    };
    // A template already registered under this name is left as it is.
    if (!templates.Has("TargetFlight"))
        templates.RegisterBuilder("TargetFlight",
                                  [flight](hx::GameObject& go) { flight(go, false); });
    if (!templates.Has("BabyFlight"))
        templates.RegisterBuilder("BabyFlight", [flight](hx::GameObject& go) { flight(go, true); });
    InstallSimLines();
    // The event writers above are installed once at registration, while the final fields are set
    // again after each build of the scene.
    AddSceneContent("game", [] {
        BuildGameScene();
        InstallFinalFields();
    });
    GameHooks& hooks = GameHooks::Get();
    hooks.initManagers.push_back([] {
        // The colour manager is replaced and initialised before InitGame, so the level starts with
        // fresh colour state and not with what the previous one left.
        ColorManager::ResetInstance();
        ColorManager::instance().Init();
        if (auto* lm = LevelManager::instance()) lm->InitGame();
    });
}

}  // namespace hexpop::app
