/*
 * Keeps one waiting indicator per name, creating it on the first Show and reusing it afterwards.
 * Hide only deactivates the object, so the next Show with that name brings it back with a new
 * caption. The hooks run after the state has changed.
 */
#include "net/WaittingUI.h"

namespace hexpop {

namespace {
hx::GameObject* Child(hx::Transform& parent, const std::string& name) {
    for (hx::Transform* c : parent.children())
        if (c->gameObject().name == name) return &c->gameObject();
    return nullptr;
}
}  // namespace

void WaittingUI::OnInstanceInit() {
    cells.clear();
    usedCells.clear();
    cellTemp = Child(transform(), "CellTemp");
    // The template itself stays hidden; its presence only decides whether new cells get a caption
    // object.
    if (cellTemp) cellTemp->SetActive(false);
}

void WaittingUI::Show(hx::Transform* parent, const std::string& desc) {
    // The parent's name is the key here, so hiding needs that same name, and parents with equal
    // names share one indicator.
    Show(parent ? parent->gameObject().name : std::string(), parent, desc);
}

void WaittingUI::Show(const std::string& name, hx::Transform* parent, const std::string& desc) {
    if (!parent) parent = &transform();
    auto it = usedCells.find(name);
    // A cell whose object reference has become empty is built anew under the same name.
    if (it == usedCells.end() || !it->second.gameObject) {
        Cell cell;
        auto* object = hx::GameObject::Create("Waitting_" + parent->gameObject().name, parent);
        if (cellTemp) {
            // The template's caption path, so the UI finds the same structure.
            auto* content = hx::GameObject::Create("Content", &object->transform());
            cell.text_desc = hx::GameObject::Create("Text", &content->transform());
        }
        cell.gameObject = object;
        cell.rectTransform = &object->transform();
        it = usedCells.insert_or_assign(name, cell).first;
        // std::map does not move its elements, so this pointer stays valid as more names are
        // added.
        cells.push_back(&it->second);
    }
    Cell& cell = it->second;
    cell.gameObject->SetActive(true);
    cell.captionVisible = !desc.empty();
    cell.caption = desc;
    if (cell.text_desc) cell.text_desc->SetActive(cell.captionVisible);
    if (onShown) onShown(name, cell);
}

void WaittingUI::Hide(const std::string& name) {
    auto it = usedCells.find(name);
    // An unknown name returns before the hook, so onHidden runs only for names that were shown.
    if (it == usedCells.end()) return;
    it->second.status = 0;
    if (it->second.gameObject) it->second.gameObject->SetActive(false);
    if (onHidden) onHidden(name, it->second);
}

bool WaittingUI::HasOpenedUI() const {
    for (auto& [name, cell] : usedCells)
        if (cell.gameObject && cell.gameObject->activeSelf()) return true;
    return false;
}

const WaittingUI::Cell* WaittingUI::Find(const std::string& name) const {
    auto it = usedCells.find(name);
    return it == usedCells.end() ? nullptr : &it->second;
}

}  // namespace hexpop
