/*
 * Draws aim lines from a fixed start along made-up hit paths and checks which dots are placed,
 * marked visible, tinted, scaled and animated. Each test hands the line its hits and reads the
 * dots straight back, or runs the engine first where the result takes time, as fading, scaling and
 * marching do. Selecting the aim boost goes through a global event, so it has to come before the
 * drawing it affects.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FieldFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/shooting/AimDot.h"
#include "game/shooting/AimLine.h"
#include "game/shooting/RaycastManager.h"
#include "game/shooting/ShootingComponents.h"
#include "game/system/BoostResource.h"

namespace {

using hexpop::AimLine;

class AimLineTest : public field_test::FieldTest {
protected:
    // The base SetUp goes first because the engine and root used below come from it.
    void SetUp() override {
        FieldTest::SetUp();
        hexpop::RegisterShootingComponents(engine->templates());
        auto* go = hx::GameObject::Create("AimLine", &root->transform());
        // Path lengths count from this point: a first centroid at y = 11 is 20 units away.
        go->transform().SetPosition({0, -9, 0});
        line = go->AddComponent<AimLine>();
        engine->Step();
    }
    // Hits whose centroids lie at the given points.
    static std::vector<hx::RaycastHit2D> Path(std::initializer_list<hx::Vec2> centroids) {
        std::vector<hx::RaycastHit2D> hits;
        for (hx::Vec2 c : centroids) {
            hx::RaycastHit2D h;
            // Both points are set alike, so the expected dots hold whichever of the two is read.
            h.centroid = c;
            h.point = c;
            hits.push_back(h);
        }
        return hits;
    }
    int Visible() const {
        int n = 0;
        for (auto& d : line->dots) n += d && d->shouldBeVisible;
        return n;
    }
    void SelectAimBoost() {
        // The boost is a local, so the pointer passed on is good only during the Invoke.
        hexpop::BoostResource aim("Aim");
        hexpop::EventManager::Get<hexpop::EGameEvent::BoostActivated>().Invoke(&aim);
    }
    AimLine* line = nullptr;
    const hx::Color yellow{1, 0.92156863f, 0.015686275f, 1};
};

TEST_F(AimLineTest, StartsWithFortyHiddenDotsAndABigDot) {
    ASSERT_EQ(line->dots.size(), 40u);
    for (auto& d : line->dots) {
        ASSERT_TRUE(d);
        EXPECT_EQ(d->transform().parent(), &line->transform());
        EXPECT_FALSE(d->shouldBeVisible);
    }
    ASSERT_TRUE(line->bigDot);
    EXPECT_FALSE(line->bigDot->animate);
    EXPECT_TRUE(line->bigSpriteRenderer);
    EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(AimLineTest, PlainLineShowsSevenUnitsAndMarksOnlyTheFirstFive) {
    // A long straight shot: 20 units to the first hit.
    line->DrawAimLine(yellow, Path({{0, 11}}), {3, 0});
    EXPECT_EQ(line->usedDots, 7);
    for (int i = 0; i < 7; ++i) {
        auto* d = line->dots[static_cast<size_t>(i)].Get();
        EXPECT_NEAR(d->transform().position().y, -9 + i, 1e-4f) << i;
        EXPECT_EQ(d->spr->color(), yellow);
    }
    // Dots 5 and 6 were placed and tinted above, yet they stay unmarked like the unused ones.
    for (size_t i = 5; i < line->dots.size(); ++i) EXPECT_FALSE(line->dots[i]->shouldBeVisible);
    EXPECT_FALSE(line->bigDot->shouldBeVisible);
    // Drawing stops: the dots fade out.
    line->HidePoints();
    engine->RunFor(0.5f);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(line->dots[static_cast<size_t>(i)]->spr->color().a, 0);
}

TEST_F(AimLineTest, AimBoostShowsTheWholePathAndTheLandingDot) {
    SelectAimBoost();
    ASSERT_TRUE(line->aimBoostSelected);
    // Up 4, then a bounce to the right 3: 4 + 3 dots along the centroids.
    line->DrawAimLine(yellow, Path({{0, -5}, {3, -5}}), {4, 2});
    // Dots 0 to 3 climb from y = -9 to -6, dot 4 sits on the bounce at (0, -5), and dots 5 and 6
    // are at x = 1 and 2; the end at x = 3 gets none.
    EXPECT_EQ(line->usedDots, 7);
    EXPECT_NEAR(line->dots[4]->transform().position().x, 0, 1e-4f);
    EXPECT_NEAR(line->dots[4]->transform().position().y, -5, 1e-4f);
    EXPECT_NEAR(line->dots[6]->transform().position().x, 2, 1e-4f);
    EXPECT_TRUE(line->bigDot->shouldBeVisible);
    // The landing dot sits at the slot's own position, not at the last centroid.
    hx::Vec3 slot = hexpop::LevelUtils::PosToWorld({4, 2});
    EXPECT_NEAR(line->bigDot->transform().position().x, slot.x, 1e-4f);
    EXPECT_EQ(line->bigSpriteRenderer->color(), hx::Color::White());
    for (size_t i = 7; i < line->dots.size(); ++i) EXPECT_FALSE(line->dots[i]->shouldBeVisible);
    // Slot (0, 0) stands for "no slot": no landing dot.
    line->DrawAimLine(yellow, Path({{0, -5}}), {0, 0});
    EXPECT_FALSE(line->bigDot->shouldBeVisible);
}

TEST_F(AimLineTest, DotsShrinkAlongThePath) {
    line->DrawAimLine(yellow, Path({{0, 11}}), {3, 0});
    engine->RunFor(0.5f);
    // Dot i eases to max(1 - i / usedDots, 0.2).
    EXPECT_NEAR(line->dots[0]->transform().localScale().x, 1, 1e-3f);
    EXPECT_NEAR(line->dots[1]->transform().localScale().x, 1 - 1.0f / 7, 1e-3f);
    // Here 1 - 6/7 is about 0.14, so the lower bound of 0.2 applies.
    EXPECT_NEAR(line->dots[6]->transform().localScale().x, 0.2f, 1e-3f);
    // Nothing placed (the launcher at the hit): only dot 0 gets a target, the lower bound.
    line->DrawAimLine(yellow, Path({{0, -9}}), {3, 0});
    EXPECT_EQ(line->usedDots, 0);
    EXPECT_EQ(line->dots[0]->targetScale, (hx::Vec3{0.2f, 0.2f, 1}));
}

TEST_F(AimLineTest, SixHitsGrowTheDotsToAHundred) {
    line->DrawAimLine(yellow, Path({{0, -8}, {1, -8}, {2, -8}, {3, -8}, {4, -8}, {5, -8}}), {1, 1});
    // The path is just six units long, so its length alone would fit in the first forty dots.
    ASSERT_EQ(line->dots.size(), 100u);
    for (auto& d : line->dots) EXPECT_TRUE(d);
}

TEST_F(AimLineTest, DotsMarchAUnitAndRestart) {
    line->DrawAimLine(yellow, Path({{0, 11}}), {3, 0});
    auto* dot = line->dots[0].Get();
    hx::Transform& sprite = dot->spr->transform();
    // Starting the march now fixes its phase: halfway at 0.1 s, held at one unit by 0.3 s, and
    // begun again by 0.4 s.
    dot->startTime = hx::Time::time();
    engine->RunFor(0.1f);
    EXPECT_NEAR(sprite.localPosition().y, 0.5f, 0.1f);
    engine->RunFor(0.2f);
    EXPECT_NEAR(sprite.localPosition().y, 1, 1e-3f);
    engine->RunFor(0.1f);
    EXPECT_LT(sprite.localPosition().y, 0.5f);
}

}  // namespace
