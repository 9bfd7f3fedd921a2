#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/play/LevelManager.h"
#include "game/play/TargetContainerUI.h"
#include "game/popup/Fader.h"
#include "game/shooting/AimDot.h"
#include "game/shooting/AimLine.h"
#include "game/shooting/Ball.h"
#include "game/shooting/Targetable.h"
#include "game/system/GameHooks.h"
#include "game/ui/CharacterAnimationController.h"
#include "game/ui/Confirmation.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/TutorialBanner.h"
#include "game/ui/TutorialSetup.h"
#include "tests/app/SimTestSupport.h"
#include "tests/support/QuietEngine.h"

namespace {

using hexpop::Ball;
using hexpop::BallGrid;
using hexpop::TutorialBanner;
using Json = nlohmann::ordered_json;

// Rows of a grid written as text, top row first: 'r' a red target ball, 'b' a blue one,
// '.' an empty slot.
class HandPlacement : public ::testing::Test {
protected:
    BallGrid Grid(const std::vector<std::string>& rows) {
        BallGrid grid;
        for (size_t r = 0; r < rows.size(); ++r) {
            hexpop::BallRow row;
            for (size_t c = 0; c < rows[r].size(); ++c) {
                if (rows[r][c] == '.') {
                    row.emplace_back();
                    continue;
                }
                auto* go = hx::GameObject::Create(rows[r][c] == 'r' ? "Ball 0" : "Ball 2");
                Ball* ball = go->AddComponent<Ball>();
                names[ball] = go->name + "@" + std::to_string(c) + "," + std::to_string(r);
                row.emplace_back(ball);
            }
            grid.push_back(row);
        }
        return grid;
    }
    std::string Pointed(const BallGrid& grid) {
        Ball* b = TutorialBanner::FindTargetBall(grid, red);
        return b ? names[b] : "none";
    }

    std::unique_ptr<hx::Engine> engine = hexpop::testsupport::QuietEngine();
    std::map<Ball*, std::string> names;
    int red = hexpop::Targetable::TargetIndexOf("Ball 0");
};

TEST_F(HandPlacement, TheHandPointsAtTheMiddleTargetOfTheLowestRowThatHoldsOne) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        const char* pointed;
    };
    const Case cases[] = {
        {"three: the middle", {"bbbb", "rbrr"}, "Ball 0@2,1"},
        {"two: the right one", {"bbbb", "rb.r"}, "Ball 0@3,1"},
        {"one", {"....", "bbrb"}, "Ball 0@2,1"},
        {"a higher one is ignored", {"rrrr", "bbrb", "b.bb"}, "Ball 0@2,1"},
        {"none on the field", {"bbbb", "b..b"}, "none"},
        {"an empty field", {}, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Pointed(Grid(c.rows)), c.pointed);
    }
}

TEST(TutorialRecord, ASetupIsReadFromTheLevelAndABrokenOneIsRefusedWithItsField) {
    auto setup = hexpop::TutorialSetup::FromJson(
        Json::parse(R"({"target": "RedBalls", "launchBall": "Ball 0", "text": "Aim",
                        "highlightTarget": true})"),
        "Level_1");
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->target, "RedBalls");
    EXPECT_EQ(setup->launchBall, "Ball 0");
    EXPECT_TRUE(setup->highlightTarget);
    for (const char* bad : {R"({"text": "no target"})", R"({"target": 3})"})
        EXPECT_FALSE(hexpop::TutorialSetup::FromJson(Json::parse(bad), "Level_1")) << bad;
}

// ---- In a level -------------------------------------------------------------------------------

std::string LevelWithTutorial(const Json& tutorial, const std::string& name) {
    std::ifstream in(simtest::kFixtures + "Level_91.json");
    Json level = Json::parse(in);
    level["moves"] = 10;
    level["tutorial"] = tutorial;
    // A level's number comes from its file name.
    const std::string path = testing::TempDir() + "Level_" + name + ".json";
    std::ofstream(path) << level.dump();
    return path;
}

