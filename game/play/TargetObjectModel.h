#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace hexpop {

class LevelManager;
struct Target;
struct TargetScriptable;

// How many items of one level target are still needed.
class TargetObjectModel {
public:
    TargetObjectModel(const Target& levelTarget, int count, int targetIndex,
                      LevelManager* levelManager);

    int count = 0;
    bool countFromField = false;
    int targetIndex = 0;
    hx::Ref<LevelManager> levelManager;
    std::shared_ptr<const TargetScriptable> target;

    int Count() const { return count; }
    // Grid balls that are of the kind themselves or through their cover, hidden item or
    // label; each ball counts once.
    int CountFromField() const;
    void OnCount();
};

}  // namespace hexpop
