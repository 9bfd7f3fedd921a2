#pragma once

#include "game/shooting/PoolObject.h"

namespace hexpop {

// The pool of landed babies: every half second its children are drawn lowest last, so lower
// babies cover higher ones.
class BabyTargetPool : public PoolObject {
public:
    static constexpr float kOrderPeriod = 0.5f;

    void OnEnable() override;
    void OrderChildren();

private:
    hx::Routine OrderRoutine();
    hx::RoutineHandle ordering_;
};

}  // namespace hexpop