std::vector<Json> RunLevel(const std::string& levelFile, const std::string& script) {
    hexpop::app::SimOptions o = simtest::Options(script);
    o.levelFile = levelFile;
    return simtest::Lines(simtest::RunToText(o));
}

TEST(TutorialInPlay, TheFirstShotOnceTheHandShowsEndsItAndTheForcedBallIsShotFirst) {
    const auto lines =
        RunLevel(LevelWithTutorial({{"target", "RedBalls"},
                                    {"launchBall", "Ball 2"},
                                    {"text", "Drag to aim, let go to shoot!"},
                                    {"highlightTarget", true}},
                                   "97"),
                 "until TutorialBanner 8\nwait 1.5\nshoot -6 0\nwait 3\nshoot 6 0\nwait 3\n");
    EXPECT_TRUE(simtest::InOrder(
        simtest::Steps(lines),
        {"status:Play", "status:Tutorial", "popup:show:TutorialBanner", "event:BallLaunched",
         "status:Play", "popup:close:TutorialBanner", "event:BallLaunched"}));
    std::vector<std::string> launched;
    for (const Json& l : lines)
        if (l["type"] == "event" && l["name"] == "BallLaunched") launched.push_back(l["ball"]);
    ASSERT_GE(launched.size(), 1u);
    EXPECT_EQ(launched[0], "Ball 2") << "the setup's ball first, whatever the level's colours";
    EXPECT_EQ(lines.back()["popups"], Json::array());
    for (const Json& l : lines) EXPECT_NE(l["type"], "log") << l.dump();
}

// A setup whose target no ball on the field counts for: no hand, one warning, and the
// first shot still ends the tutorial.
TEST(TutorialInPlay, WithNoTargetBallOnTheFieldTheHandStaysHiddenAndPlayStillGoesOn) {
    const auto lines =
        RunLevel(LevelWithTutorial({{"target", "BlueBallsOnField"}, {"text", "Blue!"}}, "98"),
                 "until TutorialBanner 8\nwait 1.5\nshoot -6 0\nwait 3\n");
    EXPECT_TRUE(
        simtest::InOrder(simtest::Steps(lines, true),
                         {"status:Tutorial",
                          "log:Tutorial: no ball on the field counts "
                          "for BlueBallsOnField; the hand is not shown",
                          "event:BallLaunched", "status:Play", "popup:close:TutorialBanner"}));
    EXPECT_NE(lines.back()["status"], "Tutorial");
}

// ---- On the screen, in the game itself -----------------------------------------------------

using hexpop::EStatus;
using hexpop::EventManager;

int LayerOf(const char* name) {
    return hx::Graphics::Current()->sortingLayers().ValueOf(name);
}

// Whether every renderer of the ball draws on the layer.
bool OnLayer(const Ball& ball, const char* layer) {
    for (hx::Renderer* r : ball.GetComponentsInChildren<hx::Renderer>(true))
        if (r->sortingLayerID() != LayerOf(layer)) return false;
    return true;
}

// The canvas an object of the head-up display draws with on its own, or null.
const hx::Canvas* OwnCanvas(hx::GameObject& object) {
    hx::Canvas* c = object.GetComponent<hx::Canvas>();
    return c && !c->IsPendingDestroy() && c->overrideSorting ? c : nullptr;
}

hx::GameObject& TargetDisplay() {
    return hexpop::GameUIManager::instance()->targetContainerUI->gameObject();
}

hx::GameObject& Character() {
    return hx::FindObjectOfType<hexpop::CharacterAnimationController>()->gameObject();
}

