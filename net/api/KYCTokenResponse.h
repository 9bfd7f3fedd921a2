#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"

namespace hexpop {

struct KYCTokenData {
    int status = 0;
    std::string token{};
};
HEXPOP_JSON_RECORD(KYCTokenData, status, token)

// A token for the identity check.
class KYCTokenResponse : public DataResponse<KYCTokenData> {
public:
};

}  // namespace hexpop
