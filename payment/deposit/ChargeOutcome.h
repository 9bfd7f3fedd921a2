#pragma once

#include "net/paycenter/QueryOrderState.h"

namespace hexpop {

// What a server's word on an order means for the money.
enum class EChargeOutcome {
    Paid,
    NotPaid,    // failed, cancelled or paid back: final
    Undecided,  // still open, or no usable answer: asked again later
};

// Both servers report orders in the pay center's states.
inline EChargeOutcome OutcomeOfOrderState(int status) {
    switch (status) {
        case QueryOrderState::PaySuccess:
            return EChargeOutcome::Paid;
        case QueryOrderState::PayFailed:
        case QueryOrderState::PayCancel:
        case QueryOrderState::PayBacked:
            return EChargeOutcome::NotPaid;
        default:
            return EChargeOutcome::Undecided;
    }
}

}  // namespace hexpop
