/*
 * Numbers each new object and clears its shared life flag on destruction.
 */
#include "engine/core/Object.h"

namespace hx {

namespace {
uint64_t g_nextInstanceId = 1;
}

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextInstanceId++) {}

Object::~Object() {
    life_->alive = false;
}

}  // namespace hx
