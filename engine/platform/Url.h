#pragma once

#include <string>
#include <utility>
#include <vector>

namespace hx {

// The parts of an absolute address. Host names are lower-cased; path is "/" at least.
struct UrlParts {
    bool valid = false;
    std::string scheme;
    std::string host;
    std::string port;  // empty when the address names none
    std::string path;
    std::string query;     // without "?"
    std::string fragment;  // without "#"
};

UrlParts ParseUrl(const std::string& url);

// reference read against base as a browser reads a link on the page at base ("../a", "?q=1",
// "//host/x", an absolute address). Empty when either cannot be read.
std::string ResolveUrl(const std::string& base, const std::string& reference);

// "host[:port]/path" of an address, without scheme, query or fragment: what addresses are
// matched on, so a page cannot pose as another by naming it in its query. Empty when the
// address cannot be read.
std::string UrlHostAndPath(const std::string& url);

// Form fields as "k=v&k=v", percent-encoded as a browser submits them.
std::string EncodeFormFields(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace hx
