#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Singleton.h"
#include "engine/core/Object.h"
#include "game/system/EStatus.h"

namespace hexpop {

class BoostGUI;
class BoostResource;
struct BoostParameters;
struct BoostSettings;

// The boosts of the game: their kinds, their settings, and the boosts spent in a menu before
// a level, which are applied when the level starts.
class BoostManager : public Singleton<BoostManager> {
public:
    std::vector<hx::Ref<BoostGUI>> boosts;
    std::shared_ptr<const BoostSettings> boostSettings;

    // At start-up: the boost kinds take their records, the settings are loaded and the
    // boost buttons of the loaded scenes get their parameters.
    void Init() override;

    // The settings entry of a boost, or none when it has none.
    const BoostParameters* Parameters(const BoostResource& resource) const;

    // A boost spent before the level (in a menu): it takes effect when the level starts.
    void AddPending(std::shared_ptr<BoostResource> resource);
    bool IsPending(const BoostResource& resource) const;
    // A boost ball the launcher is owed; the boost's button hands it over once the launcher
    // can take it.
    bool TakeOwedBall(const BoostResource& resource);
    void OweBall(const BoostResource& resource);

private:
    friend class Singleton<BoostManager>;
    BoostManager() = default;
    void OnPlay(EStatus status);

    std::vector<std::shared_ptr<BoostResource>> pending_;
    std::set<std::string> owedBalls_;
    bool listening_ = false;
};

// Makes the named boost records of the boost kinds (Aim, Multicolor and Bomb, ExtraMoves,
// ExtraTime); any other name stays a plain boost.
void RegisterBoostKinds();

}  // namespace hexpop
