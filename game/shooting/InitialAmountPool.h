#pragma once

#include "game/shooting/PoolObject.h"

namespace hexpop {

// A pool that builds its objects in advance, so that play creates none.
class InitialAmountPool : public PoolObject {
public:
    int initialCapacity = 0;

    void Configure(const hx::RecordReader& values) override;
    void Awake() override;
};

}  // namespace hexpop