// The first levels teach aiming, the swap and the targets: each opens its tutorial with its
// message, the hand on the middle red ball of the lowest row holding red balls, the forced
// first ball, and the screen darkened around what matters.
TEST(ShippedTutorials, TheFirstLevelsOpenTheirTutorialWithTheHandOnTheMiddleRedBall) {
    struct Case {
        int level;
        int row, column;      // of the ball the hand points at, in the level's grid
        const char* forced;   // the first ball in the launcher; null: the level's own
        const char* message;  // a piece of the banner's text
    } cases[] = {
        {1, 5, 4, "Ball 0", "aim"},
        {2, 7, 4, "Ball 2", "swap"},
        {3, 7, 4, nullptr, "pop 12 red balls"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto engine = simtest::StartLevelTakingShots(c.level);
        engine->Step(30);
        ASSERT_EQ(EventManager::GameStatus(), EStatus::Tutorial);
        TutorialBanner* banner = simtest::OpenTutorial();
        ASSERT_NE(banner, nullptr);
        EXPECT_NE(banner->label->text().find(c.message), std::string::npos)
            << banner->label->text();
        auto* lm = hexpop::LevelManager::instance();
        Ball* pointed =
            lm->balls()[static_cast<size_t>(c.row)][static_cast<size_t>(c.column)].Get();
        ASSERT_NE(pointed, nullptr);
        EXPECT_EQ(banner->ballSelected.Get(), pointed);
        ASSERT_TRUE(banner->hand->gameObject().activeInHierarchy());
        const hx::Vec3 at = hx::Camera::main()->WorldToScreenPoint(pointed->transform().position());
        EXPECT_NEAR(banner->hand->position().x, at.x, 1);
        EXPECT_NEAR(banner->hand->position().y, at.y, 1);
        Ball* first = lm->launchContainer->BallCharged();
        ASSERT_NE(first, nullptr);
        if (c.forced) {
            EXPECT_EQ(first->gameObject().name, c.forced);
        }
        EXPECT_TRUE(banner->lifted());
        EXPECT_GT(banner->fader->currentAlpha, 0.5f) << "the screen is darkened";
    }
}

// However the window is shaped, the message box keeps off the hand and on the screen (on a
// wide window the field sits low, where the box would be).
TEST(ShippedTutorials, TheMessageKeepsOffTheHandOnEveryWindow) {
    struct Window {
        int width, height;
    } windows[] = {{540, 960}, {360, 1000}, {960, 540}, {1600, 500}, {1080, 2400}};
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        auto engine = simtest::StartLevelTakingShots(1, w.width, w.height);
        engine->Step(30);
        TutorialBanner* banner = simtest::OpenTutorial();
        ASSERT_NE(banner, nullptr);
        ASSERT_TRUE(banner->hand->gameObject().activeInHierarchy());
        hx::Canvas::ForceUpdateCanvases();
        const hx::UiRect hand = banner->hand->WorldRect();
        const hx::UiRect box = banner->content->WorldRect();
        const bool apart = box.y >= hand.y + hand.height || box.y + box.height <= hand.y ||
                           box.x >= hand.x + hand.width || box.x + box.width <= hand.x;
        EXPECT_TRUE(apart) << "box y " << box.y << ".." << box.y + box.height << ", hand y "
                           << hand.y << ".." << hand.y + hand.height;
        EXPECT_GE(box.y, -1);
        EXPECT_LE(box.y + box.height, static_cast<float>(w.height) + 1);
    }
}

