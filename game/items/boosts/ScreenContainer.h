#pragma once

namespace hexpop {

class BallContainerBase;

// A ball container shown on the screen (a boost button, the power collector): when it sits
// under an overlay canvas, whose positions are pixels, its ball is placed on the world point
// under it through the game camera.
void UseWorldPointUnder(BallContainerBase& container);

}  // namespace hexpop
