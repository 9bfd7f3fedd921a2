/*
 * Judges a page's address for the payment view: whether it marks the end of the payment and which
 * script the page gets. Both checks look at host and path, so a marker in the query has no effect.
 * DeBase64JS has to run once before scripts are asked for, since CheckEvaluateJavaScript returns
 * the stored text unchanged.
 */
#include "payment/webpane/WebpaneParams.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Url.h"
#include "engine/time/Time.h"
#include "payment/utils/HelperFuncs.h"

namespace hexpop {

LoadUrlTime::LoadUrlTime(std::string url)
    : url(std::move(url)), start(hx::Time::realtimeSinceStartup()) {}

std::string LoadUrlTime::ToTAValue() const {
    char seconds[32];
    // Two decimals are kept, so a load of 1.236 seconds starts the text with "1.24_".
    std::snprintf(seconds, sizeof seconds, "%.2f", end);
    return std::string(seconds) + "_" + url;
}

std::string WebpaneParams::ChannelName() {
    if (!channel.empty()) return channel;
    const size_t last = order_id.rfind('_');
    // "abc_1_23" gives "abc_1". An id without "_", or with its only one in front, leaves channel
    // empty, and the next call tries again.
    if (last != std::string::npos && last != 0) channel = order_id.substr(0, last);
    return channel;
}

bool WebpaneParams::CheckChargeEnd(const std::string& address) const {
    if (address.empty()) return false;
    const std::string where = hx::UrlHostAndPath(address);
    if (where.empty()) return false;
    for (auto& marker : sub_string)
        if (!marker.empty() && where.find(marker) != std::string::npos) return true;
    return false;
}

std::string WebpaneParams::CheckEvaluateJavaScript(const std::string& address) const {
    const hx::UrlParts page = hx::ParseUrl(address);
    const bool trusted =
        page.valid && (page.scheme == "https" ||
                       (page.scheme == "http" && hx::HttpClient::IsLoopbackHost(page.host)));
    if (!trusted) return "";
    const std::string where = hx::UrlHostAndPath(address);
    for (auto& js : javascripts)
        if (!js.sub_string.empty() && where.find(js.sub_string) != std::string::npos)
            return js.script;
    return "";
}

void WebpaneParams::DeBase64JS() {
    std::vector<JavaScript> decoded;
    for (auto& js : javascripts) {
        try {
            // If decoding throws, push_back is not reached, so the entry is missing from the new
            // list while the others keep their order.
            decoded.push_back({js.sub_string, HelperFuncs::Base64StringToString(js.script)});
        } catch (const std::exception&) {
            hx::Log::Error("WebpaneCanvas: the script for " + js.sub_string +
                           " is not Base64 and is not used");
        }
    }
    javascripts = std::move(decoded);
}

std::string WebpaneParams::JavaScriptsToString() const {
    std::string out;
    for (auto& js : javascripts) {
        if (!out.empty()) out += "\n";
        out += " <size=36><color=#ff0000ff>sub_string=" + js.sub_string +
               "</color></size>\nscript=" + js.script;
    }
    return out;
}

void WebpaneParams::PrintSubStrings() const {
    std::string line = "sub_string:";
    for (auto& s : sub_string) line += s + " ";
    hx::Log::Info(line);
}

}  // namespace hexpop