// Level 1: the red group the hand points at, the ball in the launcher, the aim dots, the
// character and the target display are lifted above the shade; the rest stays under it.
// The first shot puts everything back where it was and play goes on.
TEST(ShippedTutorials, HighlightingLiftsWhatMattersAndTheFirstShotPutsItAllBack) {
    auto engine = simtest::StartLevelTakingShots(1);
    engine->Step(30);
    TutorialBanner* banner = simtest::OpenTutorial();
    ASSERT_NE(banner, nullptr);
    auto* lm = hexpop::LevelManager::instance();
    std::vector<hx::Ref<Ball>> red, others;
    for (const auto& row : lm->balls())
        for (const auto& slot : row)
            if (Ball* b = slot.Get())
                (b->gameObject().name == "Ball 0" ? red : others).emplace_back(b);
    Ball* pointed = banner->ballSelected.Get();
    ASSERT_NE(pointed, nullptr);
    ASSERT_FALSE(banner->ballsToHightlight.empty());
    for (const auto& ref : banner->ballsToHightlight) {
        ASSERT_TRUE(ref);
        EXPECT_EQ(ref->gameObject().name, "Ball 0") << "only the pointed ball's colour group";
        EXPECT_TRUE(OnLayer(*ref, "Tutorial"));
    }
    for (const auto& b : others) EXPECT_FALSE(OnLayer(*b, "Tutorial")) << b->gameObject().name;
    Ball* shot = lm->launchContainer->BallCharged();
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(OnLayer(*shot, "Tutorial")) << "the ball to shoot";
    int dots = 0;
    for (hexpop::AimDot* dot : engine->FindObjectsOfType<hexpop::AimDot>(true)) {
        ++dots;
        EXPECT_EQ(dot->GetComponentInChildren<hx::Renderer>(true)->sortingLayerID(),
                  LayerOf("Tutorial"));
    }
    EXPECT_GT(dots, 0);
    for (hx::GameObject* object : {&TargetDisplay(), &Character()}) {
        const hx::Canvas* canvas = OwnCanvas(*object);
        ASSERT_NE(canvas, nullptr) << object->name;
        EXPECT_EQ(canvas->sortingLayerName, "Tutorial") << object->name;
    }
    // The shade covers the screen but lets the finger through to the field.
    const hx::Vec3 field = hx::Camera::main()->WorldToScreenPoint(pointed->transform().position());
    EXPECT_FALSE(engine->input().IsPointOverUI({field.x, field.y}));

    simtest::EndTutorial(*engine);
    engine->Step(60);
    for (const auto& b : red) {
        if (b && !b->IsPendingDestroy() && b->gameObject().activeInHierarchy()) {
            EXPECT_TRUE(OnLayer(*b, "Bubble")) << "a red ball stays lifted";
        }
    }
    for (hexpop::AimDot* dot : engine->FindObjectsOfType<hexpop::AimDot>(true))
        EXPECT_EQ(dot->GetComponentInChildren<hx::Renderer>(true)->sortingLayerID(), LayerOf("FX"));
    EXPECT_EQ(OwnCanvas(TargetDisplay()), nullptr);
    EXPECT_EQ(OwnCanvas(Character()), nullptr);
    if (Ball* next = lm->launchContainer->BallCharged()) {
        EXPECT_TRUE(OnLayer(*next, "Default")) << "the next ball is drawn as any other";
    }
}

// Aiming works under the shade: a finger held on the field shows the (lifted) aim line and
// keeps the tutorial; letting go shoots and ends it.
TEST(ShippedTutorials, TheFingerAimsAndShootsDuringTheTutorial) {
    auto engine = simtest::StartLevelTakingShots(1);
    simtest::StepUntilBallReady(*engine);
    auto* lm = hexpop::LevelManager::instance();
    const hx::Vec3 aim = lm->launchContainer->transform().position() + hx::Vec3{-2, 6, 0};
    const hx::Vec3 screen = hx::Camera::main()->WorldToScreenPoint(aim);
    // Room for dots the line has not made yet, as a long bank shot asks for: made while the
    // finger is down, they are lifted too.
    auto& dots = lm->aimLine->dots;
    const size_t made = dots.size();
    dots.resize(made + 20);
    engine->input().QueuePointer(hx::EPointerAction::Down, {screen.x, screen.y});
    engine->Step(20);
    for (size_t i = made; i < dots.size(); ++i) {
        ASSERT_TRUE(dots[i]) << "dot " << i << " was not made";
        EXPECT_EQ(dots[i]->GetComponentInChildren<hx::Renderer>(true)->sortingLayerID(),
                  LayerOf("Tutorial"))
            << "dot " << i;
    }
    int shown = 0;
    for (hexpop::AimDot* dot : engine->FindObjectsOfType<hexpop::AimDot>())
        if (dot->spr && dot->spr->color().a > 0.5f) {
            ++shown;
            EXPECT_EQ(dot->GetComponentInChildren<hx::Renderer>(true)->sortingLayerID(),
                      LayerOf("Tutorial"));
        }
    EXPECT_GT(shown, 0) << "the aim line shows while the finger is down";
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Tutorial);
    engine->input().QueuePointer(hx::EPointerAction::Up, {screen.x, screen.y});
    engine->Step(2);
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Play);
}

