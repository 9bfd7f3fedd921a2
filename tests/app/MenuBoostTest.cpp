// Boosts spent in the play menu on the map, carried into the level they were bought for.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/play/MovesTimeManager.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/EventManager.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"
#include "game/ui/MenuPlay.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::EStatus;
using hexpop::EventManager;

bool TapNode(const hx::GameObject& node) {
    return hx::EventSystem::current()->Tap(hx::EventSystem::PathOf(node)).reachesNode;
}

TEST(MenuBoosts, ABoostTakenInThePlayMenuWorksInTheLevelItOpens) {
    struct Case {
        const char* what;
        size_t button;  // in the menu's row: Aim, Multicolor, Bomb, ExtraMoves, ExtraTime
        const char* boost;
        int moves;                 // the moves the level starts with
        const char* launcherBall;  // what the launcher holds once the level plays, or ""
    };
    const Case cases[] = {
        {"five more moves", 3, "ExtraMoves", 18 + 5, ""},
        {"the multicolour ball in the launcher", 1, "Multicolor", 18, "Multicolor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto engine = simtest::StartAtMap();
        ASSERT_EQ(engine->scenes().GetActiveScene().name, "map");
        // Level 9: 18 moves, every boost but extra time open.
        engine->prefs().SetInt(hexpop::StoredKeys::OpenLevel, 9);
        auto* menu = dynamic_cast<hexpop::MenuPlay*>(
            hexpop::MenuManager::instance()->ShowPopup<hexpop::MenuPlay>().Get());
        ASSERT_TRUE(menu);
        engine->Step(90);
        ASSERT_EQ(menu->boosts.size(), 5u);
        hexpop::BoostGUI* boost = menu->boosts[c.button].Get();
        ASSERT_TRUE(boost && boost->button);
        const int before = hexpop::ResourceStore::Get().Boost(c.boost)->Resource;
        ASSERT_GT(before, 0);
        ASSERT_TRUE(TapNode(boost->button->gameObject()));
        engine->Step(2);
        EXPECT_EQ(hexpop::ResourceStore::Get().Boost(c.boost)->Resource, before - 1);
        EXPECT_TRUE(boost->IsSelected()) << "taken, not tappable again";
        ASSERT_TRUE(TapNode(menu->playButton->gameObject()));
        for (int i = 0; i < 900 && EventManager::GameStatus() != EStatus::Play; ++i) engine->Step();
        ASSERT_EQ(EventManager::GameStatus(), EStatus::Play);
        // The launcher's first ball arrives, then the boost's ball takes its place.
        engine->Step(120);
        EXPECT_EQ(hexpop::MovesTimeManager::instance()->moves, c.moves);
        if (*c.launcherBall) {
            hexpop::Ball* ball = hexpop::LaunchContainer::Find()->BallCharged();
            ASSERT_TRUE(ball);
            EXPECT_EQ(ball->gameObject().name, c.launcherBall);
        }
    }
}

}  // namespace
