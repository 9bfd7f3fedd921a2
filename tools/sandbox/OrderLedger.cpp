#include "tools/sandbox/OrderLedger.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include "tools/sandbox/SandboxConfig.h"

namespace hexpop::sandbox {
namespace {

// Statement that finalises itself; binding by position keeps every value out of the SQL.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            throw SandboxError(std::string("ledger: ") + sqlite3_errmsg(db));
        }
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int i, const std::string& text) {
        sqlite3_bind_text(stmt_, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int i, std::int64_t value) {
        sqlite3_bind_int64(stmt_, i, value);
        return *this;
    }
    Statement& Bind(int i, double value) {
        sqlite3_bind_double(stmt_, i, value);
        return *this;
    }
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw SandboxError(std::string("ledger: ") + sqlite3_errmsg(sqlite3_db_handle(stmt_)));
    }
    std::string Text(int i) const {
        const auto* p = sqlite3_column_text(stmt_, i);
        return p ? reinterpret_cast<const char*>(p) : "";
    }
    std::int64_t Int(int i) const { return sqlite3_column_int64(stmt_, i); }
    double Double(int i) const { return sqlite3_column_double(stmt_, i); }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kColumns =
    "id, order_no, app_order_id, service, channel, charge_id, amount, currency, status, coins, "
    "coins_reported, created_at, pay_at, user_id";

Order ReadOrder(const Statement& s) {
    Order o;
    o.id = s.Int(0);
    o.orderNo = s.Text(1);
    o.appOrderId = s.Text(2);
    o.service = s.Text(3);
    o.channel = s.Text(4);
    o.chargeId = static_cast<int>(s.Int(5));
    o.amount = s.Double(6);
    o.currency = s.Text(7);
    o.status = static_cast<EOrderState>(s.Int(8));
    o.coins = s.Int(9);
    o.coinsReported = s.Int(10) != 0;
    o.createdAt = s.Int(11);
    o.payAt = s.Int(12);
    o.userId = s.Text(13);
    return o;
}

// Creat leads to Paying alone, so an order cannot jump from Creat to PaySuccess. Nothing leads
// into or out of PayBacking and PayBacked, and the three outcomes of Paying have no way out.
bool Allowed(EOrderState from, EOrderState to) {
    if (from == EOrderState::Creat) return to == EOrderState::Paying;
    if (from == EOrderState::Paying) {
        return to == EOrderState::PaySuccess || to == EOrderState::PayFailed ||
               to == EOrderState::PayCancel;
    }
    return false;
}

}  // namespace

const char* OrderStateName(EOrderState state) {
    switch (state) {
        case EOrderState::Creat:
            return "Creat";
        case EOrderState::Paying:
            return "Paying";
        case EOrderState::PayFailed:
            return "PayFailed";
        case EOrderState::PaySuccess:
            return "PaySuccess";
        case EOrderState::PayBacking:
            return "PayBacking";
        case EOrderState::PayBacked:
            return "PayBacked";
        case EOrderState::PayCancel:
            return "PayCancel";
    }
    // Reached for a number outside the enum, which the unchecked cast in ReadOrder can produce
    // from a stored status.
    return "Creat";
}

// PayBacked counts as final, PayBacking does not. Move relies on this to decide whether to stamp
// pay_at.
bool IsFinalState(EOrderState state) {
    return state == EOrderState::PaySuccess || state == EOrderState::PayFailed ||
           state == EOrderState::PayCancel || state == EOrderState::PayBacked;
}

OrderLedger::OrderLedger(const std::string& path) {
    // A ledger file holds the orders of whoever plays: its owner's to read. SQLite gives its
    // journal the mode of the database file. (Names starting with ':' are not files.)
    if (!path.empty() && path[0] != ':') {
        if (int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600); fd >= 0) ::close(fd);
        ::chmod(path.c_str(), 0600);
    }
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw SandboxError(path + ": cannot open the order ledger: " + why);
    }
    sqlite3_busy_timeout(db_, 2000);
    try {
        Exec(
            "CREATE TABLE IF NOT EXISTS orders ("
            " id INTEGER PRIMARY KEY AUTOINCREMENT,"
            " order_no TEXT NOT NULL UNIQUE,"
            " app_order_id TEXT NOT NULL,"
            " service TEXT NOT NULL,"
            " channel TEXT NOT NULL DEFAULT '',"
            " charge_id INTEGER NOT NULL DEFAULT 0,"
            " amount REAL NOT NULL DEFAULT 0,"
            " currency TEXT NOT NULL DEFAULT 'USD',"
            " status INTEGER NOT NULL DEFAULT 0,"
            " coins INTEGER NOT NULL DEFAULT 0,"
            " coins_reported INTEGER NOT NULL DEFAULT 0,"
            " created_at INTEGER NOT NULL DEFAULT 0,"
            " pay_at INTEGER NOT NULL DEFAULT 0,"
            " user_id TEXT NOT NULL DEFAULT '',"
            " UNIQUE (service, user_id, app_order_id))");
        // A ledger file of an earlier sandbox lacks the player column.
        bool hasUser = false;
        {
            Statement s(db_, "PRAGMA table_info(orders)");
            while (s.Step()) hasUser = hasUser || s.Text(1) == "user_id";
        }
        if (!hasUser) Exec("ALTER TABLE orders ADD COLUMN user_id TEXT NOT NULL DEFAULT ''");
    } catch (...) {
        sqlite3_close(db_);
        db_ = nullptr;
        throw;
    }
}

