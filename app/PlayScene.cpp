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
#include "game/ui/GameUIManager.h"
#include "game/ui/ScoreBar.h"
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
// The head-up display's canvas is laid out for 1080 × 1920.
constexpr float kTopPanelHeight = 250;
constexpr float kTargetWidth = 150;

// One target in the head-up display: slot, icon, the count still needed, tick and cross. A
// builder's root is a plain transform: the parts hang under a rectangle of their own.
void BuildTargetElement(hx::GameObject& go) {
    auto* body = hx::GameObject::CreateWith<hx::RectTransform>("Body", &go.transform());
    auto* rt = static_cast<hx::RectTransform*>(&body->transform());
    rt->SetSizeDelta({kTargetWidth, 190});
    Image(rt, "panel_slot", true);
    auto* ui = go.AddComponent<TargetObjectUI>();
    ui->image = Image(Node("Icon", rt, {0.5f, 0.5f}, {0, 22}, {105, 105}), "ball_grey");
    ui->countUI = Label(Node("Count", rt, {0.5f, 0}, {0, 34}, {150, 60}), "0", 50);
    hx::UiImage* check = Image(Node("Check", rt, {1, 0}, {-22, 22}, {64, 64}), "icon_check");
    hx::UiImage* fail = Image(Node("Fail", rt, {1, 0}, {-22, 22}, {64, 64}), "icon_close");
    check->gameObject().SetActive(false);
    fail->gameObject().SetActive(false);
    ui->check = &check->gameObject();
    ui->fail = &fail->gameObject();
}

// The target elements side by side, centred in their box.
void PlaceTargetElements() {
    auto* ui = GameUIManager::instance();
    if (!ui || !ui->targetContainerUI) return;
    std::vector<hx::Transform*> elements;
    for (hx::Transform* child : ui->targetContainerUI->transform().children())
        if (child->GetComponent<TargetObjectUI>()) elements.push_back(child);
    const float step = kTargetWidth + 14;
    const float first = -step * static_cast<float>(elements.size() - 1) / 2;
    for (size_t i = 0; i < elements.size(); ++i)
        elements[i]->SetLocalPosition({first + step * static_cast<float>(i), 0, 0});
}

// The head-up display: moves or time, the star bar with the score, the targets.
void BuildHud() {
    auto* canvasGo = hx::GameObject::CreateWith<hx::RectTransform>("GameUI");
    canvasGo->SetActive(false);
    auto* canvas = canvasGo->AddComponent<hx::Canvas>();
    canvas->sortingOrder = 10;
    auto* scaler = canvasGo->AddComponent<hx::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    canvas->UpdateRootRect();
    hx::Transform* root = &canvasGo->transform();

    auto* panelGo = hx::GameObject::CreateWith<hx::RectTransform>("TopPanel", root);
    auto* panel = static_cast<hx::RectTransform*>(&panelGo->transform());
    panel->SetAnchors({0, 1}, {1, 1});
    panel->SetPivot({0.5f, 1});
    panel->SetSizeDelta({0, kTopPanelHeight});
    panel->SetAnchoredPosition({0, 0});
    Image(panel, "panel_dark", true);

    hx::RectTransform* movesBox = Node("Moves", panel, {0, 0.5f}, {150, -5}, {240, 210});
    hx::Text* caption = Label(Node("Caption", movesBox, {0.5f, 1}, {0, -35}, {240, 60}), "Moves",
                              42, {1, 0.93f, 0.7f, 1});
    hx::Text* moves = Label(Node("Value", movesBox, {0.5f, 0.5f}, {0, -25}, {240, 120}), "", 92);
    // The level is loaded after the scene is built: the box follows its mode. A time ("01:28")
    // is wider than a move count, so it is set smaller to stay inside the box.
    auto* switcher = movesBox->gameObject().AddComponent<ObjectSwitcherGameMode>();
    hx::Ref<hx::Text> captionRef(caption), valueRef(moves);
    switcher->OnTimeMode.push_back([captionRef, valueRef](bool on) {
        if (!on || !captionRef || !valueRef) return;
        captionRef->SetText("Time");
        valueRef->fontSize = 64;
    });
    switcher->OnMovesMode.push_back([captionRef, valueRef](bool on) {
        if (!on || !captionRef || !valueRef) return;
        captionRef->SetText("Moves");
        valueRef->fontSize = 92;
    });

    // The star bar: track, fill, three star markers along it.
    // Its last star stays clear of the target cards on the right.
    hx::RectTransform* bar = Node("ScoreBar", panel, {0.5f, 0.5f}, {-60, 40}, {340, 44});
    Image(bar, "bar_bg", true);
    hx::RectTransform* fillArea = Node("Fill Area", bar, {0.5f, 0.5f}, {0, 0}, {340, 44});
    fillArea->SetAnchors({0, 0}, {1, 1});
    fillArea->SetSizeDelta({-8, -8});
    auto* fillGo = hx::GameObject::CreateWith<hx::RectTransform>("Fill", fillArea);
    auto* fill = static_cast<hx::RectTransform*>(&fillGo->transform());
    fill->SetAnchors({0, 0}, {0, 1});
    fill->SetSizeDelta({0, 0});
    Image(fill, "bar_fill", true);
    auto* slider = bar->gameObject().AddComponent<hx::Slider>();
    slider->SetFillRect(fill);
    slider->SetInteractable(false);
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValueWithoutNotify(0);
    auto* scoreBar = bar->gameObject().AddComponent<ScoreBar>();
    scoreBar->slider = slider;
    for (int i = 0; i < 3; ++i) {
        const float x = -170.0f + 340.0f * static_cast<float>(i + 1) / 3.0f;
        hx::RectTransform* marker =
            Node("Star" + std::to_string(i), bar, {0.5f, 0.5f}, {x, 0}, {80, 80});
        hx::RectTransform* slot = Node("Placeholder", marker, {0.5f, 0.5f}, {0, 0}, {80, 80});
        Image(slot, "star_empty");
        hx::RectTransform* lit = Node("Star", marker, {0.5f, 0.5f}, {0, 0}, {80, 80});
        Image(lit, "star");
        scoreBar->starsContainer[static_cast<size_t>(i)] = marker;
        scoreBar->starPlaceholders[static_cast<size_t>(i)] = slot;
        scoreBar->stars[static_cast<size_t>(i)] = &lit->gameObject();
    }
    hx::Text* score = Label(Node("Score", panel, {0.5f, 0.5f}, {-60, -55}, {340, 80}), "0", 64);

    hx::RectTransform* targetsBox = Node("Targets", panel, {1, 0.5f}, {-200, -5}, {340, 200});
    auto* targets = targetsBox->gameObject().AddComponent<TargetContainerUI>();

    auto* ui = canvasGo->AddComponent<GameUIManager>();
    ui->movesUI = moves;
    ui->scoreUI = score;
    ui->scoreBar = scoreBar;
    ui->targetContainerUI = targets;
    canvasGo->SetActive(true);
}

