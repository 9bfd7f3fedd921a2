#include "net/ParamList.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "payment/utils/CultureConverter.h"
#include "payment/utils/MoneyTexts.h"

namespace hexpop {

std::string ParamText(const ParamValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<T, std::string>)
                return v;
            else if constexpr (std::is_same_v<T, bool>)
                return v ? "true" : "false";
            else if constexpr (std::is_same_v<T, double>)
                return NumberText(v);
            else if constexpr (std::is_same_v<T, float>) {
                char buf[32];
                // Formatting the float itself keeps the text short: 0.1f gives "0.1", while
                // widening it to double first would give "0.10000000149011612". The shortest form
                // of a float fits well inside 32 characters, so the error code is not checked.
                auto r = std::to_chars(buf, buf + sizeof buf, v);
                return std::string(buf, r.ptr);
            } else if constexpr (std::is_same_v<T, uint8_t>)
                return std::to_string(static_cast<unsigned>(v));
            else
                return std::to_string(v);
        },
        value);
}

bool IsAbsent(const ParamValue& value) {
    return std::holds_alternative<std::monostate>(value);
}

bool IsIntegerParam(const ParamValue& value) {
    return std::holds_alternative<int32_t>(value) || std::holds_alternative<uint8_t>(value) ||
           std::holds_alternative<uint32_t>(value) || std::holds_alternative<int64_t>(value) ||
           std::holds_alternative<uint64_t>(value);
}

std::string FormIntegerText(const ParamValue& value) {
    int64_t v = 0;
    std::visit(
        [&](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            // bool counts as an integral type, so it has to be excluded by name. Any value that is
            // not an integer leaves v at 0.
            if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
                v = static_cast<int64_t>(x);
        },
        value);
    // Only the low 32 bits survive, read as signed: 4294967295 becomes "-1" and 2147483648 becomes
    // "-2147483648".
    return std::to_string(static_cast<int32_t>(static_cast<uint32_t>(v)));
}

void SortParams(ParamList& params) {
    // The stable sort keeps pairs whose keys compare equal in the order they were added.
    std::stable_sort(params.begin(), params.end(), [](const Param& a, const Param& b) {
        return CultureCompare(a.first, b.first) < 0;
    });
}

std::string UrlEncode(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned so that c >> 4 stays within 0 to 15 for non-ASCII text. A space
    // (0x20) becomes "%20", and each byte of a UTF-8 character is encoded separately.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

std::string PathSegment(const std::string& text) {
    // Dots are unreserved, so UrlEncode would pass these two names through unchanged.
    if (text == ".") return "%2E";
    if (text == "..") return "%2E%2E";
    return UrlEncode(text);
}

namespace {
// The text as a JSON writer that replaces invalid UTF-8 sends it.
std::string AsJsonSendsIt(const std::string& text) {
    const std::string dumped =
        nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return nlohmann::json::parse(dumped).get<std::string>();
}
}  // namespace

void ReplaceInvalidUtf8(ParamList& params) {
    for (auto& [key, value] : params) {
        key = AsJsonSendsIt(key);
        if (auto* text = std::get_if<std::string>(&value)) *text = AsJsonSendsIt(*text);
    }
}

std::vector<const Param*> SentParams(const ParamList& params, const std::string& api,
                                     const std::string& writer) {
    // The pointers refer into params, so they hold only while that list is alive and unmodified.
    std::vector<const Param*> sent;
    for (const Param& param : params) {
        // The key is tested first, so a pair with neither key nor value is logged once, as a key
        // error.
        if (param.first.empty()) {
            hx::Log::Error(writer + " 错误 api=" + api + " error:Key=null");
            continue;
        }
        if (IsAbsent(param.second)) {
            hx::Log::Error(writer + " 错误 api=" + api + " error:Value=null");
            continue;
        }
        sent.push_back(&param);
    }
    return sent;
}

std::vector<std::pair<std::string, std::string>> TextFields(const ParamList& params,
                                                            const std::string& api) {
    std::vector<std::pair<std::string, std::string>> fields;
    for (const Param* param : SentParams(params, api, "HttpRequest WWWForm"))
        fields.emplace_back(param->first, ParamText(param->second));
    return fields;
}

}  // namespace hexpop
