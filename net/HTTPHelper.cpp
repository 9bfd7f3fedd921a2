/*
 * Turns the outcome of an HTTP exchange into error text and a numeric code, with separate texts
 * for a request that did not finish and for an answer with an error status.
 */
#include "net/HTTPHelper.h"

namespace hexpop {

std::string HTTPHelper::ToRequestErrorString(const hx::HttpResponseData& response) {
    std::string why = response.error.empty() ? "No Exception" : response.error;
    return std::string("result=") + hx::HttpStateName(response.state) + ", error=" + why;
}

// A body of 2048 bytes is kept whole; one of 2049 is cut to 2048 and gets "..." appended.
std::string HTTPHelper::ToHTTPResponseErrorString(const hx::HttpResponseData& response) {
    // A hostile server may answer with a huge page: keep the error text readable.
    std::string text =
        response.body.size() > 2048 ? response.body.substr(0, 2048) + "..." : response.body;
    return "Request Successfully, but server error. Status Code: " +
           std::to_string(response.status) + "-" + response.statusMessage + ", Text: " + text;
}

int HTTPHelper::NegatedState(hx::EHttpState state) {
    switch (state) {
        case hx::EHttpState::Queued:
            return -1;
        case hx::EHttpState::Processing:
            return -2;
        case hx::EHttpState::Initial:
            return -3;
        case hx::EHttpState::Error:
            return -4;
        case hx::EHttpState::Aborted:
            return -5;
        case hx::EHttpState::ConnectionTimedOut:
            return -6;
        case hx::EHttpState::TimedOut:
            return -7;
        case hx::EHttpState::Finished:
            return 0;
    }
    // Reached only by a value outside the listed states, which then counts as Error.
    return -4;
}

}  // namespace hexpop
