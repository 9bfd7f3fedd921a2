/*
 * Keeps landed babies layered by height, using a coroutine that periodically rewrites their
 * sibling order.
 */
#include "game/play/BabyTargetPool.h"

#include <algorithm>
#include <vector>

#include "engine/core/Transform.h"

namespace hexpop {

void BabyTargetPool::OnEnable() {
    PoolObject::OnEnable();
    // Enabling again while the loop runs must not start a second one.
    if (!ordering_.IsRunning()) ordering_ = StartCoroutine(OrderRoutine());
}

hx::Routine BabyTargetPool::OrderRoutine() {
    for (;;) {
        co_await hx::WaitForSeconds(kOrderPeriod);
        OrderChildren();
    }
}

void BabyTargetPool::OrderChildren() {
    // Sorting works on a copy, since SetSiblingIndex reorders the child list itself.
    std::vector<hx::Transform*> children(transform().children().begin(),
                                         transform().children().end());
    // A stable sort keeps babies of equal height from swapping places.
    std::stable_sort(children.begin(), children.end(), [](hx::Transform* a, hx::Transform* b) {
        return a->position().y > b->position().y;
    });
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetSiblingIndex(static_cast<int>(i));
}

}  // namespace hexpop
