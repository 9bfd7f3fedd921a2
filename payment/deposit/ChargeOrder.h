#pragma once

#include <cstdint>
#include <string>

#include "payment/Commodity.h"
#include "payment/utils/JsonHelper.h"

namespace hexpop {

// One purchase as the game remembers it across runs: written before its first request
// leaves, numbered as the servers answer, settled once. Holds no card field.
struct ChargeOrder {
    static constexpr const char* Started = "started";    // paid or not: not known yet
    static constexpr const char* Credited = "credited";  // paid, coins given
    static constexpr const char* Failed = "failed";      // not paid, failure reported

    std::string app_order_id{};  // the game's own id (HelperFuncs::GenerateOrderId)
    std::string order_no{};      // the pay center's number, once it answered
    std::string order_id{};      // the game server's order id, once it answered
    std::string channel{};       // "paypal" or "credit_card"
    std::string server{};        // "game" or "paycenter": who confirms it
    Commodity commodity{};
    std::string state = Started;
    int64_t created = 0;  // Unix seconds
    int checks = 0;       // start-up checks that could not settle it

    bool settled() const { return state != Started; }
    bool HasServerNumber() const { return !order_no.empty() || !order_id.empty(); }
    // Any of the three ids names this order.
    bool Named(const std::string& id) const {
        return !id.empty() && (id == app_order_id || id == order_no || id == order_id);
    }
};
HEXPOP_JSON_RECORD(ChargeOrder, app_order_id, order_no, order_id, channel, server, commodity, state,
                   created, checks)

}  // namespace hexpop
