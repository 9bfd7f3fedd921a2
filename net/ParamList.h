#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace hexpop {

// One request parameter value; monostate is an absent value.
using ParamValue = std::variant<std::monostate, std::string, int32_t, uint8_t, uint32_t, int64_t,
                                uint64_t, double, float, bool>;
using Param = std::pair<std::string, ParamValue>;
using ParamList = std::vector<Param>;

// The value's default text form: integers in decimal, texts as they are, floating-point
// numbers in their shortest round-trip form with ".", booleans as "true"/"false".
std::string ParamText(const ParamValue& value);
bool IsAbsent(const ParamValue& value);
bool IsIntegerParam(const ParamValue& value);
// An integer value as a form field carries it: wrapped to 32 bits, signed.
std::string FormIntegerText(const ParamValue& value);

// The pairs a request body or query carries, in order. A pair with an empty key or an absent
// value is left out, as the signature leaves it out, and logged as
// "<writer> 错误 api=<api> error:Key=null" (or "error:Value=null").
std::vector<const Param*> SentParams(const ParamList& params, const std::string& api,
                                     const std::string& writer);
// The sent pairs as text fields, logged as the form writer ("HttpRequest WWWForm").
std::vector<std::pair<std::string, std::string>> TextFields(const ParamList& params,
                                                            const std::string& api);

// Keys and texts that are not valid UTF-8 take the replacement characters a JSON body writes
// in their place, so that a JSON body's signature covers exactly the bytes it sends.
void ReplaceInvalidUtf8(ParamList& params);

// Sorts by key with the culture-aware comparison of the signatures.
void SortParams(ParamList& params);
// One segment of a request path: percent-encoded, and "." or ".." with their dots encoded,
// so a value can neither add segments nor climb out of its path.
std::string PathSegment(const std::string& text);
// RFC 3986 percent-encoding (unreserved characters stay as they are).
std::string UrlEncode(const std::string& text);

template <class T>
ParamValue MakeParam(T value) {
    if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>)
        return ParamValue(std::string(value));
    else if constexpr (std::is_same_v<T, int>)
        return ParamValue(static_cast<int32_t>(value));
    else if constexpr (std::is_same_v<T, long> || std::is_same_v<T, long long>)
        return ParamValue(static_cast<int64_t>(value));
    else if constexpr (std::is_same_v<T, unsigned long> || std::is_same_v<T, unsigned long long>)
        return ParamValue(static_cast<uint64_t>(value));
    else
        return ParamValue(std::move(value));
}

}  // namespace hexpop
