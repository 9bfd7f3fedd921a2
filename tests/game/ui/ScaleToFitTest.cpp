/*
 * Checks that screens fit the window they are shown in, first as arithmetic and then on running
 * screens. The first two tests call the scale functions with plain numbers. The others start the
 * game at several window sizes, open popups one at a time, let the show animation end and measure
 * the rectangles. Each popup is closed and given time to disappear before the next opens, so a
 * failure belongs to the popup named. The measuring helpers return lines of text, and an empty
 * list means that everything fits.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "game/popup/MenuManager.h"
#include "game/ui/BoostShop.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/Confirmation.h"
#include "game/ui/DailyBonus.h"
#include "game/ui/LifeShop.h"
#include "game/ui/LuckySpin.h"
#include "game/ui/MenuFail.h"
#include "game/ui/MenuPause.h"
#include "game/ui/MenuPlay.h"
#include "game/ui/MenuWin.h"
#include "game/ui/PopupWithCurrencyLabel.h"
#include "game/ui/PreFail.h"
#include "game/ui/PreFailTime.h"
#include "game/ui/PreWinBanner.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/ScaleToFit.h"
#include "game/ui/TopPanel.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::ScaleToFit;

// The scale is the smallest of 1, room width over box width and room height over box height. For
// 1000x500 in 500x100 the ratios are 0.5 and 0.2, so 0.2 wins. An empty box gives 1 and must not
// lead to a division by zero.
TEST(ScaleToFit, ShrinksABoxToItsRoomNeverGrowsIt) {
    struct Case {
        hx::Vec2 box, room;
        float scale;
    } cases[] = {
        {{1000, 500}, {2000, 2000}, 1},    // room to spare
        {{1000, 500}, {1000, 500}, 1},     // exactly
        {{1000, 500}, {800, 2000}, 0.8f},  // too wide
        {{1000, 500}, {2000, 250}, 0.5f},  // too high
        {{1000, 500}, {500, 100}, 0.2f},   // both: the tighter way wins
        {{0, 0}, {100, 100}, 1},           // nothing to fit
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ScaleToFit::ScaleFor(c.box, c.room), c.scale)
            << c.box.x << "x" << c.box.y << " in " << c.room.x << "x" << c.room.y;
}

// A window under a currency panel that keeps its size: the scale at which the window's top
// (its ribbon) stays below the panel.
TEST(ScaleToFit, AWindowUnderABandThatKeepsItsSizeShrinksToStayBelowIt) {
    // The space above the window's centre is half the room, less the band, less centreY; divided
    // by reachUp it gives the scale. For 1115 and 190 that is 557.5 - 190 + 30 = 397.5, and 397.5
    // / 800 = 0.49688. For 300 it is 150 - 190 + 30 = -10, which the lower limit turns into 0.1. A
    // band of 0 switches the rule off: the same sum would give 587.5 / 800 = 0.73, yet 1 is
    // expected.
    struct Case {
        float reachUp, centreY, roomHeight, reserveTop, scale;
    } cases[] = {
        {800, -30, 1920, 190, 1},         // a tall phone: just fits
        {710, -30, 1920, 190, 1},         // never grown
        {800, -30, 1115, 190, 0.49688f},  // 1000x600: shrunk below the band
        {800, -30, 1115, 0, 1},           // no band
        {800, -30, 300, 190, 0.1f},       // no room at all: a tenth, never mirrored
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ScaleToFit::ScaleBelow(c.reachUp, c.centreY, c.roomHeight, c.reserveTop),
                    c.scale, 1e-4f)
            << c.reachUp << " up in " << c.roomHeight << " under " << c.reserveTop;
}

// What runs past its box or off the window, one line per text.
std::vector<std::string> Overruns(hx::GameObject& root, float width, float height) {
    std::vector<std::string> out;
    // Held in a std::function so that the lambda can call itself for the children.
    std::function<void(hx::Transform&, const std::string&)> walk = [&](hx::Transform& t,
                                                                       const std::string& path) {
        // An inactive node ends the walk of its whole branch, so text hidden by a parent is not
        // measured either.
        if (!t.gameObject().activeSelf()) return;
        const std::string here = path + "/" + t.gameObject().name;
        auto* text = t.gameObject().GetComponent<hx::Text>();
        // A node may carry a plain transform with no rectangle, and then there is no box to
        // compare with.
        auto* rect = dynamic_cast<hx::RectTransform*>(&t);
        // Markup is removed first, so a text made of tags alone counts as empty.
        if (text && rect && !hx::StripRichText(text->text()).empty()) {
            const hx::UiRect box = rect->rect();
            for (const auto& line : text->Layout(1).lines)
                if (line.width > box.width * 1.02f + 1)
                    out.push_back(here + " \"" + text->text() +
                                  "\": " + std::to_string(line.width) + " wide in a box of " +
                                  std::to_string(box.width));
            // This is the text's box, not its glyphs, so a box that hangs over the window edge is
            // reported even when the words inside it are short.
            const hx::UiRect world = rect->WorldRect();
            if (world.xMin() < -1 || world.yMin() < -1 || world.xMax() > width + 1 ||
                world.yMax() > height + 1)
                out.push_back(here + " \"" + text->text() + "\" leaves the window: x " +
                              std::to_string(world.xMin()) + ".." + std::to_string(world.xMax()) +
                              ", y " + std::to_string(world.yMin()) + ".." +
                              std::to_string(world.yMax()));
        }
        for (hx::Transform* child : t.children()) walk(*child, here);
    };
    walk(root.transform(), "");
    return out;
}

std::vector<std::string> ScreenOverruns(float width, float height) {
    std::vector<std::string> out;
    // Brings the layout up to date first; otherwise the rectangles could still be those from
    // before the last change.
    hx::Canvas::ForceUpdateCanvases();
    // Starts from canvases without a parent. A nested canvas is reached by the walk from its root,
    // and starting there too would list its texts twice.
    for (hx::Canvas* canvas : hx::Canvas::All())
        if (!canvas->transform().parent())
            for (auto& line : Overruns(canvas->gameObject(), width, height)) out.push_back(line);
    return out;
}

// The head-up display, the tutorial, every popup of a level and every cheer, on windows from a
// narrow phone to a wide desktop: each text stays inside its box and on the window.
TEST(ScreensFit, EveryTextOfALevelStaysInItsBoxAndOnTheWindow) {
    struct Window {
        int width, height;
    } windows[] = {{540, 960}, {360, 1000}, {1080, 2400}, {960, 540}, {1600, 500}, {200, 200}};
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        // The engine belongs to this pass of the loop, so each window size gets a game started at
        // that size and nothing carries over.
        auto engine = simtest::StartLevelTakingShots(1, w.width, w.height);
        const float width = static_cast<float>(w.width), height = static_cast<float>(w.height);
        // The tutorial is measured before it is ended, as it covers the level and would otherwise
        // be mixed into the play measurements.
        ASSERT_NE(simtest::OpenTutorial(), nullptr);
        EXPECT_EQ(ScreenOverruns(width, height), std::vector<std::string>{}) << "tutorial";
        simtest::EndTutorial(*engine);
        engine->Step(90);
        EXPECT_EQ(ScreenOverruns(width, height), std::vector<std::string>{}) << "play";

        // Fetched after the start and inside the loop, because the manager belongs to the engine
        // of this pass.
        auto& menus = *hexpop::MenuManager::instance();
        // Each popup is opened by its type, which a loop cannot vary at run time, so the calls are
        // wrapped as functions that report whether the right class came up.
        const std::vector<std::pair<std::string, std::function<bool()>>> popups = {
            {"MenuPause", [&] { return menus.ShowPopup<hexpop::MenuPause>().As() != nullptr; }},
            {"Confirmation",
             [&] { return menus.ShowPopup<hexpop::Confirmation>().As() != nullptr; }},
            {"PreFail", [&] { return menus.ShowPopup<hexpop::PreFail>().As() != nullptr; }},
            {"PreFailTime", [&] { return menus.ShowPopup<hexpop::PreFailTime>().As() != nullptr; }},
            {"MenuFail", [&] { return menus.ShowPopup<hexpop::MenuFail>().As() != nullptr; }},
            {"MenuWin", [&] { return menus.ShowPopup<hexpop::MenuWin>().As() != nullptr; }},
            {"MenuPlay", [&] { return menus.ShowPopup<hexpop::MenuPlay>().As() != nullptr; }},
            {"PreWinBanner",
             [&] { return menus.ShowPopup<hexpop::PreWinBanner>().As() != nullptr; }},
        };
        for (const auto& [name, show] : popups) {
            ASSERT_TRUE(show()) << name;
            engine->Step(40);  // the show clip has ended
            EXPECT_EQ(ScreenOverruns(width, height), std::vector<std::string>{}) << name;
            // Without this the next popup would be measured together with this one, and its name
            // would be blamed for both.
            menus.CloseAllPopups();
            engine->Step(150);  // hidden and gone
        }

        for (const char* cheer :
             {"Cheer Good", "Cheer Great", "Cheer Excellent", "Cheer Amazing"}) {
            hx::GameObject* go = engine->templates().Instantiate(cheer);
            ASSERT_TRUE(go) << cheer;
            engine->Step(1);
            // Overruns does not update the layout itself, and this cheer was created just a frame
            // ago.
            hx::Canvas::ForceUpdateCanvases();
            EXPECT_EQ(Overruns(*go, width, height), std::vector<std::string>{}) << cheer;
            hx::GameObject::Destroy(go);
            engine->Step(1);
        }
    }
}

// The shops and rewards, from a narrow phone to a wide desktop window: each popup's ribbon and
// close button stay below the currency panel it carries, so the title reads and the close
// button takes its taps.
TEST(ScreensFit, APopupsRibbonAndCloseButtonStayBelowItsCurrencyPanel) {
    struct Window {
        int width, height;
    } windows[] = {{540, 960}, {720, 1600}, {1080, 2400}, {1000, 600}, {960, 540}, {1600, 500}};
    for (const Window& w : windows) {
        SCOPED_TRACE(std::to_string(w.width) + "x" + std::to_string(w.height));
        auto engine = simtest::StartGame(HEXPOP_CONTENT_DIR, w.width, w.height);
        engine->Step(2);
        auto& menus = *hexpop::MenuManager::instance();
        // All six share the base class that carries the currency panel, so one set of checks
        // serves them through a base pointer.
        const std::vector<std::pair<std::string, std::function<hexpop::PopupWithCurrencyLabel*()>>>
            popups = {
                {"CoinsShop", [&] { return menus.ShowPopup<hexpop::CoinsShop>().As(); }},
                {"BoostShop", [&] { return menus.ShowPopup<hexpop::BoostShop>().As(); }},
                {"LuckySpin", [&] { return menus.ShowPopup<hexpop::LuckySpin>().As(); }},
                {"RewardPopup", [&] { return menus.ShowPopup<hexpop::RewardPopup>().As(); }},
                {"DailyBonus", [&] { return menus.ShowPopup<hexpop::DailyBonus>().As(); }},
                {"LifeShop", [&] { return menus.ShowPopup<hexpop::LifeShop>().As(); }},
            };
        for (const auto& [name, show] : popups) {
            SCOPED_TRACE(name);
            hexpop::PopupWithCurrencyLabel* popup = show();
            ASSERT_NE(popup, nullptr);
            engine->Step(40);  // shown, its panel up
            hx::Canvas::ForceUpdateCanvases();
            // A missing or hidden panel has to stop the test, as its rectangle would make the
            // comparisons below meaningless.
            ASSERT_TRUE(popup->topPanel && popup->topPanel->gameObject().activeInHierarchy());
            // World y grows upwards, so yMin is the panel's lower edge and yMax the upper edge of
            // what must lie below it.
            const float bandBottom =
                dynamic_cast<hx::RectTransform&>(popup->topPanel->transform()).WorldRect().yMin();
            hx::Transform* header = popup->transform().Find("Content/Panel/Header");
            ASSERT_NE(header, nullptr);
            // One unit of slack absorbs rounding when the popup is scaled to touch the band
            // exactly.
            EXPECT_LE(dynamic_cast<hx::RectTransform*>(header)->WorldRect().yMax(), bandBottom + 1)
                << "the ribbon runs under the currency panel";
            // A popup without a close button is accepted; the check applies where there is one.
            if (hx::Button* close = popup->closeButton.Get()) {
                EXPECT_LE(dynamic_cast<hx::RectTransform&>(close->transform()).WorldRect().yMax(),
                          bandBottom + 1)
                    << "the close button runs under the currency panel";
            }
            menus.CloseAllPopups();
            engine->Step(150);
        }
    }
}

}  // namespace
