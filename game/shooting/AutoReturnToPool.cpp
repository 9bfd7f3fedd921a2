#include "game/shooting/AutoReturnToPool.h"

#include "engine/core/GameObject.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

void AutoReturnToPool::OnDisable() {
    PoolObject::Return(&gameObject());
}

}  // namespace hexpop
