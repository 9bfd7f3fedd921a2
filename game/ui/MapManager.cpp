/*
 * Opens the map's pins up to the stored progress and brings the avatar to the newest one. Start
 * sorts the pins by number, splits them into open and locked, announces and marks the newest, then
 * calls MoveAvatar. That places the avatar one pin back and leaves the walk to a coroutine, which
 * waits until no popup is showing; the arrival goes out through OnAvatarComplete. The code relies
 * on openedLevels staying in level order, because its last entry counts as the newest pin.
 * InstallHooks lets the game frame reach the current map without holding it.
 */
#include "game/ui/MapManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameDataManager.h"
#include "game/system/GameHooks.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/ui/LevelPin.h"

namespace hexpop {

namespace {
// Held by the engine's service and not by a MapManager, so a listener can subscribe before a map
// has been built.
struct MapEvents {
    Event<hx::Vec2> lastLevelPosition;
};
// The game frame's avatar subscription, one at a time.
constexpr int kFrameTag = 1;
}  // namespace

Event<hx::Vec2>& MapManager::OnLastLevelPosition() {
    return hx::Service<MapEvents>().lastLevelPosition;
}

void MapManager::InstallHooks() {
    GameHooks& hooks = GameHooks::Get();
    hooks.subscribeAvatarComplete = [](std::function<void(int)> handler) {
        MapManager* map = MapManager::instance();
        if (!map) return;
        // The key is the same for every call, so removing it first makes a new handler replace the
        // earlier one. Without that step the frame could be told twice about one arrival.
        const CallbackKey key = CallbackKey::OfOwner(&GameHooks::Get(), kFrameTag);
        map->OnAvatarComplete.Unsubscribe(key);
        map->OnAvatarComplete.Subscribe(key, std::move(handler));
    };
    hooks.unsubscribeAvatarComplete = [] {
        if (MapManager* map = MapManager::instance())
            map->OnAvatarComplete.Unsubscribe(CallbackKey::OfOwner(&GameHooks::Get(), kFrameTag));
    };
    hooks.openLevelOnMap = [](int number) {
        if (MapManager* map = MapManager::instance()) map->OpenLevel(number);
    };
}

void MapManager::Start() {
    if (IsDuplicate()) return;
    std::vector<LevelPin*> found = hx::Engine::Current().FindObjectsOfType<LevelPin>();
    // The order in which the objects are found is not relied on. Sorting makes openedLevels.back()
    // the highest open level and gives both lists their level order.
    std::stable_sort(found.begin(), found.end(),
                     [](const LevelPin* a, const LevelPin* b) { return a->number < b->number; });
    // The first level is always open, whatever the stored progress says.
    const GameDataManager* progress = GameDataManager::instance();
    // A stored level of 0 still gives 1, so pin 1 opens; a stored 5 opens pins 1 to 5 and locks
    // from 6 on. Progress beyond the last pin simply opens them all.
    const int reached =
        std::max(1, progress ? progress->Level : StoredKeys::GetInt(StoredKeys::Level));
    auto& prefs = hx::Engine::Current().prefs();
    pins.clear();
    openedLevels.clear();
    for (LevelPin* pin : found) {
        pins.emplace_back(pin);
        if (pin->number > reached) {
            pin->Lock();
            continue;
        }
        openedLevels.emplace_back(pin);
        pin->SetScore(prefs.GetInt(StoredKeys::LevelScoreKey(pin->number), 0));
    }
    // A map without pins has nothing to point at.
    if (openedLevels.empty()) return;
    LevelPin* newest = openedLevels.back().Get();
    const hx::Vec3 at = newest->transform().position();
    Event<hx::Vec2>& told = OnLastLevelPosition();
    if (told.SubscriberCount() > 0) told.Invoke({at.x, at.y});
    if (!circleTemplate.empty() && levelsGrid) {
        marker = hx::Engine::Current().templates().Instantiate(circleTemplate, levelsGrid.Get());
        if (hx::GameObject* m = marker.Get()) {
            m->transform().SetPosition(newest->transform().position());
            m->transform().SetLocalRotation(0);
        }
    }
    MoveAvatar();
}

// With five open pins the avatar is put on openedLevels[3] and walks to openedLevels[4]. With a
// single one it is placed without a completion, so OnAvatarComplete is not raised.
void MapManager::MoveAvatar() {
    if (openedLevels.empty()) return;
    LevelPin* last = openedLevels.back().Get();
    if (!last) return;
    if (openedLevels.size() < 2) {
        MoveAvatarToLevel(last, 0, nullptr);
        return;
    }
    LevelPin* from = openedLevels[openedLevels.size() - 2].Get();
    MoveAvatarToLevel(from, 0, nullptr);
    StartCoroutine(WalkWhenShown(last));
}

// walking_ is true from the start of the wait and not just during the movement. The pin is held as
// a Ref because it may be destroyed while the coroutine is suspended; the walk is then dropped.
hx::Routine MapManager::WalkWhenShown(LevelPin* to) {
    walking_ = true;
    hx::Ref<LevelPin> target(to);
    // The walk starts once the loading screen and whatever greets the player on the map
    // (the daily bonus) have gone, so that the player sees it.
    co_await hx::WaitUntil([] {
        MenuManager* menus = MenuManager::instance();
        return !menus || !menus->Top();
    });
    if (!target) {
        walking_ = false;
        co_return;
    }
    // The completion runs after this coroutine has gone on, perhaps when the map or the pin no
    // longer exists. Hence the checked Ref to the map and the number copied out of the pin.
    hx::Ref<MapManager> self(this);
    const int number = target->number;
    MoveAvatarToLevel(target.Get(), avatarWalkSeconds, [self, number] {
        if (!self) return;
        self->walking_ = false;
        self->AvatarComplete(number);
    });
}

void MapManager::MoveAvatarToLevel(LevelPin* pin, float duration,
                                   std::function<void()> completion) {
    hx::GameObject* walker = avatar.Get();
    if (!pin || !walker) return;
    hx::Transform& body = walker->transform();
    hx::Transform* pivot = pin->avatarPivot ? pin->avatarPivot.Get() : &pin->transform();
    const hx::Vec3 world = pivot->position();
    // Pin and avatar may have different parents, so the target goes through world space into the
    // space of the avatar's parent. The avatar keeps its own z.
    hx::Vec3 local = body.parent() ? body.parent()->InverseTransformPoint(world) : world;
    local.z = body.localPosition().z;
    // A move still running would go on writing the position and fight with the new one.
    hx::DOKill(body);
    // Without a duration the completion is called before this method returns, not on a later
    // frame.
    if (duration <= 0) {
        body.SetLocalPosition(local);
        if (completion) completion();
        return;
    }
    hx::DOLocalMove(body, local, duration).SetEase(hx::EEase::InOutSine).OnComplete([completion] {
        if (completion) completion();
    });
}

void MapManager::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("MapManager").Field("openedLevels", openedLevels).Field("pins", pins);
}

void MapManager::AvatarComplete(int number) {
    OnAvatarComplete.Invoke(number);
}

void MapManager::OpenLevel(int number) {
    // StartGameScene takes no level, so the number has to be stored before the menu's Continue can
    // lead there.
    hx::Engine::Current().prefs().SetInt(StoredKeys::OpenLevel, number);
    MenuManager* menus = MenuManager::instance();
    if (!menus || menus->GetPopupOpened<MenuPlay>()) return;
    menus->ShowPopup<MenuPlay>(nullptr, [](EPopupResult result) {
        if (result != EPopupResult::Continue) return;
        if (SceneLoader* loader = SceneLoader::instance()) loader->StartGameScene();
    });
}

}  // namespace hexpop
