#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

namespace hx {

enum class EFontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class EHorizontalWrapMode { Wrap, Overflow };
enum class EVerticalWrapMode { Truncate, Overflow };

// A laid-out text in pixels: lines top to bottom, each with fragments of one style.
struct TextLayout {
    struct Fragment {
        std::string text;
        RichTextStyle style;
        int pixelSize = 0;
        bool bold = false, italic = false;
        float x = 0, width = 0;  // from the line's left edge
        int line = 0;
    };
    struct Line {
        float top = 0;       // from the top of the text block
        float height = 0;    // advance to the next line (line spacing applied)
        float ascent = 0;    // baseline below the top
        float box = 0;       // ascent + descent: the glyphs' box
        float imageTop = 0;  // row of the box in the rendered image
        float width = 0;
    };
    std::vector<Fragment> fragments;
    std::vector<Line> lines;
    float width = 0;    // widest line
    float height = 0;   // sum of line advances
    int pixelSize = 0;  // the base size used (after best fit)
};

// A UI text with rich-text tags, rendered through SDL_ttf into a texture of Graphics'
// TextureStore that is redrawn only when the text or its look changes. Tag colours replace
// the text's colour (alpha multiplied); sizes in tags are canvas units like fontSize.
class Text : public Graphic {
public:
    // Recipe keys (besides the graphic's): "text", "font", "fontSize", "fontStyle",
    // "alignment", "horizontalOverflow", "verticalOverflow", "resizeTextForBestFit",
    // "resizeTextMinSize", "resizeTextMaxSize", "lineSpacing", "supportRichText",
    // "shadowColor", "shadowOffset".
    void Configure(const RecordReader& values) override;
    void OnDestroy() override;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }

    std::string font = "DejaVuSans";
    int fontSize = 14;
    EFontStyle fontStyle = EFontStyle::Normal;
    ETextAnchor alignment = ETextAnchor::UpperLeft;
    EHorizontalWrapMode horizontalOverflow = EHorizontalWrapMode::Wrap;
    EVerticalWrapMode verticalOverflow = EVerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    float lineSpacing = 1;
    bool supportRichText = true;
    // A drop shadow: the glyphs again in this colour, offset in canvas units and drawn under
    // the text. None while its alpha is 0.
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset{3, -4};

    void OnPopulateMesh(UiMesh& mesh) override;
    float preferredWidth() const override;
    float preferredHeight() const override;

    // The layout for the current rect and pixel scale (best fit applied); visibleLines of it
    // fit the rect when the vertical overflow truncates.
    const TextLayout& Layout(float pixelScale = 0);
    int visibleLineCount() const { return visibleLines_; }
    // The font size best fit chose (fontSize without best fit), canvas units.
    int cachedFontSize() const { return cachedFontSize_; }
    // Local x of the caret before code point index on the first line (single-line texts).
    float CaretX(int index, float pixelScale = 0);
    TextureId texture() const { return texture_; }

private:
    float ResolveScale(float pixelScale) const;
    std::string Signature(float scale) const;
    void Render(TextureStore& store);

    std::string text_;
    std::string signature_;
    TextLayout layout_;
    int visibleLines_ = 0;
    int cachedFontSize_ = 0;
    float layoutScale_ = 1;
    TextureId texture_ = 0;
    std::string renderedSignature_;
    TextureStore* renderedStore_ = nullptr;
    float imageWidth_ = 0, imageHeight_ = 0;
};

// Lays out runs in pixels: wrapWidth <= 0 does not wrap; sizeScale scales tag sizes with the
// base size (best fit).
TextLayout LayoutRichText(const std::vector<RichTextRun>& runs, const std::string& face,
                          int basePixelSize, float sizeScale, float pixelScale, bool bold,
                          bool italic, float wrapWidth, float lineSpacing);

}  // namespace hx
