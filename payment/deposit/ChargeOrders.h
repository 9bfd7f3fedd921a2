#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/InstanceMonoBase.h"
#include "engine/time/Routine.h"
#include "payment/deposit/ChargeOrder.h"
#include "payment/deposit/ChargeOutcome.h"

namespace hexpop {

// The book of purchases, kept in the preferences so that a paid order is credited exactly
// once even when the game dies half way: an order is written before its first request
// leaves, numbered as the servers answer, and settled once (the coins and the mark are saved
// in one write). Orders whose outcome a run could not learn are asked about again when the
// game starts, one at a time, until the server decides them (or 30 days pass).
class ChargeOrders : public InstanceMonoBase<ChargeOrders> {
public:
    static constexpr const char* PrefsKey = "ChargeOrders";
    // Where a stored book that cannot be read is kept, so that nothing is lost.
    static constexpr const char* BrokenPrefsKey = "ChargeOrdersUnreadable";
    static constexpr size_t KeepSettled = 50;
    static constexpr int64_t GiveUpSeconds = 30LL * 86400;
    // How long one start-up question may take before the order waits for the next start.
    static constexpr float AskSeconds = 40;

    void OnInstanceInit() override;
    void Start() override;

    // Records a new order (state Started, created now) and saves it before anything is sent.
    // False when the store could not save it: the purchase must not go on.
    bool Open(ChargeOrder order);
    // The number the pay center or the game server gave the order, saved at once.
    void SetOrderNo(const std::string& appOrderId, const std::string& orderNo);
    void SetOrderId(const std::string& appOrderId, const std::string& orderId);

    // Settles the order named by id (any of its ids) as paid: FunctionDefine's success
    // callback credits it, and the mark is saved with the coins. False when the order is
    // unknown, already settled (a repeated success credits nothing), or nobody takes coins
    // yet (it stays open for the next start).
    bool Credit(const std::string& id);
    // Settles it as not paid: the failure callback, once.
    bool Fail(const std::string& id, int errorCode = 0, const std::string& errorMsg = "");
    // Settles by the server's state of the order: paid credits, a final failure fails, an
    // open order stays for a later check. The outcome it read.
    EChargeOutcome Settle(const std::string& id, int orderState, int errorCode = 0,
                          const std::string& errorMsg = "");

    const ChargeOrder* Find(const std::string& id) const;
    std::vector<ChargeOrder> Unsettled() const;
    const std::vector<ChargeOrder>& orders() const { return orders_; }

    // Asks the servers about every order a past run left open (done once at start).
    void CheckUnsettled();
    bool checking() const { return checking_; }
    // Runs fn now, or as soon as the start-up question in flight is answered: each server
    // takes one request per path at a time.
    void WhenIdle(std::function<void()> fn);
    // Set when the game is wired: a purchase window is on screen (the check waits for it).
    std::function<bool()> purchaseOpen;

private:
    hx::Routine CheckRoutine(std::vector<std::string> ids);
    // The server's state of the order (-1: no usable answer).
    void Ask(const ChargeOrder& order, std::shared_ptr<std::optional<int>> state);
    ChargeOrder* FindMutable(const std::string& id);
    void Load();
    void Store();
    bool Save();
    void RunIdle();

    std::vector<ChargeOrder> orders_;
    std::vector<std::string> leftOpen_;  // unsettled when this run started
    bool checking_ = false;
    bool asking_ = false;
    std::vector<std::function<void()>> idle_;
};

}  // namespace hexpop
