/*
 * Turns a written path such as Class.field[0] into a tap on the object it leads to, or into a
 * sentence saying why that tap would miss. Parsing yields a class name and steps; probing gathers
 * the live components that declare press fields, takes the last drawn one of that class and
 * follows the steps through nested declarations to one element. That element must be active,
 * interactable where it is a control, and reachable at its screen point. Pressing runs the same
 * probe first and queues input only on success, so a failed press adds nothing to the input.
 */
#include "engine/ui/FieldPress.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PressFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace hx {

std::string FieldPath::Text() const {
    std::string out = className;
    for (const Step& s : steps) {
        out.append(".").append(s.field);
        // An index below 0 means none was written, so it is left out: steps {packs, 0} and {buy,
        // -1} give ".packs[0].buy", which parses back to the same steps.
        if (s.index >= 0) out.append("[").append(std::to_string(s.index)).append("]");
    }
    return out;
}

std::optional<FieldPath> ParseFieldPath(std::string_view text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<FieldPath> {
        if (error) *error = why;
        return std::nullopt;
    };
    size_t i = 0;
    // Reads one identifier at i and moves i past it. When the character there cannot start a name,
    // i stays put and the result is empty, which callers treat as an error. The casts matter
    // because the cctype functions are undefined for negative char values.
    auto name = [&]() {
        size_t start = i;
        if (i < text.size() &&
            (std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        else
            return std::string();
        while (i < text.size() &&
               (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_'))
            ++i;
        return std::string(text.substr(start, i - start));
    };
    FieldPath path;
    path.className = name();
    if (path.className.empty()) return fail("a press path starts with a class name: Class.field");
    // Each pass must begin at a dot, so "A.b[2]c" fails on the c and "A." fails for lack of a
    // name. A bare "A" skips the loop and leaves steps empty.
    while (i < text.size()) {
        if (text[i] != '.')
            return fail("unexpected '" + std::string(1, text[i]) + "' in a press path");
        ++i;
        FieldPath::Step step;
        step.field = name();
        if (step.field.empty()) return fail("a field name must follow '.'");
        if (i < text.size() && text[i] == '[') {
            ++i;
            size_t start = i;
            while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
            // Six digits at most keeps std::stoi within int range: [999999] passes, [1000000] is
            // refused. Empty brackets and a minus sign fail here too, so a parsed index is never
            // negative.
            if (i == start || i >= text.size() || text[i] != ']' || i - start > 6)
                return fail("an index is a whole number in brackets: " + step.field + "[0]");
            step.index = std::stoi(std::string(text.substr(start, i - start)));
            ++i;
        }
        path.steps.push_back(std::move(step));
    }
    return path;
}

namespace {

// Draw order of an object, compared as a whole: the rank of the canvas it sorts with (-1
// outside every canvas), then its sibling indices from there down (a child after its parent),
// then its creation order.
struct DrawKey {
    int canvasRank = -1;
    std::vector<int> siblings;
    size_t created = 0;
    bool operator<(const DrawKey& o) const {
        if (canvasRank != o.canvasRank) return canvasRank < o.canvasRank;
        // Vectors compare element by element and a prefix is smaller: {0,2} comes before {0,2,1},
        // which comes before {0,3}. That puts a parent before its child and both before the next
        // sibling.
        if (siblings != o.siblings) return siblings < o.siblings;
        return created < o.created;
    }
};

DrawKey DrawKeyOf(GameObject& object, const std::vector<Canvas*>& sorted, size_t created) {
    DrawKey key;
    key.created = created;
    const Transform* top = nullptr;
    if (Canvas* canvas = object.GetComponentInParent<Canvas>()) {
        const Canvas* sorting = canvas->sortingCanvas();
        auto it = std::find(sorted.begin(), sorted.end(), sorting);
        // When the sorting canvas is not in the list, the rank stays -1 and top stays null, so the
        // indices below run all the way from the root.
        if (it != sorted.end()) {
            key.canvasRank = static_cast<int>(it - sorted.begin());
            top = &sorting->transform();
        }
    }
    for (const Transform* t = &object.transform(); t && t != top; t = t->parent())
        key.siblings.push_back(t->GetSiblingIndex());
    // The walk collected indices from the object upwards; the comparison needs the outermost one
    // first.
    std::reverse(key.siblings.begin(), key.siblings.end());
    return key;
}

struct Candidate {
    IPressFields* declarer = nullptr;
    Component* component = nullptr;
    PressFields fields;
    DrawKey key;
};

// Every live component that declares press fields, with its declaration.
std::vector<Candidate> Declarers() {
    std::vector<Candidate> out;
    // Sorted once for the whole pass, so that the canvas ranks of all candidates are comparable.
    const std::vector<Canvas*> sorted = Canvas::SortedForDrawing();
    const auto& objects = Engine::Current().objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        GameObject* o = objects[i].get();
        if (!o || o->IsPendingDestroy() || !o->activeInHierarchy()) continue;
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
            auto* declarer = dynamic_cast<IPressFields*>(c.get());
            if (!declarer) continue;
            Candidate cand;
            cand.declarer = declarer;
            cand.component = c.get();
            declarer->DeclarePressFields(cand.fields);
            cand.key = DrawKeyOf(*o, sorted, i);
            out.push_back(std::move(cand));
        }
    }
    return out;
}

// "Confirmation, GameUIManager": the most specific class of each declarer, top-most first.
std::string ActiveClasses(std::vector<Candidate>& all) {
    // Reorders the caller's vector, so pointers to its elements would then refer to other
    // candidates. The probe calls this only when it found no match and holds no such pointer.
    std::sort(all.begin(), all.end(),
              [](const Candidate& a, const Candidate& b) { return b.key < a.key; });
    std::vector<std::string> names;
    for (const Candidate& c : all) {
        if (c.fields.classes().empty()) continue;
        const std::string& n = c.fields.classes().back();
        if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    }
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

std::string PointText(Vec2 p) {
    char buffer[64];
    // Rounding first sends halves away from zero, so 2.5 prints as 3 whatever rule the formatting
    // uses for ties.
    std::snprintf(buffer, sizeof buffer, "(%.0f, %.0f)", std::round(p.x), std::round(p.y));
    return buffer;
}

}  // namespace

FieldPressProbe ProbeFieldPress(const FieldPath& path) {
    FieldPressProbe probe;
    // Returns the probe as filled so far, so a late failure still carries the target and point
    // already found.
    auto fail = [&](std::string why) {
        probe.error = std::move(why);
        return probe;
    };
    EventSystem* events = EventSystem::current();
    if (!events) return fail("a press needs the UI event system");

    std::vector<Candidate> all = Declarers();
    const Candidate* top = nullptr;
    // A strict comparison keeps the earlier candidate on a tie, as with two matching components on
    // one object, whose keys are equal.
    for (const Candidate& c : all)
        if (c.fields.IsA(path.className) && (!top || top->key < c.key)) top = &c;
    if (!top) {
        std::string active = ActiveClasses(all);
        return fail("no active " + path.className +
                    (active.empty() ? "" : " (active: " + active + ")"));
    }

    // Follow the steps; at is the path so far, as written.
    PressFields fields = top->fields;
    std::string at = path.className;
    // With no field, the press taps the component's own object.
    PressFields::Element self;
    self.component = top->component;
    self.object = &top->component->gameObject();
    self.declared = true;
    const PressFields::Element* element = &self;
    for (size_t s = 0; s < path.steps.size(); ++s) {
        const FieldPath::Step& step = path.steps[s];
        const PressFields::Entry* entry = fields.Find(step.field);
        if (!entry)
            return fail(
                at + " has no field " + step.field +
                (fields.entries().empty() ? "" : " (its fields: " + fields.FieldNames() + ")"));
        at += "." + step.field;
        // A list must be indexed and a plain field must not be; a plain field then reads element
        // 0.
        if (entry->list && step.index < 0)
            return fail(at + " is a list of " + std::to_string(entry->elements.size()) +
                        ": name one, " + at + "[0]");
        if (!entry->list && step.index >= 0) return fail(at + " is not a list");
        const size_t index = step.index < 0 ? 0 : static_cast<size_t>(step.index);
        if (entry->list && index >= entry->elements.size())
            return fail(at + " has " + std::to_string(entry->elements.size()) +
                        (entry->elements.size() == 1 ? " element" : " elements") + ", no [" +
                        std::to_string(index) + "]");
        if (step.index >= 0) at.append("[").append(std::to_string(index)).append("]");
        element = &entry->elements[index];
        if (!element->declared || !element->object) return fail(at + " holds nothing");
        // The last element needs no fields of its own. Leaving here also keeps element usable
        // after the loop, since fields, through which it was found, is replaced only when another
        // step follows.
        if (s + 1 == path.steps.size()) break;
        Component* nested = element->component.Get();
        auto* declarer = nested ? dynamic_cast<IPressFields*>(nested) : nullptr;
        if (!declarer) return fail(at + " has no fields of its own");
        if (!nested->isActiveAndEnabled()) return fail(at + " is not active");
        // Starts from an empty declaration, so the next lookup sees the nested component's fields
        // and not its parent's.
        fields = PressFields();
        declarer->DeclarePressFields(fields);
    }

    GameObject* target = element->object.Get();
    const std::string named = at + " (" + EventSystem::PathOf(*target) + ")";
    // Set before the checks below, so a caller learns which object was meant even when the press
    // is refused.
    probe.target = target;
    if (!target->activeInHierarchy()) return fail(named + " is not active");
    // Controls are asked for their own active and interactable state. Another component only has
    // to be active and enabled, and an element without a component passes on its object's activity
    // alone.
    if (auto* control = dynamic_cast<Selectable*>(element->component.Get())) {
        if (!control->IsActive()) return fail(named + " is not active");
        if (!control->IsInteractable()) {
            // Switched off under something drawn over it (a dialog under another): name what
            // a finger would meet instead.
            std::string meets;
            if (dynamic_cast<RectTransform*>(&target->transform()))
                if (EventSystem::TapProbe tap = events->Probe(*target); tap.hit && !tap.reachesNode)
                    meets = "; a tap there meets " + EventSystem::PathOf(*tap.hit);
            return fail(named + " is not interactable" + meets);
        }
    } else if (Component* c = element->component.Get(); c && !c->isActiveAndEnabled()) {
        return fail(named + " is not active");
    }

    if (dynamic_cast<RectTransform*>(&target->transform())) {
        EventSystem::TapProbe tap = events->Probe(*target);
        probe.point = tap.point;
        const auto& screen = Engine::Current().screen();
        // Tested before the hit, so a node outside the screen is reported as such and not as one
        // that nothing covers or answers for.
        if (tap.point.x < 0 || tap.point.y < 0 || tap.point.x > screen.width ||
            tap.point.y > screen.height)
            return fail(named + " is off screen at " + PointText(tap.point));
        if (!tap.hit) return fail(named + ": nothing takes a tap at its centre");
        if (!tap.reachesNode)
            return fail(named + " is covered by " + EventSystem::PathOf(*tap.hit));
    } else {
        // A scene object: the finger goes where the camera shows it, unless UI lies over it.
        Camera* camera = Camera::main();
        if (!camera)
            return fail(named + " is a scene object and there is no camera to tap it through");
        Vec3 s = camera->WorldToScreenPoint(target->transform().position());
        probe.point = {s.x, s.y};
        const auto& screen = Engine::Current().screen();
        if (s.x < 0 || s.y < 0 || s.x > screen.width || s.y > screen.height)
            return fail(named + " is off screen at " + PointText(probe.point));
        // Hits come top-most first, so the front one is what the finger would meet. A single
        // raycast graphic there is enough to refuse the tap.
        auto hits = events->RaycastAll(probe.point);
        if (!hits.empty())
            return fail(named + " is covered by " + EventSystem::PathOf(*hits.front().gameObject));
    }
    probe.ok = true;
    return probe;
}

FieldPressProbe PressField(const FieldPath& path) {
    FieldPressProbe probe = ProbeFieldPress(path);
    if (!probe.ok) return probe;
    Input& input = Engine::Current().input();
    // Down must be queued before Up, and both at the probed point, so that they count as a click
    // and not a drag. The returned ok means the input is queued; handlers run later, when the
    // event system processes it.
    input.QueuePointer(EPointerAction::Down, probe.point);
    input.QueuePointer(EPointerAction::Up, probe.point);
    return probe;
}

}  // namespace hx
