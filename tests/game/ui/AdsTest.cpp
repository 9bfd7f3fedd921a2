/*
 * Drives AdsManager with a fake ad network and checks which placements load, show and reward.
 * Manager() adds the component and puts the test's own profiles in place of the shipped ones, and
 * the factory registered in SetUp() hands the fixture the network that was made. The tests then
 * play the network's part through its listener, reporting units as loaded, failed or watched to
 * the end. A unit must be reported loaded before it can show, and again before it can show once
 * more. One test keeps the shipped handlers instead, and the last goes through a rewarded button.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "game/popup/Popup.h"
#include "game/system/AdsSettings.h"
#include "game/ui/AdUnit.h"
#include "game/ui/AdmobHandler.h"
#include "game/ui/AdsHandlerBase.h"
#include "game/ui/AdsListener.h"
#include "game/ui/AdsManager.h"
#include "game/ui/IronsourceAdsHandler.h"
#include "game/ui/RewardedButton.h"
#include "game/ui/RewardedButtonHandler.h"

namespace {

using hexpop::AdElement;
using hexpop::AdReference;
using hexpop::AdSetting;
using hexpop::AdsManager;
using hexpop::AdsSettings;
using hexpop::AdUnit;
using hexpop::EPlatforms;

// A network that does what a real one would: loads on request when told to, reports loaded
// placements and shows through the listener.
class FakeNetwork : public hexpop::AdsHandlerBase {
public:
    // Keeps the listener so that a test can report events through it at the moment it chooses. The
    // unnamed flag is ignored.
    void Init(const std::string& id, bool, std::shared_ptr<hexpop::IAdsListener> l) override {
        appId = id;
        listener = std::move(l);
    }
    // Passing the unit on to the listener is what ties later reports to it: OnAdsShowComplete()
    // and OnAdsShowFailed() carry no id, so without this call there would be no unit to report
    // for.
    void Show(AdUnit& unit) override {
        shown.push_back(unit.PlacementId);
        listener->Show(unit);
    }
    // Only notes the request. The unit stays unavailable until the test calls OnAdsLoaded() with
    // its id.
    void Load(AdUnit& unit) override { loads.push_back(unit.PlacementId); }
    // False throughout, yet units do become available in these tests: that comes from the loaded
    // report, not from this answer.
    bool IsAvailable(AdUnit&) override { return false; }

    std::string appId;
    std::shared_ptr<hexpop::IAdsListener> listener;
    // Placement ids in the order of the calls, which the tests compare as whole lists.
    std::vector<std::string> shown, loads;
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        hx::EngineConfig config;
        config.contentDir = HEXPOP_CONTENT_DIR;
        engine = std::make_unique<hx::Engine>(config);
        // The factory stores what it makes, so network is null until a profile naming
        // "FakeNetwork" is set up, and after several managers it is the latest one.
        hexpop::AdsHandlerBase::Register("FakeNetwork", [this] {
            network = std::make_shared<FakeNetwork>();
            return network;
        });
    }
    void TearDown() override {
        // The flag is not part of the engine and would outlive it, so it is put back here;
        // otherwise a test that turned it on would change the ones after it.
        AdsManager::RunningInEditor() = false;
        engine.reset();
    }

    static AdElement Element(const std::string& id, const std::string& ref,
                             const std::string& popup, bool onOpen, bool onClose) {
        AdElement e;
        e.placementId = id;
        e.adReference = ref;
        e.popup.popup = popup;
        e.popup.showOnOpen = onOpen;
        e.popup.showOnClose = onClose;
        return e;
    }
    // Fields not set here keep their defaults, enabled and for Android, so a plain profile applies
    // without further changes.
    static AdSetting Profile(std::vector<AdElement> elements,
                             const std::string& handler = "FakeNetwork") {
        AdSetting p;
        p.name = "Test";
        p.appId = "app-1";
        p.adsHandler = handler;
        p.adElements = std::move(elements);
        return p;
    }
    AdsManager* Manager(AdsSettings settings) {
        auto* m = hx::GameObject::Create("Ads")->AddComponent<AdsManager>();
        // Awake read the shipped profiles; these replace them.
        m->adList.clear();
        m->adUnits->clear();
        m->Setup(settings);
        return m;
    }
    // The popup is never really opened. It only carries the name that OnPopupTrigger() compares
    // with a placement's popup.
    hexpop::Popup* OpenedPopup(const std::string& type) {
        auto* popup = hx::GameObject::Create(type)->AddComponent<hexpop::Popup>();
        popup->popupName = type;
        return popup;
    }

    std::unique_ptr<hx::Engine> engine;
    std::shared_ptr<FakeNetwork> network;
};

// Only enabled profiles of this platform make units, and inside an editor only those marked
// for it; a handler nobody knows makes none.
TEST_F(AdsTest, ProfilesThatDoNotApplyMakeNoUnits) {
    struct Case {
        const char* what;
        EPlatforms platform;
        bool enable, testInEditor, inEditor;
        const char* handler;
        size_t units;
    };
    // Each refused row fails on one condition. The editor mark is set for the other platform and
    // for the disabled profile to show that it overrules neither. An accepted profile gives 2
    // units, one for each element.
    const Case cases[] = {
        {"applies", EPlatforms::Android, true, false, false, "FakeNetwork", 2},
        {"other platform", EPlatforms::IOS, true, true, false, "FakeNetwork", 0},
        {"disabled", EPlatforms::Android, false, true, false, "FakeNetwork", 0},
        {"editor, not for it", EPlatforms::Android, true, false, true, "FakeNetwork", 0},
        {"editor, for it", EPlatforms::Android, true, true, true, "FakeNetwork", 2},
        {"unknown handler", EPlatforms::Android, true, false, false, "NoSuchNetwork", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsManager::RunningInEditor() = c.inEditor;
        AdSetting p = Profile({Element("a", "Interstitial", "MenuWin", false, true),
                               Element("b", "Rewarded", "", false, false)},
                              c.handler);
        p.platforms = c.platform;
        p.enable = c.enable;
        p.testInEditor = c.testInEditor;
        AdsManager* m = Manager({{p}});
        EXPECT_EQ(m->adUnits->size(), c.units);
        // A profile that does not apply is left out of adList too, not merely left without units.
        EXPECT_EQ(m->adList.size(), c.units ? 1u : 0u);
        // The step after Destroy lets the removal take effect before the next case creates its
        // manager.
        hx::GameObject::Destroy(&m->gameObject());
        engine->Step(1);
    }
}

TEST_F(AdsTest, APopupEventShowsAnAvailableUnitOfAMatchingPlacementOnceAndLoadsTheRest) {
    AdsManager* m = Manager({{Profile({Element("win", "Interstitial", "MenuWin", false, true),
                                       Element("fail", "Rewarded", "MenuFail", true, false)})}});
    ASSERT_TRUE(network);
    EXPECT_EQ(network->appId, "app-1");
    network->listener->OnAdsInitialized();  // every unit asks to load
    EXPECT_EQ(network->loads, (std::vector<std::string>{"win", "fail"}));

    // Nothing loaded yet: the close of the win menu only asks to load again.
    hexpop::Popup* win = OpenedPopup("MenuWin");
    // The second argument is true for an opening and false for a closing.
    m->OnPopupTrigger(win, false);
    EXPECT_TRUE(network->shown.empty());

    network->listener->OnAdsLoaded("win");
    m->OnPopupTrigger(win, true);  // an opening: the win placement shows on close only
    EXPECT_TRUE(network->shown.empty());
    // The unit is loaded and this is a closing, so only the popup's name can keep it from showing.
    m->OnPopupTrigger(OpenedPopup("MenuPause"), false);
    EXPECT_TRUE(network->shown.empty());
    // Emptied so that the check below sees only the load that this closing asks for.
    network->loads.clear();
    m->OnPopupTrigger(win, false);
    EXPECT_EQ(network->shown, (std::vector<std::string>{"win"}));
    EXPECT_EQ(network->loads, (std::vector<std::string>{"win"})) << "loaded again for next time";
    EXPECT_FALSE((*m->adUnits)[0]->Loaded) << "a shown unit is no longer available";
    // No loaded report has come since the show, so the same event now shows nothing.
    m->OnPopupTrigger(win, false);
    EXPECT_EQ(network->shown.size(), 1u);
}

TEST_F(AdsTest, TwoPlacementsOfOneRecordShareTheFirstUnit) {
    AdsManager* m =
        Manager({{Profile({Element("first", "Interstitial", "MenuFail", true, false),
                           Element("second", "Interstitial", "MenuWin", true, false)})}});
    network->listener->OnAdsLoaded("first");
    // MenuWin belongs to "second", but the unit is looked up by its ad reference. Both elements
    // name "Interstitial", so the search stops at "first", which is the one loaded above, and that
    // is what shows.
    m->OnPopupTrigger(OpenedPopup("MenuWin"), true);
    EXPECT_EQ(network->shown, (std::vector<std::string>{"first"}));
}

TEST_F(AdsTest, ARewardedShowTellsItsCallerOnlyWhenWatchedToTheEnd) {
    AdsManager* m = Manager({{Profile({Element("reward", "Rewarded", "", false, false)})}});
    auto rewarded = AdReference::Load("Rewarded");
    ASSERT_TRUE(rewarded);
    std::vector<std::string> told;
    auto tell = [&](const std::string& id) { told.push_back(id); };

    EXPECT_FALSE(m->IsRewardedAvailable(rewarded));
    // Nothing is loaded, so the call shows nothing, and the callback given here is not called
    // later either.
    m->ShowAdByType(rewarded, tell);
    EXPECT_TRUE(network->shown.empty());

    network->listener->OnAdsLoaded("reward");
    EXPECT_TRUE(m->IsRewardedAvailable(rewarded));
    m->ShowAdByType(rewarded, tell);
    // A failed show ends without a word to the caller and uses up the loaded ad, so the unit has
    // to be reported loaded again before the next try.
    network->listener->OnAdsShowFailed();
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(m->IsRewardedAvailable(rewarded)) << "a failed show is loaded again first";

    network->listener->OnAdsLoaded("reward");
    m->ShowAdByType(rewarded, tell);
    // The caller is told at this point and not when the ad appears, and it receives the placement
    // id.
    network->listener->OnAdsShowComplete();
    EXPECT_EQ(told, (std::vector<std::string>{"reward"}));
    network->listener->OnAdsShowComplete();  // a second report has no unit to tell
    EXPECT_EQ(told.size(), 1u);
}

// The networks the game ships with do nothing: no unit becomes available, nothing is shown,
// a rewarded caller is never told.
TEST_F(AdsTest, TheShippedDoNothingHandlersNeverShowAnAdvertisement) {
    // Built without Manager(), because that would throw away the shipped profiles this test is
    // about.
    auto* go = hx::GameObject::Create("Ads");
    AdsManager* m = go->AddComponent<AdsManager>();
    engine->Step(1);
    ASSERT_FALSE(m->adUnits->empty()) << "the shipped profiles make units";
    std::vector<std::string> handlers;
    for (const AdSetting& p : m->adList) handlers.push_back(p.adsHandler);
    // The order counts as well: further down, the last unit is expected to belong to
    // IronsourceAdsHandler.
    EXPECT_EQ(handlers, (std::vector<std::string>{"AdmobHandler", "IronsourceAdsHandler"}));
    bool told = false;
    for (const auto& unit : *m->adUnits) {
        EXPECT_FALSE(unit->IsAvailable()) << unit->PlacementId;
        m->ShowAdByType(unit->AdReference, [&](const std::string&) { told = true; });
    }
    // Each popup is both opened and closed, so a placement is tried whichever of the two it waits
    // for.
    for (const char* type : {"MenuWin", "MenuFail", "PreFail"}) {
        m->OnPopupTrigger(OpenedPopup(type), true);
        m->OnPopupTrigger(OpenedPopup(type), false);
    }
    for (const auto& unit : *m->adUnits) EXPECT_FALSE(unit->IsAvailable());
    EXPECT_FALSE(told);
    EXPECT_FALSE(m->IsRewardedAvailable(AdReference::Load("Rewarded")));
    // The cast gives null if the last unit has another handler, which the ASSERT below catches
    // before the listener is read.
    auto iron =
        std::dynamic_pointer_cast<hexpop::IronsourceAdsHandler>(m->adUnits->back()->AdsHandler);
    ASSERT_TRUE(iron);
    EXPECT_TRUE(iron->_listener) << "it keeps the listener but never calls it";
}

}  // namespace

namespace {

// The rewarded button offers the ad once: a press asks for it and hides the button; the
// reward comes only when the ad is watched to the end.
TEST_F(AdsTest, ARewardedButtonAsksForItsAdHidesItselfAndRewardsWhenWatched) {
    AdsManager* m = Manager({{Profile({Element("reward", "Rewarded", "", false, false)})}});
    network->listener->OnAdsLoaded("reward");
    // As a template builds it: the button below, both named in the handler's record.
    auto* go = hx::GameObject::Create("Offer");
    // Kept inactive while it is put together, so that the handler has its ad reference and button
    // from Configure() before the object comes alive.
    go->SetActive(false);
    auto* handler = go->AddComponent<hexpop::RewardedButtonHandler>();
    auto* button =
        hx::GameObject::Create("Watch", &go->transform())->AddComponent<hexpop::RewardedButton>();
    // Both are given as names: "Watch" is the child object created above, "Rewarded" the reference
    // that the placement in the profile uses too.
    const nlohmann::json fields = {{"adReference", "Rewarded"}, {"rewardedButton", "Watch"}};
    hx::RecordReader record(fields, "test");
    handler->Configure(record);
    go->SetActive(true);
    EXPECT_FALSE(button->gameObject().activeSelf()) << "hidden until offered";
    // Switched on by hand to stand for the offer being made; activating the parent leaves the
    // button hidden.
    button->gameObject().SetActive(true);
    int rewards = 0;
    handler->onRewardedAdComplete.AddListener([&] { ++rewards; });
    ASSERT_TRUE(m->IsRewardedAvailable(handler->adReference));

    // The press goes through the handler and the manager to the network within this call, so the
    // show and the hidden button can be checked without stepping the engine.
    button->onClick.Invoke();
    EXPECT_EQ(network->shown, (std::vector<std::string>{"reward"}));
    EXPECT_FALSE(button->gameObject().activeSelf());
    EXPECT_EQ(rewards, 0) << "not before the end";
    // The end of the ad travels back through the manager's callback to the handler, which raises
    // its own event once.
    network->listener->OnAdsShowComplete();
    EXPECT_EQ(rewards, 1);
}

}  // namespace
