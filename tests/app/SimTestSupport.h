#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "app/SimDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/EventManager.h"
#include "game/system/GameClock.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/system/TimeManager.h"
#include "game/ui/TutorialBanner.h"

// Runs of the simulator and readers of the lines it prints, shared by the app tests.
namespace simtest {

using Json = nlohmann::ordered_json;

inline const std::string kFixtures = std::string(HEXPOP_SOURCE_DIR) + "/tests/app/fixtures/";

inline hexpop::app::SimOptions Options(const std::string& script, uint64_t seed = 7) {
    hexpop::app::SimOptions o;
    o.game.common.contentDir = HEXPOP_CONTENT_DIR;
    o.game.seed = seed;
    o.script = script;
    return o;
}

// The game as a headless run starts it, on the given content with preferences in memory:
// engine, backends, the game's wiring and the persistent objects; the console stays quiet.
inline std::unique_ptr<hx::Engine> StartGame(const std::string& contentDir = HEXPOP_CONTENT_DIR,
                                             int width = 540, int height = 960) {
    hexpop::app::GameOptions options;
    options.common.contentDir = contentDir;
    options.width = width;
    options.height = height;
    options.memoryPrefs = true;
    hx::Log::SetConsole(false);
    auto engine = hexpop::app::CreateEngine(options);
    hexpop::app::StartBackends(*engine, options, nullptr);
    hexpop::app::RegisterGame(*engine);
    hexpop::TimeManager::SetWorldTimeEnabled(false);
    hexpop::app::CreatePersistentObjects();
    return engine;
}

// The open tutorial banner, or null.
inline hexpop::TutorialBanner* OpenTutorial() {
    auto* menus = hexpop::MenuManager::instance();
    return menus ? menus->GetPopupOpened<hexpop::TutorialBanner>().As() : nullptr;
}

// Whether the level takes shots: in play, or in its tutorial once the banner's hand is up
// (the first shot from then on ends the tutorial).
inline bool InPlay() {
    using hexpop::EStatus;
    const EStatus status = hexpop::EventManager::GameStatus();
    if (status == EStatus::Play) return true;
    hexpop::TutorialBanner* banner = OpenTutorial();
    return status == EStatus::Tutorial && banner && banner->handShown();
}

// Steps (at most 600 frames) until the level that is starting takes shots.
inline void StepUntilInPlay(hx::Engine& engine) {
    for (int i = 0; i < 600 && !InPlay(); ++i) engine.Step();
    EXPECT_TRUE(InPlay()) << "the level is not in play";
}

// Steps (at most 300 frames) until the ball in the launcher has settled: a press before
// it is there aims and shoots nothing.
inline void StepUntilBallReady(hx::Engine& engine) {
    auto* launcher = engine.FindObjectOfType<hexpop::LaunchContainer>();
    for (int i = 0; i < 300 && launcher && (!launcher->BallCharged() || launcher->IsSwitching());
         ++i)
        engine.Step();
}

// A press above the launcher, held for a frame and lifted there: a shot straight up.
inline void ShootUp(hx::Engine& engine) {
    auto* launcher = engine.FindObjectOfType<hexpop::LaunchContainer>();
    ASSERT_NE(launcher, nullptr);
    hx::Vec3 aim = launcher->transform().position() + hx::Vec3{0.3f, 6, 0};
    hx::Vec3 screen = hx::Camera::main()->WorldToScreenPoint(aim);
    engine.input().QueuePointer(hx::EPointerAction::Down, {screen.x, screen.y});
    engine.Step(2);
    engine.input().QueuePointer(hx::EPointerAction::Up, {screen.x, screen.y});
    engine.Step();
}

// On a level in its tutorial: the one shot that ends it, as a player makes it; back in play
// with the banner gone.
inline void EndTutorial(hx::Engine& engine) {
    using hexpop::EStatus;
    if (hexpop::EventManager::GameStatus() != EStatus::Tutorial) return;
    StepUntilBallReady(engine);
    ShootUp(engine);
    for (int i = 0; i < 300 && OpenTutorial(); ++i) engine.Step();
    EXPECT_EQ(OpenTutorial(), nullptr) << "the tutorial banner stays after the first shot";
    EXPECT_EQ(hexpop::EventManager::GameStatus(), EStatus::Play);
}

// The started game in the game scene on a shipped level after the start banner: in play, or
// in the level's tutorial with the banner's hand up.
inline std::unique_ptr<hx::Engine> StartLevelTakingShots(int level, int width = 540,
                                                         int height = 960) {
    auto engine = StartGame(HEXPOP_CONTENT_DIR, width, height);
    engine->Step(2);
    engine->prefs().SetInt(hexpop::StoredKeys::OpenLevel, level);
    hexpop::SceneLoader::instance()->StartGameScene();
    StepUntilInPlay(*engine);
    return engine;
}

// The started game in the game scene on a shipped level, playing, after the start banner
// (and on a level with a tutorial the shot that ends it) and the camera's opening move.
inline std::unique_ptr<hx::Engine> StartLevel(int level, int width = 540, int height = 960) {
    auto engine = StartLevelTakingShots(level, width, height);
    EndTutorial(*engine);
    using hexpop::EStatus;
    using hexpop::EventManager;
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Play) << "level " << level << " is not in play";
    engine->Step(90);
    return engine;
}

