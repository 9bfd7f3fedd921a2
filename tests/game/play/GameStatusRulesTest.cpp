/*
 * Checks what the game does when its status changes: a win gives a life, a failure offers to
 * continue, and a pause opens a menu. Tests set the status through EventManager, and the rules
 * component on the game manager's object reacts through lives, popups and the move counter. The
 * last test leaves that component out, which shows that these effects come from it and not from
 * the status change itself.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/levels/Level.h"
#include "game/play/GameStatusRules.h"
#include "game/play/MovesTimeManager.h"
#include "tests/game/system/FrameFixture.h"

namespace {

using hexpop::EGameEvent;
using hexpop::EStatus;
using hexpop::EventManager;

// The frame's persistent objects with the status rules on the game manager's object, as the
// game wires them, and the moves of a level.
class GameStatusRulesTest : public frame_test::FrameTest {
protected:
    void BootWithRules() {
        // Boot comes first because it provides the game manager that the rules are attached to.
        Boot();
        gm().gameObject().AddComponent<hexpop::GameStatusRules>();
        moves = hx::GameObject::Create("Level")->AddComponent<hexpop::MovesTimeManager>();
        // The hook hands out the fixture's own level by pointer, so a test can change its mode in
        // place and the rules see it at the next status change.
        hexpop::GameHooks::Get().currentLevel = [this] { return &level; };
    }

    hexpop::Level level;
    hexpop::MovesTimeManager* moves = nullptr;
};

TEST_F(GameStatusRulesTest, WinAddsOneLifeOnceBeforeWinIsRaised) {
    BootWithRules();
    int wins = 0;
    int livesWhenRaised = 0;
    EventManager::Get<EGameEvent::Win>().Subscribe(hexpop::CallbackKey::OfOwner(this),
                                                   [&](EStatus) {
                                                       ++wins;
                                                       // The life count is read inside the callback, since
                                                       // a check after the call could not tell whether the
                                                       // life came before or after the event.
                                                       livesWhenRaised = gm().life->Resource;
                                                   });
    gm().life->Set(2);
    EventManager::SetGameStatus(EStatus::Win);
    // Setting the same status again has no effect: the lives go from 2 to 3, not 4, and the event
    // is raised once.
    EventManager::SetGameStatus(EStatus::Win);
    EXPECT_EQ(gm().life->Resource, 3);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(livesWhenRaised, 3);
}

TEST_F(GameStatusRulesTest, FailOpensTheContinueOfferOfTheLevelsModeAndContinueAddsItsAmount) {
    BootWithRules();
    auto offerOfMoves = [this] { return menus().GetPopupOpened<hexpop::PreFail>().Get(); };
    auto offerOfTime = [this] { return menus().GetPopupOpened<hexpop::PreFailTime>().Get(); };
    struct Case {
        hexpop::ELevelMode mode;
        std::function<hexpop::Popup*()> opened;
        int amount;  // GameSettings: movesContinue 5, timeContinue 30
    };
    for (const Case& c : {Case{hexpop::ELevelMode::Moves, offerOfMoves, 5},
                          Case{hexpop::ELevelMode::Time, offerOfTime, 30}}) {
        SCOPED_TRACE(c.amount);
        level.levelMode = c.mode;
        // Starting from zero makes the count after continuing equal to the amount added, 5 or 30.
        moves->SetMoves(0);
        EventManager::SetGameStatus(EStatus::Play);
        EventManager::SetGameStatus(EStatus::Fail);
        hexpop::Popup* offer = c.opened();
        ASSERT_NE(offer, nullptr);
        EXPECT_EQ(menus().Top(), offer) << "the offer of the level's mode only";
        // The answer is stored before Close so that it is in place when the closing is handled,
        // and the frames run afterwards give the popup time to finish.
        offer->result = hexpop::EPopupResult::Continue;
        offer->Close();
        engine->RunFor(0.5f);
        EXPECT_EQ(moves->moves, c.amount);
        EXPECT_EQ(EventManager::GameStatus(), EStatus::Play);
        EXPECT_EQ(c.opened(), nullptr);
    }
}

TEST_F(GameStatusRulesTest, RefusingTheContinueOpensTheFailMenu) {
    BootWithRules();
    EventManager::SetGameStatus(EStatus::Fail);
    // The level keeps its default mode, Moves, so the offer is PreFail and not PreFailTime.
    hexpop::Popup* offer = menus().GetPopupOpened<hexpop::PreFail>().Get();
    ASSERT_NE(offer, nullptr);
    offer->result = hexpop::EPopupResult::Cancel;
    offer->Close();
    engine->RunFor(0.5f);
    EXPECT_TRUE(menus().GetPopupOpened<hexpop::MenuFail>());
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Fail);
}

TEST_F(GameStatusRulesTest, PauseOpensThePauseMenu) {
    BootWithRules();
    EventManager::SetGameStatus(EStatus::Pause);
    EXPECT_TRUE(menus().GetPopupOpened<hexpop::MenuPause>());
}

TEST_F(GameStatusRulesTest, WithoutTheRulesAStatusChangeOnlyReportsItself) {
    Boot();
    gm().life->Set(2);
    EventManager::SetGameStatus(EStatus::Win);
    EventManager::SetGameStatus(EStatus::Fail);
    EventManager::SetGameStatus(EStatus::Pause);
    EXPECT_EQ(gm().life->Resource, 2);
    EXPECT_EQ(menus().Top(), nullptr);
}

}  // namespace
