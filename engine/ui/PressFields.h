#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace hx {

class PressFields;

// A component whose buttons a script may press by field name ("MenuPause.mapButton"). It
// lists them in DeclarePressFields, which is asked afresh for every press, so the list reads
// the fields as they are at that moment.
class IPressFields {
public:
    virtual ~IPressFields() = default;
    virtual void DeclarePressFields(PressFields& fields) = 0;
};

// The declaration a component fills: the class names it answers to and its fields by name.
// A field holds a control (a button, a toggle: pressed when interactable), any other
// component or object (pressed as a tap on it, a map pin), or a component that declares
// fields of its own (a shop tile: a press path goes on through it); single or a list.
//
//   void MenuPause::DeclarePressFields(hx::PressFields& fields) {
//       Popup::DeclarePressFields(fields);
//       fields.Class("MenuPause").Field("mapButton", mapButton).Field("restartButton",
//       restartButton);
//   }
class PressFields {
public:
    // One element of a field: the object a press taps and, when the field names a component,
    // that component.
    struct Element {
        Ref<GameObject> object;
        Ref<Component> component;
        bool declared = false;  // false: the field held nothing
    };
    struct Entry {
        std::string name;
        bool list = false;
        std::vector<Element> elements;
    };

    // A class name the component answers to; a subclass names itself after its base.
    PressFields& Class(std::string name);

    template <class T>
    PressFields& Field(std::string name, const Ref<T>& value) {
        return Add(std::move(name), false, {ElementOf(value.Get())});
    }
    template <class T>
    PressFields& Field(std::string name, T* value) {
        return Add(std::move(name), false, {ElementOf(value)});
    }
    template <class T>
    PressFields& Field(std::string name, const std::vector<Ref<T>>& values) {
        std::vector<Element> elements;
        for (const Ref<T>& v : values) elements.push_back(ElementOf(v.Get()));
        return Add(std::move(name), true, std::move(elements));
    }
    template <class T>
    PressFields& Field(std::string name, const std::vector<T*>& values) {
        std::vector<Element> elements;
        for (T* v : values) elements.push_back(ElementOf(v));
        return Add(std::move(name), true, std::move(elements));
    }

    const std::vector<std::string>& classes() const { return classes_; }
    bool IsA(const std::string& className) const;
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(const std::string& field) const;
    // "closeButton, mapButton, restartButton", in declaration order.
    std::string FieldNames() const;

private:
    template <class T>
    static Element ElementOf(T* value) {
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<GameObject, T>,
                      "a press field holds a component or a game object");
        Element e;
        e.declared = value != nullptr;
        if (!value) return e;
        if constexpr (std::is_base_of_v<GameObject, T>) {
            e.object = value;
        } else {
            e.component = value;
            e.object = &value->gameObject();
        }
        return e;
    }
    PressFields& Add(std::string name, bool list, std::vector<Element> elements);

    std::vector<std::string> classes_;
    std::vector<Entry> entries_;
};

}  // namespace hx
