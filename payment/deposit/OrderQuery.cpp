#include "payment/deposit/OrderQuery.h"

#include <memory>

#include "net/paycenter/NetloomPayCenterManager.h"
#include "net/paycenter/QueryOrderRequest.h"
#include "payment/deposit/ChargeOrders.h"
#include "payment/utils/DebugLog.h"
#include "payment/utils/HelperFuncs.h"

namespace hexpop {

void QueryPayCenterOrder(const std::string& orderNo, const std::string& waitName,
                         std::optional<int> payStatus,
                         std::function<void(const std::optional<QueryOrderResponse>&)> done) {
    auto finished = std::make_shared<bool>(false);
    auto deliver = [finished, done](const std::optional<QueryOrderResponse>& answer) {
        if (*finished) return;
        *finished = true;
        if (done) done(answer);
    };
    auto request = std::make_shared<QueryOrderRequest>(orderNo, [deliver](const std::string& text) {
        std::string why;
        auto answer = PayCenterResponse::TryToObject<QueryOrderResponse>(text, &why);
        if (!answer) hx::Log::Warning("QueryOrderRequest: the answer is not an order: " + why);
        deliver(answer && !answer->IsFailed() ? answer : std::nullopt);
    });
    request->OnFailedOK = [deliver] { deliver(std::nullopt); };
    if (payStatus) request->AddParam("pay_status", *payStatus);
    request->SetWaitName(waitName);
    NetloomPayCenterManager::Get(request);
}

EChargeOutcome SettleByQueryAnswer(const std::string& orderNo,
                                   const std::optional<QueryOrderResponse>& answer) {
    ChargeOrders* orders = ChargeOrders::Instance();
    if (answer && answer->data.status == QueryOrderState::PaySuccess) {
        if (orders) orders->Credit(orderNo);
        return EChargeOutcome::Paid;
    }
    if (!answer) {
        NotifyChargeFailed();
        return EChargeOutcome::Undecided;
    }
    const int status = answer->data.status;
    const auto& error = answer->error;
    hx::Log::Info(std::string(DebugLog::DepositError) +
                  "ConfirmResult: status=" + std::to_string(status) +
                  " error_code=" + (error ? std::to_string(error->error_code) : "") +
                  " tips_msg=" + (error ? error->error_msg : "") + DebugLog::End);
    NotifyChargeFailed();
    return orders ? orders->Settle(orderNo, status, error ? error->error_code : 0,
                                   error ? error->error_msg : "")
                  : OutcomeOfOrderState(status);
}

std::string ChargeOutcomeText(EChargeOutcome outcome) {
    switch (outcome) {
        case EChargeOutcome::Paid:
            return "";
        case EChargeOutcome::NotPaid:
            return "The payment did not go through.";
        case EChargeOutcome::Undecided:
            return "The payment is not confirmed yet. If you paid, your coins arrive the next "
                   "time the game starts.";
    }
    return "";
}

void NotifyChargeFailed() {
    HelperFuncs::ShowNotification("<color=#00FFDFFF>Failed</color>");
}

}  // namespace hexpop
