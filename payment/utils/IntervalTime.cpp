/*
 * Sets IntervalRandomTime's next due moment to now plus a random wait drawn from its range.
 */
#include "payment/utils/IntervalTime.h"

#include "engine/core/Engine.h"

namespace hexpop {

void IntervalRandomTime::RandomNextTime() {
    nextTime = hx::Time::time() + hx::Engine::Current().random().Range(time.x, time.y);
}

}  // namespace hexpop
