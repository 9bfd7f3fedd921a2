#pragma once

namespace hexpop {

// Order states of the pay center (no values 6 to 8).
enum QueryOrderState : int {
    Creat = 0,
    Paying = 1,
    PayFailed = 2,
    PaySuccess = 3,
    PayBacking = 4,
    PayBacked = 5,
    PayCancel = 9,
};

}  // namespace hexpop
