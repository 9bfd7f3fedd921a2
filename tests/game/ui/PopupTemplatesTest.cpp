/*
 * Checks that popup types and their registered templates agree, and that the menu manager opens
 * the right class for each type. Some tests compare the template registry with the list of popup
 * types through the checker, which returns one line of text per problem. The others open popups
 * through a manager and look them up again by type. Registration comes before opening; two tests
 * leave it out on purpose to see the failure reported by name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Text.h"
#include "game/popup/MenuManager.h"
#include "game/popup/PopupTypes.h"
#include "game/ui/BoostShop.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/Confirmation.h"
#include "game/ui/DailyBonus.h"
#include "game/ui/GDPR.h"
#include "game/ui/LifeShop.h"
#include "game/ui/Loading.h"
#include "game/ui/LuckySpin.h"
#include "game/ui/MenuFail.h"
#include "game/ui/MenuPause.h"
#include "game/ui/MenuPlay.h"
#include "game/ui/MenuWin.h"
#include "game/ui/PopupTemplates.h"
#include "game/ui/PreFail.h"
#include "game/ui/PreFailTime.h"
#include "game/ui/PrePlayBanner.h"
#include "game/ui/PreWinBanner.h"
#include "game/ui/PurchasedMenu.h"
#include "game/ui/RewardPopup.h"
#include "tests/support/QuietEngine.h"

namespace {

// Joins the problem lines for a failure message, so a failing check shows which popups are at
// fault.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += l + "\n";
    return out;
}

// A fresh engine on the shipped content (its recipes count as templates too).
class PopupTemplatesTest : public ::testing::Test {
protected:
    void SetUp() override { engine = hexpop::testsupport::QuietEngine(); }
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(PopupTemplatesTest, EveryPopupTypeTheGameOpensHasATemplateButThoseStillToBuild) {
    hexpop::RegisterPopupTemplates(engine->templates());
    const auto problems = hexpop::CheckPopupTemplates(engine->templates());
    EXPECT_TRUE(problems.empty()) << Lines(problems);
}

TEST_F(PopupTemplatesTest, APopupTypeWithoutATemplateFailsTheCheckByName) {
    // Nothing registered: every type but those still to build is named with its template.
    const auto problems = hexpop::CheckPopupTemplates(engine->templates());
    // The expected number comes from the two lists, so adding a popup type or finishing one needs
    // no change here.
    const size_t built = hexpop::kPopupTypes.size() - hexpop::kPopupsStillToBuild.size();
    ASSERT_EQ(problems.size(), built) << Lines(problems);
    for (std::string type : {"Loading", "PreFail", "PreFailTime", "MenuWin"}) {
        bool named = false;
        // The closing quote is part of the search, so "Popups/PreFail" is not found inside
        // "Popups/PreFailTime". Without it the shorter name could pass on the longer one's problem
        // line.
        for (const auto& p : problems) named |= p.find("\"Popups/" + type + "\"") != p.npos;
        EXPECT_TRUE(named) << type << "\n" << Lines(problems);
    }
}

TEST_F(PopupTemplatesTest, APopupStillToBuildThatHasATemplateIsNamedSoTheListShrinks) {
    // This is not a template, so the else branch must compile even when the list is empty; it just
    // never runs, and front() is not called on an empty list.
    if constexpr (hexpop::kPopupsStillToBuild.empty()) {
        GTEST_SKIP() << "every popup type has its screen: nothing is still to build";
    } else {
        const std::string type(hexpop::kPopupsStillToBuild.front());
        hexpop::RegisterPopupTemplates(engine->templates());
        // Gives the first unfinished type a bare popup as its template. That contradicts the list,
        // and the checker should ask for the entry to be removed.
        engine->templates().RegisterBuilder(
            "Popups/" + type, [](hx::GameObject& go) { go.AddComponent<hexpop::Popup>(); });
        const auto problems = hexpop::CheckPopupTemplates(engine->templates());
        // Everything else is registered, so the stale entry must be the one problem. The assert
        // also guards the index below.
        ASSERT_EQ(problems.size(), 1u) << Lines(problems);
        EXPECT_NE(problems[0].find(type), std::string::npos);
    }
}

// Opens one popup type and checks that the reference, the stored name and the lookup by type all
// lead to the same object. A failed assert returns from this helper alone, so the caller still
// goes on to the remaining types; the trace names the type that failed.
template <class T>
void ExpectOpensAsItself(hexpop::MenuManager& menus) {
    const std::string type(hexpop::PopupType<T>::name);
    SCOPED_TRACE(type);
    hexpop::PopupRef<T> popup = menus.ShowPopup<T>();
    ASSERT_TRUE(popup);
    // Asked separately from the reference itself, because a popup can open and still not be of the
    // class requested.
    EXPECT_NE(popup.As(), nullptr) << "the template builds the type's own class";
    EXPECT_EQ(popup->popupName, type);
    EXPECT_EQ(menus.GetPopupOpened<T>().Get(), popup.Get());
}

TEST_F(PopupTemplatesTest, EachRegisteredTypeOpensAsItsOwnClassAndIsFoundByItsExactType) {
    hexpop::RegisterPopupTemplates(engine->templates());
    auto* menus = hx::GameObject::Create("PopupCanvas")->AddComponent<hexpop::MenuManager>();
    // Nothing here is closed between calls, so the moves offer and its time variant are both still
    // open for the comparison at the end.
    ExpectOpensAsItself<hexpop::Loading>(*menus);
    ExpectOpensAsItself<hexpop::PrePlayBanner>(*menus);
    ExpectOpensAsItself<hexpop::PreWinBanner>(*menus);
    ExpectOpensAsItself<hexpop::PreFail>(*menus);
    ExpectOpensAsItself<hexpop::PreFailTime>(*menus);
    ExpectOpensAsItself<hexpop::MenuFail>(*menus);
    ExpectOpensAsItself<hexpop::MenuWin>(*menus);
    ExpectOpensAsItself<hexpop::MenuPlay>(*menus);
    ExpectOpensAsItself<hexpop::MenuPause>(*menus);
    ExpectOpensAsItself<hexpop::Confirmation>(*menus);
    ExpectOpensAsItself<hexpop::GDPR>(*menus);
    ExpectOpensAsItself<hexpop::DailyBonus>(*menus);
    ExpectOpensAsItself<hexpop::CoinsShop>(*menus);
    ExpectOpensAsItself<hexpop::BoostShop>(*menus);
    ExpectOpensAsItself<hexpop::PurchasedMenu>(*menus);
    ExpectOpensAsItself<hexpop::LuckySpin>(*menus);
    ExpectOpensAsItself<hexpop::RewardPopup>(*menus);
    ExpectOpensAsItself<hexpop::LifeShop>(*menus);
    // The time variant derives from the moves offer but is not one when asked by type.
    EXPECT_NE(menus->GetPopupOpened<hexpop::PreFail>().Get(),
              menus->GetPopupOpened<hexpop::PreFailTime>().Get());
}

TEST_F(PopupTemplatesTest, ThePurchaseNoticeOpensWithTheBoostItNames) {
    hexpop::RegisterPopupTemplates(engine->templates());
    auto* menus = hx::GameObject::Create("PopupCanvas")->AddComponent<hexpop::MenuManager>();
    // The first argument picks the icon and the second is the name that appears in the sentence.
    auto notice = menus->ShowPurchased("Icon Bomb", "Bomb");
    ASSERT_NE(notice.As(), nullptr);
    EXPECT_EQ(notice.As()->text->text(), "You got Bomb boost");
    EXPECT_EQ(menus->GetPopupOpened<hexpop::PurchasedMenu>().Get(), notice.Get());
}

// A type whose template is missing (none registered here) opens nothing and names it.
TEST_F(PopupTemplatesTest, APopupWithoutATemplateOpensNothingAndSaysWhichTemplateIsMissing) {
    auto* menus = hx::GameObject::Create("PopupCanvas")->AddComponent<hexpop::MenuManager>();
    hx::Log::StartCapture();
    // The capture has to be running before this call, as the missing template is reported while
    // the popup is being opened.
    hexpop::PopupRef<hexpop::LifeShop> shop = menus->ShowPopup<hexpop::LifeShop>();
    const auto log = hx::Log::StopCapture();
    EXPECT_FALSE(shop);
    // A failed opening must not leave an empty entry on the stack, where it would count as an open
    // popup.
    EXPECT_TRUE(menus->popupStack.empty());
    bool said = false;
    // Looks for the quoted template name in any entry, so other log lines and changes of wording
    // do not matter.
    for (const auto& e : log) said |= e.text.find("\"Popups/LifeShop\"") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
