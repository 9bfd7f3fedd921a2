#pragma once

#include <string>

#include "engine/platform/HttpClient.h"

namespace hexpop {

// Texts of failed exchanges, for logs and the error of a failed response.
class HTTPHelper {
public:
    // "result=TimedOut, error=..." for a request that did not finish.
    static std::string ToRequestErrorString(const hx::HttpResponseData& response);
    // "Request Successfully, but server error. Status Code: 500-Internal Server Error, Text: ..."
    static std::string ToHTTPResponseErrorString(const hx::HttpResponseData& response);
    // The negated request state of the code table: Queued -1 ... TimedOut -7.
    static int NegatedState(hx::EHttpState state);
};

}  // namespace hexpop
