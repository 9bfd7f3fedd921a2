#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/EventManager.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::Ball;
using hexpop::BallLaunch;
using hexpop::EGameEvent;
using hexpop::EStatus;
using hexpop::EventManager;

// The real game scene, headless, on a shipped level.
class GameScene : public ::testing::Test {
protected:
    void Enter(int level) {
        engine_ = simtest::StartGame();
        engine_->Step(2);
        engine_->prefs().SetInt(hexpop::StoredKeys::OpenLevel, level);
        hexpop::SceneLoader::instance()->StartGameScene();
        for (int i = 0; i < 600 && EventManager::GameStatus() != EStatus::Play; ++i)
            engine_->Step();
        ASSERT_EQ(EventManager::GameStatus(), EStatus::Play);
        engine_->Step(90);  // the start banner and the camera's opening move
    }

    // A press above the launcher, held for a frame and lifted: a shot straight up.
    void ShootUp() {
        auto* launcher = engine_->FindObjectOfType<hexpop::LaunchContainer>();
        ASSERT_NE(launcher, nullptr);
        hx::Vec3 aim = launcher->transform().position() + hx::Vec3{0.3f, 6, 0};
        hx::Vec3 screen = hx::Camera::main()->WorldToScreenPoint(aim);
        engine_->input().QueuePointer(hx::EPointerAction::Down, {screen.x, screen.y});
        engine_->Step(2);
        engine_->input().QueuePointer(hx::EPointerAction::Up, {screen.x, screen.y});
        engine_->Step();
    }

    std::unique_ptr<hx::Engine> engine_;
};

TEST_F(GameScene, AShotInATurningLevelFliesWithTheCameraAndItsLandingRipplesTheField) {
    Enter(5);
    int stops = 0;
    EventManager::Get<EGameEvent::BallStopped>().Subscribe(
        hexpop::CallbackKey::OfOwner(this, 1), [&](std::pair<Ball*, Ball*>) { ++stops; });
    ShootUp();

    bool flewWithCamera = false;
    bool flew = false;
    bool rippled = false;
    for (int frame = 0; frame < 240 && !(stops > 0 && rippled); ++frame) {
        engine_->Step();
        for (BallLaunch* launch : engine_->FindObjectsOfType<BallLaunch>()) {
            if (!launch->launched || !launch->ball) continue;
            flew = true;
            flewWithCamera |=
                launch->ball->transform().parent() == &hx::Camera::main()->transform();
        }
        // The ripple pushes the pictures of the balls near the landing out of their slots.
        if (stops == 0) continue;
        for (Ball* ball : engine_->FindObjectsOfType<Ball>()) {
            if (ball->transform().childCount() == 0) continue;
            hx::Vec3 offset = ball->transform().GetChild(0)->localPosition();
            rippled |= std::hypot(offset.x, offset.y) > 1e-3f;
        }
    }
    EXPECT_TRUE(flew);
    EXPECT_TRUE(flewWithCamera) << "a turning level's shot is carried by the camera";
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(rippled) << "the landing wave moved no ball";
}

// The head-up display's moves box follows the level's mode, decided when the level loads
// (after the scene is built): a count of moves, or the time left as "mm:ss".
TEST_F(GameScene, TheMovesBoxShowsMovesOrTheTimeLeftAsTheLevelAsks) {
    struct Case {
        int level;
        const char* caption;
        bool clock;
    };
    for (Case c : {Case{3, "Time", true}, Case{1, "Moves", false}}) {
        SCOPED_TRACE(c.level);
        engine_.reset();
        Enter(c.level);
        std::string caption, value;
        for (hx::Text* text : engine_->FindObjectsOfType<hx::Text>()) {
            hx::Transform* box = text->transform().parent();
            if (!box || box->gameObject().name != "Moves") continue;
            if (text->gameObject().name == "Caption") caption = text->text();
            if (text->gameObject().name == "Value") value = text->text();
        }
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(value.size() == 5 && value[2] == ':', c.clock) << value;
    }
}

}  // namespace