OrderLedger::~OrderLedger() {
    sqlite3_close(db_);
}

void OrderLedger::Exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string why = error ? error : "unknown error";
        sqlite3_free(error);
        throw SandboxError("ledger: " + why);
    }
}

Order OrderLedger::Create(const Order& order, bool* created) {
    std::lock_guard lock(mutex_);
    {
        Statement s(db_, (std::string("SELECT ") + kColumns +
                          " FROM orders WHERE service = ?1 AND app_order_id = ?2 AND user_id = ?3")
                             .c_str());
        s.Bind(1, order.service).Bind(2, order.appOrderId).Bind(3, order.userId);
        if (s.Step()) {
            if (created) *created = false;
            return ReadOrder(s);
        }
    }
    Statement s(db_,
                "INSERT INTO orders (order_no, app_order_id, service, channel, charge_id, amount,"
                " currency, status, coins, created_at, user_id)"
                " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 0, ?8, ?9, ?10)");
    s.Bind(1, order.orderNo)
        .Bind(2, order.appOrderId)
        .Bind(3, order.service)
        .Bind(4, order.channel)
        .Bind(5, static_cast<std::int64_t>(order.chargeId))
        .Bind(6, order.amount)
        .Bind(7, order.currency)
        .Bind(8, static_cast<std::int64_t>(order.coins))
        .Bind(9, order.createdAt)
        .Bind(10, order.userId);
    s.Step();
    Order out = order;
    out.id = sqlite3_last_insert_rowid(db_);
    out.status = EOrderState::Creat;
    out.coinsReported = false;
    out.payAt = 0;
    if (created) *created = true;
    return out;
}

std::optional<Order> OrderLedger::Find(const std::string& orderNo) const {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                (std::string("SELECT ") + kColumns + " FROM orders WHERE order_no = ?1").c_str());
    s.Bind(1, orderNo);
    if (!s.Step()) return std::nullopt;
    return ReadOrder(s);
}

std::optional<Order> OrderLedger::FindByAppOrderId(const std::string& service,
                                                   const std::string& appOrderId,
                                                   const std::string& userId) const {
    std::lock_guard lock(mutex_);
    Statement s(db_, (std::string("SELECT ") + kColumns +
                      " FROM orders WHERE service = ?1 AND app_order_id = ?2 AND user_id = ?3")
                         .c_str());
    s.Bind(1, service).Bind(2, appOrderId).Bind(3, userId);
    if (!s.Step()) return std::nullopt;
    return ReadOrder(s);
}

std::vector<Order> OrderLedger::All() const {
    std::lock_guard lock(mutex_);
    Statement s(db_, (std::string("SELECT ") + kColumns + " FROM orders ORDER BY id").c_str());
    std::vector<Order> out;
    while (s.Step()) out.push_back(ReadOrder(s));
    return out;
}

ETransition OrderLedger::Move(const std::string& orderNo, EOrderState to, std::int64_t now) {
    std::lock_guard lock(mutex_);
    EOrderState from;
    {
        Statement s(db_, "SELECT status FROM orders WHERE order_no = ?1");
        s.Bind(1, orderNo);
        if (!s.Step()) return ETransition::UnknownOrder;
        from = static_cast<EOrderState>(s.Int(0));
    }
    if (from == to) return ETransition::AlreadyThere;
    if (!Allowed(from, to)) return ETransition::Refused;
    Statement s(db_,
                "UPDATE orders SET status = ?1, pay_at = ?2 WHERE order_no = ?3 AND status = ?4");
    s.Bind(1, static_cast<std::int64_t>(to))
        .Bind(2, IsFinalState(to) ? now : std::int64_t{0})
        .Bind(3, orderNo)
        .Bind(4, static_cast<std::int64_t>(from));
    s.Step();
    return sqlite3_changes(db_) == 1 ? ETransition::Applied : ETransition::Refused;
}

long long OrderLedger::TakeCoins(const std::string& orderNo) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "UPDATE orders SET coins_reported = 1 WHERE order_no = ?1 AND status = 3 AND"
                " coins_reported = 0 RETURNING coins");
    s.Bind(1, orderNo);
    if (!s.Step()) return 0;
    const long long coins = s.Int(0);
    while (s.Step()) {
    }
    return coins;
}

long long OrderLedger::Balance(long long startCoins) const {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COALESCE(SUM(coins), 0) FROM orders WHERE status = 3");
    s.Step();
    return startCoins + s.Int(0);
}

void OrderLedger::Clear() {
    std::lock_guard lock(mutex_);
    Exec("DELETE FROM orders");
}

}  // namespace hexpop::sandbox
