/*
 * Registers components and template builders for the popup types, then lets a check compare the
 * registry with kPopupTypes. Register stores a lambda and lays nothing out itself; the layout is
 * made when the builder runs on a new object. That builder attaches the popup's component first
 * and then passes it to the type's own build function, which creates the nodes around it.
 * CheckPopupTemplates looks at what is registered at that moment, so it has to come after
 * RegisterPopupTemplates.
 */
#include "game/ui/PopupTemplates.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/UiComponents.h"
#include "game/levels/Level.h"
#include "game/levels/LevelLoader.h"
#include "game/popup/PopupTypes.h"
#include "game/ui/Banner.h"
#include "game/ui/BoostShop.h"
#include "game/ui/CoinsShop.h"
#include "game/ui/Confirmation.h"
#include "game/ui/DailyBonus.h"
#include "game/ui/GDPR.h"
#include "game/ui/LevelEndPopups.h"
#include "game/ui/LevelFlowLayouts.h"
#include "game/ui/LifeShop.h"
#include "game/ui/LifeShopLayout.h"
#include "game/ui/Loading.h"
#include "game/ui/LuckySpin.h"
#include "game/ui/MenuFail.h"
#include "game/ui/MenuPause.h"
#include "game/ui/MenuPlay.h"
#include "game/ui/MenuWin.h"
#include "game/ui/PreFail.h"
#include "game/ui/PreFailTime.h"
#include "game/ui/PrePlayBanner.h"
#include "game/ui/PreWinBanner.h"
#include "game/ui/PurchasedMenu.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/TutorialBanner.h"

namespace hexpop {

namespace {

// The popup's component first, then the rest of its layout around it.
template <class T>
void Register(hx::Templates& templates, std::function<void(hx::GameObject&, T&)> build) {
    const std::string type(PopupType<T>::name);
    templates.RegisterComponent<T>(type);
    const std::string name = PopupTemplateName(type);
    // The component is registered before this test, so a type whose template came from elsewhere
    // still has its component available by name.
    if (templates.Has(name)) return;
    // The root is a rectangle that fills the popup canvas; its name is the type, the first
    // step of the path of taps ("PopupCanvas/PreFail/Content/Panel/Continue").
    templates.RegisterBuilder(
        name,
        [build, type](hx::GameObject& go) {
            go.name = type;
            // Added before build runs, because the build functions store references to the nodes
            // they make in it. With an empty build the object is a bare root carrying the
            // component.
            T* popup = go.AddComponent<T>();
            if (build) build(go, *popup);
        },
        "RectTransform");
}

std::string LevelTitle() {
    // For level 12 the title is "Level 12"; with no current level it falls back to "Ready?".
    const auto& level = LevelLoader::instance().CurrentLevel;
    return level ? "Level " + std::to_string(level->Number()) : std::string("Ready?");
}

}  // namespace

void RegisterPopupTemplates(hx::Templates& templates) {
    // Popup roots are rectangles.
    hx::RegisterUiComponents(templates);
    templates.RegisterComponent<Popup>("Popup");
    // Lambdas adapt builders that take other arguments than (go, popup); those that already have
    // that form are passed directly further down.
    Register<Loading>(templates, [](hx::GameObject& go, Loading&) { BuildLoading(go); });
    // LevelTitle is called inside the lambda, so the banner names the level that is current when
    // it is built, not the one at registration.
    Register<PrePlayBanner>(
        templates, [](hx::GameObject& go, PrePlayBanner&) { BuildBanner(go, LevelTitle()); });
    Register<PreWinBanner>(
        templates, [](hx::GameObject& go, PreWinBanner&) { BuildBanner(go, "Level complete!"); });
    // Both continue offers share BuildPreFail; the last argument is false for the moves offer and
    // true for the time offer.
    Register<PreFail>(templates,
                      [](hx::GameObject& go, PreFail& offer) { BuildPreFail(go, offer, false); });
    Register<PreFailTime>(
        templates, [](hx::GameObject& go, PreFailTime& offer) { BuildPreFail(go, offer, true); });
    Register<MenuFail>(templates, BuildMenuFail);
    Register<MenuWin>(templates, BuildMenuWin);
    Register<MenuPlay>(templates, BuildMenuPlay);
    Register<MenuPause>(templates, BuildMenuPause);
    Register<Confirmation>(templates, BuildConfirmation);
    Register<GDPR>(templates, GDPR::Build);
    Register<DailyBonus>(templates, DailyBonus::Build);
    Register<CoinsShop>(templates, CoinsShop::Build);
    Register<BoostShop>(templates, BoostShop::Build);
    Register<PurchasedMenu>(templates, PurchasedMenu::Build);
    Register<LuckySpin>(templates, LuckySpin::Build);
    Register<RewardPopup>(templates, RewardPopup::Build);
    RegisterSpinTemplates(templates);
    Register<TutorialBanner>(templates, TutorialBanner::Build);
    Register<LifeShop>(templates, BuildLifeShop);
}

std::vector<std::string> CheckPopupTemplates(hx::Templates& templates) {
    std::vector<std::string> problems;
    // Goes by kPopupTypes and not by the registrations above, so a type added to that list without
    // gaining a template is reported.
    for (std::string_view type : kPopupTypes) {
        // With kPopupsStillToBuild empty the search ends at once and toBuild is false, so just the
        // first of the two reports below can occur. An entry in the list swaps them for its type:
        // silent while the template is missing, reported once it is there.
        const bool toBuild = std::find(kPopupsStillToBuild.begin(), kPopupsStillToBuild.end(),
                                       type) != kPopupsStillToBuild.end();
        // The same name function as in Register, so the check and the registration cannot differ
        // in spelling.
        const std::string name = PopupTemplateName(type);
        const bool has = templates.Has(name);
        if (!has && !toBuild)
            problems.push_back("Popup type " + std::string(type) + " has no template \"" + name +
                               "\"");
        if (has && toBuild)
            problems.push_back("Popup type " + std::string(type) +
                               " has its template now: take it off the popups still to build");
    }
    return problems;
}

}  // namespace hexpop