// A popup over the banner gets nothing of the tutorial drawn over it: the shade goes and
// everything lifted is put back, and all of it comes back when the popup closes. The popups'
// darkening does not stay up under the banner (it caught every tap: no shot could end the
// tutorial).
TEST(ShippedTutorials, APopupOverTheBannerPutsTheHighlightBackUntilItCloses) {
    auto engine = simtest::StartLevelTakingShots(1);
    engine->Step(30);
    TutorialBanner* banner = simtest::OpenTutorial();
    ASSERT_NE(banner, nullptr);
    auto& menus = *hexpop::MenuManager::instance();
    hexpop::Confirmation* question = menus.ShowPopup<hexpop::Confirmation>().As();
    ASSERT_NE(question, nullptr);
    engine->Step(60);
    EXPECT_FALSE(banner->lifted());
    EXPECT_EQ(OwnCanvas(TargetDisplay()), nullptr);
    EXPECT_FALSE(banner->fader->fadeIn);
    EXPECT_LT(banner->fader->currentAlpha, 0.01f);
    EXPECT_FALSE(OnLayer(*banner->ballSelected, "Tutorial"));
    question->Close();
    engine->Step(60);
    EXPECT_TRUE(banner->lifted());
    EXPECT_TRUE(OnLayer(*banner->ballSelected, "Tutorial"));
    ASSERT_NE(OwnCanvas(TargetDisplay()), nullptr);
    EXPECT_GT(banner->fader->currentAlpha, 0.5f);
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Tutorial);
    // The popups' own darkening has gone with the question: the field takes the shot.
    simtest::EndTutorial(*engine);
}

// Without highlighting the screen is not darkened and no drawing layer changes; the first
// shot still ends the tutorial. A launch before the hand shows does not.
TEST(ShippedTutorials, WithoutHighlightingNothingIsLiftedAndOnlyALaunchOnceTheHandShowsEndsIt) {
    const std::string file = LevelWithTutorial(
        {{"target", "RedBalls"}, {"text", "Shoot!"}, {"highlightTarget", false}}, "96");
    auto engine = simtest::StartGame();
    engine->Step(2);
    auto level = engine->records().LoadFile<hexpop::Level>(file, "level-file");
    ASSERT_TRUE(level);
    std::shared_ptr<const hexpop::Level> fixed = level;
    hexpop::GameHooks::Get().loadLevel = [fixed] {
        hexpop::LevelLoader::instance().LoadLevel(fixed);
    };
    hexpop::SceneLoader::instance()->StartGameScene();
    TutorialBanner* banner = nullptr;
    for (int i = 0; i < 600 && !(banner = simtest::OpenTutorial()); ++i) engine->Step();
    ASSERT_NE(banner, nullptr);
    ASSERT_FALSE(banner->handShown()) << "the banner's show has not ended yet";
    EventManager::Get<hexpop::EGameEvent::BallLaunched>().Invoke(nullptr);
    EXPECT_EQ(EventManager::GameStatus(), EStatus::Tutorial) << "a launch before the hand";
    simtest::StepUntilInPlay(*engine);
    engine->Step(30);
    EXPECT_FALSE(banner->lifted());
    EXPECT_FALSE(banner->fader->gameObject().activeInHierarchy()) << "no darkening";
    for (const auto& row : hexpop::LevelManager::instance()->balls())
        for (const auto& slot : row)
            if (Ball* b = slot.Get()) {
                EXPECT_FALSE(OnLayer(*b, "Tutorial"));
            }
    EXPECT_EQ(OwnCanvas(TargetDisplay()), nullptr);
    EXPECT_FALSE(banner->bannerCanvas->overrideSorting) << "drawn with the other popups";
    simtest::EndTutorial(*engine);
}

}  // namespace
