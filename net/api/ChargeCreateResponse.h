#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/Response.h"
#include "net/api/Monitor.h"

namespace hexpop {

struct ChargeCreateData {
    std::string step{};
    int charge_id = 0;
    std::string order_id{};
    std::string url{};
    std::optional<int64_t> risk_charge_end_time{};
    Monitor monitor{};

    bool IsRiskStep() const { return step == "risk_control"; }
    // Under risk control until the end time, by the server clock.
    bool IsInRisk() const;
};
HEXPOP_JSON_RECORD(ChargeCreateData, step, charge_id, order_id, url, risk_charge_end_time, monitor)

// A charge created on the game server.
class ChargeCreateResponse : public DataResponse<ChargeCreateData> {
public:
    using Monitor = hexpop::Monitor;
};

}  // namespace hexpop
