#pragma once

#include <string>
#include <vector>

#include "net/api/JavaScript.h"

namespace hexpop {

// The timing of one page load.
struct LoadUrlTime {
    explicit LoadUrlTime(std::string url);  // start: the real time now

    std::string url;
    float start = 0;
    float end = 0;  // seconds the load took, once finished

    std::string ToTAValue() const;  // "{end:f2}_{url}"
};

// One payment as the web payment view runs it: the page to open, the address fragments that
// mark its end and the provider scripts for its pages.
struct WebpaneParams {
    std::string deposite_type;  // "paypal" or "credit_card"
    int charge_id = 0;
    std::string order_id;  // the order id the opener confirms with (game's or game server's)
    std::string order_no;  // the pay center's number; empty on the game-server path
    std::string channel;
    std::string url;
    std::string currency;
    std::vector<std::string> sub_string;
    // Only scripts the configured pay center sent, deciphered with the app secret.
    std::vector<JavaScript> javascripts;

    std::string Currency() const { return currency.empty() ? "USD" : currency; }
    // channel, or the part of order_id before its last "_" (remembered in channel).
    std::string ChannelName();
    // The address shows the end of the payment: its host and path (never its query) hold one
    // of the markers.
    bool CheckChargeEnd(const std::string& url) const;
    // The script of the first entry whose fragment the page's host and path hold, for pages
    // served over https (or from this machine); else empty.
    std::string CheckEvaluateJavaScript(const std::string& url) const;
    // The delivered scripts are Base64 texts: decoded in place. One that does not decode is
    // dropped (and logged), never run as it came.
    void DeBase64JS();
    std::string JavaScriptsToString() const;
    void PrintSubStrings() const;
};

}  // namespace hexpop
