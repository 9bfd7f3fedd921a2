#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace hexpop::sandbox {

// Order states as both servers report them (the pay center's QueryOrderState values).
enum class EOrderState {
    Creat = 0,
    Paying = 1,
    PayFailed = 2,
    PaySuccess = 3,
    PayBacking = 4,
    PayBacked = 5,
    PayCancel = 9
};

const char* OrderStateName(EOrderState state);
bool IsFinalState(EOrderState state);

enum class ETransition {
    Applied,       // the order moved
    AlreadyThere,  // it was in that state already: repeated confirmations change nothing
    Refused,       // not a move the state machine allows (or a final state would change)
    UnknownOrder
};

struct Order {
    std::int64_t id = 0;
    std::string orderNo;     // the server's number (the game server's order_id)
    std::string appOrderId;  // the client's id (pay center); equal to orderNo on the game server
    std::string service;     // "game" or "paycenter"
    std::string userId;      // the pay center's player (app_user_id); empty on the game server
    std::string channel;     // "paypal", "credit_card", ...
    int chargeId = 0;
    double amount = 0;
    std::string currency;
    EOrderState status = EOrderState::Creat;
    long long coins = 0;
    bool coinsReported = false;
    std::int64_t createdAt = 0;
    std::int64_t payAt = 0;
};

// The orders of both servers in one SQLite file (":memory:" for tests). Every move is a
// single conditional UPDATE, so concurrent confirmations cannot move an order twice.
class OrderLedger {
public:
    explicit OrderLedger(const std::string& path);  // throws SandboxError
    ~OrderLedger();
    OrderLedger(const OrderLedger&) = delete;
    OrderLedger& operator=(const OrderLedger&) = delete;

    // Inserts in state Creat. When the service already holds this appOrderId for this player
    // the existing order comes back unchanged (a retried launch must not open a second order).
    Order Create(const Order& order, bool* created = nullptr);
    std::optional<Order> Find(const std::string& orderNo) const;
    std::optional<Order> FindByAppOrderId(const std::string& service, const std::string& appOrderId,
                                          const std::string& userId = "") const;
    std::vector<Order> All() const;

    // Creat -> Paying -> PaySuccess | PayFailed | PayCancel, each at most once.
    ETransition Move(const std::string& orderNo, EOrderState to, std::int64_t now);

    // The coins of a successful order the first time they are asked for, then 0.
    long long TakeCoins(const std::string& orderNo);
    // Start coins plus every successful order's coins.
    long long Balance(long long startCoins) const;

    void Clear();

private:
    void Exec(const char* sql) const;

    mutable std::mutex mutex_;
    sqlite3* db_ = nullptr;
};

}  // namespace hexpop::sandbox
