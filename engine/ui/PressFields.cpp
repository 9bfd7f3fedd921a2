/*
 * Collects the class names and press fields a component declares, and finds them again by exact
 * name. Both lists keep declaration order and are searched from the front.
 */
#include "engine/ui/PressFields.h"

#include <algorithm>

namespace hx {

PressFields& PressFields::Class(std::string name) {
    if (!IsA(name)) classes_.push_back(std::move(name));
    return *this;
}

bool PressFields::IsA(const std::string& className) const {
    return std::find(classes_.begin(), classes_.end(), className) != classes_.end();
}

// Declaring a name again replaces its entry in place, so a subclass can redefine a base's field
// without moving it in FieldNames.
PressFields& PressFields::Add(std::string name, bool list, std::vector<Element> elements) {
    for (Entry& e : entries_) {
        if (e.name == name) {
            e.list = list;
            e.elements = std::move(elements);
            return *this;
        }
    }
    entries_.push_back({std::move(name), list, std::move(elements)});
    return *this;
}

const PressFields::Entry* PressFields::Find(const std::string& field) const {
    for (const Entry& e : entries_)
        if (e.name == field) return &e;
    return nullptr;
}

std::string PressFields::FieldNames() const {
    std::string out;
    for (const Entry& e : entries_) out += (out.empty() ? "" : ", ") + e.name;
    return out;
}

}  // namespace hx
