/*
 * Turns a rich-text string into a white glyph image and the quads that draw it. Runs are cut into
 * words, spaces and newlines, wrapped into lines in pixels and merged into fragments, which go
 * into one texture and onto the mesh in rect units. Layout caches its result under a signature of
 * its inputs; it must run before Render and the quad code, which read the layout_, visibleLines_
 * and layoutScale_ it leaves behind. Colours, shadow and alignment are applied at the mesh stage,
 * so changing only those redraws no glyphs.
 */
#include "engine/ui/Text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::EFontStyle, {hx::EFontStyle::Normal, "Normal"}, {hx::EFontStyle::Bold, "Bold"},
              {hx::EFontStyle::Italic, "Italic"}, {hx::EFontStyle::BoldAndItalic, "BoldAndItalic"});
HX_ENUM_NAMES(hx::EHorizontalWrapMode, {hx::EHorizontalWrapMode::Wrap, "Wrap"},
              {hx::EHorizontalWrapMode::Overflow, "Overflow"});
HX_ENUM_NAMES(hx::EVerticalWrapMode, {hx::EVerticalWrapMode::Truncate, "Truncate"},
              {hx::EVerticalWrapMode::Overflow, "Overflow"});

namespace hx {

namespace {

// A piece of one run that wrapping handles as a unit. style points into the caller's runs, which
// must outlive the atoms.
struct Atom {
    enum EKind { Word, Space, Newline } kind;
    std::string text;
    const RichTextStyle* style;
};

// Bytes in the UTF-8 sequence that lead begins: 0xC3 >> 5 is 6, so 2. A stray continuation byte
// counts as 1, so loops stepping by the result keep moving.
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

struct Measurer {
    const std::string& face;
    int basePx;
    float sizeScale;
    float pixelScale;
    bool bold, italic;

