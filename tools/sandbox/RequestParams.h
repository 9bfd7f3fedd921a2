#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace httplib {
struct Request;
}

// The parameters of one request as the clients send them: a query string, form fields or a
// flat JSON object, each value as its text form.
namespace hexpop::sandbox {

using ParamList = std::vector<std::pair<std::string, std::string>>;

// Percent escapes are decoded; '+' becomes a space only in form bodies.
std::string PercentDecode(std::string_view text, bool plusIsSpace);
ParamList ParseQueryText(std::string_view text, bool plusIsSpace);

struct ParsedParams {
    ParamList params;  // in arrival order, "signature" left out
    std::string signature;
    bool isGet = false;
    bool isJson = false;
    std::string error;  // non-empty when the body could not be read
};

// Reads GET queries, url-encoded and multipart forms, and JSON objects (numbers and booleans
// take their plain text form). A JSON body with "encrypted" is not opened here.
ParsedParams ReadParams(const httplib::Request& req);

// Value of the first pair with this key, or nullptr.
const std::string* FindParam(const ParamList& params, std::string_view key);

}  // namespace hexpop::sandbox
