/*
 * Holds the answer of kyc/info in a record of its own.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"

namespace hexpop {

// The members match the first eight of KYCOptionalInfoData in name and type, but the two structs
// are unrelated types, so one does not convert to the other.
struct KYCOptionalInfoResponseData {
    std::string token{};
    std::string kyc_level{};
    int status = 0;
    int need_kyc = 0;
    int reward_bonus = 0;
    int kyc_type = 0;
    int kyc_source = 0;
    bool is_artificial = false;
};
HEXPOP_JSON_RECORD(KYCOptionalInfoResponseData, token, kyc_level, status, need_kyc, reward_bonus,
                   kyc_type, kyc_source, is_artificial)

// The identity-check state.
class KYCOptionalInfoResponse : public DataResponse<KYCOptionalInfoResponseData> {
public:
};

}  // namespace hexpop
