#pragma once

namespace hx {
class Random;
}

namespace hexpop {

// Draws for what only decorates the screens (a character's hop, icons scattered in a fly-in,
// sparkles out of step): a generator of its own, seeded from the run's seed, so that the
// screens never shift the game's draws (ball colours, the random destructor) and a seeded
// run plays the same game whatever the screens animate.
hx::Random& ScreenRandom();

}  // namespace hexpop
