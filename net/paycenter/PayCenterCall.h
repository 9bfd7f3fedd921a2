#pragma once

#include <map>
#include <string>

#include "payment/utils/JsonHelper.h"

namespace hexpop {

// Time-zone helpers of the pay center.
class PayCenterCall {
public:
    static const std::map<std::string, std::string>& timezoneNames();
    // The zone name of the local standard time's abbreviation, else the text in brackets of
    // the zone's display name.
    static std::string Timezone();

    struct Event {
        std::string event_name;
        std::string event_id;
        double event_cost = 0;
        int event_cost_type = 0;
        int event_type = 0;
        std::string ToJson() const;
    };
};

}  // namespace hexpop
