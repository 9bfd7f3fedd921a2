/*
 * Builds map-screen pieces in code and checks what they leave behind after a call or after some
 * stepped frames. The countdown text is a plain static call and needs no engine. The cloud,
 * fireflies, pin and map tests each get a new engine, attach the component to a hand-made object,
 * set its public fields and then step frames. Results are read back from transforms, particles,
 * captured log lines or a counting callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/ui/CloudAnimation.h"
#include "game/ui/LevelPin.h"
#include "game/ui/LifeTimerLabel.h"
#include "game/ui/MapManager.h"
#include "game/ui/PatrollingParticle.h"

namespace {

using hexpop::LifeTimerLabel;

class MapPiecesTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        hx::EngineConfig config;
        config.contentDir = HEXPOP_CONTENT_DIR;
        engine = std::make_unique<hx::Engine>(config);
    }
    std::unique_ptr<hx::Engine> engine;
};

// With 5 as the maximum, lives of 5 or more give FULL whatever the time. Otherwise the seconds are
// cut to whole ones and negatives count as zero: 29 * 60 + 5.9 = 1745.9 reads 29:05, and 3600 is
// the first value here to gain an hours part.
TEST(LifeTimerText, FullLivesReadFullElseTheTimeLeftWithHoursWhenThereAreAny) {
    struct Case {
        float seconds;
        int lives;
        const char* text;
    } cases[] = {
        {600, 5, "FULL"},
        {600, 7, "FULL"},                    // more than the maximum, bought or given
        {29 * 60 + 5.9f, 4, "29:05"},        // parts are truncated
        {3600 + 5 * 60 + 3, 2, "01:05:03"},  // a two-hour interval keeps its hours
        {3600, 0, "01:00:00"},
        {59.99f, 4, "00:59"},
        {0.4f, 4, "00:00"},
        {-3, 4, "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LifeTimerLabel::Text(c.seconds, c.lives, 5), c.text);
    }
}

TEST_F(MapPiecesTest, ACloudSwingsBetweenItsThresholdsWithoutWrapping) {
    auto* cloud = hx::GameObject::Create("Cloud")->AddComponent<hexpop::CloudAnimation>();
    // Starting half a unit short of the right threshold makes the first turn come early, which
    // leaves time for the full swing to the left one.
    cloud->transform().SetLocalPosition({4.5f, 1, 0});
    // Both start outside the swing's range, so the first frame's x replaces them.
    float lowest = 100, highest = -100;
    bool turnedLeft = false;
    for (int i = 0; i < 60 * 12; ++i) {
        engine->Step(1);
        const float x = cloud->transform().localPosition().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        // Latches the first leftward frame, since the cloud may be heading right again when the
        // loop ends.
        turnedLeft = turnedLeft || !cloud->moveRight;
        EXPECT_FLOAT_EQ(cloud->transform().localPosition().y, 1);
    }
    EXPECT_TRUE(turnedLeft);
    EXPECT_FLOAT_EQ(highest, 5);  // stops at the threshold, then turns
    EXPECT_FLOAT_EQ(lowest, -5);
}

TEST_F(MapPiecesTest, FirefliesArePushedTowardTheCentreGentlyOutsideTheBoundaryAndFirmlyInside) {
    auto* go = hx::GameObject::Create("Fireflies");
    auto* system = go->AddComponent<hx::ParticleSystem>();
    system->Stop(true);  // only the particles placed here
    system->worldSpace = false;
    auto* patrol = go->AddComponent<hexpop::PatrollingParticle>();
    patrol->fireflySystem = system;
    hx::Particle far, near;
    far.position = {8, 0, 0};    // outside the boundary of 5
    near.position = {0, -3, 0};  // inside
    // Long enough that neither particle expires during the frames stepped below.
    far.remainingLifetime = near.remainingLifetime = 10;
    system->SetParticles({far, near});
    patrol->Patrol();
    std::vector<hx::Particle> out;
    ASSERT_EQ(system->GetParticles(out), 2);
    // The push has a fixed strength and does not grow with distance: 8 units out still gives 0.2,
    // while 3 units away inside the boundary gives 1.0.
    EXPECT_NEAR(out[0].velocity.x, -0.2f, 1e-5);  // strengthOut toward the centre
    EXPECT_NEAR(out[0].velocity.y, 0, 1e-5);
    EXPECT_NEAR(out[1].velocity.y, 1.0f, 1e-5);  // strengthIn toward the centre
    // The routine pushes every checkInterval seconds.
    engine->Step(1);
    // Replaces both pushed particles with an untouched copy of the far one, so the velocity read
    // below comes from the routine alone.
    system->SetParticles({far});
    engine->RunFor(0.45f);
    system->GetParticles(out);
    ASSERT_EQ(out.size(), 1u);
    // One push gives -0.2, so passing -0.3 takes at least two, which shows that the routine
    // repeats and that its pushes add up.
    EXPECT_LT(out[0].velocity.x, -0.3f);
}

TEST_F(MapPiecesTest, APinOfAMissingLevelShowsNoStarsAndSaysWhichLevel) {
    auto* go = hx::GameObject::Create("Level_999");
    auto* grid = hx::GameObject::Create("Stars", &go->transform());
    auto* pin = go->AddComponent<hexpop::LevelPin>();
    pin->number = 999;
    pin->starsGrid = &grid->transform();
    pin->starTemplate = "Map/PinStar";
    hx::Log::StartCapture();
    pin->SetScore(100000);
    auto logged = hx::Log::StopCapture();
    // Stops the test here when nothing was logged, because the next lines index the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, hx::ELogLevel::Error);
    EXPECT_EQ(logged[0].text, "Level_999 not found");
    EXPECT_EQ(grid->transform().childCount(), 0);
}

// A map whose pins are all beyond the level reached (or that has none) has no newest pin:
// the start and the avatar walk leave the avatar where it is and tell nobody anything.
TEST_F(MapPiecesTest, AMapWithNoOpenPinLeavesTheAvatarAloneAndTellsNobody) {
    // Zero builds no pin at all; 5 builds a single pin numbered 5, above the level reached.
    for (int firstPin : {0, 5}) {
        SCOPED_TRACE(firstPin ? "every pin locked" : "no pins at all");
        auto* root = hx::GameObject::Create("Map");
        auto* avatar = hx::GameObject::Create("Avatar", &root->transform());
        // A position away from the origin, so a reset to zero would show as well as a walk.
        avatar->transform().SetLocalPosition({12, 34, 0});
        if (firstPin) {
            auto* go = hx::GameObject::Create("Level_5", &root->transform());
            go->AddComponent<hexpop::LevelPin>()->number = firstPin;
        }
        auto* map = root->AddComponent<hexpop::MapManager>();
        map->avatar = avatar;
        map->circleTemplate = "Map/NewestPin";
        map->levelsGrid = &root->transform();
        int told = 0;
        // The callback holds told by reference, so the map has to be gone before this pass of the
        // loop ends.
        map->OnAvatarComplete.Subscribe(hexpop::CallbackKey::OfOwner(this),
                                        [&told](int) { ++told; });
        engine->Step(90);
        map->MoveAvatar();
        engine->Step(90);
        EXPECT_TRUE(map->openedLevels.empty());
        EXPECT_EQ(map->marker.Get(), nullptr);
        EXPECT_EQ(told, 0);
        EXPECT_EQ(avatar->transform().localPosition().x, 12);
        EXPECT_EQ(avatar->transform().localPosition().y, 34);
        hx::GameObject::Destroy(root);
        // Gives the destroyed map a frame to go before the next case builds its own.
        engine->Step(1);
    }
}

}  // namespace
