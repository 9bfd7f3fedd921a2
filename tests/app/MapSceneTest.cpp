#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FieldPress.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameManager.h"
#include "game/system/LifeRefillTimer.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/system/TimeManager.h"
#include "game/ui/LevelPin.h"
#include "game/ui/LifeTimerHandler.h"
#include "game/ui/LifeTimerLabel.h"
#include "game/ui/Loading.h"
#include "game/ui/MapManager.h"
#include "game/ui/MapObjectAppearance.h"
#include "game/ui/MapScene.h"
#include "game/ui/MenuPlay.h"
#include "game/ui/SpinOpenButton.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::LevelPin;
using hexpop::MapManager;
namespace Keys = hexpop::StoredKeys;

// The real game, headless, started with the given stored progress and taken to the map.
class MapSceneTest : public ::testing::Test {
protected:
    void Start(const std::map<std::string, int>& stored = {}, int width = 540, int height = 960) {
        hexpop::app::GameOptions options;
        options.common.contentDir = HEXPOP_CONTENT_DIR;
        options.memoryPrefs = true;
        options.width = width;
        options.height = height;
        hx::Log::SetConsole(false);
        engine = hexpop::app::CreateEngine(options);
        for (auto& [key, value] : stored) engine->prefs().SetInt(key, value);
        simtest::BonusTakenToday(*engine);
        hexpop::app::StartBackends(*engine, options, nullptr);
        hexpop::app::RegisterGame(*engine);
        hexpop::TimeManager::SetWorldTimeEnabled(false);
        hexpop::app::CreatePersistentObjects();
        hexpop::app::StartAtTitle(*engine);
        engine->Step(2);
    }
    void TearDown() override { engine.reset(); }

    std::string Scene() const { return engine->scenes().GetActiveScene().name; }
    hexpop::MenuManager& Menus() { return *hexpop::MenuManager::instance(); }
    bool Loading() { return Menus().GetPopupOpened<hexpop::Loading>() != nullptr; }

    // Loads a scene the way the game does and runs until its loading screen has gone.
    void LoadScene(const std::function<void()>& load, const std::string& scene) {
        load();
        for (int i = 0; i < 300 && (Scene() != scene || Loading()); ++i) engine->Step(1);
        ASSERT_EQ(Scene(), scene);
        ASSERT_FALSE(Loading());
    }
    void GoToMap() {
        LoadScene([] { hexpop::SceneLoader::instance()->GoToMap(); }, "map");
    }

    MapManager& Map() { return *MapManager::instance(); }
    LevelPin& Pin(int number) { return *Map().pins.at(static_cast<size_t>(number - 1)).Get(); }
    int Stars(int number) { return Pin(number).starsGrid->childCount(); }
    hx::Vec3 AvatarFoot() { return Map().avatar->transform().position(); }
    hx::Vec3 PivotOf(int number) { return Pin(number).avatarPivot->position(); }
    static float Distance(hx::Vec3 a, hx::Vec3 b) { return hx::Vec2::Distance(a.xy(), b.xy()); }

    std::unique_ptr<hx::Engine> engine;
};

TEST_F(MapSceneTest, ThereIsAPinForEveryShippedLevelInOrderOnARoadThatClimbs) {
    Start();
    GoToMap();
    const std::vector<int> levels = hexpop::MapScene::ShippedLevels();
    ASSERT_GE(levels.size(), 8u);
    ASSERT_EQ(Map().pins.size(), levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(Map().pins[i]->number, levels[i]);
        EXPECT_EQ(Map().pins[i]->gameObject().name, "Level_" + std::to_string(levels[i]));
        if (i > 0) {
            EXPECT_GT(Map().pins[i]->transform().position().y,
                      Map().pins[i - 1]->transform().position().y);
        }
    }
}

