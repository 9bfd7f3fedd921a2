#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"

namespace hexpop {

struct KYCOptionalGetRewardData {
    int status = 0;
    int reward_bonus = 0;
};
HEXPOP_JSON_RECORD(KYCOptionalGetRewardData, status, reward_bonus)

// The reward of the identity check.
class KYCOptionalGetRewardResponse : public DataResponse<KYCOptionalGetRewardData> {
public:
};

}  // namespace hexpop
