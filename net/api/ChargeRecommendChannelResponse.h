/*
 * Pairs a channel name with its form fields. Here fields is a plain list, so absent and empty look
 * alike, unlike in ChargeCreateCreditData.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "net/api/Field.h"

namespace hexpop {

struct ChargeRecommendChannelData {
    std::string channel{};
    std::vector<Field> fields{};
};
HEXPOP_JSON_RECORD(ChargeRecommendChannelData, channel, fields)

// The channel the server recommends.
class ChargeRecommendChannelResponse : public DataResponse<ChargeRecommendChannelData> {
public:
};

}  // namespace hexpop
