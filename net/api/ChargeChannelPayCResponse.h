#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "net/api/ChargeChannel.h"

namespace hexpop {

struct ChargeChannelPayCData {
    std::vector<std::string> white_list{};
    std::map<std::string, std::vector<std::string>> channel_list{};
};
HEXPOP_JSON_RECORD(ChargeChannelPayCData, white_list, channel_list)

// The user's channels.
class ChargeChannelPayCResponse : public DataResponse<ChargeChannelPayCData> {
public:
    // One channel per key of channel_list, in key order, with only the name set.
    std::vector<ChargeChannel> ToChargeChannels() const;
};

}  // namespace hexpop
