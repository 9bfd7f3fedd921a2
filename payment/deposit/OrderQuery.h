#pragma once

#include <functional>
#include <optional>
#include <string>

#include "net/paycenter/QueryOrderResponse.h"
#include "payment/deposit/ChargeOutcome.h"

namespace hexpop {

// Asks the pay center about an order by GET, showing the named waiting indicator; done gets
// the answer when the pay center gave one with status 1, else nothing (a failed answer, text
// that is no answer, or no answer on the wire at all).
void QueryPayCenterOrder(const std::string& orderNo, const std::string& waitName,
                         std::optional<int> payStatus,
                         std::function<void(const std::optional<QueryOrderResponse>&)> done);

// Settles the order by the pay center's answer: paid credits it, a final failure fails it,
// anything else (no answer, an open order) leaves it for the next start. Every outcome but
// Paid is logged as "ConfirmResult: ..." and notified as "Failed".
EChargeOutcome SettleByQueryAnswer(const std::string& orderNo,
                                   const std::optional<QueryOrderResponse>& answer);

// The line a window shows for an outcome that is not Paid ("" for Paid).
std::string ChargeOutcomeText(EChargeOutcome outcome);
// The notification of every failed step: "ShowNotification = <color=#00FFDFFF>Failed</color>".
void NotifyChargeFailed();

}  // namespace hexpop
