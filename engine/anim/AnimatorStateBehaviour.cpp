/*
 * Maps type names to functions that make behaviours, one table per engine, and builds a new
 * behaviour from a name on request.
 */
#include "engine/anim/AnimatorStateBehaviour.h"

#include "engine/core/Engine.h"

namespace hx {

AnimatorStateBehaviours& AnimatorStateBehaviours::Instance() {
    return Service<AnimatorStateBehaviours>();
}

void AnimatorStateBehaviours::Add(const std::string& type, Maker make) {
    // Adding a name again replaces its earlier maker.
    Instance().makers_[type] = std::move(make);
}

std::unique_ptr<AnimatorStateBehaviour> AnimatorStateBehaviours::Make(const std::string& type) {
    auto& makers = Instance().makers_;
    auto it = makers.find(type);
    return it == makers.end() ? nullptr : it->second();
}

}  // namespace hx
