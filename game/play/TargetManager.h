#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "game/play/TargetObjectController.h"

namespace hexpop {

struct BallCollectEventArgs;

// The level's targets: counts collected items for every controller and tells whether all
// targets are done.
class TargetManager : public SingletonBehaviour<TargetManager> {
public:
    static constexpr const char* kStarsTarget = "Stars";

    std::vector<std::shared_ptr<TargetObjectController>> _targetObjectControllers;

    void AddController(std::shared_ptr<TargetObjectController> controller);
    // Every controller in order: an item may count for several targets.
    void OnCount(BallCollectEventArgs args);
    bool IsTarget(Targetable* targetable) const;
    bool IsTargetsDone() const;
    // The count of the first target whose kind bears this record name; 0 when none.
    int GetTargetCount(const std::string& name) const;
    // The controller of a target kind, or none.
    TargetObjectController* GetController(const std::string& kindName) const;

    void Start() override;
    void OnDisable() override;

private:
    bool subscribed_ = false;
};

}  // namespace hexpop
