#pragma once

#include "net/api/ChargeCreateCreditResponse.h"

namespace hexpop {

// The answer to a submitted form: the same as a card charge.
class ChargeFormCommitResponse : public ChargeCreateCreditResponse {};

}  // namespace hexpop