    // A size tag follows both best fit and canvas scale: size 60 at sizeScale 0.5 and pixelScale
    // 1.5 gives 45. Untagged text takes basePx, already scaled by the caller.
    int PixelSize(const RichTextStyle& s) const {
        if (s.size > 0)
            return std::max(1, static_cast<int>(std::lround(s.size * sizeScale * pixelScale)));
        return basePx;
    }
    TTF_Font* Font(const RichTextStyle& s) const {
        return FontLibrary::Current().Get(face, PixelSize(s), bold || s.bold, italic || s.italic);
    }
    float Width(const RichTextStyle& s, const std::string& text) const {
        TTF_Font* f = Font(s);
        int w = 0, h = 0;
        if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
        return static_cast<float>(w);
    }
};

}  // namespace

// Works in pixels; a wrapWidth of 0 or less turns wrapping off. Words fill the line greedily: with
// a wrap of 100, a 60-wide word, a 5-wide space and a 50-wide word would reach 115, so the last
// one starts a new line at x 0. Even empty text yields one line.
TextLayout LayoutRichText(const std::vector<RichTextRun>& runs, const std::string& face,
                          int basePixelSize, float sizeScale, float pixelScale, bool bold,
                          bool italic, float wrapWidth, float lineSpacing) {
    TextLayout out;
    out.pixelSize = basePixelSize;
    Measurer m{face, basePixelSize, sizeScale, pixelScale, bold, italic};
    static const RichTextStyle kPlain;

    std::vector<Atom> atoms;
    for (auto& run : runs) {
        const std::string& t = run.text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                atoms.push_back({Atom::Newline, "", &run.style});
                ++i;
            } else if (t[i] == ' ') {
                size_t j = i;
                while (j < t.size() && t[j] == ' ') ++j;
                atoms.push_back({Atom::Space, t.substr(i, j - i), &run.style});
                i = j;
            } else {
                size_t j = i;
                while (j < t.size() && t[j] != ' ' && t[j] != '\n') ++j;
                atoms.push_back({Atom::Word, t.substr(i, j - i), &run.style});
                i = j;
            }
        }
    }

    // Placed pieces per line: (atom text, style, x, width).
    struct Piece {
        std::string text;
        const RichTextStyle* style;
        float x, width;
    };
    std::vector<std::vector<Piece>> lines(1);
    float x = 0;
    bool wrap = wrapWidth > 0;
    // Trailing spaces are removed before the line closes, so they do not shift centred or
    // right-aligned text.
    auto newLine = [&] {
        auto& l = lines.back();
        while (!l.empty() && l.back().text.find_first_not_of(' ') == std::string::npos)
            l.pop_back();
        lines.emplace_back();
        x = 0;
    };
    for (size_t i = 0; i < atoms.size();) {
        Atom& a = atoms[i];
        if (a.kind == Atom::Newline) {
            newLine();
            ++i;
            continue;
        }
        if (a.kind == Atom::Space) {
            float w = m.Width(*a.style, a.text);
            // After a newline in wrapped text, leading spaces are not stored, yet x still
            // advances, so the next word keeps its indent.
            if (!(wrap && x + w > wrapWidth) && !(lines.back().empty() && lines.size() > 1 && wrap))
                lines.back().push_back({a.text, a.style, x, w});
            if (!(wrap && x + w > wrapWidth)) x += w;
            ++i;
            continue;
        }
        // A word may span runs ("<b>He</b>llo"): wrap it as one.
        size_t j = i;
        float total = 0;
        std::vector<float> widths;
        while (j < atoms.size() && atoms[j].kind == Atom::Word) {
            widths.push_back(m.Width(*atoms[j].style, atoms[j].text));
            total += widths.back();
            ++j;
        }
        // The whole word moves down before any split is considered. At x 0 it stays, as moving it
        // would only leave an empty line above.
        if (wrap && x > 0 && x + total > wrapWidth) newLine();
        if (wrap && total > wrapWidth) {
            // Longer than a line: break between characters.
            for (size_t k = i; k < j; ++k) {
                const std::string& t = atoms[k].text;
                for (size_t p = 0; p < t.size();) {
                    size_t n = std::min(Utf8Length(static_cast<unsigned char>(t[p])), t.size() - p);
                    std::string ch = t.substr(p, n);
                    float w = m.Width(*atoms[k].style, ch);
                    // A character wider than the line is still placed at x 0, so each line broken
                    // here holds at least one.
                    if (x > 0 && x + w > wrapWidth) newLine();
                    lines.back().push_back({ch, atoms[k].style, x, w});
                    x += w;
                    p += n;
                }
            }
        } else {
            for (size_t k = i; k < j; ++k) {
                lines.back().push_back({atoms[k].text, atoms[k].style, x, widths[k - i]});
                x += widths[k - i];
            }
        }
        i = j;
    }
    {
        auto& l = lines.back();
        while (!l.empty() && l.back().text.find_first_not_of(' ') == std::string::npos)
            l.pop_back();
    }

    // Two vertical positions run side by side: top advances by line spacing and places lines on
    // screen, imageTop advances by whole-pixel glyph boxes and places them in the texture. Lines
    // that overlap on screen under tight spacing therefore keep separate rows in the image.
    float top = 0, imageTop = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        auto& pieces = lines[li];
        TextLayout::Line line;
        float ascent = 0, descent = 0, skip = 0;
        auto account = [&](const RichTextStyle& s) {
            if (TTF_Font* f = m.Font(s)) {
                ascent = std::max(ascent, static_cast<float>(TTF_FontAscent(f)));
                descent = std::max(descent, static_cast<float>(-TTF_FontDescent(f)));
                skip = std::max(skip, static_cast<float>(TTF_FontLineSkip(f)));
            }
        };
        // A blank line has no pieces to measure, so the base font gives it its height.
        if (pieces.empty()) account(kPlain);
        for (auto& p : pieces) account(*p.style);
        line.top = top;
        line.ascent = ascent;
        line.box = ascent + descent;
        line.height = skip * lineSpacing;
        line.imageTop = imageTop;
        // Merge neighbours of one style into one fragment (one render call).
        for (size_t k = 0; k < pieces.size();) {
            size_t e = k + 1;
            std::string merged = pieces[k].text;
            while (e < pieces.size() && *pieces[e].style == *pieces[k].style)
                merged += pieces[e++].text;
            TextLayout::Fragment f;
            f.text = merged;
            f.style = *pieces[k].style;
            f.pixelSize = m.PixelSize(f.style);
            f.bold = bold || f.style.bold;
            f.italic = italic || f.style.italic;
            f.x = pieces[k].x;
            // Measured again as one string, since kerning can make it differ from the sum of the
            // pieces.
            f.width = m.Width(f.style, merged);
            f.line = static_cast<int>(li);
            line.width = std::max(line.width, f.x + f.width);
            out.fragments.push_back(std::move(f));
            k = e;
        }
        out.width = std::max(out.width, line.width);
        top += line.height;
        imageTop += std::ceil(line.box);
        out.lines.push_back(line);
    }
    out.height = top;
    return out;
}

