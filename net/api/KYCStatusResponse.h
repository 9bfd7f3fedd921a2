/*
 * Pairs a status number with the level as text, the form in which KYCStatusRequest sends it.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"

namespace hexpop {

struct KYCStatusData {
    int status = 0;
    std::string kyc_level{};
};
HEXPOP_JSON_RECORD(KYCStatusData, status, kyc_level)

// The identity-check status.
class KYCStatusResponse : public DataResponse<KYCStatusData> {
public:
};

}  // namespace hexpop
