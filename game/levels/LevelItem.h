#pragma once

#include <array>
#include <string>

#include "game/levels/LevelItemElement.h"

namespace hexpop {

// The layers of a cell, as a ball's parts: hidden under it, the ball, a cover on it.
enum class EBallLayer { Hidden = 0, Ball = 1, Cover = 2 };

// The kinds of attachable a template can carry, which decide the layer a brush fills.
enum class EAttachableLayer { None, Cover, Label, Hidden, Holding };

// One cell of a level: five layers.
struct LevelItem {
    LevelItemElement levelElement;  // the ball, or the random-ball marker "1RandomBall"
    LevelItemElement cover;
    LevelItemElement hidden;
    LevelItemElement label;
    LevelItemElement holding;

    bool IsEmpty() const;
    // levelElement, cover, hidden, label, holding.
    std::array<LevelItemElement*, 5> GetElements();
    std::array<const LevelItemElement*, 5> GetElements() const;
    void Clear();
    // An empty brush empties the cell; otherwise the brush fills the one layer its
    // template's components call for (cover, label, hidden, holder, else the ball).
    void Apply(const LevelItemElement& brush);
    // Empties the topmost filled layer: holding, label, hidden, cover, then the ball.
    void RemoveOneLayer();

    // Component type names that put a template into an attachable layer. Per engine; the
    // attachable kinds register theirs (covers and labels are known from the start).
    static void RegisterLayerComponent(const std::string& typeName, EAttachableLayer layer);
    static EAttachableLayer LayerOf(const std::string& templateName);
};

// {"levelElement": …, "cover": …, "hidden": …, "label": …, "holding": …}, each absent or an
// element.
void ReadRecord(const hx::RecordReader& r, LevelItem& out);

}  // namespace hexpop