TEST_F(MapSceneTest, PinsOpenUpToTheLevelReachedShowTheirStarsAndTheRestAreLocked) {
    struct Case {
        const char* what;
        std::map<std::string, int> stored;
        int open;                // pins 1 … open are open; -1: every pin
        std::vector<int> stars;  // per open pin; none given: no stars
    } cases[] = {
        {"a first run: level 1 only, no stars", {}, 1, {0}},
        // Level 1's star scores are 600, 1200, 1800; level 2's and 3's 900, 1800, 2700.
        {"stars by best score",
         {{"Level", 4}, {"LevelScore1", 1900}, {"LevelScore2", 2000}, {"LevelScore3", 899}},
         4,
         {3, 2, 0, 0}},
        {"a damaged progress still opens the first level", {{"Level", 0}}, 1, {0}},
        {"beyond the last level every pin is open", {{"Level", 99}}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        Start(c.stored);
        hx::Log::StartCapture();
        GoToMap();
        for (auto& entry : hx::Log::StopCapture())
            EXPECT_NE(entry.level, hx::ELogLevel::Error) << entry.text;
        const int opened = c.open < 0 ? static_cast<int>(Map().pins.size()) : c.open;
        ASSERT_EQ(Map().openedLevels.size(), static_cast<size_t>(opened));
        for (size_t n = 1; n <= Map().pins.size(); ++n) {
            SCOPED_TRACE("pin " + std::to_string(n));
            const LevelPin& pin = Pin(static_cast<int>(n));
            const bool open = static_cast<int>(n) <= opened;
            EXPECT_EQ(pin.isLocked, !open);
            EXPECT_EQ(pin.lockObj->activeSelf(), !open);
            EXPECT_EQ(pin.numberLabel->gameObject().activeSelf(), open);
            const int stars = open && n <= c.stars.size() ? c.stars[n - 1] : 0;
            EXPECT_EQ(Stars(static_cast<int>(n)), stars);
        }
        // The marker stands on the newest open pin.
        ASSERT_TRUE(Map().marker);
        EXPECT_LT(
            Distance(Map().marker->transform().position(), Pin(opened).transform().position()), 1);
    }
}

TEST_F(MapSceneTest, WithOnlyTheFirstLevelOpenTheAvatarStandsOnItAndNoMenuOpensByItself) {
    Start();
    std::vector<int> arrived;
    GoToMap();
    Map().OnAvatarComplete.Subscribe(hexpop::CallbackKey::OfOwner(this),
                                     [&](int n) { arrived.push_back(n); });
    engine->RunFor(3);
    EXPECT_LT(Distance(AvatarFoot(), PivotOf(1)), 1);
    EXPECT_TRUE(arrived.empty());
    EXPECT_EQ(Menus().Top(), nullptr);
}

TEST_F(MapSceneTest, AfterANewLevelIsReachedTheAvatarWalksToItInASecondAndOffersItsPlayMenu) {
    Start({{"Level", 8}});  // level 7 won for the first time
    std::vector<int> arrived;
    hexpop::SceneLoader::instance()->GoToMap();
    for (int i = 0; i < 300 && Scene() != "map"; ++i) engine->Step(1);
    ASSERT_EQ(Scene(), "map");
    engine->Step(1);
    Map().OnAvatarComplete.Subscribe(hexpop::CallbackKey::OfOwner(this),
                                     [&](int n) { arrived.push_back(n); });
    // It waits on pin 7 while the loading screen is up.
    EXPECT_LT(Distance(AvatarFoot(), PivotOf(7)), 1);
    for (int i = 0; i < 300 && Loading(); ++i) engine->Step(1);
    EXPECT_LT(Distance(AvatarFoot(), PivotOf(7)), 40);
    EXPECT_TRUE(Map().isAvatarWalking());
    engine->RunFor(0.5f);
    EXPECT_TRUE(arrived.empty());
    EXPECT_GT(Distance(AvatarFoot(), PivotOf(7)), 10);
    EXPECT_GT(Distance(AvatarFoot(), PivotOf(8)), 10);
    engine->RunFor(0.6f);
    EXPECT_EQ(arrived, std::vector<int>{8});
    EXPECT_LT(Distance(AvatarFoot(), PivotOf(8)), 1);
    // The shipped settings ask for the play menu on arrival (openMenuPlay).
    ASSERT_TRUE(hexpop::GameManager::instance()->GameSettings().openMenuPlay);
    engine->Step(2);
    EXPECT_NE(Menus().GetPopupOpened<hexpop::MenuPlay>(), nullptr);
    EXPECT_EQ(engine->prefs().GetInt(Keys::OpenLevel, 0), 8);
}

TEST_F(MapSceneTest, TappingAnOpenPinOffersItsLevelOnceAndALockedPinDoesNothing) {
    Start({{"Level", 3}});
    GoToMap();
    engine->RunFor(1.5f);  // the avatar arrives at pin 3 and its menu opens
    if (hexpop::Popup* menu = Menus().GetPopupOpened<hexpop::MenuPlay>().Get()) {
        menu->Close();
        engine->RunFor(1);
    }
    ASSERT_EQ(Menus().Top(), nullptr);

    // A tap exactly as a finger would, on pin 2.
    auto probe = hx::EventSystem::current()->Tap("MapCanvas/ScrollView/Content/Levels/Level_2");
    ASSERT_TRUE(probe.reachesNode) << probe.message;
    engine->Step(2);
    EXPECT_EQ(engine->prefs().GetInt(Keys::OpenLevel, 0), 2);
    ASSERT_NE(Menus().GetPopupOpened<hexpop::MenuPlay>(), nullptr);
    // Another open pin while the menu is up only changes the level to open.
    Pin(1).MouseDown();
    engine->Step(1);
    EXPECT_EQ(engine->prefs().GetInt(Keys::OpenLevel, 0), 1);
    EXPECT_EQ(Menus().popupStack.size(), 1u);
    Menus().GetPopupOpened<hexpop::MenuPlay>()->Close();
    engine->RunFor(1);

    // Pin 4 is locked.
    Pin(4).MouseDown();
    engine->Step(2);
    EXPECT_EQ(engine->prefs().GetInt(Keys::OpenLevel, 0), 1);
    EXPECT_EQ(Menus().Top(), nullptr);
}

TEST_F(MapSceneTest, ContinueOnThePlayMenuStartsTheLevelAndAnyOtherAnswerStaysOnTheMap) {
    Start({{"Level", 2}});
    GoToMap();
    engine->RunFor(1.5f);
    hexpop::Popup* menu = Menus().GetPopupOpened<hexpop::MenuPlay>().Get();
    ASSERT_NE(menu, nullptr);
    menu->result = hexpop::EPopupResult::Yes;
    menu->Close();
    engine->RunFor(1);
    EXPECT_EQ(Scene(), "map");

    Map().OpenLevel(1);
    engine->Step(1);
    menu = Menus().GetPopupOpened<hexpop::MenuPlay>().Get();
    ASSERT_NE(menu, nullptr);
    menu->result = hexpop::EPopupResult::Continue;
    menu->Close();
    for (int i = 0; i < 300 && Scene() != "game"; ++i) engine->Step(1);
    EXPECT_EQ(Scene(), "game");
    EXPECT_EQ(engine->prefs().GetInt(Keys::OpenLevel, 0), 1);
}

TEST_F(MapSceneTest, TheBackKeyAndTheBackButtonOnTheMapLeadToTheTitleAndTheKeyClosesAPopupFirst) {
    Start();
    GoToMap();
    engine->input().QueueKey("escape", true);
    engine->Step(1);
    engine->input().QueueKey("escape", false);
    for (int i = 0; i < 300 && Scene() != "main"; ++i) engine->Step(1);
    EXPECT_EQ(Scene(), "main");

    // Over a popup the key closes the popup and the map stays; the next one leaves.
    GoToMap();
    Map().OpenLevel(1);
    engine->Step(60);
    ASSERT_TRUE(Menus().GetPopupOpened<hexpop::MenuPlay>());
    for (int press = 0; press < 2; ++press) {
        engine->input().QueueKey("escape", true);
        engine->Step(1);
        engine->input().QueueKey("escape", false);
        for (int i = 0; i < 120 && Scene() == "map"; ++i) engine->Step(1);
        if (press == 0) {
            EXPECT_EQ(Scene(), "map");
            EXPECT_FALSE(Menus().GetPopupOpened<hexpop::MenuPlay>());
        }
    }
    for (int i = 0; i < 300 && Scene() != "main"; ++i) engine->Step(1);
    EXPECT_EQ(Scene(), "main");

    GoToMap();
    auto probe = hx::EventSystem::current()->Tap("MapHud/BackButton");
    ASSERT_TRUE(probe.reachesNode) << probe.message;
    for (int i = 0; i < 300 && Scene() != "main"; ++i) engine->Step(1);
    EXPECT_EQ(Scene(), "main");
}

TEST_F(MapSceneTest, TheMapOpensScrolledToTheNewestPinAndDecorationsPopInAsTheyComeIntoView) {
    Start({{"Level", 6}});
    GoToMap();
    const auto& screen = engine->screen();
    const float y = Pin(6).transform().position().y;
    // Screen height ÷ width in whole numbers (1 here) × 1000 canvas units above the bottom;
    // the canvas is half the reference size on this screen.
    EXPECT_NEAR(y, 1000 * static_cast<float>(screen.height) / 1920, 5);

    // What is below the screen has not appeared; scrolled into view, it does.
    auto* scroll = engine->FindObjectOfType<hx::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    std::vector<hexpop::MapObjectAppearance*> hidden;
    for (auto* d : engine->FindObjectsOfType<hexpop::MapObjectAppearance>()) {
        if (!d->_isVisible) {
            hidden.push_back(d);
        } else {
            EXPECT_TRUE(d->IsVisible());
        }
    }
    ASSERT_FALSE(hidden.empty());
    for (auto* d : hidden) EXPECT_FLOAT_EQ(d->transform().localScale().x, 0);
    // The whole road, from the bottom to the top, a screen at a time.
    for (int step = 0; step <= 20; ++step) {
        scroll->SetVerticalNormalizedPosition(static_cast<float>(step) / 20);
        engine->RunFor(0.2f);
    }
    engine->RunFor(1);
    for (auto* d : hidden) {
        EXPECT_TRUE(d->_isVisible);
        EXPECT_NEAR(d->transform().localScale().x, 1, 1e-3);
        // Played through: neither it nor its animator asks for frames any more.
        EXPECT_FALSE(d->enabled());
        EXPECT_FALSE(d->animator->enabled());
    }
}

TEST_F(MapSceneTest, TheRefillTimerStartsWithTheGameAndTheMapShowsItsTimeAndItsShopButton) {
    Start({{"Life", 3}});
    hexpop::LifeRefillTimer* timer = hexpop::LifeRefillTimer::instance();
    ASSERT_NE(timer, nullptr);
    const auto& settings = hexpop::GameManager::instance()->GameSettings();
    EXPECT_EQ(timer->maxLives, settings.MaxLife);
    EXPECT_FLOAT_EQ(timer->refillInterval, static_cast<float>(settings.RefillPeriodSeconds()));
    EXPECT_TRUE(timer->isStarted());
    GoToMap();
    engine->Step(1);
    auto* label = engine->FindObjectOfType<hexpop::LifeTimerLabel>();
    auto* handler = engine->FindObjectOfType<hexpop::LifeTimerHandler>();
    ASSERT_TRUE(label && label->label && handler && handler->buyLifeButton);
    const std::string left = label->label->text();
    EXPECT_TRUE(left.size() == 5 && left.rfind("14:", 0) == 0) << left;
    EXPECT_TRUE(handler->buyLifeButton->interactable());
    hexpop::GameManager::instance()->life->Set(settings.MaxLife);
    engine->Step(1);
    EXPECT_EQ(label->label->text(), "FULL");
    EXPECT_FALSE(handler->buyLifeButton->interactable());
}

// The plus beside the coins is the way to buy coins from the map; closed, the shop leaves
// the map as it was.
TEST_F(MapSceneTest, TheCoinPlusOnTheMapOpensTheCoinShop) {
    Start();
    GoToMap();
    engine->Step(60);  // the shade of the loading screen lifts
    const hx::FieldPressProbe probe =
        hx::PressField(*hx::ParseFieldPath("MapHud.buyCoinsButton", nullptr));
    ASSERT_TRUE(probe.ok) << probe.error;
    engine->Step(60);
    hexpop::Popup* shop = Menus().GetPopupOpened<hexpop::CoinsShop>().Get();
    ASSERT_NE(shop, nullptr);
    shop->Close();
    engine->Step(120);
    EXPECT_EQ(Menus().GetPopupOpened<hexpop::CoinsShop>().Get(), nullptr);
    EXPECT_EQ(Scene(), "map");
}

// Each button over the map answers a tap with the click, as every button of the game does.
TEST_F(MapSceneTest, EveryButtonOverTheMapClicksWhenTapped) {
    Start({{Keys::Life, 3}});
    GoToMap();
    engine->Step(60);
    auto* audio = engine->GetSubsystem<hx::Audio>();
    ASSERT_TRUE(audio && audio->nullBackend());
    for (const char* path : {"MapHud.buyCoinsButton", "LifeTimerHandler.buyLifeButton",
                             "SpinOpenButton.spinButton", "BackButtonMap"}) {
        SCOPED_TRACE(path);
        audio->nullBackend()->ClearPlayed();
        const hx::FieldPressProbe probe = hx::PressField(*hx::ParseFieldPath(path, nullptr));
        ASSERT_TRUE(probe.ok) << probe.error;
        engine->Step(3);
        int clicks = 0;
        for (const auto& p : audio->nullBackend()->played()) clicks += p.clip == "click";
        EXPECT_EQ(clicks, 1);
        Menus().BackKey();  // closes what the tap opened
        engine->Step(150);
    }
}

// The screen rectangle of everything a piece draws: its own graphics and those below it.
std::optional<hx::UiRect> DrawnBounds(hx::Transform& t) {
    if (!t.gameObject().activeSelf()) return std::nullopt;
    std::optional<hx::UiRect> out;
    auto grow = [&out](const hx::UiRect& r) {
        out = out ? hx::UiRect::MinMax(
                        {std::min(out->xMin(), r.xMin()), std::min(out->yMin(), r.yMin())},
                        {std::max(out->xMax(), r.xMax()), std::max(out->yMax(), r.yMax())})
                  : r;
    };
    if (auto* rect = dynamic_cast<hx::RectTransform*>(&t);
        rect && t.gameObject().GetComponent<hx::Graphic>())
        grow(rect->WorldRect());
    for (hx::Transform* child : t.children())
        if (auto r = DrawnBounds(*child)) grow(*r);
    return out;
}

// The wheel button, with its "FREE" mark, keeps clear of every piece of the map's panel (the
// back button below it above all) on portrait phones and on a wide desktop window.
TEST_F(MapSceneTest, TheWheelButtonTouchesNoOtherButtonOfTheMapOnAnyWindow) {
    struct Window {
        int width, height;
    } windows[] = {{540, 960}, {720, 1280}, {720, 1600}, {1080, 2400}, {360, 800}, {1000, 600}};
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        Start({}, w.width, w.height);
        GoToMap();
        engine->Step(60);
        hx::Canvas::ForceUpdateCanvases();
        auto* spin = engine->FindObjectOfType<hexpop::SpinOpenButton>();
        ASSERT_NE(spin, nullptr);
        ASSERT_TRUE(spin->freeSpinLabel->activeSelf()) << "a new player's wheel is free";
        const auto wheel = DrawnBounds(spin->transform());
        ASSERT_TRUE(wheel);
        hx::GameObject* hud = hx::GameObject::Find(hexpop::MapScene::kHudCanvasName);
        ASSERT_NE(hud, nullptr);
        // A finger's width apart at least (in screen pixels of this window).
        const float gap = static_cast<float>(std::min(w.width, w.height)) * 0.01f;
        for (hx::Transform* piece : hud->transform().children()) {
            const auto other = DrawnBounds(*piece);
            if (!other) continue;
            const bool apart =
                wheel->xMax() + gap <= other->xMin() || other->xMax() + gap <= wheel->xMin() ||
                wheel->yMax() + gap <= other->yMin() || other->yMax() + gap <= wheel->yMin();
            EXPECT_TRUE(apart) << "the wheel button (y " << wheel->yMin() << ".." << wheel->yMax()
                               << ") touches " << piece->gameObject().name << " (y "
                               << other->yMin() << ".." << other->yMax() << ")";
            EXPECT_LE(wheel->yMax(), static_cast<float>(w.height)) << "on the window";
        }
        engine.reset();
    }
}

}  // namespace

