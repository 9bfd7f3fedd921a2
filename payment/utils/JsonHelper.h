#pragma once

#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/RecordReader.h"

namespace hexpop::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct IsTextMap : std::false_type {};
template <class T>
struct IsTextMap<std::map<std::string, T>> : std::true_type {};

// One member's value. A number must fit its field: a whole number for an integer field, never
// cut (0.9 is not 0) nor wrapped (1e99 is no int); a value of the wrong type throws.
template <class T>
void ReadValue(const nlohmann::json& j, const char* key, T& out) {
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        if (!j.is_number()) {
            j.get_to(out);  // the reader's own error for a value that is no number
        } else if constexpr (std::is_integral_v<T>) {
            auto number = hx::WholeNumber<T>(j);
            if (!number)
                throw std::invalid_argument(std::string(key) + ": " + j.dump() +
                                            " is not a whole number that fits");
            out = *number;
        } else {
            const double d = j.get<double>();
            if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max())))
                throw std::invalid_argument(std::string(key) + ": " + j.dump() + " does not fit");
            out = static_cast<T>(d);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
        } else {
            typename T::value_type v{};
            ReadValue(j, key, v);
            out = std::move(v);
        }
    } else if constexpr (IsTextMap<T>::value) {
        if (!j.is_object()) throw std::invalid_argument(std::string(key) + " is not an object");
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) ReadValue(it.value(), key, result[it.key()]);
        out = std::move(result);
    } else {
        j.get_to(out);
    }
}

// A missing or null member keeps the field's default; a member of the wrong type throws.
template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    ReadValue(*it, key, out);
}
void RequireObject(const nlohmann::json& j, const char* type);
}  // namespace hexpop::detail

// Absent members read as nothing and write as null.
namespace nlohmann {
template <class T>
struct adl_serializer<std::optional<T>> {
    static void to_json(json& j, const std::optional<T>& v) {
        if (v)
            j = *v;
        else
            j = nullptr;
    }
    static void from_json(const json& j, std::optional<T>& v) {
        ::hexpop::detail::ReadValue(j, "value", v);
    }
};
}  // namespace nlohmann

// Records map to JSON by field name, so every field name is its JSON key.
#define HEXPOP_JSON_FROM(v1) ::hexpop::detail::ReadField(hexpop_json_j, #v1, hexpop_json_t.v1);
#define HEXPOP_JSON_TO(v1) hexpop_json_j[#v1] = hexpop_json_t.v1;
#define HEXPOP_JSON_RECORD(Type, ...)                                                 \
    inline void to_json(nlohmann::json& hexpop_json_j, const Type& hexpop_json_t) {   \
        hexpop_json_j = nlohmann::json::object();                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HEXPOP_JSON_TO, __VA_ARGS__))        \
    }                                                                                 \
    inline void from_json(const nlohmann::json& hexpop_json_j, Type& hexpop_json_t) { \
        ::hexpop::detail::RequireObject(hexpop_json_j, #Type);                        \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(HEXPOP_JSON_FROM, __VA_ARGS__))      \
    }

namespace hexpop {

using Json = nlohmann::json;

class JsonHelper {
public:
    // Text that is not valid UTF-8 (a hostile answer) is written with replacement characters
    // instead of throwing.
    template <class T>
    static std::string ToJson(const T& value) {
        return Json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    // Throws nlohmann::json::exception on text that is not JSON or does not fit T.
    template <class T>
    static T ToObject(const std::string& text) {
        return Json::parse(text).get<T>();
    }
};

}  // namespace hexpop
