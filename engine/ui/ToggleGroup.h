#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace hx {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    // Recipe key: "allowSwitchOff".
    void Configure(const RecordReader& values) override;
    void OnDestroy() override;

    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    void NotifyToggleOn(Toggle* toggle, bool notify = true);
    bool AnyTogglesOn() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

private:
    std::vector<Toggle*> toggles_;
};

}  // namespace hx
