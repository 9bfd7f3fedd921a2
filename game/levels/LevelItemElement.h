#pragma once

#include <string>

#include "engine/core/RecordReader.h"

namespace hexpop {

// How an element acts when applied as an editor brush.
enum class EBrushType { Apply = 0, RemoveLayer = 1, RemoveBlock = 2 };

// One layer of a cell: the template placed there (by name; empty means an empty layer) and
// the rotation of the placed object about z, in degrees.
struct LevelItemElement {
    std::string Template;
    std::string sprite;  // editor preview only
    float rotation = 0;
    EBrushType brushType = EBrushType::Apply;

    LevelItemElement() = default;
    LevelItemElement(std::string templateName, EBrushType brush)
        : Template(std::move(templateName)), brushType(brush) {}

    bool IsEmpty() const { return Template.empty(); }
    bool IsRemoveBlock() const { return brushType == EBrushType::RemoveBlock; }
    bool IsRemoveLayerBrush() const { return brushType == EBrushType::RemoveLayer; }
    bool operator==(const LevelItemElement&) const = default;
};

// {"Template": "<template name>", "rotation": <degrees>}
void ReadRecord(const hx::RecordReader& r, LevelItemElement& out);

}  // namespace hexpop

HX_ENUM_NAMES(hexpop::EBrushType, {hexpop::EBrushType::Apply, "Apply"},
              {hexpop::EBrushType::RemoveLayer, "RemoveLayer"},
              {hexpop::EBrushType::RemoveBlock, "RemoveBlock"});
