#pragma once

#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// Identity-check state of the user.
struct KYCOptionalInfoData {
    std::string token{};
    std::string kyc_level{};
    int status = 0;
    int need_kyc = 0;
    int reward_bonus = 0;
    int kyc_type = 0;
    int kyc_source = 0;
    bool is_artificial = false;
    // This member and the two certification members below have no counterpart in
    // KYCOptionalInfoResponseData.
    int kyc_trigger_source = 0;
    int real_certification = 0;
    int need_certification = 0;
};
HEXPOP_JSON_RECORD(KYCOptionalInfoData, token, kyc_level, status, need_kyc, reward_bonus, kyc_type,
                   kyc_source, is_artificial, kyc_trigger_source, real_certification,
                   need_certification)

}  // namespace hexpop
