/*
 * Splits, resolves and encodes web addresses with libcurl's URL functions. ParseUrl fills the
 * parts that UrlHostAndPath joins again, while ResolveUrl lets one curl handle combine two
 * addresses. Failure shows as an invalid UrlParts or an empty string.
 */
#include "engine/platform/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace hx {

namespace {

struct UrlHandle {
    CURLU* u = curl_url();
    ~UrlHandle() { curl_url_cleanup(u); }
    // A part the address lacks is an error code in curl and becomes an empty string here. Curl
    // allocates the text, so it is copied and then freed.
    std::string Get(CURLUPart part, unsigned flags = 0) const {
        char* text = nullptr;
        if (curl_url_get(u, part, &text, flags) != CURLUE_OK || !text) return "";
        std::string out = text;
        curl_free(text);
        return out;
    }
};

std::string Escape(const std::string& text) {
    char* e = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
    std::string out = e ? e : "";
    curl_free(e);
    return out;
}

}  // namespace

UrlParts ParseUrl(const std::string& url) {
    UrlParts parts;
    UrlHandle h;
    // The flag admits schemes curl cannot transfer: valid means the address parses, not that it
    // can be fetched.
    if (curl_url_set(h.u, CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return parts;
    parts.valid = true;
    parts.scheme = h.Get(CURLUPART_SCHEME);
    parts.host = h.Get(CURLUPART_HOST);
    std::transform(parts.host.begin(), parts.host.end(), parts.host.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.port = h.Get(CURLUPART_PORT);
    parts.path = h.Get(CURLUPART_PATH);
    if (parts.path.empty()) parts.path = "/";
    parts.query = h.Get(CURLUPART_QUERY);
    parts.fragment = h.Get(CURLUPART_FRAGMENT);
    return parts;
}

std::string ResolveUrl(const std::string& base, const std::string& reference) {
    UrlHandle h;
    if (curl_url_set(h.u, CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return "";
    // A relative address is read against the one already held.
    if (curl_url_set(h.u, CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return "";
    return h.Get(CURLUPART_URL);
}

std::string UrlHostAndPath(const std::string& url) {
    UrlParts p = ParseUrl(url);
    if (!p.valid || p.host.empty()) return "";
    return p.host + (p.port.empty() ? "" : ":" + p.port) + p.path;
}

std::string EncodeFormFields(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (auto& [k, v] : fields) {
        // Even an empty pair leaves "=" in out, so the next one still gets its separator: ("",
        // ""), ("a", "1") gives "=&a=1".
        if (!out.empty()) out += '&';
        out += Escape(k) + "=" + Escape(v);
    }
    return out;
}

}  // namespace hx
