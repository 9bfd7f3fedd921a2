#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "net/api/ChargeChannel.h"

namespace hexpop {

// The payment channels.
class ChargeChannelResponse : public DataResponse<std::vector<ChargeChannel>> {
public:
};

}  // namespace hexpop
