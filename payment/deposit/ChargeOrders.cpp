#include "payment/deposit/ChargeOrders.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "net/NetloomManager.h"
#include "net/Response.h"
#include "net/api/ChargeWebviewCommitRequest.h"
#include "net/api/ChargeWebviewCommitResponse.h"
#include "net/paycenter/NetloomPayCenterManager.h"
#include "net/paycenter/QueryOrderRequest.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "payment/FunctionDefine.h"

namespace hexpop {

namespace {

int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void ChargeOrders::OnInstanceInit() {
    Load();
    for (auto& o : orders_)
        if (!o.settled()) leftOpen_.push_back(o.app_order_id);
}

void ChargeOrders::Start() {
    CheckUnsettled();
}

void ChargeOrders::Load() {
    orders_.clear();
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    const std::string text = prefs.GetString(PrefsKey);
    if (text.empty()) return;
    try {
        orders_ = JsonHelper::ToObject<std::vector<ChargeOrder>>(text);
    } catch (const std::exception& e) {
        // Kept aside, never overwritten: it may name a paid order someone has to look at.
        hx::Log::Error(std::string("The stored purchases (\"") + PrefsKey +
                       "\") cannot be read and are kept as \"" + BrokenPrefsKey +
                       "\": " + e.what());
        if (!prefs.HasKey(BrokenPrefsKey)) prefs.SetString(BrokenPrefsKey, text);
        prefs.DeleteKey(PrefsKey);
        prefs.Save();
        orders_.clear();
    }
}

void ChargeOrders::Store() {
    // The settled ones are kept a while, so that a late repeated success finds its order.
    std::vector<size_t> settled;
    for (size_t i = 0; i < orders_.size(); ++i)
        if (orders_[i].settled()) settled.push_back(i);
    if (settled.size() > KeepSettled) {
        const size_t drop = settled.size() - KeepSettled;
        for (size_t k = drop; k-- > 0;)
            orders_.erase(orders_.begin() + static_cast<long>(settled[k]));
    }
    hx::Engine::Current().prefs().SetString(PrefsKey, JsonHelper::ToJson(orders_));
}

bool ChargeOrders::Save() {
    if (hx::Engine::Current().prefs().Save()) return true;
    hx::Log::Error("ChargeOrders: the purchases could not be saved");
    return false;
}

bool ChargeOrders::Open(ChargeOrder order) {
    if (order.app_order_id.empty() || Find(order.app_order_id)) {
        hx::Log::Error("ChargeOrders: an order needs a new id");
        return false;
    }
    order.state = ChargeOrder::Started;
    order.created = NowSeconds();
    orders_.push_back(std::move(order));
    Store();
    return Save();
}

void ChargeOrders::SetOrderNo(const std::string& appOrderId, const std::string& orderNo) {
    ChargeOrder* o = FindMutable(appOrderId);
    if (!o || orderNo.empty() || o->order_no == orderNo) return;
    o->order_no = orderNo;
    Store();
    Save();
}

void ChargeOrders::SetOrderId(const std::string& appOrderId, const std::string& orderId) {
    ChargeOrder* o = FindMutable(appOrderId);
    if (!o || orderId.empty() || o->order_id == orderId) return;
    o->order_id = orderId;
    Store();
    Save();
}

bool ChargeOrders::Credit(const std::string& id) {
    ChargeOrder* o = FindMutable(id);
    if (!o) {
        hx::Log::Warning("ChargeOrders: a success for an order this game did not start (" + id +
                         ") credits nothing");
        return false;
    }
    if (o->settled()) {
        hx::Log::Info("ChargeOrders: order " + o->app_order_id + " was settled already (" +
                      o->state + "); nothing more is credited");
        return false;
    }
    FunctionDefine* config = FunctionDefine::Instance();
    if (!config || !config->chargeSuccessCallBackParams1.HasSubscribers()) {
        hx::Log::Warning("ChargeOrders: order " + o->app_order_id +
                         " is paid but nothing takes its coins yet; it is credited at the next "
                         "start");
        return false;
    }
    o->state = ChargeOrder::Credited;
    const Commodity commodity = o->commodity;
    Store();
    // The coins join the mark in memory; the one save below (or the game manager's own)
    // writes both, so a crash leaves either both or neither.
    config->OnChargeSucc(commodity);
    Save();
    return true;
}

bool ChargeOrders::Fail(const std::string& id, int errorCode, const std::string& errorMsg) {
    ChargeOrder* o = FindMutable(id);
    if (!o || o->settled()) return false;
    o->state = ChargeOrder::Failed;
    const Commodity commodity = o->commodity;
    Store();
    Save();
    if (FunctionDefine* config = FunctionDefine::Instance())
        config->OnChargeFailed(commodity, errorCode, errorMsg, false);
    return true;
}

EChargeOutcome ChargeOrders::Settle(const std::string& id, int orderState, int errorCode,
                                    const std::string& errorMsg) {
    const EChargeOutcome outcome = OutcomeOfOrderState(orderState);
    if (outcome == EChargeOutcome::Paid) Credit(id);
    if (outcome == EChargeOutcome::NotPaid) Fail(id, errorCode, errorMsg);
    return outcome;
}

const ChargeOrder* ChargeOrders::Find(const std::string& id) const {
    for (auto& o : orders_)
        if (o.Named(id)) return &o;
    return nullptr;
}

ChargeOrder* ChargeOrders::FindMutable(const std::string& id) {
    return const_cast<ChargeOrder*>(Find(id));
}

std::vector<ChargeOrder> ChargeOrders::Unsettled() const {
    std::vector<ChargeOrder> out;
    for (auto& o : orders_)
        if (!o.settled()) out.push_back(o);
    return out;
}

void ChargeOrders::CheckUnsettled() {
    if (checking_ || leftOpen_.empty()) return;
    checking_ = true;
    StartCoroutine(CheckRoutine(std::move(leftOpen_)));
    leftOpen_.clear();
}

void ChargeOrders::WhenIdle(std::function<void()> fn) {
    if (!fn) return;
    if (!asking_)
        fn();
    else
        idle_.push_back(std::move(fn));
}

void ChargeOrders::RunIdle() {
    auto waiting = std::move(idle_);
    idle_.clear();
    for (auto& fn : waiting) fn();
}

hx::Routine ChargeOrders::CheckRoutine(std::vector<std::string> ids) {
    for (const std::string& id : ids) {
        // A purchase on screen has the servers' request paths to itself.
        co_await hx::WaitWhile([this] { return purchaseOpen && purchaseOpen(); });
        const ChargeOrder* order = Find(id);
        if (!order || order->settled()) continue;
        int state = -1;
        bool askable = order->HasServerNumber();
        if (askable) {
            auto answer = std::make_shared<std::optional<int>>();
            asking_ = true;
            Ask(*order, answer);
            const float deadline = hx::Time::realtimeSinceStartup() + AskSeconds;
            // Plain pointers in the awaited lambda: GCC 12 may destroy a co_await
            // temporary twice, which would drop a shared_ptr copy's count too often.
            const std::optional<int>* got = answer.get();
            co_await hx::WaitUntil([got, deadline] {
                return got->has_value() || hx::Time::realtimeSinceStartup() > deadline;
            });
            asking_ = false;
            state = answer->value_or(-1);
        }
        ChargeOrder* o = FindMutable(id);
        if (o && !o->settled()) {
            if (!askable) {
                // No server ever numbered it: nothing was taken that anyone could ask about.
                Fail(id, 0, "never reached a server");
            } else if (Settle(id, state, 0, "not paid") != EChargeOutcome::Undecided) {
                hx::Log::Info("ChargeOrders: order " + id + " of an earlier run is settled");
            } else if (NowSeconds() - o->created > GiveUpSeconds) {
                hx::Log::Warning("ChargeOrders: order " + id +
                                 " stayed undecided for 30 days and is given up");
                Fail(id, 0, "no answer");
            } else {
                ++o->checks;
                Store();
                Save();
            }
        }
        RunIdle();
    }
    checking_ = false;
    RunIdle();
}

void ChargeOrders::Ask(const ChargeOrder& order, std::shared_ptr<std::optional<int>> state) {
    if (order.server == "paycenter") {
        auto request =
            std::make_shared<QueryOrderRequest>(order.order_no, [state](const std::string& text) {
                auto r = PayCenterResponse::TryToObject<QueryOrderResponse>(text);
                *state = r && !r->IsFailed() ? r->data.status : -1;
            });
        request->repeat = 1;
        request->timeout = 30;
        request->OnFailedOK = [state] { *state = -1; };
        NetloomPayCenterManager::Get(request);
        return;
    }
    auto request = std::make_shared<ChargeWebviewCommitRequest>(
        order.order_id, "", "", [state](std::shared_ptr<Response> r) {
            const auto* typed = r ? r->As<ChargeWebviewCommitResponse>() : nullptr;
            *state = r && r->code == 0 && typed ? typed->data.status : -1;
        });
    request->repeat = 1;
    request->timeout = 30;
    request->UseEncrypt();
    NetloomManager::Post(request);
}

}  // namespace hexpop