void Text::Configure(const RecordReader& values) {
    Graphic::Configure(values);
    values.Field("text", text_);
    values.Field("font", font);
    values.Field("fontSize", fontSize);
    values.Field("fontStyle", fontStyle);
    values.Field("alignment", alignment);
    values.Field("horizontalOverflow", horizontalOverflow);
    values.Field("verticalOverflow", verticalOverflow);
    values.Field("resizeTextForBestFit", resizeTextForBestFit);
    values.Field("resizeTextMinSize", resizeTextMinSize);
    values.Field("resizeTextMaxSize", resizeTextMaxSize);
    values.Field("shadowColor", shadowColor).Field("shadowOffset", shadowOffset);
    values.Field("lineSpacing", lineSpacing);
    values.Field("supportRichText", supportRichText);
}

void Text::OnDestroy() {
    // The store keeps every texture; shrink ours so dead texts cost nothing.
    // Only Graphics' store is known to outlive us; a caller's store may be gone.
    Graphics* g = Graphics::Current();
    if (texture_ != 0 && g && renderedStore_ == &g->textures()) {
        hx::Image empty;
        empty.width = empty.height = 1;
        empty.pixels = {0};
        renderedStore_->Update(texture_, std::move(empty));
    }
}

// Pixels per rect unit: a positive argument wins, then the canvas's factor, then 1. The result is
// above 0, which the callers that divide by it rely on.
float Text::ResolveScale(float pixelScale) const {
    if (pixelScale > 0) return pixelScale;
    Canvas* c = canvas();
    float s = c ? c->scaleFactor() : 1;
    return s > 0 ? s : 1;
}

// The cache key for Layout. A new field that affects line breaks or glyph sizes must be added
// here, or Layout keeps returning the old result. Colour, alignment and shadow stay out because
// OnPopulateMesh reads them afresh.
std::string Text::Signature(float scale) const {
    RectTransform* rt = rectTransform();
    UiRect r = rt ? rt->rect() : UiRect{};
    std::ostringstream s;
    s << text_ << '\x1f' << font << '|' << fontSize << '|' << static_cast<int>(fontStyle) << '|'
      << static_cast<int>(horizontalOverflow) << '|' << static_cast<int>(verticalOverflow) << '|'
      << resizeTextForBestFit << '|' << resizeTextMinSize << '|' << resizeTextMaxSize << '|'
      << lineSpacing << '|' << supportRichText << '|' << r.width << '|' << r.height << '|' << scale;
    return s.str();
}

// The returned reference is to layout_, in pixels, and a later call with other inputs overwrites
// it.
const TextLayout& Text::Layout(float pixelScale) {
    float scale = ResolveScale(pixelScale);
    std::string sig = Signature(scale);
    if (sig == signature_) return layout_;
    signature_ = sig;
    layoutScale_ = scale;
    RectTransform* rt = rectTransform();
    UiRect r = rt ? rt->rect() : UiRect{};
    auto runs = ParseRichText(text_, supportRichText);
    bool bold = fontStyle == EFontStyle::Bold || fontStyle == EFontStyle::BoldAndItalic;
    bool italic = fontStyle == EFontStyle::Italic || fontStyle == EFontStyle::BoldAndItalic;
    // At least 1 pixel in Wrap mode: LayoutRichText reads 0 as no wrapping, so a zero-width rect
    // would otherwise give one long line.
    float wrap =
        horizontalOverflow == EHorizontalWrapMode::Wrap ? std::max(r.width * scale, 1.0f) : 0;
    auto layoutAt = [&](int size) {
        int px = std::max(1, static_cast<int>(std::lround(size * scale)));
        // Keeps size tags in proportion under best fit: fontSize 40 tried at 20 gives 0.5, so a
        // size 60 tag is laid out as 30.
        float sizeScale = fontSize > 0 ? static_cast<float>(size) / fontSize : 1;
        return LayoutRichText(runs, font, px, sizeScale, scale, bold, italic, wrap, lineSpacing);
    };
    // Half a pixel of slack absorbs rounding. Width is tested only in Overflow mode, as Wrap
    // limits it while breaking lines.
    auto fits = [&](const TextLayout& l) {
        if (horizontalOverflow == EHorizontalWrapMode::Overflow && l.width > r.width * scale + 0.5f)
            return false;
        // Every line's glyphs inside the rect.
        return l.lines.empty() ||
               l.lines.back().top + l.lines.back().box <= r.height * scale + 0.5f;
    };
    // Binary search for the largest fitting size, assuming that sizes below a fitting one fit too.
    // From 10 to 40, with 28 the largest that fits, it tries 25, 33, 29, 27, 28. If none fits, the
    // minimum is used.
    if (resizeTextForBestFit && resizeTextMaxSize >= resizeTextMinSize && resizeTextMinSize > 0) {
        int lo = resizeTextMinSize, hi = resizeTextMaxSize, best = resizeTextMinSize;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(layoutAt(mid))) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        cachedFontSize_ = best;
    } else {
        cachedFontSize_ = fontSize;
    }
    layout_ = layoutAt(cachedFontSize_);
    visibleLines_ = static_cast<int>(layout_.lines.size());
    // Hides whole lines from the first whose box crosses the bottom edge: in a 100-pixel rect,
    // 36-pixel steps and 30-pixel boxes end at 30, 66 and 102, so two lines show. The count can be
    // 0.
    if (verticalOverflow == EVerticalWrapMode::Truncate) {
        visibleLines_ = 0;
        for (auto& l : layout_.lines) {
            if (l.top + l.box > r.height * scale + 0.5f) break;
            ++visibleLines_;
        }
    }
    return layout_;
}

