#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace hx {

// The style of a stretch of rich text: colour and size when a tag set them.
struct RichTextStyle {
    std::optional<Color> color;
    int size = 0;  // 0: the text's own size
    bool bold = false;
    bool italic = false;
    bool operator==(const RichTextStyle& o) const {
        return color == o.color && size == o.size && bold == o.bold && italic == o.italic;
    }
};

struct RichTextRun {
    std::string text;
    RichTextStyle style;
};

// Splits text with <color=#rrggbb[aa]>, <color=name>, <size=N>, <b>, <i> and their closing
// tags into styled runs. Tags nest; an unknown tag, or a closing tag with nothing of its kind
// open, stays as text; a tag left open lasts to the end. Without richText the whole text is
// one plain run.
std::vector<RichTextRun> ParseRichText(std::string_view text, bool richText = true);
// The text without the tags that ParseRichText understands.
std::string StripRichText(std::string_view text);
// "#rgb", "#rrggbb", "#rrggbbaa" or a colour name ("red", "orange", ...).
std::optional<Color> ParseUiColor(std::string_view value);

}  // namespace hx
