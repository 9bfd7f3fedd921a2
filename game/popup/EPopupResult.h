#pragma once

#include "engine/core/RecordReader.h"

namespace hexpop {

// The result a popup reports to its close action.
enum class EPopupResult {
    Yes = 0,
    No = 1,
    Continue = 2,
    Cancel = 3,
};

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::EPopupResult, {hexpop::EPopupResult::Yes, "Yes"},
              {hexpop::EPopupResult::No, "No"}, {hexpop::EPopupResult::Continue, "Continue"},
              {hexpop::EPopupResult::Cancel, "Cancel"});