// A player who has taken today's daily bonus already: the map opens without it (for tests
// about the map itself).
inline void BonusTakenToday(hx::Engine& engine) {
    engine.prefs().SetString(hexpop::StoredKeys::DailyBonusDay,
                             hexpop::GameClock::Format(hexpop::GameClock::Today()));
}

// The started game on the map as a player reaches it: today's bonus taken, the title's Play
// button tapped.
inline std::unique_ptr<hx::Engine> StartAtMap() {
    auto engine = StartGame();
    BonusTakenToday(*engine);
    hexpop::app::StartAtTitle(*engine);
    engine->Step(30);
    EXPECT_TRUE(hx::EventSystem::current()->Tap("TitleCanvas/PlayButton").reachesNode);
    for (int i = 0; i < 120 && engine->scenes().GetActiveScene().name != "map"; ++i)
        engine->Step(1);
    engine->Step(30);
    return engine;
}

// The printed lines of a run that has to end cleanly.
inline std::string RunToText(const hexpop::app::SimOptions& options) {
    std::ostringstream out;
    EXPECT_EQ(hexpop::app::RunSim(options, out), 0);
    return out.str();
}

inline std::vector<Json> Lines(const std::string& text) {
    std::vector<Json> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(Json::parse(line));
    return out;
}

// "status:Play", "scene:game", "popup:show:PrePlayBanner", "event:BallStopped", and with
// withLogs "log:..." too.
inline std::vector<std::string> Steps(const std::vector<Json>& lines, bool withLogs = false) {
    std::vector<std::string> out;
    for (const Json& l : lines) {
        const std::string type = l["type"];
        if (type == "status") out.push_back("status:" + l["to"].get<std::string>());
        if (type == "scene") out.push_back("scene:" + l["name"].get<std::string>());
        if (type == "popup")
            out.push_back("popup:" + l["action"].get<std::string>() + ":" +
                          l["name"].get<std::string>());
        if (type == "event") out.push_back("event:" + l["name"].get<std::string>());
        if (withLogs && type == "log") out.push_back("log:" + l["text"].get<std::string>());
    }
    return out;
}

// True when the steps hold `wanted` in this order (other steps may come between).
inline bool InOrder(const std::vector<std::string>& steps, const std::vector<std::string>& wanted) {
    size_t next = 0;
    for (const std::string& s : steps)
        if (next < wanted.size() && s == wanted[next]) ++next;
    return next == wanted.size();
}

}  // namespace simtest
