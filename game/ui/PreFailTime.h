#pragma once

#include "game/ui/PreFail.h"

namespace hexpop {

// The continue offer of a time level: the same offer with a template of its own.
class PreFailTime : public PreFail {};

}  // namespace hexpop
