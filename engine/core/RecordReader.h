/*
 * Turns parsed JSON into C++ values, choosing the conversion from the destination's type. A
 * record's ReadRecord asks for its members through Field or Required, which pass the found node to
 * Read. Read converts scalars, vectors, colours and containers itself and calls ReadRecord for
 * other types, so nested records recurse. Nested readers share one error sink, so a failure at any
 * depth makes later field reads do nothing and is visible from the outermost reader.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace hx {

using Json = nlohmann::json;

// Names of an enumeration's values for records ("Vertical", "Rotating"). Specialise with
// HX_ENUM_NAMES next to the enumeration.
template <class E>
struct EnumNames;

// Variadic because the preprocessor splits at the commas inside the braced pairs; __VA_ARGS__
// joins them again. The name is qualified with hx::, so use it at global scope or inside hx, not
// in another namespace.
#define HX_ENUM_NAMES(EnumType, ...)                                                          \
    template <>                                                                               \
    struct hx::EnumNames<EnumType> {                                                          \
        static const std::vector<std::pair<EnumType, const char*>>& Get() {                   \
            static const std::vector<std::pair<EnumType, const char*>> names = {__VA_ARGS__}; \
            return names;                                                                     \
        }                                                                                     \
    }

// Enumerations of bit flags (HX_ENUM_FLAGS next to the names) also take any combination of
// their named values as a number.
template <class E>
struct EnumIsFlags : std::false_type {};

#define HX_ENUM_FLAGS(EnumType) \
    template <>                 \
    struct hx::EnumIsFlags<EnumType> : std::true_type {}

// When two names share a value, the first one listed is returned.
template <class E>
const char* EnumName(E value) {
    for (auto& [v, n] : EnumNames<E>::Get())
        if (v == value) return n;
    return "?";
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    for (auto& [v, n] : EnumNames<E>::Get())
        if (name == n) return v;
    return std::nullopt;
}

// EnumNames is only declared in its general form, so Get() exists just for specialised
// enumerations and the others fall back to false. The specialisation must come before the first
// read of that enumeration.
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::Get())>> : std::true_type {};

class RecordReader;

// Reads a record from JSON field by field. Absent fields keep their defaults; a field of the
// wrong kind records one error naming the file and the field path; the first error wins.
// Record types provide `void ReadRecord(const RecordReader&, T&)`, found by argument lookup.
class RecordReader {
public:
    RecordReader(const Json& node, std::string file, std::string where = "");

    const Json& node() const { return *node_; }
    const std::string& file() const { return sink_->file; }
    const std::string& where() const { return where_; }
    bool Has(std::string_view key) const;

    template <class T>
    const RecordReader& Field(std::string_view key, T& out) const {
        // A node that is not an object is skipped without an error here; Read reports that case
        // itself before it calls ReadRecord.
        if (!Ok() || !node_->is_object()) return *this;
        auto it = node_->find(std::string(key));
        if (it == node_->end() || it->is_null()) return *this;
        Read(*it, out, Path(key));
        return *this;
    }
    template <class T>
    const RecordReader& Required(std::string_view key, T& out) const {
        if (!Ok()) return *this;
        // Checked first because Field would pass over a missing key in silence.
        if (!Has(key)) {
            Fail(Path(key), "is missing");
            return *this;
        }
        return Field(key, out);
    }

    RecordReader Child(std::string_view key) const;
    RecordReader At(const Json& node, std::string where) const;

    bool Ok() const { return sink_->error.empty(); }
    const std::string& Error() const { return sink_->error; }
    // "content/Levels/Level_12.json: field 'Blocks[3]': expected an object"
    void Fail(const std::string& field, const std::string& reason) const;
    void Fail(const std::string& reason) const { Fail(where_, reason); }

    template <class T>
    bool Read(const Json& j, T& out, const std::string& where) const;

private:
    // One per read, shared by a reader and the readers of its nested records.
    struct Sink {
        std::string file;
        std::string error;
    };
    RecordReader(const Json& node, std::shared_ptr<Sink> sink, std::string where);
    std::string Path(std::string_view key) const;
    static const char* KindOf(const Json& j);

    // Not owned: the JSON document must outlive the reader.
    const Json* node_;
    std::shared_ptr<Sink> sink_;
    std::string where_;
};

// These traits let Read recognise containers whatever their element type, before it falls through
// to treating T as a record.
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsStdOptional : std::false_type {};
template <class T>
struct IsStdOptional<std::optional<T>> : std::true_type {};

// A JSON number as T when it is a whole number that T holds; none otherwise (never a value
// wrapped or cut to fit).
template <class T>
std::optional<T> WholeNumber(const Json& j) {
    using Limits = std::numeric_limits<T>;
    // Tested first because is_number_integer is also true for unsigned numbers, and a value above
    // the int64_t maximum would wrap in the signed branch.
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(Limits::max())) return std::nullopt;
        return static_cast<T>(u);
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if constexpr (std::is_signed_v<T>) {
            if (v < static_cast<int64_t>(Limits::min()) || v > static_cast<int64_t>(Limits::max()))
                return std::nullopt;
        } else {
            // The sign is tested before the cast, otherwise -1 would turn into a huge unsigned
            // value.
            if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(Limits::max()))
                return std::nullopt;
        }
        return static_cast<T>(v);
    }
    // Whole floats such as 3.0 count, while 2.5 and NaN fail the trunc test. For int32_t the upper
    // bound is 2^31, excluded. With int64_t the maximum itself rounds up to 2^63 as a double, so
    // comparing against it with > would let 2^63 through to an undefined cast.
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // T's bounds as doubles: its lowest value exactly, and 2^digits just above its highest.
        if (!(d == std::trunc(d)) || d < static_cast<double>(Limits::min()) ||
            d >= std::ldexp(1.0, Limits::digits))
            return std::nullopt;
        return static_cast<T>(d);
    }
    return std::nullopt;
}

template <class T>
bool RecordReader::Read(const Json& j, T& out, const std::string& where) const {
    auto fail = [&](const char* expected) {
        Fail(where, std::string("expected ") + expected + ", got " + KindOf(j));
        return false;
    };
    // Has to come before the integral branch, since bool is an integral type too and would
    // otherwise accept numbers.
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return fail("true or false");
        out = j.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (HasEnumNames<T>::value) {
            std::string names;
            for (auto& [val, n] : EnumNames<T>::Get())
                names += (names.empty() ? "" : ", ") + std::string(n);
            if (j.is_string()) {
                auto v = EnumFromName<T>(j.get<std::string>());
                if (!v) {
                    Fail(where,
                         "unknown value \"" + j.get<std::string>() + "\" (one of " + names + ")");
                    return false;
                }
                out = *v;
                return true;
            }
            // A number names a value only when the enumeration has one of that number.
            if (!j.is_number()) return fail("a name or a whole number");
            using Number = std::underlying_type_t<T>;
            auto number = WholeNumber<Number>(j);
            bool named = false;
            // Union of the named values, used for flags. With names for 1, 2 and 4, bits is 7: 5
            // passes because 5 & ~7 is 0, and 8 is refused. Zero passes even without a name.
            Number bits = 0;
            for (auto& [val, n] : EnumNames<T>::Get()) {
                named = named || (number && static_cast<T>(*number) == val);
                bits = static_cast<Number>(bits | static_cast<Number>(val));
            }
            if constexpr (EnumIsFlags<T>::value)
                named = named || (number && *number >= 0 && (*number & ~bits) == 0);
            if (!named) {
                Fail(where, "unknown value " + j.dump() + " (one of " + names + ")");
                return false;
            }
            // The number is present here, because named only becomes true when it is.
            out = static_cast<T>(*number);
        } else {
            // Without names there is nothing to check against, so a whole number that fits the
            // underlying type is taken.
            auto number = WholeNumber<std::underlying_type_t<T>>(j);
            if (!number) return fail("a whole number");
            out = static_cast<T>(*number);
        }
    } else if constexpr (std::is_integral_v<T>) {
        if (!j.is_number()) return fail("a whole number");
        auto number = WholeNumber<T>(j);
        // Reached by fractions as well as by values out of range: 300 for a uint8_t reports "from
        // 0 to 255, got 300".
        if (!number) {
            std::string message = "expected a whole number from ";
            message.append(std::to_string(std::numeric_limits<T>::min()))
                .append(" to ")
                .append(std::to_string(std::numeric_limits<T>::max()))
                .append(", got ")
                .append(j.dump());
            Fail(where, message);
            return false;
        }
        out = *number;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return fail("a number");
        const double d = j.get<double>();
        // Written as a negated <= so that NaN fails too. Testing before the cast matters because
        // converting a double such as 1e39, beyond float's range, is undefined.
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<T>::max()))) {
            Fail(where, "expected a number of at most " +
                            std::to_string(std::numeric_limits<T>::max()) + " either way, got " +
                            j.dump());
            return false;
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return fail("a string");
        out = j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Json>) {
        out = j;
    } else if constexpr (std::is_same_v<T, Vec2>) {
        // The shape is checked first so that the error describes the whole value; the components
        // then go through Read for the range check and a path such as "[0]".
        if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            return Read(j[0], out.x, where + "[0]") && Read(j[1], out.y, where + "[1]");
        } else if (j.is_object() && j.contains("x") && j.contains("y")) {
            return Read(j["x"], out.x, where + ".x") && Read(j["y"], out.y, where + ".y");
        } else {
            return fail("[x, y]");
        }
    } else if constexpr (std::is_same_v<T, Vec3>) {
        if (j.is_array() && (j.size() == 2 || j.size() == 3)) {
            for (auto& e : j)
                if (!e.is_number()) return fail("[x, y, z]");
            // A two-entry list means z is 0, replacing whatever default the field had.
            out.z = 0;
            return Read(j[0], out.x, where + "[0]") && Read(j[1], out.y, where + "[1]") &&
                   (j.size() < 3 || Read(j[2], out.z, where + "[2]"));
        } else {
            return fail("[x, y, z]");
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            for (auto& e : j)
                if (!e.is_number()) return fail("[r, g, b, a]");
            out.a = 1;
            return Read(j[0], out.r, where + "[0]") && Read(j[1], out.g, where + "[1]") &&
                   Read(j[2], out.b, where + "[2]") &&
                   (j.size() < 4 || Read(j[3], out.a, where + "[3]"));
        } else if (j.is_string() && j.get<std::string>().size() >= 7 &&
                   j.get<std::string>()[0] == '#') {
            // "#ff8000" gives 255/255, 128/255 and 0/255, so about (1, 0.5, 0) with alpha 1. A
            // fourth pair, when there is one, sets alpha.
            const std::string s = j.get<std::string>();
            auto hex = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0f; };
            // std::stoi throws on a pair it cannot convert, which becomes an ordinary field error
            // here.
            try {
                out = {hex(1), hex(3), hex(5), s.size() >= 9 ? hex(7) : 1.0f};
            } catch (...) {
                return fail("a colour");
            }
        } else {
            return fail("[r, g, b, a] or \"#rrggbb\"");
        }
    } else if constexpr (IsStdOptional<T>::value) {
        // Field skips null, so a null there leaves the optional as it was instead of emptying it.
        typename T::value_type v{};
        if (!Read(j, v, where)) return false;
        out = std::move(v);
    } else if constexpr (IsStdVector<T>::value) {
        if (!j.is_array()) return fail("a list");
        // Built aside, so a bad entry leaves out untouched; on success the list replaces the
        // defaults and does not add to them.
        T result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type v{};
            if (!Read(j[i], v, where + "[" + std::to_string(i) + "]")) return false;
            result.push_back(std::move(v));
        }
        out = std::move(result);
    } else if constexpr (IsStdArray<T>::value) {
        if (!j.is_array()) return fail("a list");
        // The length is fixed by the type, so shorter lists are not padded. Entries are read in
        // place, and those before a failing one stay overwritten.
        if (j.size() != out.size()) {
            Fail(where, "expected " + std::to_string(out.size()) + " entries, got " +
                            std::to_string(j.size()));
            return false;
        }
        for (size_t i = 0; i < j.size(); ++i)
            if (!Read(j[i], out[i], where + "[" + std::to_string(i) + "]")) return false;
    } else {
        if (!j.is_object()) return fail("an object");
        // The sub-reader shares this reader's sink, so its errors carry the full path and sub.Ok()
        // also reflects failures deeper down. Members read before a failure keep their new values.
        RecordReader sub(j, sink_, where);
        ReadRecord(sub, out);
        return sub.Ok();
    }
    return true;
}

}  // namespace hx
