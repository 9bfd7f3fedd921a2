/*
 * Drives the head-up display through its update calls and checks texts, colours, sounds, star
 * markers and the character's reactions. The fixture starts a game, builds the display on it and
 * steps the engine so that animations and cooldowns advance in simulated time. Game status and the
 * level's mode are shared state outside the display, so a test sets what it depends on before
 * calling an update. Sounds are read from the null audio backend's list, which adds up over a
 * whole test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallContainerBase.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"
#include "game/ui/CharacterAnimationController.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/HudLayout.h"
#include "game/ui/ScoreBar.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::EGameEvent;
using hexpop::ELevelMode;
using hexpop::EStatus;
using hexpop::EventManager;
using hexpop::GameUIManager;
using hexpop::ScoreBar;

// The head-up display as the game scene builds it, on the running game.
class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = simtest::StartGame();
        hexpop::RegisterHudTemplates(engine->templates());
        hud = hexpop::BuildHud();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use these
        // pointers without checking them again.
        ASSERT_TRUE(hud && hud->scoreBar && hud->movesUI);
        engine->Step(2);
    }
    void TearDown() override {
        // The loader is a singleton that shares ownership of the level, so without this a level
        // set by one test could still be current in the next.
        hexpop::LevelLoader::instance().CurrentLevel.reset();
        engine.reset();
    }

    void UseLevel(ELevelMode mode) {
        auto level = std::make_shared<hexpop::Level>();
        level->levelMode = mode;
        hexpop::LevelLoader::instance().CurrentLevel = level;
    }
    int PlayedCount(const std::string& clip) const {
        int n = 0;
        // Each comparison adds 0 or 1. The list is not cleared between updates, so callers compare
        // running totals, not the sounds of the last update.
        for (auto& p : engine->GetSubsystem<hx::Audio>()->nullBackend()->played())
            n += p.clip == clip;
        return n;
    }
    // Adding a half rounds to the nearest step: 2.5 seconds become 150 steps, and a product just
    // under a whole number does not lose one.
    void Seconds(float s) { engine->Step(static_cast<int>(s * 60 + 0.5f)); }

    std::unique_ptr<hx::Engine> engine;
    GameUIManager* hud = nullptr;
};

TEST_F(HudTest, TheStarBarEndsPastTheLastStarAndPlacesTheFirstTwoMarkersByTheirScores) {
    ScoreBar& bar = *hud->scoreBar;
    const float left = static_cast<hx::RectTransform&>(bar.transform()).rect().xMin();
    const float third = bar.starsContainer[2]->localPosition().x;
    bar.InitProgress({1000, 2000, 3000});
    // The end lies 15 percent past the last star: 3000 * 1.15 = 3450.
    EXPECT_FLOAT_EQ(bar.slider->maxValue(), 3450);
    // Markers are spaced by score between the bar's left edge and the third marker. With the edge
    // at 0 and the third at 300, 1000 of 3000 gives 100 and 2000 of 3000 gives 200.
    EXPECT_FLOAT_EQ(bar.starsContainer[0]->localPosition().x, left + (third - left) / 3);
    EXPECT_FLOAT_EQ(bar.starsContainer[1]->localPosition().x, left + (third - left) * 2 / 3);
    EXPECT_FLOAT_EQ(bar.starsContainer[2]->localPosition().x, third) << "the third stays put";
    for (auto& star : bar.stars) EXPECT_FALSE(star->activeSelf());
}

TEST_F(HudTest, AScorePassingTwoStarsFliesBothTogetherAndNoStarLightsTwice) {
    ScoreBar& bar = *hud->scoreBar;
    bar.InitProgress({1000, 2000, 3000});
    int raised = 0;
    EventManager::Get<EGameEvent::StarActivated>().Subscribe(
        hexpop::CallbackKey::OfOwner(this), [&](const hexpop::BallCollectEventArgs&) { ++raised; });

    // One jump to 2500 crosses 1000 and 2000 but not 3000.
    hud->UpdateScore(2500);
    EXPECT_EQ(hud->scoreUI->text(), "2500");
    EXPECT_FLOAT_EQ(bar.slider->value(), 2500);
    EXPECT_EQ(PlayedCount("getStar"), 2) << "both flights start at once";
    Seconds(1);
    EXPECT_FALSE(bar.stars[0]->activeSelf()) << "still flying";
    Seconds(1);
    EXPECT_TRUE(bar.stars[0]->activeSelf());
    EXPECT_TRUE(bar.stars[1]->activeSelf());
    EXPECT_FALSE(bar.stars[2]->activeSelf());
    EXPECT_EQ(raised, 2);

    // Neither rising to 2900 nor falling back to 2500 crosses a new threshold, so both totals must
    // stay at 2. Exactly 3000, further down, counts as reached.
    hud->UpdateScore(2900);
    hud->UpdateScore(2500);
    Seconds(2);
    EXPECT_EQ(PlayedCount("getStar"), 2);
    EXPECT_EQ(raised, 2);
    hud->UpdateScore(3000);
    Seconds(2);
    EXPECT_TRUE(bar.stars[2]->activeSelf());
    EXPECT_EQ(raised, 3);
    EXPECT_EQ(bar.LitStars(), 3);
}

TEST_F(HudTest, MovesWarnAtTheThresholdWithOneSoundAndStopPulsingAboveIt) {
    UseLevel(ELevelMode::Moves);
    EventManager::SetGameStatus(EStatus::Play);
    std::vector<std::pair<int, bool>> told;
    GameUIManager::OnMovesUpdated().Subscribe(
        hexpop::CallbackKey::OfOwner(this),
        [&](const std::pair<int, bool>& p) { told.push_back(p); });
    hx::Text& moves = *hud->movesUI;
    const hx::Color white = hx::Color::White();

    struct Step {
        int moves;
        bool warning;
        int sounds;  // the warning sound so far
    } steps[] = {
        // clang-format off
        {6, false, 0},
        {5, true, 1},   // at the threshold: the warning begins
        {3, true, 1},
        {10, false, 1},  // a bought continue
        {5, true, 1},    // warning again, without a sound
        // clang-format on
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("moves " + std::to_string(s.moves));
        hud->UpdateMoves(s.moves);
        // Half a second lets the pulse move the scale away from 1; read at once, a pulse that has
        // just started might look like a resting one.
        Seconds(0.5f);
        EXPECT_EQ(moves.text(), std::to_string(s.moves));
        EXPECT_EQ(moves.color() == hud->colorWarningMoves, s.warning);
        EXPECT_EQ(moves.color() == white, !s.warning);
        EXPECT_EQ(hud->pulseSequence.IsPlaying(), s.warning);
        if (!s.warning)
            EXPECT_FLOAT_EQ(moves.transform().localScale().x, 1) << "the pulse rests at its start";
        else
            EXPECT_GT(moves.transform().localScale().x, 1.01f) << "pulsing";
        EXPECT_EQ(PlayedCount("warningMoves"), s.sounds);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), std::make_pair(s.moves, s.warning));
    }
}

TEST_F(HudTest, TimeLevelsShowAClockAndWarnWithTheTimeSound) {
    UseLevel(ELevelMode::Time);
    EventManager::SetGameStatus(EStatus::Play);
    struct Case {
        int seconds;
        const char* text;
    } cases[] = {{75, "01:15"}, {600, "10:00"}, {10, "00:10"}, {0, "00:00"}, {-3, "00:00"}};
    // 75 is 1 * 60 + 15, shown as 01:15, and a count below zero is shown as zero. The five updates
    // together may play the time sound only once.
    for (const Case& c : cases) {
        hud->UpdateMoves(c.seconds);
        EXPECT_EQ(hud->movesUI->text(), c.text) << c.seconds;
    }
    EXPECT_EQ(PlayedCount("warningTime"), 1);
    EXPECT_EQ(PlayedCount("warningMoves"), 0);
}

// Out of play the display follows the count but neither warns nor pulses; once the level
// is won with no moves left the moves panel goes.
TEST_F(HudTest, OutOfPlayNoWarningAndAWonLevelHidesTheMovesPanel) {
    UseLevel(ELevelMode::Moves);
    EventManager::SetGameStatus(EStatus::Pause);
    // A count of 2 would warn in play, as 5 and 3 do in the moves test, so it is the status that
    // holds the warning back.
    hud->UpdateMoves(2);
    EXPECT_EQ(hud->movesUI->text(), "2");
    EXPECT_FALSE(hud->pulseSequence.IsPlaying());
    EXPECT_EQ(PlayedCount("warningMoves"), 0);
    hx::GameObject& panel = hud->movesUI->transform().parent()->gameObject();
    EventManager::SetGameStatus(EStatus::Win);
    // One move left keeps the panel even after a win; hiding it takes both the win and a count of
    // zero.
    hud->UpdateMoves(1);
    EXPECT_TRUE(panel.activeSelf());
    hud->UpdateMoves(0);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(HudTest, ThePauseButtonPausesOnlyAGameInPlay) {
    struct Case {
        EStatus from;
        EStatus to;
    } cases[] = {{EStatus::Play, EStatus::Pause},
                 {EStatus::Fail, EStatus::Fail},
                 {EStatus::Win, EStatus::Win}};
    for (const Case& c : cases) {
        EventManager::SetGameStatus(c.from);
        hud->pauseButton->Click();
        EXPECT_EQ(EventManager::GameStatus(), c.to);
        Seconds(2.5f);  // the button's cooldown
    }
}

}  // namespace

namespace {

// The character beside the launcher throws with every shot and swap and looks worried while
// few moves are left; once the level is won the celebration's shots fly without it.
TEST_F(HudTest, TheCharacterThrowsWithEachShotAndWarnsUntilTheWin) {
    auto* character = engine->FindObjectOfType<hexpop::CharacterAnimationController>();
    ASSERT_TRUE(character && character->animator);
    hx::Animator& animator = *character->animator;
    using C = hexpop::CharacterAnimationController;
    UseLevel(ELevelMode::Moves);
    EventManager::SetGameStatus(EStatus::Play);

    // The events are raised by hand with a null argument, so no shot has to be played. A trigger
    // stays set until it is reset; without the reset in between, the swap check would pass on the
    // shot's trigger.
    hexpop::BallContainerBase::OnBallLaunched().Invoke(nullptr);
    EXPECT_TRUE(animator.GetTrigger(C::kThrow)) << "a shot";
    animator.ResetTrigger(C::kThrow);
    hexpop::BallContainerBase::OnBallSwitched().Invoke(nullptr);
    EXPECT_TRUE(animator.GetTrigger(C::kThrow)) << "a swap";
    animator.ResetTrigger(C::kThrow);

    hud->UpdateMoves(3);
    EXPECT_TRUE(animator.GetBool(C::kWarning));
    hud->UpdateMoves(12);
    EXPECT_FALSE(animator.GetBool(C::kWarning));
    // Back in the warning range, so that the change of status, with no further update, has to
    // clear the warning.
    hud->UpdateMoves(2);
    EventManager::SetGameStatus(EStatus::Win);
    EXPECT_FALSE(animator.GetBool(C::kWarning)) << "no worry once won";
    hud->UpdateMoves(1);
    EXPECT_FALSE(animator.GetBool(C::kWarning)) << "moves counted out after the win";

    // The trigger was last reset before the win, so it is still clear here. After a win a launch
    // must leave it clear, while a swap still sets it.
    hexpop::BallContainerBase::OnBallLaunched().Invoke(nullptr);
    EXPECT_FALSE(animator.GetTrigger(C::kThrow)) << "the celebration's shots";
    hexpop::BallContainerBase::OnBallSwitched().Invoke(nullptr);
    EXPECT_TRUE(animator.GetTrigger(C::kThrow));
}

}  // namespace
