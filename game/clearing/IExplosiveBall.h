#pragma once

#include <vector>

namespace hexpop {

class Ball;

// The face of an explosive item that the destroy manager needs: the balls its explosion will
// take, so the one-by-one destruction leaves them to it. Explosive kinds derive from Ball
// (IsExplosive() true) and from this.
class IExplosiveBall {
public:
    virtual ~IExplosiveBall() = default;
    virtual std::vector<Ball*> GetAffectedBalls() = 0;
};

}  // namespace hexpop
