/*
 * Carries two distinct numbers, status and kyc_status, which both start at 0 and should not be
 * mixed up.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"

namespace hexpop {

struct KYCCompleteData {
    int status = 0;
    int kyc_status = 0;
};
HEXPOP_JSON_RECORD(KYCCompleteData, status, kyc_status)

// The identity check submitted.
class KYCCompleteResponse : public DataResponse<KYCCompleteData> {
public:
};

}  // namespace hexpop
