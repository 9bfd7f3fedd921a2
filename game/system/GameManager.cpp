/*
 * Brings the game up and steers it from scene to scene. Awake prepares settings, resources and the
 * life timer; Start then loads the stored amounts and begins purchasing. OnEnable subscribes to
 * loaded scenes, and each "game" or "map" scene ends up in its own handler, after the loading
 * popup has closed if one is open. Level loading, boosts and the map are reached through
 * GameHooks, whose empty entries are skipped. A duplicate instance leaves the lifecycle methods
 * early, so it neither subscribes nor resets shared state.
 */
#include "game/system/GameManager.h"

#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "game/popup/MenuManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameClock.h"
#include "game/system/GameHooks.h"
#include "game/system/IAPManager.h"
#include "game/system/LifeRefillTimer.h"
#include "game/system/ResourceStore.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"

namespace hexpop {

void GameManager::Awake() {
    SingletonBehaviour<GameManager>::Awake();
    if (IsDuplicate()) return;
    hx::Engine& engine = hx::Engine::Current();
    hx::GameObject::DontDestroyOnLoad(&gameObject());
    engine.time().targetFrameRate = 60;

    auto& records = engine.records();
    // Each of these members changes only when its record loads; with a missing record it keeps the
    // value it had.
    if (auto shop = records.Load<ShopSettings>(ShopSettings::kPath)) shopItems = shop->shopItems;
    if (auto game = records.Load<hexpop::GameSettings>(hexpop::GameSettings::kPath))
        gameSettings_ = game;
    if (auto gameplay = records.Load<hexpop::GameplaySettings>(hexpop::GameplaySettings::kPath))
        gameplaySettings_ = gameplay;
    // A resource that was set before Awake is kept.
    if (!coins) coins = ResourceStore::Get().Coins();
    if (!life) life = ResourceStore::Get().Life();

    // Has to follow the settings and life above: the timer takes its limit and period from the
    // first and is handed the second.
    if (auto* timer = LifeRefillTimer::instance())
        timer->Init(GameSettings().MaxLife, GameSettings().RefillPeriodSeconds(), life);
    GameHooks& hooks = GameHooks::Get();
    if (hooks.initBoosts) hooks.initBoosts();
    if (hooks.setTweenCapacity) hooks.setTweenCapacity(1250, 512);
    if (hooks.resetLevelLoader) hooks.resetLevelLoader();
    // SetGameStatus ignores an unchanged status, so on a fresh engine, which is at Init already,
    // no listener hears of this call.
    EventManager::SetGameStatus(EStatus::Init);
}

void GameManager::Start() {
    if (IsDuplicate()) return;
    coins->LoadPrefs();
    life->LoadPrefs();
    std::vector<std::string> ids;
    for (auto& item : shopItems) ids.push_back(item.productID);
    if (auto* iap = IAPManager::instance()) iap->InitializePurchasing(ids);
    // Purchasing is begun above and again from the first callback given to the services. The
    // callback owns a copy of the ids and looks the manager up anew, because it may run after
    // Start has returned.
    if (auto* services = InitializeGamingServices::instance()) {
        services->Initialize(
            [ids] {
                if (auto* iap = IAPManager::instance()) iap->InitializePurchasing(ids);
            },
            {});
    }
}

void GameManager::OnEnable() {
    if (IsDuplicate()) return;
    SceneLoader::OnSceneLoadedCallback().Subscribe(this, &GameManager::OnSceneLoaded);
    GameHooks& hooks = GameHooks::Get();
    // Removed first, so the charge handlers are never registered twice.
    if (hooks.unsubscribeCharges) hooks.unsubscribeCharges(*this);
    if (hooks.subscribeCharges) hooks.subscribeCharges(*this);
}

void GameManager::OnDisable() {
    if (IsDuplicate()) return;
    SceneLoader::OnSceneLoadedCallback().Unsubscribe(this, &GameManager::OnSceneLoaded);
    GameHooks& hooks = GameHooks::Get();
    if (hooks.unsubscribeCharges) hooks.unsubscribeCharges(*this);
}

// With a loading popup open, the scene's handling waits until that popup closes; otherwise it runs
// at once.
void GameManager::OnSceneLoaded(hx::Scene scene) {
    MenuManager* menus = MenuManager::instance();
    PopupRef<Loading> loading = menus ? menus->GetPopupOpened<Loading>() : PopupRef<Loading>();
    if (!loading) {
        SceneHandle(scene);
        return;
    }
    // The popup may close after this manager is gone, so the callback holds a Ref it can test
    // instead of a plain this, and its own copy of the scene.
    hx::Ref<GameManager> self(this);
    loading->OnCloseAction = [self, scene](EPopupResult) {
        if (self) self->SceneHandle(scene);
    };
}

void GameManager::SceneHandle(const hx::Scene& scene) {
    if (scene.name == "game")
        HandleGameScene();
    else if (scene.name == "map")
        HandleMapScene();
}

void GameManager::HandleGameScene() {
    auto& prefs = hx::Engine::Current().prefs();
    // Test works once: the value 1 makes this entry skip level loading and the managers, and
    // clearing it lets the next entry run in full.
    if (prefs.GetInt(StoredKeys::Test, 0) == 1) {
        prefs.SetInt(StoredKeys::Test, 0);
        return;
    }
    GameHooks& hooks = GameHooks::Get();
    // The order matters: the loader is reset before it loads, and the level has to be loaded
    // before InitManagers runs the entries that start it.
    if (hooks.resetLevelLoader) hooks.resetLevelLoader();
    if (hooks.loadLevel) hooks.loadLevel();
    InitManagers();
    UnsubscribeFromAvatarComplete();
}

void GameManager::InitManagers() {
    // Runs over a copy, so an entry may register another one without disturbing the loop; the new
    // one waits for the next call.
    for (auto& init : std::vector(GameHooks::Get().initManagers))
        if (init) init();
}

void GameManager::HandleMapScene() {
    auto& prefs = hx::Engine::Current().prefs();
    // On the map the flag is only cleared, and the rest of the handling still runs.
    if (prefs.GetInt(StoredKeys::Test, 0) == 1) prefs.SetInt(StoredKeys::Test, 0);
    SubscribeToAvatarComplete();
    // The bonus is offered once its screen exists: the start-up check names every other
    // popup type without a template, so a missing one here is one still to be built.
    const bool bonusBuilt =
        hx::Engine::Current().templates().Has(PopupTemplateName(PopupType<DailyBonus>::name));
    if (bonusBuilt && CheckDailyBonusConditions()) {
        if (auto* menus = MenuManager::instance()) menus->ShowPopup<DailyBonus>();
    }
}

void GameManager::SubscribeToAvatarComplete() {
    GameHooks& hooks = GameHooks::Get();
    if (!hooks.subscribeAvatarComplete) return;
    hx::Ref<GameManager> self(this);
    hooks.subscribeAvatarComplete([self](int level) {
        if (self) self->AvatarComplete(level);
    });
}

void GameManager::UnsubscribeFromAvatarComplete() {
    GameHooks& hooks = GameHooks::Get();
    if (hooks.unsubscribeAvatarComplete) hooks.unsubscribeAvatarComplete();
}

bool GameManager::CheckDailyBonusConditions() const {
    // A reward shown before and never collected is offered again first.
    if (hx::Engine::Current().prefs().GetInt(StoredKeys::DailyBonusPending, -1) >= 0) return true;
    const auto today = GameClock::Today();
    // Yesterday serves as the default for the day last taken, so a player with nothing stored is
    // offered the bonus today.
    const std::string yesterday = GameClock::Format(GameClock::AddDays(today, -1));
    const std::string stored =
        hx::Engine::Current().prefs().GetString(StoredKeys::DailyBonusDay, yesterday);
    auto taken = GameClock::Parse(stored);
    if (!taken) {
        // A damaged date must not lock the bonus away for good.
        hx::Log::Warning("Stored \"DailyBonusDay\" is not a date: \"" + stored + "\"");
        return true;
    }
    // Dates compare by year, month, then day, and only a later day counts: with 06/01/2024 stored,
    // the bonus returns on 06/02/2024. A stored day ahead of the clock holds it back until that
    // day has passed.
    return today > *taken;
}

void GameManager::AvatarComplete(int levelNumber) {
    auto settings =
        hx::Engine::Current().records().Load<hexpop::GameSettings>(hexpop::GameSettings::kPath);
    if (!settings || !settings->openMenuPlay) return;
    if (auto& open = GameHooks::Get().openLevelOnMap) open(levelNumber);
}

void GameManager::RestartLevel() {
    auto* loader = SceneLoader::instance();
    // Only checks that a life is left; none is spent here.
    if (life && life->Resource >= 1) {
        if (loader) loader->StartGameScene();
        return;
    }
    auto* menus = MenuManager::instance();
    if (!menus) return;
    // Without a life the shop's result decides: Continue starts the game scene, anything else
    // leads to the map. The loader is looked up again on closing, since the one found above may be
    // gone by then.
    menus->ShowPopup<LifeShop>(nullptr, [](EPopupResult result) {
        auto* loader = SceneLoader::instance();
        if (!loader) return;
        if (result == EPopupResult::Continue)
            loader->StartGameScene();
        else
            loader->GoToMap();
    });
}

void GameManager::PurchaseSucceded(const std::string& productId) {
    // If a product id is listed twice, the first entry counts.
    const ShopItemEditor* item = nullptr;
    for (auto& s : shopItems) {
        if (s.productID == productId) {
            item = &s;
            break;
        }
    }
    // An id the shop does not list credits nothing and leaves only a warning.
    if (!item) {
        hx::Log::Warning("Purchase of an unknown product: \"" + productId + "\"");
        return;
    }
    const int credited = item->coins;
    coins->Add(credited);
    // Paid coins are written through at once: a crash right after must not lose them.
    if (!hx::Engine::Current().prefs().Save()) hx::Log::Error("Purchased coins could not be saved");
    // Listeners come last, when the coins are already added, and are told even if the save failed.
    // They receive the number of coins, not the product id.
    if (purchaseSucceded.SubscriberCount() > 0) purchaseSucceded.Invoke(credited);
}

}  // namespace hexpop
