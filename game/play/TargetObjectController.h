#pragma once

#include "engine/core/Object.h"
#include "game/play/TargetObjectModel.h"

namespace hexpop {

class Targetable;
class TargetObjectUI;
struct BallCollectEventArgs;

// Counts one level target down and shows it; collected items fly to its display element.
class TargetObjectController {
public:
    TargetObjectController(const Target& levelTarget, TargetObjectUI* view, int count,
                           int targetIndex, LevelManager* levelManager);

    TargetObjectModel model;
    hx::Ref<TargetObjectUI> view;

    // Whether the item counted for this target.
    bool OnCount(const BallCollectEventArgs& args);
    bool IsTarget(Targetable* targetable) const;
    bool IsDone() const;
    TargetObjectModel& GetModel() { return model; }
    TargetObjectUI* GetView() const { return view.Get(); }
    void UpdateView();
};

}  // namespace hexpop
