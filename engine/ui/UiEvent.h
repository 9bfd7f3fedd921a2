#pragma once

#include "engine/core/Signal.h"

namespace hx {

// The controls' onClick / onValueChanged lists.
template <class... Args>
using UiEvent = Signal<Args...>;

}  // namespace hx
