/*
 * Holds the non-template half of the reader: making readers, stepping down to nested values,
 * composing field paths and storing the error. A reader made from a file name creates a new sink,
 * while those made by Child and At share their parent's, so a failure deep in a record shows in
 * Ok() at the top. Readers point at the JSON and never copy it.
 */
#include "engine/core/RecordReader.h"

namespace hx {

RecordReader::RecordReader(const Json& node, std::string file, std::string where)
    : node_(&node),
      sink_(std::make_shared<Sink>(Sink{std::move(file), {}})),
      where_(std::move(where)) {}

RecordReader::RecordReader(const Json& node, std::shared_ptr<Sink> sink, std::string where)
    : node_(&node), sink_(std::move(sink)), where_(std::move(where)) {}

bool RecordReader::Has(std::string_view key) const {
    if (!node_->is_object()) return false;
    auto it = node_->find(std::string(key));
    return it != node_->end() && !it->is_null();
}

std::string RecordReader::Path(std::string_view key) const {
    // At the root where_ is empty and the key stands alone; below it, where_ "Grid" and key
    // "Width" give "Grid.Width".
    return where_.empty() ? std::string(key) : where_ + "." + std::string(key);
}

RecordReader RecordReader::Child(std::string_view key) const {
    // Static, so a reader for an absent key still points at a live node. Field then leaves its
    // targets alone and Required reports the key as missing.
    static const Json kNull;
    if (!node_->is_object()) return RecordReader(kNull, sink_, Path(key));
    auto it = node_->find(std::string(key));
    if (it == node_->end()) return RecordReader(kNull, sink_, Path(key));
    return RecordReader(*it, sink_, Path(key));
}

RecordReader RecordReader::At(const Json& node, std::string where) const {
    return RecordReader(node, sink_, std::move(where));
}

void RecordReader::Fail(const std::string& field, const std::string& reason) const {
    if (!sink_->error.empty()) return;
    // With an empty field the quoted part drops out: a list at the root of a.json gives "a.json:
    // expected an object, got a list".
    sink_->error =
        sink_->file + ": " + (field.empty() ? reason : "field '" + field + "' " + reason);
}

const char* RecordReader::KindOf(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "true/false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "a whole number";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

}  // namespace hx
