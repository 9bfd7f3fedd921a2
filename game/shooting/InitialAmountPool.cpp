/*
 * Fills the pool during Awake with deactivated objects; they must be inactive because
 * PoolObject::Get passes over queued objects that are active.
 */
#include "game/shooting/InitialAmountPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"

namespace hexpop {

void InitialAmountPool::Configure(const hx::RecordReader& values) {
    PoolObject::Configure(values);
    values.Field("initialCapacity", initialCapacity);
}

void InitialAmountPool::Awake() {
    PoolObject::Awake();
    for (int i = 0; i < initialCapacity; ++i) {
        hx::GameObject* go = Create();
        // One failed creation ends the filling.
        if (!go) break;
        go->SetActive(false);
        pool.push_back(go);
    }
}

}  // namespace hexpop
