/*
 * Splits tagged text into styled runs in one pass from left to right. The parser holds the current
 * style, the text gathered under it and a stack of open tags, each with the style to restore.
 * Gathered text is flushed before any style change, so it keeps the style it was written in. Tags
 * that do not parse stay in the output as text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace hx {

namespace {

struct NamedColor {
    const char* name;
    uint32_t rgb;
};

constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffff},    {"black", 0x000000},    {"blue", 0x0000ff},      {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},    {"darkblue", 0x0000a0}, {"fuchsia", 0xff00ff},   {"green", 0x008000},
    {"grey", 0x808080},    {"gray", 0x808080},     {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},
    {"magenta", 0xff00ff}, {"maroon", 0x800000},   {"navy", 0x000080},      {"olive", 0x808000},
    {"orange", 0xffa500},  {"purple", 0x800080},   {"red", 0xff0000},       {"silver", 0xc0c0c0},
    {"teal", 0x008080},    {"white", 0xffffff},    {"yellow", 0xffff00},
};

// Returns -1 for anything else, which lets ParseUiColor check all digits before converting them.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The length check keeps a lone quote from counting as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class EKind { Bold, Italic, Size, Color };

struct OpenTag {
    EKind kind;
    RichTextStyle before;  // the style to return to when it closes
};

}  // namespace

// A value starting with '#' is read as hex or rejected, and is never looked up as a name. Names
// match in any letter case.
std::optional<Color> ParseUiColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') {
        std::string_view h = v.substr(1);
        if (h.size() != 3 && h.size() != 4 && h.size() != 6 && h.size() != 8) return std::nullopt;
        for (char c : h)
            if (HexDigit(c) < 0) return std::nullopt;
        // Alpha stays 1 when the value has no alpha digits.
        float ch[4] = {1, 1, 1, 1};
        if (h.size() <= 4) {
            // A short digit stands for itself doubled, and 17 * d equals 16 * d + d: '8' becomes
            // 0x88, or 136.
            for (size_t i = 0; i < h.size(); ++i) ch[i] = HexDigit(h[i]) * 17 / 255.0f;
        } else {
            for (size_t i = 0; i < h.size() / 2; ++i)
                ch[i] = (HexDigit(h[2 * i]) * 16 + HexDigit(h[2 * i + 1])) / 255.0f;
        }
        return Color{ch[0], ch[1], ch[2], ch[3]};
    }
    std::string lower;
    // The cast is needed because tolower is undefined for negative char values.
    for (char c : v) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& n : kNames)
        if (lower == n.name)
            return Color{((n.rgb >> 16) & 0xff) / 255.0f, ((n.rgb >> 8) & 0xff) / 255.0f,
                         (n.rgb & 0xff) / 255.0f, 1};
    return std::nullopt;
}

std::vector<RichTextRun> ParseRichText(std::string_view text, bool richText) {
    std::vector<RichTextRun> runs;
    RichTextStyle style;
    std::vector<OpenTag> open;
    std::string current;
    // Ends the current run. Text in the same style as the last run joins it, so "a<b></b>c" gives
    // a single run "ac"; empty text adds no run.
    auto flush = [&] {
        if (current.empty()) return;
        if (!runs.empty() && runs.back().style == style)
            runs.back().text += current;
        else
            runs.push_back({current, style});
        current.clear();
    };
    if (!richText) {
        if (!text.empty()) runs.push_back({std::string(text), style});
        return runs;
    }
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c != '<') {
            current += c;
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        // Without a later '>' this cannot be a tag, so the '<' is plain text.
        if (close == std::string_view::npos) {
            current += c;
            ++i;
            continue;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool closing = !tag.empty() && tag[0] == '/';
        std::string_view body = closing ? tag.substr(1) : tag;
        // For "color=#f00" the name is "color" and the value "#f00". Names must match exactly, so
        // "<B>" stays text.
        std::string_view name = body, value;
        if (size_t eq = body.find('='); eq != std::string_view::npos) {
            name = body.substr(0, eq);
            value = body.substr(eq + 1);
        }
        std::optional<EKind> kind;
        if (name == "b") kind = EKind::Bold;
        if (name == "i") kind = EKind::Italic;
        if (name == "size") kind = EKind::Size;
        if (name == "color") kind = EKind::Color;
        bool handled = false;
        if (kind && closing && value.empty()) {
            // Close the innermost tag of this kind; tags opened inside it close with it.
            for (size_t k = open.size(); k-- > 0;) {
                if (open[k].kind != *kind) continue;
                flush();
                style = open[k].before;
                // Drops the closed tag and those inside it. In "<b>x<i>y</b>z</i>" the z is plain,
                // and the late "</i>" finds nothing open and stays as text.
                open.resize(k);
                handled = true;
                break;
            }
        } else if (kind && !closing) {
            RichTextStyle next = style;
            bool ok = true;
            switch (*kind) {
                case EKind::Bold:
                    // Bold and italic take no value: "<b=1>" is kept as text.
                    ok = value.empty();
                    next.bold = true;
                    break;
                case EKind::Italic:
                    ok = value.empty();
                    next.italic = true;
                    break;
                case EKind::Size: {
                    std::string v(Unquote(value));
                    char* end = nullptr;
                    double d = v.empty() ? 0 : std::strtod(v.c_str(), &end);
                    // The number must use up the whole value, so "12px" is rejected, as are zero,
                    // negatives and 10000 or more.
                    ok = !v.empty() && end && *end == '\0' && d > 0 && d < 10000;
                    // Adding 0.5 before the cut rounds to the nearest whole size: 12.6 becomes 13.
                    next.size = static_cast<int>(d + 0.5);
                    break;
                }
                case EKind::Color: {
                    auto col = ParseUiColor(value);
                    ok = col.has_value();
                    if (ok) next.color = col;
                    break;
                }
            }
            if (ok) {
                // The pending text and the saved style both belong to the time before this tag, so
                // both are stored before style changes.
                flush();
                open.push_back({*kind, style});
                style = next;
                handled = true;
            }
        }
        if (handled) {
            i = close + 1;
        } else {
            // Consumes just the '<', so a real tag further on is still found: in "<<b>x" the first
            // '<' is text and "<b>" then applies.
            current += c;
            ++i;
        }
    }
    flush();
    return runs;
}

// Uses the same parser as drawing styled runs would, so malformed tags remain in the result.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (auto& r : ParseRichText(text)) out += r.text;
    return out;
}

}  // namespace hx
