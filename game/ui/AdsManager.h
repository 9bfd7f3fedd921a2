#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "game/system/AdsSettings.h"
#include "game/ui/AdReference.h"

namespace hexpop {

class AdUnit;
class Popup;

// Shows advertisements tied to popups and on request. Each enabled profile of this platform
// becomes ad units handed to its network; a popup opening or closing shows at most one
// available unit of a matching placement. With the do-nothing networks no unit ever
// becomes available, so nothing is shown and rewarded callers are never told.
class AdsManager : public SingletonBehaviour<AdsManager> {
public:
    using Units = std::vector<std::shared_ptr<AdUnit>>;

    // Set where a profile's testInEditor matters (a developer's build); the game is never run
    // inside an editor.
    static bool& RunningInEditor();

    std::vector<AdSetting> adList;
    std::shared_ptr<Units> adUnits = std::make_shared<Units>();
    EPlatforms platforms = EPlatforms::Android;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Builds the units of the profiles that apply (called once when created).
    void Setup(const AdsSettings& settings);

    void ShowAdByType(const std::shared_ptr<const AdReference>& adRef,
                      std::function<void(const std::string&)> shown);
    bool IsRewardedAvailable(const std::shared_ptr<const AdReference>& adRef) const;
    static EPlatforms GetPlatform() { return EPlatforms::Android; }

    void OnOpenPopup(Popup* popup);
    void OnClosePopup(Popup* popup);
    void OnPopupTrigger(Popup* popup, bool open);

private:
    AdUnit* FirstUnitOf(const AdReference* ref) const;
};

}  // namespace hexpop