namespace {

// A finger put down at a screen point, moved by delta over a few frames and lifted.
void Drag(hx::Engine& engine, hx::Vec2 from, hx::Vec2 delta) {
    engine.input().QueuePointer(hx::EPointerAction::Down, from);
    engine.Step(1);
    for (int i = 1; i <= 6; ++i) {
        engine.input().QueuePointer(hx::EPointerAction::Move, from + delta * (i / 6.0f));
        engine.Step(1);
    }
    engine.input().QueuePointer(hx::EPointerAction::Up, from + delta);
    engine.Step(1);
}

TEST_F(MapSceneTest, ADragScrollsTheMapAndADragThatStartsOnAPinDoesNotOpenIt) {
    Start({{"Level", 2}});
    GoToMap();
    engine->RunFor(1.5f);
    if (hexpop::Popup* menu = Menus().GetPopupOpened<hexpop::MenuPlay>().Get()) {
        menu->Close();
        engine->RunFor(1);
    }
    auto* scroll = engine->FindObjectOfType<hx::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const float before = scroll->content()->anchoredPosition().y;
    // Down on pin 1, then down the screen: the map follows the finger and shows what lies
    // further up the road; no menu opens.
    const hx::Vec3 pin = Pin(1).transform().position();
    Drag(*engine, {pin.x, pin.y}, {0, -300});
    engine->RunFor(1);
    EXPECT_EQ(Menus().Top(), nullptr);
    EXPECT_LT(scroll->content()->anchoredPosition().y, before - 300);
}

}  // namespace

