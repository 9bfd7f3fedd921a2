#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hexpop {

struct Target;
class TargetObjectUI;

// The row of target display elements, in the head-up display or in a popup.
class TargetContainerUI : public hx::Component {
public:
    std::string targetTemplate = "UI/TargetObject";

    // One element per level target, skipping targets that neither count from the field nor
    // ask for anything.
    std::vector<TargetObjectUI*> PrepareTargets(const std::vector<Target>& leveltargets);
    // Inside a popup: the current level's targets with their progress so far.
    void TargetsForPopup();

    void Configure(const hx::RecordReader& values) override;
    void OnEnable() override;

private:
    TargetObjectUI* MakeElement(const Target& target);
};

}  // namespace hexpop
