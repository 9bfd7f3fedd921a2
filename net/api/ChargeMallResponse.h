#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "payment/Commodity.h"

namespace hexpop {

// The value is kept as text, not as a number.
struct ChargeMallConfig {
    std::string diamond{};
};
HEXPOP_JSON_RECORD(ChargeMallConfig, diamond)

struct ChargeMallData {
    std::vector<Commodity> list{};
    ChargeMallConfig config{};
    std::vector<Commodity> season_card_list{};
};
HEXPOP_JSON_RECORD(ChargeMallData, list, config, season_card_list)

// The packages on sale.
class ChargeMallResponse : public DataResponse<ChargeMallData> {
public:
    using Commodity = hexpop::Commodity;
    using Config = ChargeMallConfig;
};

}  // namespace hexpop
