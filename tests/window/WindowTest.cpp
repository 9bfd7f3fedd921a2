#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/play/MovesTimeManager.h"
#include "game/popup/MenuManager.h"
#include "game/shooting/Ball.h"
#include "game/shooting/LaunchContainer.h"
#include "game/system/EventManager.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/ui/GDPR.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/MenuPause.h"
#include "tests/window/PrivateDisplay.h"

namespace {

using hexpop::testing::PrivateDisplay;
using hexpop::testing::SharedDisplay;

// The game's window: the newest one open (each engine of the program opens its own).
SDL_Window* GameWindow() {
    SDL_Window* newest = nullptr;
    for (Uint32 id = 1; id < 64; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id)) newest = w;
    return newest;
}

// A left click as the window system delivers it, at a point of the engine's screen (origin
// bottom-left, pixels).
void Click(hx::Engine& engine, hx::Vec2 at) {
    SDL_Window* window = GameWindow();
    ASSERT_NE(window, nullptr);
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(static_cast<float>(engine.screen().height) - at.y);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

// The game in a real window on a private display, wired as the binary wires it.
class WindowGame : public ::testing::Test {
protected:
    void SetUp() override {
        const PrivateDisplay& display = SharedDisplay();
        if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        hexpop::app::GameOptions options;
        options.common.contentDir = HEXPOP_CONTENT_DIR;
        options.memoryPrefs = true;
        options.headless = false;
        hx::Log::SetConsole(false);
        engine = hexpop::app::CreateEngine(options);
        std::string backend;
        ASSERT_TRUE(hexpop::app::StartBackends(*engine, options, &backend));
        ASSERT_EQ(backend, "window");
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Tick(1.0f / 60);
    }
    std::string Scene() const { return engine->scenes().GetActiveScene().name; }
    // A click at the centre of a UI control, where it is on the screen.
    void ClickOn(hx::Component& control) {
        auto corners = static_cast<hx::RectTransform&>(control.transform()).GetWorldCorners();
        Click(*engine, {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    void StartTheGame() {
        hexpop::app::RegisterGame(*engine);
        hexpop::app::CreatePersistentObjects();
        hexpop::app::StartAtTitle(*engine);
        Frames(30);
    }

    std::unique_ptr<hx::Engine> engine;
};

TEST_F(WindowGame, TheGameOpensItsWindowAndAClickOnPlayGoesToTheLevels) {
    SDL_Window* window = GameWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Hexpop");
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    StartTheGame();
    ASSERT_EQ(Scene(), "main");

    // The Play button, where the title screen put it on the screen.
    hx::Button* play = nullptr;
    for (hx::Button* b : engine->FindObjectsOfType<hx::Button>())
        if (b->gameObject().name == "PlayButton") play = b;
    ASSERT_NE(play, nullptr);
    ClickOn(*play);
    for (int i = 0; i < 120 && Scene() != "map"; ++i) Frames(1);
    EXPECT_EQ(Scene(), "map");
}

// In a level, the pause button and the pause menu's buttons answer the mouse.
TEST_F(WindowGame, AClickPausesTheLevelAndAClickOnTheMenuPlaysOn) {
    StartTheGame();
    // A level without a tutorial, which would keep the pause button idle until the first shot.
    engine->prefs().SetInt(hexpop::StoredKeys::OpenLevel, 4);
    hexpop::SceneLoader::instance()->StartGameScene();
    using hexpop::EStatus;
    using hexpop::EventManager;
    for (int i = 0; i < 600 && EventManager::GameStatus() != EStatus::Play; ++i) Frames(1);
    ASSERT_EQ(EventManager::GameStatus(), EStatus::Play);
    Frames(60);

    auto* hud = hexpop::GameUIManager::instance();
    ASSERT_TRUE(hud && hud->pauseButton);
    ClickOn(*hud->pauseButton);
    Frames(60);
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Pause);
    auto* menu = hexpop::MenuManager::instance()->GetPopupOpened<hexpop::MenuPause>().As();
    ASSERT_TRUE(menu && menu->closeButton);
    ClickOn(*menu->closeButton);
    Frames(60);
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Play);
    EXPECT_EQ(hexpop::MenuManager::instance()->GetPopupOpened<hexpop::MenuPause>().As(), nullptr);
}

// In a level, the boost buttons along the bottom answer the mouse: five more moves, and the
// multicolour ball in the launcher.
TEST_F(WindowGame, AClickOnABoostButtonSpendsItsBoostInTheLevel) {
    StartTheGame();
    engine->prefs().SetInt(hexpop::StoredKeys::OpenLevel, 9);
    hexpop::SceneLoader::instance()->StartGameScene();
    using hexpop::EStatus;
    using hexpop::EventManager;
    for (int i = 0; i < 600 && EventManager::GameStatus() != EStatus::Play; ++i) Frames(1);
    ASSERT_EQ(EventManager::GameStatus(), EStatus::Play);
    Frames(60);

    auto* hud = hexpop::GameUIManager::instance();
    ASSERT_TRUE(hud);
    ASSERT_EQ(hud->boosts.size(), 5u);
    auto* moves = hexpop::MovesTimeManager::instance();
    const int before = moves->moves;
    ASSERT_TRUE(hud->boosts[3] && hud->boosts[3]->button);
    ClickOn(*hud->boosts[3]->button);
    Frames(10);
    EXPECT_EQ(moves->moves, before + 5);

    ASSERT_TRUE(hud->boosts[1] && hud->boosts[1]->button);
    ClickOn(*hud->boosts[1]->button);
    Frames(60);
    hexpop::Ball* ball = hexpop::LaunchContainer::Find()->BallCharged();
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->gameObject().name, "Multicolor");
}

// Every renderer choice draws the title; under Xvfb the only GL is a software one, so "auto"
// takes SDL's software renderer. Once the scene has faded in, the title's only motion is the
// breathing Play button: SDL's software renderer draws just the region around it, and what
// the window then shows is what a whole redraw of the same frame shows. An unchanged frame
// is not drawn at all.
TEST(Window, EveryRendererChoiceDrawsTheTitleAndOnlyWhatChanges) {
    const PrivateDisplay& display = SharedDisplay();
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    hx::Log::SetConsole(false);

    struct Case {
        const char* choice;
        bool software;  // the window must be drawn by SDL's software renderer
    };
    for (const Case& c : {Case{"auto", true}, Case{"software", true}, Case{"gpu", false}}) {
        SCOPED_TRACE(c.choice);
        hexpop::app::GameOptions options;
        options.common.contentDir = HEXPOP_CONTENT_DIR;
        options.memoryPrefs = true;
        options.headless = false;
        options.renderer = c.choice;
        auto engine = hexpop::app::CreateEngine(options);
        std::string backend;
        ASSERT_TRUE(hexpop::app::StartBackends(*engine, options, &backend));
        hx::Graphics* graphics = engine->GetSubsystem<hx::Graphics>();
        auto* renderer = dynamic_cast<hx::SdlRenderer*>(graphics->backend());
        ASSERT_NE(renderer, nullptr);
        const bool software = renderer->rendererName() == "software";
        if (c.software) {
            EXPECT_TRUE(software) << renderer->rendererName();
        }
        hexpop::app::RegisterGame(*engine);
        hexpop::app::CreatePersistentObjects();
        hexpop::app::StartAtTitle(*engine);
        // The scene fades in over the whole screen first; then only the button moves.
        for (int i = 0; i < 60; ++i) engine->Tick(1.0f / 60);
        ASSERT_EQ(engine->scenes().GetActiveScene().name, "main");
        EXPECT_EQ(renderer->framesDrawn() + renderer->framesSkipped(), 60);
        if (!software) continue;
        // Each frame draws the button's region, or nothing while it breathes within a pixel.
        const int partlyBefore = renderer->framesDrawnPartly();
        const int skippedBefore = renderer->framesSkipped();
        const int drawnBefore = renderer->framesDrawn();
        for (int i = 0; i < 30; ++i) engine->Tick(1.0f / 60);
        EXPECT_GT(renderer->framesDrawnPartly() - partlyBefore, 5) << "the button is not drawn";
        EXPECT_GT(renderer->framesDrawnPartly() - partlyBefore + renderer->framesSkipped() -
                      skippedBefore,
                  25)
            << "the whole title is drawn every frame";
        EXPECT_EQ(renderer->framesDrawn() - drawnBefore,
                  renderer->framesDrawnPartly() - partlyBefore);

        hx::Image partly, whole;
        ASSERT_TRUE(renderer->ReadPixels(partly));
        const size_t distinct = std::count_if(partly.pixels.begin(), partly.pixels.end(),
                                              [&](uint32_t p) { return p != partly.pixels[0]; });
        EXPECT_GT(distinct, partly.pixels.size() / 10) << "the window shows a blank frame";
        // Uncovered by another window: the same frame drawn whole.
        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        SDL_PushEvent(&exposed);
        engine->GetSubsystem<hx::Window>()->OnFrameBegin();
        const int drawnPartly = renderer->framesDrawnPartly();
        renderer->Present(graphics->drawList(), graphics->textures(), hx::Camera::main());
        EXPECT_EQ(renderer->framesDrawnPartly(), drawnPartly);
        ASSERT_TRUE(renderer->ReadPixels(whole));
        ASSERT_EQ(whole.pixels.size(), partly.pixels.size());
        EXPECT_TRUE(whole.pixels == partly.pixels) << "a region drawn alone differs from the whole";
        // The very same list again: nothing to draw.
        const int skipped = renderer->framesSkipped();
        renderer->Present(graphics->drawList(), graphics->textures(), hx::Camera::main());
        EXPECT_EQ(renderer->framesSkipped(), skipped + 1);
    }
}

// SDL's software renderer on a small window of its own, drawing lists built by hand: an
// opaque ground over the whole window and small pictures over it.
class SoftwareWindow : public ::testing::Test {
protected:
    void SetUp() override {
        const PrivateDisplay& display = SharedDisplay();
        if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
        setenv("DISPLAY", display.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = std::make_shared<hx::SdlWindowHandle>();
        window->window = SDL_CreateWindow("regions", 0, 0, 400, 300, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window->window, nullptr) << SDL_GetError();
        window->renderer = SDL_CreateRenderer(window->window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(window->renderer, nullptr) << SDL_GetError();
        renderer = std::make_unique<hx::SdlRenderer>(window);
        ASSERT_EQ(renderer->rendererName(), "software");
        hx::Image dot;
        dot.width = dot.height = 8;
        for (int i = 0; i < 64; ++i) dot.pixels.push_back(i % 3 ? 0xFF2080E0u : 0x80FFFFFFu);
        hx::Image ground = dot;
        for (uint32_t& p : ground.pixels) p = 0xFF306030u;
        dotId = textures.Add("dot", dot);
        groundId = textures.Add("ground", ground);
    }
    void TearDown() override { renderer.reset(); }

    // Draws the ground and a picture of `size` pixels at each corner given.
    void Frame(const std::vector<hx::Vec2>& dots, float size = 20) {
        hx::DrawList list;
        list.Add(Quad(groundId, {0, 0}, 400));
        for (hx::Vec2 at : dots) list.Add(Quad(dotId, at, size));
        renderer->Present(list, textures, nullptr);
    }
    // Whether a whole redraw shows what the window shows now.
    bool WholeRedrawIsTheSame(const std::vector<hx::Vec2>& dots) {
        hx::Image shown, whole;
        if (!renderer->ReadPixels(shown)) return false;
        window->redraw = true;
        Frame(dots);
        EXPECT_EQ(renderer->pixelsDrawn(), 400 * 300);
        return renderer->ReadPixels(whole) && whole.pixels == shown.pixels;
    }
    static hx::DrawCommand Quad(hx::TextureId id, hx::Vec2 at, float size) {
        hx::DrawCommand c;
        c.space = hx::EDrawSpace::Screen;
        c.texture = id;
        c.v[0] = {{at.x, at.y}, {0, 1}, hx::Color::White()};
        c.v[1] = {{at.x + size, at.y}, {1, 1}, hx::Color::White()};
        c.v[2] = {{at.x + size, at.y + size}, {1, 0}, hx::Color::White()};
        c.v[3] = {{at.x, at.y + size}, {0, 0}, hx::Color::White()};
        return c;
    }

    std::shared_ptr<hx::SdlWindowHandle> window;
    std::unique_ptr<hx::SdlRenderer> renderer;
    hx::TextureStore textures;
    hx::TextureId dotId = 0, groundId = 0;
};

// Two small pictures moving in far corners: each frame draws the two small regions around
// them, not the box that spans both, and a whole redraw shows the same pixels.
TEST_F(SoftwareWindow, ChangesApartAreDrawnAsRegionsOfTheirOwn) {
    Frame({{10, 10}, {360, 260}});
    std::vector<hx::Vec2> dots;
    for (int i = 1; i <= 5; ++i) {
        const float shift = static_cast<float>(i) * 1.5f;
        dots = {{10 + shift, 10}, {360 - shift, 260}};
        Frame(dots);
        // Each region is a moved picture, its old place and a margin: far below the 350 × 250
        // box spanning both.
        EXPECT_LT(renderer->pixelsDrawn(), 2 * 40 * 40) << "frame " << i;
        EXPECT_GT(renderer->pixelsDrawn(), 2 * 20 * 20) << "frame " << i;
    }
    EXPECT_TRUE(WholeRedrawIsTheSame(dots)) << "regions drawn apart differ from the whole";
}

// A picture that comes or goes (a sparkle among other pictures) costs its own place, not a
// whole redraw: the pictures before and after it still match theirs. Pictures of one kind
// side by side may cost their places too, never a wrong pixel.
TEST_F(SoftwareWindow, APictureThatComesOrGoesCostsItsPlace) {
    hx::Image spark;
    spark.width = spark.height = 4;
    spark.pixels.assign(16, 0xC0FFFFFFu);
    const hx::TextureId sparkId = textures.Add("spark", spark);
    auto frame = [&](bool sparkle, const std::vector<hx::Vec2>& dots) {
        hx::DrawList list;
        list.Add(Quad(groundId, {0, 0}, 400));
        list.Add(Quad(dotId, {10, 10}, 20));
        if (sparkle) list.Add(Quad(sparkId, {200, 150}, 12));
        for (hx::Vec2 at : dots) list.Add(Quad(dotId, at, 20));
        renderer->Present(list, textures, nullptr);
    };
    frame(false, {{360, 260}});
    for (bool sparkle : {true, false, true}) {
        frame(sparkle, {{360, 260}});
        EXPECT_LT(renderer->pixelsDrawn(), 20 * 20) << (sparkle ? "came" : "went");
        EXPECT_GT(renderer->pixelsDrawn(), 12 * 12) << (sparkle ? "came" : "went");
    }
    // A dot of the same kind comes: drawn by places, whatever they cost.
    frame(true, {{300, 40}, {360, 260}});
    EXPECT_LT(renderer->pixelsDrawn(), 400 * 300 / 4);
    hx::Image shown, whole;
    ASSERT_TRUE(renderer->ReadPixels(shown));
    window->redraw = true;
    frame(true, {{300, 40}, {360, 260}});
    ASSERT_TRUE(renderer->ReadPixels(whole));
    EXPECT_TRUE(whole.pixels == shown.pixels) << "drawn by places differs from the whole";
}

// An upright picture is drawn to whole pixels: drifting by fractions of a pixel it is the
// same frame until it reaches the next pixel; a rotated one is drawn at every step.
TEST_F(SoftwareWindow, AnUprightPictureDriftingWithinAPixelIsNotDrawnAgain) {
    Frame({{100, 100}});
    const int drawn = renderer->framesDrawn();
    for (float x : {100.1f, 100.2f, 100.3f, 100.4f}) Frame({{x, 100}});
    EXPECT_EQ(renderer->framesDrawn(), drawn) << "a drift within the pixel is drawn";
    Frame({{100.6f, 100}});
    EXPECT_EQ(renderer->framesDrawn(), drawn + 1);
    EXPECT_TRUE(WholeRedrawIsTheSame({{100.6f, 100}}));

    auto tilted = [&](float x) {
        hx::DrawList list;
        list.Add(Quad(groundId, {0, 0}, 400));
        hx::DrawCommand c = Quad(dotId, {x, 100}, 20);
        c.v[2].position.x += 3;  // leaning: drawn as two triangles, where it is
        list.Add(c);
        renderer->Present(list, textures, nullptr);
    };
    tilted(200);
    const int before = renderer->framesDrawn();
    tilted(200.2f);
    EXPECT_EQ(renderer->framesDrawn(), before + 1);
}

// The privacy question's window stands over the title's breathing Play button: the button's
// change shows nowhere, so those frames are left as they were, and drawing the window whole
// gives the very pixels it shows.
TEST(Window, AChangeBeneathAnOpaqueWindowIsNotDrawn) {
    const PrivateDisplay& display = SharedDisplay();
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    hx::Log::SetConsole(false);
    hexpop::app::GameOptions options;
    options.common.contentDir = HEXPOP_CONTENT_DIR;
    options.memoryPrefs = true;
    options.headless = false;
    options.renderer = "software";
    auto engine = hexpop::app::CreateEngine(options);
    ASSERT_TRUE(hexpop::app::StartBackends(*engine, options, nullptr));
    hx::Graphics* graphics = engine->GetSubsystem<hx::Graphics>();
    auto* renderer = dynamic_cast<hx::SdlRenderer*>(graphics->backend());
    ASSERT_NE(renderer, nullptr);
    hexpop::app::RegisterGame(*engine);
    hexpop::app::CreatePersistentObjects();
    hexpop::app::StartAtTitle(*engine);
    // Asked once per install, two seconds in; then it opens.
    for (int i = 0; i < 240; ++i) engine->Tick(1.0f / 60);
    ASSERT_TRUE(hexpop::MenuManager::instance()->GetPopupOpened<hexpop::GDPR>().As())
        << "the privacy question is not open";
    const int skipped = renderer->framesSkipped();
    for (int i = 0; i < 30; ++i) engine->Tick(1.0f / 60);
    EXPECT_GT(renderer->framesSkipped() - skipped, 25) << "the hidden button is drawn";

    hx::Image shown, whole;
    ASSERT_TRUE(renderer->ReadPixels(shown));
    SDL_Event exposed{};
    exposed.type = SDL_WINDOWEVENT;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    SDL_PushEvent(&exposed);
    engine->GetSubsystem<hx::Window>()->OnFrameBegin();
    renderer->Present(graphics->drawList(), graphics->textures(), hx::Camera::main());
    ASSERT_TRUE(renderer->ReadPixels(whole));
    ASSERT_EQ(whole.pixels.size(), shown.pixels.size());
    EXPECT_TRUE(whole.pixels == shown.pixels) << "what the window shows is not the frame";
}

// A picture turned by whole quarter turns or mirrored: SDL draws an upright quad as a plain
// copy, so on either renderer the window must show it the way the headless renderer does.
TEST(Window, APictureTurnedByQuarterTurnsIsDrawnAsTheHeadlessRendererDrawsIt) {
    const PrivateDisplay& display = SharedDisplay();
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();

    // 4 × 4 blocks of 16 × 16 texels, each block its own colour: any turn or mirror moves
    // some of them. Drawn to as many pixels, as the game draws its pictures.
    hx::Image picture;
    picture.width = picture.height = 64;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t i = static_cast<uint32_t>(y / 16 * 4 + x / 16);
            picture.pixels.push_back(0xFF000000u | (i * 16) | (255 - i * 16) << 8 |
                                     (i % 4 * 80) << 16);
        }
    hx::TextureStore textures;
    const hx::TextureId id = textures.Add("picture", picture);

    constexpr float kAt = 40, kSize = 64;
    const hx::Vec2 corners[4] = {
        {kAt, kAt}, {kAt + kSize, kAt}, {kAt + kSize, kAt + kSize}, {kAt, kAt + kSize}};
    struct Case {
        const char* name;
        int corner[4];  // where each vertex (bottom-left, bottom-right, top-right, top-left) goes
    };
    const Case cases[] = {
        {"upright", {0, 1, 2, 3}},
        {"a quarter turn left", {1, 2, 3, 0}},
        {"half a turn", {2, 3, 0, 1}},
        {"a quarter turn right", {3, 0, 1, 2}},
        {"mirrored left to right", {1, 0, 3, 2}},
        {"mirrored top to bottom", {3, 2, 1, 0}},
    };
    struct Choice {
        const char* name;
        Uint32 flags;
    };
    for (const Choice& choice :
         {Choice{"software", SDL_RENDERER_SOFTWARE}, Choice{"gpu", SDL_RENDERER_ACCELERATED}}) {
        SCOPED_TRACE(choice.name);
        auto window = std::make_shared<hx::SdlWindowHandle>();
        window->window = SDL_CreateWindow("turns", 0, 0, 160, 160, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window->window, nullptr) << SDL_GetError();
        window->renderer = SDL_CreateRenderer(window->window, -1, choice.flags);
        if (!window->renderer) continue;  // no such renderer on this display
        hx::SdlRenderer renderer(window);
        hx::SoftwareRenderer headless(160, 160);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            hx::DrawCommand quad;
            quad.space = hx::EDrawSpace::Screen;
            quad.texture = id;
            const hx::Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            for (int i = 0; i < 4; ++i)
                quad.v[i] = {corners[c.corner[i]], uv[i], hx::Color::White()};
            hx::DrawList list;
            list.Add(quad);
            window->redraw = true;
            renderer.Present(list, textures, nullptr);
            headless.Present(list, textures, nullptr);
            hx::Image shown, expected;
            ASSERT_TRUE(renderer.ReadPixels(shown));
            ASSERT_TRUE(headless.ReadPixels(expected));
            ASSERT_EQ(shown.width, expected.width);
            ASSERT_EQ(shown.height, expected.height);
            // The middle of every block (away from the edges each renderer samples its way).
            for (int ty = 0; ty < 4; ++ty)
                for (int tx = 0; tx < 4; ++tx) {
                    const int x = static_cast<int>(kAt) + tx * 16 + 8;
                    const int y = shown.height - static_cast<int>(kAt + kSize) + ty * 16 + 8;
                    const uint32_t a = shown.At(x, y), b = expected.At(x, y);
                    int worst = 0;
                    for (int shift = 0; shift < 32; shift += 8)
                        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                         static_cast<int>((b >> shift) & 0xFF)));
                    EXPECT_LE(worst, 4) << "at " << x << "," << y << std::hex << ": window " << a
                                        << ", headless " << b;
                }
        }
    }
}

}  // namespace
