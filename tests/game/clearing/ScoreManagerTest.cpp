/*
 * Checks what a gain is worth and what the player sees of it. A gain is the ball's value times the
 * queued multipliers and, where asked for, the whole part of a combo curve; a floating text shows
 * it unless popups are off. The score tests call ScoreManager directly, mostly with a constant
 * curve so that the expected sums are plain. The cheer tests send counts over the event bus or
 * call ShowCheers, and move time on to pass the cooldown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClearingFixture.h"
#include "engine/ui/Text.h"
#include "game/clearing/CheersManager.h"
#include "game/clearing/IScoreMultiplierLabel.h"
#include "game/clearing/ScoreAnim.h"
#include "game/shooting/LabelItem.h"
#include "game/shooting/PoolObject.h"

namespace {

using hexpop::ScoreManager;

// A ball label whose multiplier a test can set, standing in for the game's own labels.
class TestExtraScore : public hexpop::LabelItem, public hexpop::IScoreMultiplierLabel {
public:
    int scoreMultiplier = 5;
    int ScoreMultiplier() const override { return scoreMultiplier; }
};

class ScoreTest : public clearing_test::ClearingTest {
protected:
    // Score texts shown so far: (template, text).
    std::vector<std::pair<std::string, std::string>> Shown() {
        std::vector<std::pair<std::string, std::string>> out;
        // Texts that have finished are left out, so the list holds only what is on show at the
        // moment.
        for (auto* anim : hx::FindObjectsOfType<hexpop::ScoreAnim>())
            if (anim->playing()) out.push_back({anim->gameObject().name, anim->label()->text()});
        return out;
    }
    // A curve with a single key has the same value everywhere, so the combo count doesn't
    // influence the result.
    static hx::AnimationCurve Flat(float value) { return hx::AnimationCurve({{0, value, 0, 0}}); }
};

TEST_F(ScoreTest, PlainBallScoresItsValueAndShowsTheSmallText) {
    score->curve = Flat(1);
    int shownScore = -1;
    score->updateScore = [&](int s) { shownScore = s; };
    score->AddScore(10, {1, 2, 5}, true);
    EXPECT_EQ(score->GetScore(), 10);
    EXPECT_EQ(shownScore, 10);
    auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], (std::pair<std::string, std::string>{"Score", "10"}));
    auto* anim = hx::FindObjectsOfType<hexpop::ScoreAnim>()[0];
    // The text keeps the x of the position but not its depth: {1, 2, 5} starts at z = 0.
    EXPECT_EQ(anim->origin().z, 0);
    EXPECT_EQ(anim->origin().x, 1);
    // It floats, fades and goes back to its pool.
    engine->RunFor(1.0f);
    EXPECT_FALSE(anim->gameObject().activeSelf());
    EXPECT_TRUE(Problems().empty());
}

// Each entry has its own lifetime. The 1 is queued at 0 seconds and the 3 at 1.0; at 2.1 the first
// has expired and the second, 1.1 old, still counts; at 3.1 that one is gone too. The gains are 10
// * 1 * 3 = 30, 10 * 3 = 30 and 10, which makes 70.
TEST_F(ScoreTest, OverlappingSequencesMultiplyUntilEachEntryExpires) {
    score->curve = Flat(1);
    score->SetMultiplier(1);
    engine->RunFor(1.0f);
    score->SetMultiplier(3);
    score->AddScore(10, {}, true);
    EXPECT_EQ(score->GetScore(), 30);
    EXPECT_EQ(Shown().back().first, "ScoreBig");
    engine->RunFor(1.1f);  // the first entry (1) is gone, the 3 stays
    ASSERT_EQ(score->multiplierQueue.size(), 1u);
    EXPECT_EQ(score->multiplierQueue.front(), 3);
    score->AddScore(10, {}, true);
    EXPECT_EQ(score->GetScore(), 60);
    engine->RunFor(1.0f);
    EXPECT_TRUE(score->multiplierQueue.empty());
    score->AddScore(10, {}, true);
    EXPECT_EQ(score->GetScore(), 70);
}

TEST_F(ScoreTest, ComboFactorIsTruncatedAndHolesIgnoreIt) {
    struct Case {
        float curveValue;
        bool combo;
        int expected;
    } cases[] = {{2.9f, true, 20}, {2.9f, false, 10}, {1.0f, true, 10}, {0.5f, true, 0}};
    for (const auto& c : cases) {
        score->SetScore(0);
        score->curve = Flat(c.curveValue);
        score->AddScore(10, {}, c.combo);
        EXPECT_EQ(score->GetScore(), c.expected) << c.curveValue << " " << c.combo;
    }
    // A hole: (ball score + bonus) × the queued multipliers, without the combo.
    score->SetScore(0);
    score->curve = Flat(3);
    score->SetMultiplier(2);
    score->AddScore(10 + 50, {}, false);
    // 60 * 2 = 120; with the combo factor of 3 it would be 360.
    EXPECT_EQ(score->GetScore(), 120);
}

TEST_F(ScoreTest, TheShippedCurveGrowsWithTheCombo) {
    score->curve = settings->ScoreMultiplierCurve;
    score->SetCombo(0);
    EXPECT_EQ(score->ComboFactor(), 1);
    score->SetCombo(20);
    EXPECT_EQ(score->ComboFactor(), 3);
}

TEST_F(ScoreTest, WithoutPopupsTheScoreStillGrows) {
    score->curve = Flat(1);
    score->showScorePopup = false;
    score->AddScore(10, {}, true);
    score->AddScore(10, {}, true);
    EXPECT_EQ(score->GetScore(), 20);
    EXPECT_TRUE(Shown().empty());
    // With popups off not even the pool for the text is created.
    EXPECT_EQ(hexpop::PoolObject::pools().count("Score"), 0u);
}

TEST_F(ScoreTest, HugeGainsSaturateInsteadOfWrapping) {
    score->curve = Flat(1000);
    // The product is 1000 * 1000^4 * 1000 = 10^18, far above the largest int of 2147483647, so the
    // score stops there. The later gain of 10 must not push it over into negative numbers.
    for (int i = 0; i < 4; ++i) score->SetMultiplier(1000);
    score->AddScore(1000, {}, true);
    EXPECT_EQ(score->GetScore(), INT32_MAX);
    score->AddScore(10, {}, true);
    EXPECT_EQ(score->GetScore(), INT32_MAX);
}

TEST_F(ScoreTest, ExtraScoreLabelsOfASequenceAddUp) {
    Build("group3");
    std::vector<hexpop::Ball*> balls{At(0, 1), At(1, 1), At(2, 1)};
    for (int i = 0; i < 2; ++i) {
        auto* label = hx::GameObject::Create("Label")->AddComponent<TestExtraScore>();
        // The two labels carry 2 and 3. They are added, not multiplied, and enter the queue as one
        // entry of 5; the third ball has no label.
        label->scoreMultiplier = i + 2;
        balls[static_cast<size_t>(i)]->label = label;
    }
    score->CheckMultiplier(balls);
    ASSERT_EQ(score->multiplierQueue.size(), 1u);
    EXPECT_EQ(score->multiplierQueue.back(), 5);
    score->CheckMultiplier({At(2, 1)});  // no label: nothing pushed
    EXPECT_EQ(score->multiplierQueue.size(), 1u);
}

class CheersTest : public clearing_test::ClearingTest {
protected:
    void SetUp() override {
        ClearingTest::SetUp();
        cheers = root->AddComponent<hexpop::CheersManager>();
    }
    int ActiveCheers() {
        int n = 0;
        // Score texts use the same component, so cheers are told apart by a name that begins with
        // "Cheer".
        for (auto* anim : hx::FindObjectsOfType<hexpop::ScoreAnim>())
            n += anim->gameObject().name.rfind("Cheer", 0) == 0;
        return n;
    }
    hexpop::CheersManager* cheers = nullptr;
};

TEST_F(CheersTest, BigClearCheersOnceWithinTheCooldown) {
    ASSERT_FALSE(cheers->popupTextElements.empty());
    hexpop::EventManager::Get<hexpop::EGameEvent::BallsDestroyed>().Invoke(7);
    EXPECT_EQ(ActiveCheers(), 1);
    EXPECT_EQ(hx::FindObjectsOfType<hexpop::ScoreAnim>()[0]->gameObject().name, "Cheer Good");
    // The cooldown is 10 seconds. The clear of 20 after 5 seconds shows nothing; the same count at
    // 10.1 seconds is cheered again.
    engine->RunFor(5);
    hexpop::EventManager::Get<hexpop::EGameEvent::BallsDestroyed>().Invoke(20);
    EXPECT_EQ(ActiveCheers(), 0);
    engine->RunFor(5.1f);
    hexpop::EventManager::Get<hexpop::EGameEvent::BallsDestroyed>().Invoke(20);
    EXPECT_EQ(ActiveCheers(), 1);
    EXPECT_TRUE(Problems().empty());
}

TEST_F(CheersTest, ACountOutsideEveryRangeStillStartsTheCooldown) {
    // A count of 3 finds no element, yet the cooldown is set to 10. That is why the 20 right after
    // it gets nothing and succeeds only once the time has run below 0.
    EXPECT_EQ(cheers->ShowCheers(3), nullptr);
    EXPECT_FLOAT_EQ(cheers->lastCheersTime, 10);
    EXPECT_EQ(cheers->ShowCheers(20), nullptr);
    engine->RunFor(10.1f);
    EXPECT_LT(cheers->lastCheersTime, 0);
    EXPECT_NE(cheers->ShowCheers(20), nullptr);
}

TEST_F(CheersTest, TheElementIsPickedFromTheMatchingRangeWhateverTheOrder) {
    cheers->popupTextElements = {
        {1, 5, "Cheer Good"}, {1, 5, "Cheer Great"}, {6, 9, "Cheer Amazing"}};
    std::set<std::string> seen;
    // Forty tries let the varying pick show both candidates; were they equally likely, missing one
    // would have a chance of about 2 in 2^40. "Cheer Amazing" must never appear, since 3 is below
    // its range of 6 to 9.
    for (int i = 0; i < 40; ++i) {
        // Clears the cooldown that the previous round started, which would otherwise make
        // ShowCheers return null.
        cheers->lastCheersTime = 0;
        hx::GameObject* go = cheers->ShowCheers(3);
        ASSERT_NE(go, nullptr);
        seen.insert(go->name);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Cheer Good", "Cheer Great"}));
}

}  // namespace
