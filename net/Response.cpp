#include "net/Response.h"

#include <stdexcept>

namespace hexpop {

void Response::ReadJson(const Json& j) {
    detail::RequireObject(j, "Response");
    detail::ReadField(j, "code", code);
    detail::ReadField(j, "time", time);
    detail::ReadField(j, "message", message);
    detail::ReadField(j, "error", error);
    detail::ReadField(j, "errors", errors);
    detail::ReadField(j, "tag", tag);
    // Null is let through because it stands for an absent tag; an array, text or number throws,
    // which ResponseParser::ToObjectEx turns into a failure response.
    if (!tag.is_null() && !tag.is_object()) throw std::invalid_argument("tag is not an object");
    detail::ReadField(j, "popup_notice", popup_notice);
    detail::ReadField(j, "notification", notification);
}

Json Response::ToJsonValue() const {
    Json j;
    j["code"] = code;
    j["time"] = time;
    j["message"] = message;
    j["error"] = error;
    j["errors"] = errors;
    j["tag"] = tag;
    j["popup_notice"] = popup_notice;
    j["notification"] = notification;
    return j;
}

}  // namespace hexpop
