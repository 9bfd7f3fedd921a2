#pragma once

namespace hexpop {

class Ball;
class Targetable;

// What was collected and by which ball; events are raised and handled synchronously, so the
// plain pointers never outlive the objects they name.
struct BallCollectEventArgs {
    Targetable* targetObject = nullptr;
    Ball* destroyedBy = nullptr;
};

}  // namespace hexpop
