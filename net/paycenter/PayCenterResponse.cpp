/*
 * Reads and writes the common answer envelope and turns its error into text for logs or for the
 * player.
 */
#include "net/paycenter/PayCenterResponse.h"

namespace hexpop {

std::string PayCenterResponse::ErrorString() const {
    if (!error) return "";
    return "error_code=" + std::to_string(error->error_code) + ",error_msg=" + error->error_msg;
}

std::string PayCenterResponse::ErrorStringToUser() const {
    // An error whose message reports success would mislead the player, so it gets the same general
    // text as a missing error.
    if (!error || error->error_msg.find("Request Successfully") != std::string::npos)
        return "Charge Failed";
    return error->error_msg;
}

void PayCenterResponse::ReadJson(const Json& j) {
    detail::RequireObject(j, "PayCenterResponse");
    detail::ReadField(j, "info", info);
    detail::ReadField(j, "status", status);
    detail::ReadField(j, "error", error);
}

Json PayCenterResponse::ToJsonValue() const {
    Json j;
    j["info"] = info;
    j["status"] = status;
    j["error"] = error;
    return j;
}

}  // namespace hexpop
