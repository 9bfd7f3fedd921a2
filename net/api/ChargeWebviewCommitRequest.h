/*
 * Reports a payment page's outcome to charge/webview/commit, identified by order_id, with repeat,
 * timeout and error settings chosen in the constructor.
 */
#pragma once

#include <string>

#include "net/HttpRequest.h"

namespace hexpop {

class ChargeWebviewCommitRequest : public HttpRequest {
public:
    explicit ChargeWebviewCommitRequest(const std::string& order_id, const std::string& end_url,
                                        const std::string& url_params,
                                        OnResponse onResult = nullptr)
        : HttpRequest(std::move(onResult)) {
        api = "charge/webview/commit";
        repeat = 5;
        repeatSpace = 0;
        timeout = 150;
        CallOnceWhenError = true;
        AddParam("order_id", order_id);
        // An empty end_url or url_params is left out altogether, so it does not reach the server
        // as a blank value.
        if (!end_url.empty()) AddParam("end_url", end_url);
        if (!url_params.empty()) AddParam("url_params", url_params);
    }
};

}  // namespace hexpop