// The swap area: a square of the screen around the spare ball, in the display's canvas.
hx::RectTransform* BuildSwitchArea(hx::Camera& camera, hx::Vec3 spare) {
    auto* canvasGo = hx::GameObject::CreateWith<hx::RectTransform>("SwitchCanvas");
    auto* canvas = canvasGo->AddComponent<hx::Canvas>();
    canvas->UpdateRootRect();
    hx::Vec3 screen = camera.WorldToScreenPoint(spare);
    const float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    const float side = camera.PixelsPerUnit(camera.pixelHeight()) * 2.4f / scale;
    hx::RectTransform* area = Node("SwitchArea", &canvasGo->transform(), {0, 0},
                                   {screen.x / scale, screen.y / scale}, {side, side});
    return area;
}

// What a shot ball's flight asks of the play loop: the launcher, the camera it follows in a
// turning level, re-casts through the level manager, the landing wave and its speed.
void InstallFlightContext(LaunchContainer* launch, hx::Transform* cam, float ballSpeed) {
    FlightContext& ctx = FlightContext::Get();
    hx::Ref<LaunchContainer> launchRef(launch);
    hx::Ref<hx::Transform> camRef(cam);
    ctx.launchPosition = [launchRef] {
        return launchRef ? launchRef->transform().position() : hx::Vec3{};
    };
    ctx.cameraTransform = [camRef] { return camRef.Get(); };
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

void BuildGameScene() {
    auto& engine = hx::Engine::Current();
    GameplaySettings defaults;
    const GameplaySettings& gs =
        GameManager::instance() ? GameManager::instance()->GameplaySettings() : defaults;

    auto* cameraGo = hx::GameObject::Create("Main Camera");
    cameraGo->tag = "MainCamera";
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
    background->transform().SetLocalPosition({0, 0, 20});
    auto* bg = background->AddComponent<hx::SpriteRenderer>();
    bg->SetSprite(std::string("bg_game"));
    bg->SetSortingOrder(-100);
    {
        // Scaled to fill the view whatever the screen's shape.
        const float h = camera->orthographicSize() * 2;
        const float w = h * camera->aspect();
        const float sw = gs.cameraSize, sh = gs.cameraSize * 480.0f / 270.0f;
        const float s = std::max(w / sw, h / sh);
        background->transform().SetLocalScale({s, s, 1});
    }
    gameCamera->cameraPivot = &follow("CameraPivot", {0, kLowestBall})->transform();
    gameCamera->topPivotUI = &follow("TopPivot", {0, kHudBottom})->transform();

    auto* root = hx::GameObject::Create("Game");
    FieldLayout layout;
    layout.ballWidth = gs.ballWidth;
    layout.cameraSize = gs.cameraSize;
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
    if (field.leftWall) gameCamera->leftBorder = &field.leftWall->transform();
    if (field.rightWall) gameCamera->rightBorder = &field.rightWall->transform();
    if (field.topBorder) gameCamera->topBorder = &field.topBorder->transform();

    hx::RectTransform* area = BuildSwitchArea(*camera, spawnGo->transform().position());

    hx::GameObject::Create("GroupAnimationManager")->AddComponent<GroupAnimationManager>();
    hx::GameObject::Create("WaveEffectProcessor")->AddComponent<WaveEffectProcessor>();
    auto* bouncing = hx::GameObject::Create("Bouncings")->AddComponent<BouncingManager>();
    hx::Ref<hx::Transform> camRef(cam);
    bouncing->cameraTransform = [camRef] { return camRef.Get(); };
    hx::GameObject::Create("ScoreManager")->AddComponent<ScoreManager>();
    hx::GameObject::Create("CheersManager")->AddComponent<CheersManager>();
    BuildHud();

    auto* lmGo = hx::GameObject::Create("LevelManager");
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
    lmGo->SetActive(true);
    InstallFlightContext(launch, cam, gs.ballSpeed);
    (void)engine;
}

std::string Slot(const Ball* ball) {
    if (!hx::IsAlive(ball)) return "";
    return std::to_string(ball->position.x) + "," + std::to_string(ball->position.y);
}

void WriteBall(const Ball* ball, OrderedJson& line, const char* key) {
    if (!hx::IsAlive(ball)) return;
    line[key] = ball->gameObject().name;
    line[std::string(key) + "Slot"] = Slot(ball);
}

// Score and moves as they stand, on the launch and landing lines: a long run can be checked
// shot by shot.
void WriteCounters(OrderedJson& line) {
    if (auto* s = ScoreManager::instance()) line["score"] = s->score;
    if (auto* m = MovesTimeManager::instance()) line["moves"] = m->moves;
}

void InstallSimLines() {
    SimHooks& hooks = SimHooks::Get();
    hooks.AddPayload<std::pair<Ball*, Ball*>>(
        [](const std::pair<Ball*, Ball*>& p, OrderedJson& line) {
            WriteBall(p.first, line, "ball");
            WriteBall(p.second, line, "hit");
            WriteCounters(line);
        });
    hooks.AddPayload<Ball*>([](Ball* const& b, OrderedJson& line) {
        if (hx::IsAlive(b)) line["ball"] = b->gameObject().name;
        WriteCounters(line);
    });
    hooks.AddPayload<BallCollectEventArgs>([](const BallCollectEventArgs& a, OrderedJson& line) {
        if (hx::IsAlive(a.targetObject)) line["item"] = a.targetObject->gameObject().name;
        if (auto* ball = dynamic_cast<Ball*>(a.targetObject)) line["slot"] = Slot(ball);
    });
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
        const bool here = b && b->gameObject().activeInHierarchy();
        if (!here) {
            text += '.';
            continue;
        }
        const std::string& n = b->gameObject().name;
        text += n.size() == 6 && n.rfind("Ball ", 0) == 0 ? n.substr(5, 1) : std::string("#");
    }
    return text;
}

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
        OrderedJson out = OrderedJson::object();
        if (auto* t = TargetManager::instance())
            for (auto& c : t->_targetObjectControllers)
                if (c && c->model.target) out[c->model.target->name] = c->model.count;
        return out;
    });
}

}  // namespace

