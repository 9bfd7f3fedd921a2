/*
 * Builds the shipped templates by name and checks that they fit the rest of the game: sprites
 * exist in the art, sounds are known clips and the effects that balls name are templates
 * themselves. The first test reads the names from the content files, so a template added to one of
 * them is covered without touching the test. The others pin down the values that tell the ball
 * kinds apart, and the trip of an effect out of its pool and back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

#include "../shooting/FieldFixture.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/art/GameSounds.h"
#include "game/items/AbsorbingBall.h"
#include "game/items/Collapsar.h"
#include "game/items/RotatingLevelBall.h"
#include "game/items/Sharp.h"
#include "game/shooting/BallDestruction.h"
#include "game/shooting/BallPlaceholder.h"
#include "game/shooting/ColorBall.h"
#include "game/shooting/PoolObject.h"

namespace {

using field_test::FieldTest;
using hexpop::Ball;

class TemplatesTest : public FieldTest {
protected:
    // Set in the constructor because the test framework builds the fixture before it calls SetUp,
    // so the flag already holds there.
    TemplatesTest() { drawArt = true; }
};

// The recipes of the field's own files (other modules register their own component types).
std::vector<std::string> FieldRecipeNames() {
    std::vector<std::string> names;
    for (const char* file : {"Balls.json", "FX/Pops.json", "Field.json"}) {
        std::ifstream in(std::string(HEXPOP_CONTENT_DIR) + "/Templates/" + file);
        hx::Json j = hx::Json::parse(in);
        // Names keep file order, and an entry must have a name to be read.
        for (auto& t : j["templates"]) names.push_back(t["name"].get<std::string>());
    }
    return names;
}

TEST_F(TemplatesTest, EveryShippedTemplateInstantiatesWithoutAComplaint) {
    auto names = FieldRecipeNames();
    // Without this guard an empty list would let the loop below pass without checking anything.
    ASSERT_GT(names.size(), 10u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        hx::GameObject* go = engine->templates().Instantiate(name, &root->transform());
        ASSERT_TRUE(go);
        EXPECT_EQ(go->name, name);
        // One frame lets start-up code run, so its complaints are caught under this template's
        // name as well.
        engine->Step(1);
        // Comparing with an empty list, rather than testing for emptiness, makes a failure print
        // the messages.
        EXPECT_EQ(Problems(), std::vector<std::string>{});
        // Every sprite a template names is drawn by the game's art.
        for (auto* sr : go->GetComponentsInChildren<hx::SpriteRenderer>(true))
            EXPECT_NE(graphics->FindSprite(sr->spriteName()), nullptr) << sr->spriteName();
        // Effects and other templates without a Ball component skip the ball rules.
        if (Ball* b = go->GetComponent<Ball>()) {
            EXPECT_EQ(go->tag, "Ball");
            auto* c = go->GetComponent<hx::CircleCollider2D>();
            ASSERT_TRUE(c);
            EXPECT_FLOAT_EQ(c->radius(), 0.7f);
            EXPECT_TRUE(c->isTrigger());
            EXPECT_EQ(b->score, 10);
            // The effect the ball names is a template, and its destruction knows it.
            EXPECT_EQ(b->ballDestruction->fxTemplate, b->fxTemplate);
            const auto clips = hexpop::GameSoundNames();
            const auto& a = b->audioProperties;
            for (const std::string* clip :
                 {&a.launchSound, &a.destroySound, &a.touchSound, &a.touchDirectlySound}) {
                // A ball may leave a sound unset, but a clip it does name must be one the game
                // knows.
                if (clip->empty()) continue;
                EXPECT_NE(std::find(clips.begin(), clips.end(), *clip), clips.end()) << *clip;
            }
            if (!b->fxTemplate.empty()) {
                EXPECT_TRUE(engine->templates().Has(b->fxTemplate)) << b->fxTemplate;
            }
        }
    }
}

TEST_F(TemplatesTest, BallKindsCarryTheirRules) {
    // Gives null when the template is missing or has no Ball. A dynamic_cast of null is null too,
    // so the assertions below fail cleanly instead of crashing.
    auto make = [&](const std::string& name) {
        hx::GameObject* go = engine->templates().Instantiate(name, &root->transform());
        return go ? go->GetComponent<Ball>() : nullptr;
    };
    for (int i = 0; i < 6; ++i) {
        auto* b = dynamic_cast<hexpop::ColorBall*>(make("Ball " + std::to_string(i)));
        ASSERT_TRUE(b) << i;
        EXPECT_EQ(b->color, i);
        EXPECT_EQ(b->GetColorForAim(), settings->ballColors[static_cast<size_t>(i)]);
        EXPECT_TRUE(b->GetDestroyProperties().destroyByExplosion);
        EXPECT_FALSE(b->GetDestroyProperties().destroyByTouch);
        // Six colours share three pop sounds but have an effect each: ball 4 uses ball_pop_1 and
        // FX/Pop 4.
        EXPECT_EQ(b->audioProperties.destroySound, "ball_pop_" + std::to_string(i % 3));
        EXPECT_EQ(b->fxTemplate, "FX/Pop " + std::to_string(i));
    }
    EXPECT_TRUE(dynamic_cast<hexpop::BallPlaceholder*>(make("EmptyBall")));
    auto* collapsar = dynamic_cast<hexpop::Collapsar*>(make("Collapsar"));
    ASSERT_TRUE(collapsar);
    EXPECT_EQ(collapsar->hp, 5);
    ASSERT_TRUE(collapsar->spriteCircle);
    // This is the 1 / (hp + 1) rule at full strength: 5 hits left gives 1/6.
    EXPECT_NEAR(collapsar->spriteCircle->color().a, 1.0f / 6, 1e-4f);
    EXPECT_TRUE(dynamic_cast<hexpop::Sharp*>(make("Sharp")));
    Ball* stone = make("Undestroyable");
    ASSERT_TRUE(dynamic_cast<hexpop::Undestroyable*>(stone));
    EXPECT_FALSE(stone->IsValid());  // absorbing
    // Colour balls have this switched on, so here an explosion must spare the stone.
    EXPECT_FALSE(stone->GetDestroyProperties().destroyByExplosion);
    Ball* centre = make("CenterBall");
    ASSERT_TRUE(dynamic_cast<hexpop::CenterRotationBall*>(centre));
    EXPECT_TRUE(centre->GetComponent<hexpop::RotatingLevelBall>());
}

TEST_F(TemplatesTest, APooledEffectGoesBackToItsPoolWhenItsParticlesDie) {
    hx::GameObject* fx = hexpop::PoolObject::GetPool("FX/Pop 2");
    ASSERT_TRUE(fx);
    auto* ps = fx->GetComponent<hx::ParticleSystem>();
    ASSERT_TRUE(ps);
    EXPECT_TRUE(ps->isPlaying());
    // The wait must outlast the effect's particles, as their end is what sends the object back.
    engine->RunFor(1.5f);
    EXPECT_FALSE(fx->activeSelf());
    // Taking the object switches it on again, so the inactive check has to come before this line.
    // Getting the same pointer shows that the pool really had it back.
    EXPECT_EQ(hexpop::PoolObject::GetObject("FX/Pop 2"), fx);  // reused, not rebuilt
    EXPECT_TRUE(fx->activeSelf());
}

}  // namespace
