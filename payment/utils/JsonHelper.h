#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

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
        if (j.is_null())
            v.reset();
        else
            v = j.get<T>();
    }
};
}  // namespace nlohmann

namespace hexpop::detail {
// A missing or null member keeps the field's default; a member of the wrong type throws.
template <class T>
void ReadField(const nlohmann::json& j, const char* key, T& out) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    it->get_to(out);
}
void RequireObject(const nlohmann::json& j, const char* type);
}  // namespace hexpop::detail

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
