/*
 * Turns an HTTP request into a flat list of key/value texts, whatever its encoding. ReadParams
 * picks a reader by method and content type, gathers the pairs, then splits the signature from the
 * rest. Query strings and url-encoded bodies share ParseQueryText, which cuts the text first and
 * decodes each half afterwards. An unreadable JSON body is reported through the error field, not
 * by an exception.
 */
#include "tools/sandbox/RequestParams.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

namespace hexpop::sandbox {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strings come back without the quotes and escapes dump() would add. Numbers do go through dump(),
// so 1.50 in the body becomes "1.5".
std::string JsonValueText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_null()) return "";
    return value.dump();
}

}  // namespace

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A cut-short or non-hex escape stays as literal text, as in "%4" or "%zz". A decoded byte
        // skips the '+' rule below, so "%2B" (2 * 16 + 11 = 43) yields '+' even when plusIsSpace
        // is set.
        if (c == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

// Splitting before decoding keeps escaped separators inside values: "a=1%262&&b" gives ("a",
// "1&2") and ("b", ""), with the empty piece skipped. Only the first '=' divides a piece.
ParamList ParseQueryText(std::string_view text, bool plusIsSpace) {
    ParamList out;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(start, end - start);
        if (!piece.empty()) {
            const std::size_t eq = piece.find('=');
            if (eq == std::string_view::npos) {
                out.emplace_back(PercentDecode(piece, plusIsSpace), "");
            } else {
                out.emplace_back(PercentDecode(piece.substr(0, eq), plusIsSpace),
                                 PercentDecode(piece.substr(eq + 1), plusIsSpace));
            }
        }
        start = end + 1;
    }
    return out;
}

ParsedParams ReadParams(const httplib::Request& req) {
    ParsedParams out;
    ParamList all;
    if (req.method == "GET") {
        out.isGet = true;
        const std::size_t q = req.target.find('?');
        if (q != std::string::npos) {
            all = ParseQueryText(std::string_view(req.target).substr(q + 1), false);
        }
    } else if (req.is_multipart_form_data()) {
        for (const auto& [name, part] : req.files) all.emplace_back(name, part.content);
    } else {
        const std::string type = req.get_header_value("Content-Type");
        const bool looksJson = type.find("json") != std::string::npos ||
                               (!req.body.empty() && req.body.front() == '{');
        if (looksJson) {
            out.isJson = true;
            const auto doc = nlohmann::json::parse(req.body, nullptr, false);
            // Bad syntax gives a discarded value, which is not an object either, so this one test
            // covers both cases.
            if (!doc.is_object()) {
                out.error = "body is not a JSON object";
                return out;
            }
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                if (it.value().is_object() || it.value().is_array()) {
                    out.error = "nested value for \"" + it.key() + "\"";
                    return out;
                }
                all.emplace_back(it.key(), JsonValueText(it.value()));
            }
        } else {
            all = ParseQueryText(req.body, true);
        }
    }
    for (auto& [key, value] : all) {
        if (key == "signature") {
            // The first non-empty signature wins; later ones are dropped and never reach params.
            if (out.signature.empty()) out.signature = value;
        } else {
            out.params.emplace_back(std::move(key), std::move(value));
        }
    }
    return out;
}

// The pointer refers into params, so it is valid only while that list lives unchanged.
const std::string* FindParam(const ParamList& params, std::string_view key) {
    for (const auto& [k, v] : params) {
        if (k == key) return &v;
    }
    return nullptr;
}

}  // namespace hexpop::sandbox