namespace {

// The first level (a fixture won with one shot) won and left by the win menu's play button.
TEST(MapFlow, ALevelWonAndLeftForTheMapWalksTheAvatarToTheNextPinAndOffersItsLevel) {
    hexpop::app::SimOptions o = simtest::Options(
        "until Play 5\nwait 1.5\nshoot 0 5\nuntil MenuWin 15\nwait 1\n"
        "press MenuWin.play\nuntil map 10\nwait 1\npress DailyBonus.collectButton\n"
        "until MenuPlay 8\n");
    o.levelFile = simtest::kFixtures + "map/Level_1.json";
    const auto lines = simtest::Lines(simtest::RunToText(o));
    const auto steps = simtest::Steps(lines, true);
    EXPECT_TRUE(simtest::InOrder(
        steps, {"status:Win", "popup:show:MenuWin", "popup:close:MenuWin", "scene:map",
                "popup:show:DailyBonus", "popup:close:DailyBonus", "popup:show:MenuPlay"}))
        << "the avatar walks once the day's bonus is taken";
    for (const std::string& step : steps)
        EXPECT_EQ(step.rfind("log:", 0), std::string::npos) << step;
    EXPECT_EQ(lines.back()["popups"], simtest::Json::parse(R"(["MenuPlay"])"));
}

}  // namespace
