/*
 * Compares frames drawn by the game with stored golden pictures and checks the screenshot command
 * and the timed screenshots of a sim run. The GameScreens fixture brings the game to its title;
 * its picture tests tap or press their way to a screen, step frames until it has settled and hand
 * the result of Render to ExpectMatchesGolden. Another test builds a scene from bare engine parts
 * and the game's art. The frame counts given to Step, 60 to a second, decide what a picture shows,
 * so changing one can mean a new golden file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Commands.h"
#include "app/GameSetup.h"
#include "app/SimDriver.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Png.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FieldPress.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameDataManager.h"
#include "game/system/GameManager.h"
#include "game/system/StoredKeys.h"
#include "game/ui/LifeShop.h"
#include "game/ui/MainMenu.h"
#include "game/ui/MapManager.h"
#include "game/ui/MapScene.h"
#include "tests/app/SimTestSupport.h"
#include "tests/support/GoldenImage.h"

namespace {

namespace fs = std::filesystem;
using hx::Color;
using hx::Vec2;

const std::string kGoldenDir = std::string(HEXPOP_SOURCE_DIR) + "/tests/app/golden/";

// Title and map carry text: hinting may move a channel by 6 on a few more pixels.
void ExpectMatchesGolden(const hx::Image& img, const std::string& name) {
    // The qualified name is needed to reach the shared helper, since the bare one would find this
    // wrapper first.
    hexpop::testsupport::ExpectMatchesGolden(img, kGoldenDir, name,
                                             {.channel = 6, .pixelsPerMiss = 400});
}

// The frame is written as a PNG and read back, so the file writer and reader are exercised too.
// EXPECT is used because gtest's ASSERT needs a function returning void; after a failure the
// caller still gets an image, possibly an empty one.
hx::Image Render(hx::Engine& engine) {
    const std::string path = testing::TempDir() + "hexpop_frame.png";
    hx::Image img;
    EXPECT_TRUE(hx::RenderScreenshot(engine, path));
    EXPECT_TRUE(hx::LoadPng(path, img));
    return img;
}

// The real game, headless, wired as the binary wires it; preferences in memory.
class GameScreens : public ::testing::Test {
protected:
    void SetUp() override {
        engine = simtest::StartGame();
        // Has to come before the map is reached: on a new player's first visit the daily bonus
        // popup opens there and would lie over the screens that these tests draw and press.
        simtest::BonusTakenToday(*engine);
        hexpop::app::StartAtTitle(*engine);
        // The game starts dark and lightens: taps reach the title once it has.
        engine->Step(30);
    }
    void TearDown() override { engine.reset(); }

    std::string Scene() const { return engine->scenes().GetActiveScene().name; }
    // Taps a node and runs frames until the scene changes (at most two seconds).
    void TapAndWait(const std::string& path) {
        // The two checks tell a wrong path from a node that a tap cannot reach. An ASSERT here
        // leaves this helper only, not the test, so callers check the scene again before they go
        // on.
        auto probe = hx::EventSystem::current()->Tap(path);
        ASSERT_TRUE(probe.found) << path;
        ASSERT_TRUE(probe.reachesNode) << probe.message;
        const std::string from = Scene();
        // Ends at the first frame in another scene. Using up all 120 frames is no failure here;
        // the caller's own scene check reports it.
        for (int i = 0; i < 120 && Scene() == from; ++i) engine->Step(1);
        engine->Step(30);  // the loading screen closes
    }

    std::unique_ptr<hx::Engine> engine;
};

TEST_F(GameScreens, TitleSceneRendersAsTheGoldenImage) {
    engine->Step(30);  // a second after the start
    hx::Image img = Render(*engine);
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    ExpectMatchesGolden(img, "title.png");
}

// A player who has won the first three levels: stars on their pins, the avatar on the fourth,
// the rest locked.
TEST_F(GameScreens, TheMapRendersAsTheGoldenImage) {
    engine->prefs().SetInt(hexpop::StoredKeys::Level, 4);
    engine->prefs().SetInt(hexpop::StoredKeys::LevelScoreKey(1), 1900);
    engine->prefs().SetInt(hexpop::StoredKeys::LevelScoreKey(2), 2000);
    engine->prefs().SetInt(hexpop::StoredKeys::LevelScoreKey(3), 950);
    // The running manager holds a Level of its own besides the stored one, so both are set before
    // the map opens.
    if (auto* progress = hexpop::GameDataManager::instance()) progress->Level = 4;
    TapAndWait("TitleCanvas/PlayButton");
    ASSERT_EQ(Scene(), "map");
    engine->Step(120);  // the avatar has arrived and offered the fourth level
    hexpop::MenuManager* menus = hexpop::MenuManager::instance();
    ASSERT_NE(menus, nullptr);
    hexpop::Popup* offer = menus->GetPopupOpened<hexpop::MenuPlay>().Get();
    // The map offers the fourth level by itself. The assert proves that the offer opened, and it
    // must be closed, or the play menu would cover the map in the picture.
    ASSERT_NE(offer, nullptr);
    offer->Close();
    engine->Step(60);  // the play menu and the fader have gone
    ExpectMatchesGolden(Render(*engine), "map.png");
}

// Two lives lost: the plus beside the lives opens the life shop over the map, with the price
// of a full refill and the time to the next free life.
TEST_F(GameScreens, TheLifeShopOverTheMapRendersAsTheGoldenImage) {
    TapAndWait("TitleCanvas/PlayButton");
    ASSERT_EQ(Scene(), "map");
    hexpop::GameManager::instance()->life->Set(3);
    engine->Step(30);
    // Presses by field name as the sim scripts do, so the test does not depend on where the button
    // sits in the hierarchy. The dereference relies on the literal path being well formed.
    const hx::FieldPressProbe probe =
        hx::PressField(*hx::ParseFieldPath("LifeTimerHandler.buyLifeButton", nullptr));
    ASSERT_TRUE(probe.ok) << probe.error;
    engine->Step(90);
    ASSERT_NE(hexpop::MenuManager::instance()->GetPopupOpened<hexpop::LifeShop>().Get(), nullptr);
    ExpectMatchesGolden(Render(*engine), "life_shop.png");
}

TEST_F(GameScreens, CountersShowTheStoredCoinsAndLivesAndFollowChanges) {
    engine->Step(2);
    auto* title =
        hx::GameObject::Find(hexpop::MainMenu::kCanvasName)->GetComponent<hexpop::MainMenu>();
    ASSERT_TRUE(title);
    auto* gm = hexpop::GameManager::instance();
    ASSERT_TRUE(gm && gm->coins && gm->life);
    EXPECT_EQ(title->coinsLabel->text(), std::to_string(gm->coins->Resource));
    EXPECT_EQ(title->livesLabel->text(), std::to_string(gm->life->Resource));
    // Coins change by an amount, so the expected text is read back from Resource; lives are set
    // outright, so the literal 2 can be expected. A single frame must be enough for the labels to
    // follow.
    gm->coins->Add(75);
    gm->life->Set(2);
    engine->Step(1);
    EXPECT_EQ(title->coinsLabel->text(), std::to_string(gm->coins->Resource));
    EXPECT_EQ(title->livesLabel->text(), "2");
    // The shadow under the amount says the same.
    auto* shadow = title->coinsLabel->transform().parent()->Find("Shadow");
    ASSERT_TRUE(shadow);
    EXPECT_EQ(shadow->gameObject().GetComponent<hx::Text>()->text(), title->coinsLabel->text());
}

// A scene of the engine's pieces with the game's art: a ball field under the camera, and on
// a canvas a sliced panel with rich text, a button and an input field.
TEST(PresentationScene, BallsPanelRichTextButtonAndInputFieldRenderAsTheGoldenImage) {
    hx::Log::SetConsole(false);
    hexpop::app::GameOptions options;
    options.common.contentDir = HEXPOP_CONTENT_DIR;
    options.memoryPrefs = true;
    auto engine = hexpop::app::CreateEngine(options);
    hexpop::app::StartBackends(*engine, options, nullptr);

    auto* cam = hx::GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    // The size is half the height of the view. A width of 14.8 units on a 540 by 960 picture gives
    // a height of about 26.3, hence a size of about 13.16.
    cam->AddComponent<hx::Camera>()->SetOrthographicSize(14.8f / 540 * 960 * 0.5f);
    auto put = [](const std::string& sprite, Vec2 at, const std::string& layer, int order) {
        auto* go = hx::GameObject::Create(sprite);
        go->transform().SetPosition({at.x, at.y, 0});
        auto* r = go->AddComponent<hx::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingLayer(layer);
        r->SetSortingOrder(order);
        return r;
    };
    put("bg_game", {0, 0}, "Default", -100);
    const char* specials[] = {"bomb", "ball_multicolor", "ball_collapsar", "ball_sharp"};
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < (row % 2 ? 9 : 10); ++col) {
            // Even rows hold ten balls from x = -6.3 to 6.3, odd rows nine, shifted by half a
            // spacing, from -5.6 to 5.6. The row step of 1.21 is close to 1.4 times the sine of 60
            // degrees, so neighbouring balls touch as in a hexagonal packing.
            float x = -6.3f + 1.4f * static_cast<float>(col) + (row % 2 ? 0.7f : 0.0f);
            int k = row * 10 + col;
            // Specials fall on k = 5, 18, 31, 44 and 57. There k / 13 runs from 0 to 4, so each of
            // the four appears and the bomb comes round again at 57. Elsewhere (k * 7) % 6 equals
            // k % 6, which cycles through the six colours.
            std::string sprite =
                k % 13 == 5 ? specials[(k / 13) % 4] : "ball_" + std::to_string((k * 7) % 6);
            put(sprite, {x, 11.4f - 1.21f * static_cast<float>(row)}, "Bubble", row);
        }

    auto* canvasObject = hx::GameObject::CreateWith<hx::RectTransform>("Canvas");
    canvasObject->AddComponent<hx::Canvas>();
    canvasObject->AddComponent<hx::CanvasScaler>();
    auto node = [](const std::string& name, hx::Transform* parent, Vec2 pos, Vec2 size) {
        auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name, parent);
        // The cast holds because CreateWith made the object with a RectTransform as its transform.
        auto* rt = static_cast<hx::RectTransform*>(&go->transform());
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    };
    auto text = [](hx::RectTransform* rt, const std::string& value, int size, Color color) {
        auto* t = rt->gameObject().AddComponent<hx::Text>();
        t->SetText(value);
        t->fontSize = size;
        t->SetColor(color);
        t->alignment = hx::ETextAnchor::MiddleCenter;
        return t;
    };
    hx::RectTransform* panel = node("Panel", &canvasObject->transform(), {0, -420}, {900, 820});
    auto* plate = panel->gameObject().AddComponent<hx::UiImage>();
    plate->SetSprite("panel");
    plate->type = hx::UiImage::EType::Sliced;
    text(node("Rich", panel, {0, 270}, {820, 200}),
         "<b>Level 3</b> has <color=#e03030>red</color>, <color=#2f6fff>blue</color> and "
         "<size=70><i>big</i></size> balls",
         56, Color{0.3f, 0.2f, 0.12f, 1});

    hx::RectTransform* field = node("Name", panel, {0, 60}, {760, 130});
    auto* slot = field->gameObject().AddComponent<hx::UiImage>();
    slot->SetSprite("panel_slot");
    slot->type = hx::UiImage::EType::Sliced;
    auto* entered =
        text(node("Text", field, {0, 0}, {700, 110}), "", 52, Color{0.2f, 0.15f, 0.1f, 1});
    entered->alignment = hx::ETextAnchor::MiddleLeft;
    auto* hint = text(node("Placeholder", field, {0, 0}, {700, 110}), "Your name", 52,
                      Color{0.5f, 0.45f, 0.4f, 0.8f});
    hint->alignment = hx::ETextAnchor::MiddleLeft;
    // Added after its Text and Placeholder children exist. Nothing here hands them over
    // explicitly, so keep their names and this order when changing the scene.
    auto* input = field->gameObject().AddComponent<hx::InputField>();
    // The limit is set before the text so that SetText has to apply it: the first 12 characters of
    // the string below, spaces counted, are "Bubble fan 1".
    input->SetCharacterLimit(12);
    input->SetText("Bubble fan 1234567");  // cut at the limit

    hx::RectTransform* ok = node("Ok", panel, {0, -200}, {520, 190});
    auto* okPlate = ok->gameObject().AddComponent<hx::UiImage>();
    okPlate->SetSprite("button_green");
    okPlate->type = hx::UiImage::EType::Sliced;
    int clicks = 0;
    ok->gameObject().AddComponent<hx::Button>()->onClick.AddListener([&] { ++clicks; });
    text(node("Label", ok, {0, 6}, {500, 170}), "<b>OK</b>", 90, Color::White());

    engine->Step(2);
    EXPECT_EQ(input->text(), "Bubble fan 1");
    ASSERT_TRUE(hx::EventSystem::current()->Tap("Canvas/Panel/Ok").reachesNode);
    engine->Step(2);
    EXPECT_EQ(clicks, 1);
    ExpectMatchesGolden(Render(*engine), "presentation_scene.png");
}

// The command line: bad arguments exit 2 with nothing written; a good one writes the PNG.
TEST(ScreenshotCommand, RejectsBadArgumentsAndWritesThePictureOfTheScene) {
    hx::Log::SetConsole(false);
    const hexpop::app::Command* command = hexpop::app::FindCommand("screenshot");
    ASSERT_TRUE(command);
    const std::string out = testing::TempDir() + "hexpop_cli.png";
    // Added to each run, so a failing case fails for its own arguments and not for want of a
    // content folder.
    const std::string content = "--content=" + std::string(HEXPOP_CONTENT_DIR);
    // Code 2 stands for arguments that are refused as such, code 1 for a well-formed request that
    // cannot be carried out, such as an unknown level or a folder that does not exist.
    struct Case {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{"--scene", "main"}, 2},                              // no --out
        {{"--scene", "shop", "--out", out}, 2},                // unknown scene
        {{"--scene", "main", "--at", "-1", "--out", out}, 2},  // negative time
        {{"--scene", "main", "--at", "soon", "--out", out}, 2},
        {{"--scene", "map", "--level", "2", "--out", out}, 2},  // a level needs the game
        {{"--window", "10x10", "--out", out}, 2},
        {{"--out", out, "--bogus"}, 2},
        {{"--scene", "game", "--level", "999", "--out", out}, 1},  // no such level
        {{"--scene", "main", "--out", "/no/such/dir/x.png"}, 1},
    };
    // A picture left by an earlier run would break the checks that nothing was written.
    fs::remove(out);
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back(content);
        std::ostringstream joined;
        for (auto& a : args) joined << a << ' ';
        EXPECT_EQ(command->run(args), c.code) << joined.str();
        EXPECT_FALSE(fs::exists(out)) << joined.str();
    }
    EXPECT_EQ(command->run(
                  {"--scene", "main", "--at", "0.5", "--window", "270x480", "--out", out, content}),
              0);
    hx::Image img;
    ASSERT_TRUE(hx::LoadPng(out, img));
    EXPECT_EQ(img.width, 270);
    EXPECT_EQ(img.height, 480);
}

TEST(SimScreenshots, TakenAtTheirTimesInOrderAndReportedAsLines) {
    hexpop::app::SimOptions o;
    o.game.common.contentDir = HEXPOP_CONTENT_DIR;
    o.maxSeconds = 1;
    const std::string early = testing::TempDir() + "sim_early.png";
    const std::string late = testing::TempDir() + "sim_late.png";
    const std::string never = testing::TempDir() + "sim_never.png";
    fs::remove(early);
    fs::remove(late);
    fs::remove(never);
    // The run lasts one second, so the first two times fall inside it and 5 s does not. The missed
    // picture costs a warning, yet the run still returns 0.
    o.screenshots = {{0.25f, early}, {0.75f, late}, {5, never}};
    std::ostringstream out;
    EXPECT_EQ(hexpop::app::RunSim(o, out), 0);
    std::vector<std::string> shots, warnings;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["type"] == "screenshot") {
            EXPECT_TRUE(j["ok"].get<bool>());
            // Path and frame are joined so that one comparison covers order and timing: 0.25 s at
            // 60 frames a second is frame 15, 0.75 s is frame 45.
            shots.push_back(j["path"].get<std::string>() + "@" +
                            std::to_string(j["frame"].get<int>()));
        }
        if (j["type"] == "log") warnings.push_back(j["text"]);
    }
    EXPECT_EQ(shots, (std::vector<std::string>{early + "@15", late + "@45"}));
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("screenshot at 5 s not taken"), std::string::npos);
    hx::Image img;
    EXPECT_TRUE(hx::LoadPng(early, img));
    EXPECT_EQ(img.width, 540);
    EXPECT_TRUE(fs::exists(late));
    EXPECT_FALSE(fs::exists(never));
}

}  // namespace
