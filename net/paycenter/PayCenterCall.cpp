#include "net/paycenter/PayCenterCall.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/platform/TimeZone.h"

namespace hexpop {

namespace {
// Services are looked up by type, so this needs a type of its own: PayCenterRequest caches a zone
// name found without the table, and the two must not mix.
struct PayCenterCallTimezone {
    std::string value;
};
}  // namespace

// Keys match exactly. Daylight and standard forms share a zone, as EDT and EST do, and an
// abbreviation used in several regions has one fixed meaning: CST gives America/Chicago.
const std::map<std::string, std::string>& PayCenterCall::timezoneNames() {
    static const std::map<std::string, std::string> names = {
        {"ADT", "America/Halifax"},
        {"AST", "America/Halifax"},
        {"AKDT", "America/Juneau"},
        {"AKST", "America/Juneau"},
        {"ART", "America/Argentina/Buenos_Aires"},
        {"BDT", "Asia/Dhaka"},
        {"BRST", "America/Sao_Paulo"},
        {"BRT", "America/Sao_Paulo"},
        {"BST", "Europe/London"},
        {"CAT", "Africa/Harare"},
        {"CDT", "America/Chicago"},
        {"CST", "America/Chicago"},
        {"CEST", "Europe/Paris"},
        {"CET", "Europe/Paris"},
        {"CLST", "America/Santiago"},
        {"CLT", "America/Santiago"},
        {"COT", "America/Bogota"},
        {"EAT", "Africa/Addis_Ababa"},
        {"EDT", "America/New_York"},
        {"EST", "America/New_York"},
        {"EEST", "Europe/Istanbul"},
        {"EET", "Europe/Istanbul"},
        {"GMT", "GMT"},
        {"GST", "Asia/Dubai"},
        {"HKT", "Asia/Hong_Kong"},
        {"HST", "Pacific/Honolulu"},
        {"ICT", "Asia/Bangkok"},
        {"IRST", "Asia/Tehran"},
        {"IST", "Asia/Calcutta"},
        {"JST", "Asia/Tokyo"},
        {"KST", "Asia/Seoul"},
        {"MDT", "America/Denver"},
        {"MST", "America/Denver"},
        {"MSD", "Europe/Moscow"},
        {"MSK", "Europe/Moscow"},
        {"NZDT", "Pacific/Auckland"},
        {"NZST", "Pacific/Auckland"},
        {"PDT", "America/Los_Angeles"},
        {"PST", "America/Los_Angeles"},
        {"PET", "America/Lima"},
        {"PHT", "Asia/Manila"},
        {"PKT", "Asia/Karachi"},
        {"SGT", "Asia/Singapore"},
        {"UTC", "UTC"},
        {"WAT", "Africa/Lagos"},
        {"WEST", "Europe/Lisbon"},
        {"WET", "Europe/Lisbon"},
        {"WIT", "Asia/Jakarta"},
    };
    return names;
}

std::string PayCenterCall::Timezone() {
    auto* cache = &hx::Service<PayCenterCallTimezone>();
    if (!cache->value.empty()) return cache->value;
    std::string standard = hx::TimeZone::StandardName();
    std::string display = hx::TimeZone::DisplayName();
    hx::Log::Info("def timezone = " + standard + "/" + display);
    if (auto it = timezoneNames().find(standard); it != timezoneNames().end()) {
        cache->value = it->second;
        hx::Log::Info("use timezone = " + cache->value);
        return cache->value;
    }
    size_t open = display.find('(');
    size_t close = open == std::string::npos ? open : display.find(')', open);
    if (close == std::string::npos) return cache->value;
    std::string inner = display.substr(open + 1, close - open - 1);
    hx::Log::Info("use timezone = " + inner);
    return inner;
}

std::string PayCenterCall::Event::ToJson() const {
    Json j;
    j["event_name"] = event_name;
    j["event_id"] = event_id;
    j["event_cost"] = event_cost;
    j["event_cost_type"] = event_cost_type;
    j["event_type"] = event_type;
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace hexpop