void Text::Render(TextureStore& store) {
    int w = 0, h = 0;
    for (int i = 0; i < visibleLines_; ++i) {
        auto& l = layout_.lines[static_cast<size_t>(i)];
        // Two spare columns hold glyphs that reach past their measured width; OnPopulateMesh
        // widens its quads by the same 2.
        w = std::max(w, static_cast<int>(std::ceil(l.width)) + 2);
        h = static_cast<int>(std::ceil(l.imageTop + l.box));
    }
    hx::Image img;
    img.width = std::max(w, 1);
    img.height = std::max(h, 1);
    img.pixels.assign(static_cast<size_t>(img.width) * img.height, 0x00FFFFFFu);
    for (auto& f : layout_.fragments) {
        if (f.line >= visibleLines_ || f.text.empty()) continue;
        TTF_Font* font = FontLibrary::Current().Get(this->font, f.pixelSize, f.bold, f.italic);
        if (!font) continue;
        SDL_Surface* raw =
            TTF_RenderUTF8_Blended(font, f.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!raw) continue;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(raw);
        if (!s) continue;
        auto& line = layout_.lines[static_cast<size_t>(f.line)];
        int ox = static_cast<int>(std::lround(f.x));
        // Aligns the baselines of mixed sizes: in a line with ascent 40 at imageTop 50, a font
        // with ascent 25 starts at row 65, so its baseline is at 90 like the rest.
        int oy = static_cast<int>(std::lround(line.imageTop + line.ascent - TTF_FontAscent(font)));
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            int ty = oy + y;
            if (ty < 0 || ty >= img.height) continue;
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          static_cast<size_t>(y) * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                int tx = ox + x;
                if (tx < 0 || tx >= img.width) continue;
                uint32_t a = row[x] >> 24;
                uint32_t& dst = img.At(tx, ty);
                // Keeps the stronger alpha, so an empty pixel of one fragment does not erase a
                // glyph it overlaps.
                if (a > (dst >> 24)) dst = (a << 24) | 0x00FFFFFFu;
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    // Taken before the image is moved into the store; the texture coordinates divide by them.
    imageWidth_ = static_cast<float>(img.width);
    imageHeight_ = static_cast<float>(img.height);
    texture_ = store.Add("ui.text." + std::to_string(InstanceId()), std::move(img));
    renderedStore_ = &store;
}

void Text::OnPopulateMesh(UiMesh& mesh) {
    RectTransform* rt = rectTransform();
    if (!rt || text_.empty() || !mesh.textures()) return;
    Layout(mesh.pixelScale());
    // Must come before the last visible line is looked up below, which needs at least one.
    if (visibleLines_ == 0) return;
    // renderedSignature_ is kept apart from signature_ because CaretX can refresh the layout
    // without drawing it. A different store also needs its own copy of the image.
    if (renderedSignature_ != signature_ || renderedStore_ != mesh.textures()) {
        Render(*mesh.textures());
        renderedSignature_ = signature_;
    }
    float inv = 1.0f / layoutScale_;
    UiRect r = rt->rect();
    const auto& last = layout_.lines[static_cast<size_t>(visibleLines_ - 1)];
    // With tight spacing the last glyph box is taller than its line step, so the larger of the two
    // ends the block.
    float blockHeight = (last.top + std::max(last.height, last.box)) * inv;
    // y grows upwards: a 60-unit block in a 100-unit rect with a fraction of 0.5 starts 20 below
    // the top edge.
    float blockTop = r.yMax() - (r.height - blockHeight) * VerticalFractionFromTop(alignment);
    Color base = drawColor();
    auto addFragments = [&](Vec2 offset, const Color* only) {
        for (auto& f : layout_.fragments) {
            if (f.line >= visibleLines_) continue;
            auto& line = layout_.lines[static_cast<size_t>(f.line)];
            float left = r.xMin() + (r.width - line.width * inv) * HorizontalFraction(alignment) +
                         f.x * inv + offset.x;
            float top = blockTop - line.top * inv + offset.y;
            UiRect quad{left, top - line.box * inv, (f.width + 2) * inv, line.box * inv};
            // Rows come from imageTop, not top, because the image packs lines without line
            // spacing.
            Vec2 uv0{f.x / imageWidth_, line.imageTop / imageHeight_};
            Vec2 uv1{(f.x + f.width + 2) / imageWidth_, (line.imageTop + line.box) / imageHeight_};
            Color c = base;
            if (only) {
                // The shadow ignores colour tags and fades with the text: alpha 0.5 under a base
                // alpha of 0.5 gives 0.25.
                c = *only;
                c.a *= base.a;
            } else if (f.style.color) {
                // A colour tag replaces the base colour, so the transition tint is applied to it
                // here; its own alpha is scaled by base.a.
                c = *f.style.color * transitionTint_;
                c.a = f.style.color->a * base.a;
            }
            mesh.AddRect(texture_, quad, uv0, uv1, c);
        }
    };
    if (shadowColor.a > 0) addFragments(shadowOffset, &shadowColor);
    addFragments({0, 0}, nullptr);
}

// Width of the longest line in rect units, broken only at newlines. It uses fontSize, not the
// best-fit size, and leaves the cached layout alone.
float Text::preferredWidth() const {
    auto runs = ParseRichText(text_, supportRichText);
    float scale = ResolveScale(0);
    bool bold = fontStyle == EFontStyle::Bold || fontStyle == EFontStyle::BoldAndItalic;
    bool italic = fontStyle == EFontStyle::Italic || fontStyle == EFontStyle::BoldAndItalic;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    return LayoutRichText(runs, font, px, 1, scale, bold, italic, 0, lineSpacing).width / scale;
}

// Height in rect units at fontSize, wrapped at the present rect width, so the width must be
// settled first. Without a rect, or at zero width, only newlines break the text.
float Text::preferredHeight() const {
    auto runs = ParseRichText(text_, supportRichText);
    float scale = ResolveScale(0);
    bool bold = fontStyle == EFontStyle::Bold || fontStyle == EFontStyle::BoldAndItalic;
    bool italic = fontStyle == EFontStyle::Italic || fontStyle == EFontStyle::BoldAndItalic;
    int px = std::max(1, static_cast<int>(std::lround(fontSize * scale)));
    RectTransform* rt = rectTransform();
    float wrap =
        horizontalOverflow == EHorizontalWrapMode::Wrap && rt ? rt->rect().width * scale : 0;
    return LayoutRichText(runs, font, px, 1, scale, bold, italic, wrap, lineSpacing).height / scale;
}

// Caret x before the code point at index, in the rect's local units, looking at the first line
// only. Tags that were parsed out are not counted. An index past the end gives the line's right
// end.
float Text::CaretX(int index, float pixelScale) {
    const TextLayout& l = Layout(pixelScale);
    RectTransform* rt = rectTransform();
    UiRect r = rt ? rt->rect() : UiRect{};
    float inv = 1.0f / layoutScale_;
    if (l.lines.empty()) return r.xMin() + r.width * HorizontalFraction(alignment);
    auto& line = l.lines[0];
    float left = r.xMin() + (r.width - line.width * inv) * HorizontalFraction(alignment);
    // Walk code points of the first line's fragments up to index.
    int seen = 0;
    for (auto& f : l.fragments) {
        if (f.line != 0) break;
        size_t p = 0;
        while (p < f.text.size()) {
            if (seen == index) {
                TTF_Font* font =
                    FontLibrary::Current().Get(this->font, f.pixelSize, f.bold, f.italic);
                int w = 0, h = 0;
                // Measured as a whole prefix to include kerning: for "héllo" and index 2, p is 3
                // bytes and the prefix is "hé".
                std::string prefix = f.text.substr(0, p);
                if (font && !prefix.empty()) TTF_SizeUTF8(font, prefix.c_str(), &w, &h);
                return left + (f.x + w) * inv;
            }
            p += Utf8Length(static_cast<unsigned char>(f.text[p]));
            ++seen;
        }
    }
    return left + line.width * inv;
}

}  // namespace hx
