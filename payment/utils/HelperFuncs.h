#pragma once

#include "payment/utils/AnimatorHelpers.h"
#include "payment/utils/DeviceHelpers.h"
#include "payment/utils/Encodings.h"
#include "payment/utils/Identifiers.h"
#include "payment/utils/InputChecks.h"
#include "payment/utils/MoneyTexts.h"
#include "payment/utils/TimeTexts.h"

namespace hexpop {

// The small shared helpers of the network and payment layer under one name, each concern in
// a file of its own: money texts, time texts, identifiers, encodings, input checks, device
// helpers and animator helpers. Texts made here reach the player (prices, timers) and the
// servers (ids, encodings), so their formats are exact. Code that needs one concern includes
// that concern's header.
class HelperFuncs : public MoneyTexts,
                    public TimeTexts,
                    public Identifiers,
                    public Encodings,
                    public InputChecks,
                    public DeviceHelpers,
                    public AnimatorHelpers {
public:
    static constexpr float IsFloatEqualsDifference = 0.01f;
    static constexpr float PI2 = 6.2831853f;
};

}  // namespace hexpop
