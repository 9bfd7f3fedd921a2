/*
 * Renders a fixed scene without a window and compares it with a stored image, then checks the
 * fallback when no display exists. The sprites are drawn in code and registered by name, and the
 * scene refers to them by those names. Objects overlap on purpose across sorting layers, so a
 * change in order, transform, slicing or tint alters pixels. The picture goes through a PNG file
 * before it is compared. Any deliberate change to the scene needs a new golden image.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtCanvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Png.h"
#include "engine/render/Presentation.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/GoldenImage.h"

namespace {

using hx::ArtCanvas;
using hx::Color;
using hx::GameObject;
using hx::Vec2;

const std::string kGoldenDir = std::string(HEXPOP_SOURCE_DIR) + "/tests/engine/render/golden/";

// Registers an image as both texture and sprite under one name, with the sprite covering the whole
// image. The border is in pixels and equal on all four sides. World size is pixels divided by ppu,
// so 128 pixels at 128 / 1.4 make a ball 1.4 units wide.
void AddSprite(hx::Graphics& g, const std::string& name, const hx::Image& img, float ppu,
               float border = 0) {
    hx::Sprite s;
    s.name = name;
    s.texture = g.textures().Add(name, img);
    s.w = static_cast<float>(img.width);
    s.h = static_cast<float>(img.height);
    s.pixelsPerUnit = ppu;
    s.borderL = s.borderR = s.borderT = s.borderB = border;
    g.AddSprite(s);
}

// Creates an object that shows a sprite registered with AddSprite. The position is local, so with
// a parent it counts from the parent's origin; without one it is a world position.
hx::SpriteRenderer* Put(const std::string& sprite, Vec2 at, const std::string& layer, int order,
                        hx::Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(sprite, parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<hx::SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetSortingLayer(layer);
    r->SetSortingOrder(order);
    return r;
}

void ExpectMatchesGolden(const hx::Image& img, const std::string& name) {
    hexpop::testsupport::ExpectMatchesGolden(img, kGoldenDir, name);
}

TEST(GoldenScene, BallsPanelAndLayersRenderAsTheGoldenImage) {
    hx::Log::SetConsole(false);
    hx::Engine engine;
    // The size has to match that of the golden image, which is compared with the screenshot below.
    hx::StartPresentation(engine, {.headless = true, .width = 270, .height = 480});
    hx::Graphics& g = *engine.GetSubsystem<hx::Graphics>();

    const Color palette[] = {{1, 0, 0}, {1, 0.92f, 0.016f}, {0, 0, 1},
                             {0, 1, 0}, {0.5f, 0, 1},       {1, 0.5f, 0}};
    for (int i = 0; i < 6; ++i) {
        ArtCanvas cv(128, 128);
        cv.ShadedBall({64, 64}, 62.5f, palette[i]);
        AddSprite(g, "ball_" + std::to_string(i), cv.ToImage(), 128 / 1.4f);
    }
    int border = 0;
    hx::Image panelImage =
        ArtCanvas::Panel(128, 128, 24, {1, 0.97f, 0.9f, 1}, {0.9f, 0.82f, 0.7f, 1},
                         {0.5f, 0.32f, 0.2f, 1}, 4, true, &border);
    // Panel has written the border width through its last argument, so this call must come after
    // it.
    AddSprite(g, "panel", panelImage, 100, static_cast<float>(border));
    ArtCanvas star(64, 64);
    star.Fill(ArtCanvas::Star({32, 34}, 30, 13, 5), Color{1, 0.8f, 0.1f, 1});
    AddSprite(g, "star", star.ToImage(), 64);
    ArtCanvas bg(27, 48);
    // The shape function ignores its point and returns one value everywhere, so the gradient fills
    // the whole canvas.
    bg.Fill([](Vec2) { return -100.0f; },
            ArtCanvas::Vertical(0, {0.3f, 0.55f, 0.9f, 1}, 48, {0.5f, 0.3f, 0.7f, 1}));
    // Gives a background 7.4 units wide and about 13.16 tall, close to the camera's view of 7.425
    // by 13.2.
    AddSprite(g, "bg", bg.ToImage(), 27 / 7.4f);

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    // Half the visible height: 13.2 units on 480 pixels, or about 36 pixels a unit.
    cam->AddComponent<hx::Camera>()->SetOrthographicSize(6.6f);

    Put("bg", {0, 0}, "Default", -100);
    // A small hexagonal field: rows alternate by half a ball.
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < (row % 2 ? 4 : 5); ++col) {
            // Even rows run from -2.8 to 2.8 with five balls, odd rows from -2.1 to 2.1 with four.
            // The row distance of 1.21 is about 1.4 × sin 60°, so neighbouring rows nestle
            // together.
            float x = -2.8f + 1.4f * static_cast<float>(col) + (row % 2 ? 0.7f : 0.0f);
            Put("ball_" + std::to_string((row * 5 + col) % 6),
                {x, 5.0f - 1.21f * static_cast<float>(row)}, "Bubble", row);
        }
    // A rotated, tinted, flipped ball on "FX" over the field.
    auto* fx = Put("ball_4", {1.5f, 0.2f}, "FX", 0);
    fx->transform().SetLocalRotation(30);
    fx->transform().SetLocalScale(1.6f);
    fx->SetColor({1, 1, 1, 0.7f});
    fx->SetFlipX(true);
    // A panel on "UI", sliced to a wide box, with a star group inside it.
    auto* panel = Put("panel", {0, -3.2f}, "UI", 0);
    panel->SetDrawMode(hx::ESpriteDrawMode::Sliced);
    // The panel sprite is 1.28 units square by itself. Slicing stretches it to this size while the
    // border keeps its proportions.
    panel->SetSize({6.0f, 2.6f});
    GameObject* group = GameObject::Create("Stars");
    group->transform().SetPosition({0, -3.2f, 0});
    // The stars inside are on "Default", which alone would put them under the panel. The group
    // sorts them as one unit on "UI", one step above the panel's order 0.
    group->AddComponent<hx::SortingGroup>()->SetSortingLayer("UI");
    group->GetComponent<hx::SortingGroup>()->SetSortingOrder(1);
    for (int i = 0; i < 3; ++i)
        Put("star", {-1.6f + 1.6f * static_cast<float>(i), 0.1f}, "Default", 0,
            &group->transform());
    // "Tutorial" draws over everything; "Label" under "FX".
    Put("ball_1", {-2.3f, -0.8f}, "Tutorial", 0)->transform().SetLocalScale(0.6f);
    // Placed about 0.76 units from the centre of the enlarged "FX" ball, so the two overlap and
    // their order is visible.
    Put("ball_0", {1.8f, 0.9f}, "Label", 0);
    // A deterministic particle burst.
    auto* ps = GameObject::Create("Sparks")->AddComponent<hx::ParticleSystem>();
    ps->transform().SetPosition({-1, 1.5f, 0});
    ps->looping = false;
    // With no steady rate and no looping, the burst is the only source of particles.
    ps->rateOverTime = 0;
    ps->bursts = {{0, 24, 1, 0.01f}};
    ps->startSpeed = {1, 3};
    ps->startSize = {0.2f, 0.4f};
    ps->startColor = {1, 1, 0.6f, 1};
    ps->SetSortingLayer("FX");
    ps->Play();
    // Advances the particles by a fixed time instead of running frames, so the picture doesn't
    // depend on the clock.
    ps->Simulate(0.3f);

    std::string path = testing::TempDir() + "golden_scene.png";
    ASSERT_TRUE(hx::RenderScreenshot(engine, path));
    hx::Image img;
    ASSERT_TRUE(hx::LoadPng(path, img));
    EXPECT_EQ(img.width, 270);
    EXPECT_EQ(img.height, 480);
    // Saved before the comparison, so a copy is there to look at even when the match fails.
    if (const char* keep = std::getenv("HEXPOP_KEEP_SCREENSHOT")) hx::SavePng(img, keep);
    ExpectMatchesGolden(img, "scene.png");
}

TEST(Presentation, NoDisplayFallsBackToHeadlessWithOneMessage) {
    // SDL's dummy driver has no real display. The last argument replaces any value already set,
    // and the setting stays in place for the rest of the process.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    hx::Log::SetConsole(false);
    hx::Engine engine;
    // Capture starts after the engine is built, so only messages from starting the presentation
    // are counted.
    hx::Log::StartCapture();
    hx::PresentationState s =
        hx::StartPresentation(engine, {.headless = false, .width = 300, .height = 400});
    auto log = hx::Log::StopCapture();
    EXPECT_FALSE(s.windowed);
    EXPECT_EQ(s.renderBackend, "null");
    EXPECT_EQ(s.audioBackend, "null");
    // An assertion rather than an expectation, because the next line reads the first entry.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].text.find("No display"), std::string::npos);
    // The requested size is kept although no window was opened.
    EXPECT_EQ(engine.screen().width, 300);
    engine.Step(3);  // frames run with nothing to show
    std::string path = testing::TempDir() + "headless.png";
    EXPECT_TRUE(hx::RenderScreenshot(engine, path));  // screenshots still work
    hx::Image img;
    ASSERT_TRUE(hx::LoadPng(path, img));
    EXPECT_EQ(img.width, 300);
    // The directory doesn't exist, so the file can't be written, and this is reported as false
    // rather than thrown.
    EXPECT_FALSE(hx::RenderScreenshot(engine, "/no/such/dir/x.png"));
}

}  // namespace
