#pragma once

#include <map>
#include <memory>
#include <string>

#include "game/system/BoostResource.h"
#include "game/system/Coins.h"
#include "game/system/Life.h"

namespace hexpop {

// The shared resource records of the run: coins, lives and one record per boost kind.
// Each is loaded from the preferences when first asked for, and again 1 s (real time)
// later on the main thread, as a record reloads itself after it is enabled.
class ResourceStore {
public:
    static ResourceStore& Get();

    std::shared_ptr<hexpop::Coins> Coins();
    std::shared_ptr<hexpop::Life> Life();
    std::shared_ptr<BoostResource> Boost(const std::string& recordName);
    // "Coins", "Life" or a boost record name (rewards name their resource this way).
    std::shared_ptr<ResourceObject> Find(const std::string& name);

    // Lets a boost kind of its own replace the plain record before first use.
    void SetBoost(std::shared_ptr<BoostResource> boost);

private:
    void Loaded(const std::shared_ptr<ResourceObject>& resource);

    std::shared_ptr<hexpop::Coins> coins_;
    std::shared_ptr<hexpop::Life> life_;
    std::map<std::string, std::shared_ptr<BoostResource>> boosts_;
};

}  // namespace hexpop