void RegisterPlayScene(hx::Engine& engine) {
    if (!engine.GetSubsystem<hx::Physics2D>()) engine.AddSubsystem<hx::Physics2D>();
    if (!engine.GetSubsystem<hx::Graphics>()) engine.AddSubsystem<hx::Graphics>();
    if (!engine.GetSubsystem<hx::TweenManager>()) engine.AddSubsystem<hx::TweenManager>();
    auto& templates = engine.templates();
    FieldLayers::Setup();
    RegisterFieldComponents(templates);
    RegisterShootingComponents(templates);
    RegisterClearingComponents(templates);
    // Score texts and cheers are canvases.
    hx::RegisterUiComponents(templates);
    templates.RegisterComponent<AnimatedTarget>("AnimatedTarget");
    templates.RegisterComponent<BabyAnimatedTargetBase>("BabyAnimatedTargetBase");
    if (!templates.Has("FlyingStar"))
        templates.RegisterBuilder("FlyingStar", [](hx::GameObject& go) {
            go.AddComponent<Targetable>();
            auto* sprite = go.AddComponent<hx::SpriteRenderer>();
            sprite->SetSprite(std::string("star"));
            sprite->SetSortingOrder(50);
        });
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
    if (!templates.Has("TargetFlight"))
        templates.RegisterBuilder("TargetFlight",
                                  [flight](hx::GameObject& go) { flight(go, false); });
    if (!templates.Has("BabyFlight"))
        templates.RegisterBuilder("BabyFlight", [flight](hx::GameObject& go) { flight(go, true); });
    if (!templates.Has("UI/TargetObject"))
        templates.RegisterBuilder("UI/TargetObject", BuildTargetElement);
    InstallSimLines();
    AddSceneContent("game", [] {
        BuildGameScene();
        InstallFinalFields();
    });
    GameHooks& hooks = GameHooks::Get();
    hooks.initManagers.push_back([] {
        ColorManager::ResetInstance();
        ColorManager::instance().Init();
        if (auto* lm = LevelManager::instance()) lm->InitGame();
        PlaceTargetElements();
    });
}

}  // namespace hexpop::app
