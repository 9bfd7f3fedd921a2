/*
 * Loads the boost settings, puts boosts with rules of their own in the ResourceStore, and applies
 * boosts spent in a menu when a level starts. Init fills in the buttons' parameters from the
 * settings and subscribes OnPlay. AddPending queues a spent boost; the Play event drains that
 * queue through Apply, and a boost with a ballTemplate then leaves an owed ball, which
 * TakeOwedBall hands out once. Boosts are matched to settings entries and owed balls by record
 * name, but to the queue by address.
 */
#include "game/items/boosts/BoostManager.h"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "game/items/boosts/AimBoostResource.h"
#include "game/items/boosts/BoostGUI.h"
#include "game/items/boosts/ExtraMoves.h"
#include "game/items/boosts/ExtraTime.h"
#include "game/items/boosts/MulticolorBallBoostResource.h"
#include "game/levels/LevelLoader.h"
#include "game/system/BoostSettings.h"
#include "game/system/EventManager.h"
#include "game/system/ResourceStore.h"

namespace hexpop {

namespace {
using Maker = std::function<std::shared_ptr<BoostResource>(const std::string&)>;

template <class Kind>
Maker Make() {
    return [](const std::string& name) { return std::make_shared<Kind>(name); };
}

// The boost records whose kind has rules of its own, by record name. The bomb boost hands the
// launcher a ball as the multicolour boost does, and is over at the same moment.
const std::map<std::string, Maker>& Kinds() {
    static const std::map<std::string, Maker> kinds = {
        {"Aim", Make<AimBoostResource>()},
        {"Multicolor", Make<MulticolorBallBoostResource>()},
        {"Bomb", Make<MulticolorBallBoostResource>()},
        {"ExtraMoves", Make<ExtraMoves>()},
        {"ExtraTime", Make<ExtraTime>()},
    };
    return kinds;
}

CallbackKey PlayKey(const BoostManager* manager) {
    return CallbackKey::OfOwner(manager, 0xb005);
}
}  // namespace

void RegisterBoostKinds() {
    auto settings = hx::Engine::Current().records().Load<BoostSettings>(BoostSettings::kPath);
    if (!settings) return;
    // Only boosts with an entry: a record's default count is its entry's startCount.
    for (const BoostParameters& b : settings->boosts)
        if (auto it = Kinds().find(b.boostResource); it != Kinds().end())
            ResourceStore::Get().SetBoost(it->second(b.boostResource));
}

void BoostManager::Init() {
    Singleton<BoostManager>::Init();
    boostSettings = hx::Engine::Current().records().Load<BoostSettings>(BoostSettings::kPath);
    RegisterBoostKinds();
    // Clearing the list here and the listening_ check below let Init run again without doubling
    // the buttons or the subscription.
    boosts.clear();
    auto buttons = hx::FindObjectsOfType<BoostGUI>(true);
    // Sorted by object name, so the order does not depend on how the search finds them; equal
    // names keep the found order.
    std::stable_sort(buttons.begin(), buttons.end(), [](BoostGUI* a, BoostGUI* b) {
        return a->gameObject().name < b->gameObject().name;
    });
    for (BoostGUI* button : buttons) {
        // A button without a resource or a settings entry keeps its own parameters, but is still
        // listed.
        if (button->boostResource)
            if (const BoostParameters* p = Parameters(*button->boostResource))
                button->boostParameters = *p;
        boosts.emplace_back(button);
    }
    if (!listening_) {
        EventManager::Get<EGameEvent::Play>().Subscribe(PlayKey(this),
                                                        [this](EStatus s) { OnPlay(s); });
        listening_ = true;
    }
}

const BoostParameters* BoostManager::Parameters(const BoostResource& resource) const {
    if (!boostSettings) return nullptr;
    for (const BoostParameters& b : boostSettings->boosts)
        if (b.boostResource == resource.name) return &b;
    return nullptr;
}

void BoostManager::AddPending(std::shared_ptr<BoostResource> resource) {
    if (resource) pending_.push_back(std::move(resource));
}

bool BoostManager::IsPending(const BoostResource& resource) const {
    // Compares addresses: another object with the same record name does not count as pending.
    return std::any_of(pending_.begin(), pending_.end(),
                       [&](const auto& r) { return r.get() == &resource; });
}

void BoostManager::OweBall(const BoostResource& resource) {
    // A set of names, so owing the same boost twice before it is taken leaves one ball.
    owedBalls_.insert(resource.name);
}

bool BoostManager::TakeOwedBall(const BoostResource& resource) {
    return owedBalls_.erase(resource.name) > 0;
}

void BoostManager::OnPlay(EStatus /*status*/) {
    if (pending_.empty()) return;
    const Level* level = LevelLoader::instance().CurrentLevel.get();
    std::vector<std::shared_ptr<BoostResource>> kept;
    // The queue is emptied before the loop, so IsPending is already false for a boost while its
    // Apply runs.
    for (auto& r : std::exchange(pending_, {})) {
        // A boost for levels of the other mode waits for a level it serves.
        if (auto* mode = dynamic_cast<LevelModeBoost*>(r.get()); mode && !mode->Serves(level)) {
            kept.push_back(r);
            continue;
        }
        // A boost without an entry is still applied, with default parameters, and owes no ball.
        const BoostParameters* p = Parameters(*r);
        const BoostParameters none{};
        r->Apply(p ? *p : none);
        if (p && !p->ballTemplate.empty()) OweBall(*r);
    }
    pending_ = std::move(kept);
}

}  // namespace hexpop
