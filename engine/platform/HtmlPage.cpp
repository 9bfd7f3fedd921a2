/*
 * Turns HTML text into a flat HtmlPage, then answers which element a user means and what a form
 * would send. Parse walks the bytes once without building a tree: ReadTag consumes a tag, and the
 * text between tags goes to the page text and to the elements still open. Label targets and "form"
 * attributes are resolved after the walk, because they may name something that comes later. The
 * Find methods return pointers into the page's own vectors, and FormFields compares such a pointer
 * by address, so these pointers hold only while links and controls are left unchanged.
 */
#include "engine/platform/HtmlPage.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace hx {

namespace {

// Works byte by byte, so the result has the same length as the input. Parse relies on that when it
// searches a lowered copy and adds the offset to a position in the original. The unsigned char
// parameter matters: tolower is undefined for negative char values, which UTF-8 bytes can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A fixed set that does not depend on the locale. A no-break space is two other bytes in UTF-8, so
// Collapse keeps it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Runs of white space become one space; none at either end.
std::string Collapse(const std::string& text) {
    std::string out;
    bool space = false;
    for (char c : text) {
        if (IsSpace(c)) {
            // A run is only remembered here and written before the next visible character, which
            // drops it at the end of the text; the test on out drops it at the start. " a  b "
            // gives "a b".
            space = !out.empty();
            continue;
        }
        if (space) out += ' ';
        space = false;
        out += c;
    }
    return out;
}

// Writes one code point as UTF-8. The lead byte carries the high bits and each following byte six
// more: 0xE9 becomes C3 A9, and 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned long cp) {
    // Zero, surrogates and values past the Unicode range have no valid place in the text, so
    // U+FFFD stands in for them.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsVoid(const std::string& tag) {
    static const char* const kVoid[] = {"area",  "base", "br",   "col",   "embed",  "hr",    "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr"};
    return std::any_of(std::begin(kVoid), std::end(kVoid), [&](const char* v) { return tag == v; });
}

// One tag as read from the source. The name and attribute names are lower case, attribute values
// are decoded, and selfClosing holds only when no attribute follows the slash.
struct Tag {
    std::string name;
    bool closing = false;
    bool selfClosing = false;
    std::map<std::string, std::string> attributes;
};

// Reads one tag starting after its "<"; pos ends after its ">".
Tag ReadTag(const std::string& html, size_t& pos) {
    Tag tag;
    const size_t n = html.size();
    if (pos < n && html[pos] == '/') {
        tag.closing = true;
        ++pos;
    }
    size_t start = pos;
    while (pos < n && !IsSpace(html[pos]) && html[pos] != '>' && html[pos] != '/') ++pos;
    tag.name = Lower(html.substr(start, pos - start));
    // Each turn moves pos forward, even for a stray "=": the name is then empty, but the "=" and
    // its value are consumed and dropped below.
    while (pos < n && html[pos] != '>') {
        if (IsSpace(html[pos])) {
            ++pos;
            continue;
        }
        if (html[pos] == '/') {
            tag.selfClosing = true;
            ++pos;
            continue;
        }
        // A slash counts only if nothing but space or another slash follows it, so an attribute
        // after it takes the mark back.
        tag.selfClosing = false;
        size_t nameStart = pos;
        while (pos < n && !IsSpace(html[pos]) && html[pos] != '=' && html[pos] != '>' &&
               html[pos] != '/')
            ++pos;
        std::string name = Lower(html.substr(nameStart, pos - nameStart));
        while (pos < n && IsSpace(html[pos])) ++pos;
        std::string value;
        if (pos < n && html[pos] == '=') {
            ++pos;
            while (pos < n && IsSpace(html[pos])) ++pos;
            if (pos < n && (html[pos] == '"' || html[pos] == '\'')) {
                const char quote = html[pos++];
                size_t end = html.find(quote, pos);
                // Without a closing quote the value runs to the end of the document; min then
                // keeps pos at n instead of n + 1.
                if (end == std::string::npos) end = n;
                value = html.substr(pos, end - pos);
                pos = std::min(n, end + 1);
            } else {
                // A slash does not end an unquoted value, so href=/a/b stays whole, and in
                // href=/a/ the last slash belongs to the value and does not close the tag.
                size_t valueStart = pos;
                while (pos < n && !IsSpace(html[pos]) && html[pos] != '>') ++pos;
                value = html.substr(valueStart, pos - valueStart);
            }
        }
        // The first of several attributes with the same name wins, as in browsers.
        if (!name.empty() && !tag.attributes.count(name))
            tag.attributes[name] = DecodeHtmlEntities(value);
    }
    if (pos < n) ++pos;  // '>'
    return tag;
}

std::string Attr(const std::map<std::string, std::string>& attributes, const std::string& name) {
    auto it = attributes.find(name);
    return it == attributes.end() ? std::string() : it->second;
}

}  // namespace

// Makes one pass and does not read its own output again, so "&amp;lt;" becomes "&lt;" and not "<".
// Whatever it cannot resolve stays in the text as written.
std::string DecodeHtmlEntities(const std::string& text) {
    static const std::pair<const char*, const char*> kNamed[] = {
        {"amp", "&"},   {"lt", "<"},   {"gt", ">"},
        {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        size_t semi = text.find(';', i);
        // The limit also protects stoul below: the name has at most 9 characters, so at most 8
        // decimal or 7 hex digits, which fit a 32-bit unsigned long and cannot make it throw.
        if (semi == std::string::npos || semi - i > 10) {
            out += '&';
            continue;
        }
        std::string name = text.substr(i + 1, semi - i - 1);
        bool done = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits = name.substr(hex ? 2 : 1);
            // stoul would accept a sign, leading space or trailing junk, so every digit is checked
            // first.
            const bool valid =
                !digits.empty() && std::all_of(digits.begin(), digits.end(), [&](char c) {
                    return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0
                               : std::isdigit(static_cast<unsigned char>(c)) != 0;
                });
            if (valid) {
                AppendUtf8(out, std::stoul(digits, nullptr, hex ? 16 : 10));
                done = true;
            }
        } else {
            for (auto& [k, v] : kNamed) {
                if (name == k) {
                    out += v;
                    done = true;
                    break;
                }
            }
        }
        // On success the loop goes on after the ";". Otherwise only the "&" is written and the
        // rest of the name is read as plain text, so "&foo;" comes out unchanged.
        if (done)
            i = semi;
        else
            out += '&';
    }
    return out;
}

std::string HtmlElement::Attr(const std::string& name) const {
    // The qualified name reaches the free function; a plain Attr would find this one-argument
    // member instead.
    return hx::Attr(attributes, name);
}

std::string HtmlElement::label() const {
    // An input has no inner text, so its value is its label. It is collapsed here, while text was
    // already collapsed by Parse.
    if (tag == "input") return Collapse(value);
    return text;
}

bool HtmlElement::IsSubmit() const {
    const std::string type = Lower(Attr("type"));
    // A button without a type submits, as HTML defines it; types such as "button" or "reset" do
    // not.
    if (tag == "button") return type.empty() || type == "submit";
    return tag == "input" && (type == "submit" || type == "image");
}

// Accepts any input without reporting errors: unclosed tags, comments and scripts simply run to
// the end of the text, and stray closing tags have no effect on the elements.
HtmlPage HtmlPage::Parse(const std::string& html) {
    HtmlPage page;
    std::string allText;
    std::string titleText;
    bool inTitle = false;
    int currentForm = -1;
    // Elements whose inner text is collected: (list, index).
    std::vector<std::pair<std::vector<HtmlElement>*, size_t>> collecting;
    std::vector<std::string> formAttrs;  // the "form" attribute of each control, resolved last
    // Labels, their text collected like a button's, and the first control inside each.
    std::vector<HtmlElement> labels;
    std::vector<int> wrapped;
    int openLabel = -1;
    // Keeps formAttrs in step with page.controls, so one index serves both. It also notes the
    // first control inside the open label; later ones in the same label do not replace it.
    const auto addControl = [&](HtmlElement element) {
        page.controls.push_back(std::move(element));
        formAttrs.push_back(page.controls.back().Attr("form"));
        if (openLabel >= 0 && wrapped[static_cast<size_t>(openLabel)] < 0)
            wrapped[static_cast<size_t>(openLabel)] = static_cast<int>(page.controls.size()) - 1;
    };

    // Text goes to all open elements at once: in a label around a button, the button's words reach
    // both, and the page text as well. Title text is kept out of the page text.
    const auto addText = [&](const std::string& raw) {
        const std::string decoded = DecodeHtmlEntities(raw);
        if (inTitle) {
            titleText += decoded;
            return;
        }
        allText += decoded;
        for (auto& [list, index] : collecting) (*list)[index].text += decoded;
    };

    const size_t n = html.size();
    size_t pos = 0;
    while (pos < n) {
        size_t lt = html.find('<', pos);
        if (lt == std::string::npos) {
            addText(html.substr(pos));
            break;
        }
        if (lt > pos) addText(html.substr(pos, lt - pos));
        pos = lt + 1;
        // pos may equal n here, when "<" is the last byte. compare allows that, and the checks
        // below test pos before they read html[pos].
        if (html.compare(pos, 3, "!--") == 0) {
            size_t end = html.find("-->", pos + 3);
            pos = end == std::string::npos ? n : end + 3;
            continue;
        }
        if (pos < n && (html[pos] == '!' || html[pos] == '?')) {
            size_t end = html.find('>', pos);
            pos = end == std::string::npos ? n : end + 1;
            continue;
        }
        // A "<" that starts no tag is ordinary text: "a < b" keeps its sign, and reading goes on
        // right after it.
        if (pos >= n ||
            !(std::isalpha(static_cast<unsigned char>(html[pos])) || html[pos] == '/')) {
            addText("<");
            continue;
        }
        Tag tag = ReadTag(html, pos);
        if (tag.closing) {
            if (tag.name == "title") inTitle = false;
            if (tag.name == "form") currentForm = -1;
            if (tag.name == "label") openLabel = -1;
            // Searched from the back, so the innermost open element with this name is closed. If
            // none is open, the closing tag changes no element.
            for (size_t i = collecting.size(); i-- > 0;) {
                if ((*collecting[i].first)[collecting[i].second].tag == tag.name) {
                    HtmlElement& e = (*collecting[i].first)[collecting[i].second];
                    e.text = Collapse(e.text);
                    collecting.erase(collecting.begin() + static_cast<long>(i));
                    break;
                }
            }
            continue;
        }
        const std::string& name = tag.name;
        // Skipped before any tag is read inside, since a script may hold strings such as "<a href"
        // that would otherwise become links. Without an end tag the rest of the document is
        // skipped.
        if (name == "script" || name == "style") {
            // Raw text to its end tag.
            size_t end = Lower(html.substr(pos)).find("</" + name);
            pos = end == std::string::npos ? n : html.find('>', pos + end);
            pos = pos == std::string::npos ? n : pos + 1;
            continue;
        }
        if (name == "title") {
            inTitle = true;
            continue;
        }
        // These elements break the line on screen, so a space keeps their words apart:
        // "<p>a</p><p>b</p>" reads "a b" and not "ab". Collapse removes the surplus.
        if (name == "br" || name == "p" || name == "div" || name == "h1" || name == "h2" ||
            name == "h3" || name == "li" || name == "tr")
            addText(" ");
        if (name == "form") {
            HtmlForm form;
            form.id = Attr(tag.attributes, "id");
            form.action = Attr(tag.attributes, "action");
            // Anything but "post", including a missing method, counts as "get".
            form.method = Lower(Attr(tag.attributes, "method")) == "post" ? "post" : "get";
            page.forms.push_back(form);
            currentForm = static_cast<int>(page.forms.size()) - 1;
            continue;
        }
        HtmlElement element;
        element.tag = name;
        element.attributes = tag.attributes;
        element.form = currentForm;
        if (name == "label") {
            labels.push_back(element);
            wrapped.push_back(-1);
            openLabel = static_cast<int>(labels.size()) - 1;
            collecting.push_back({&labels, labels.size() - 1});
        } else if (name == "a" && tag.attributes.count("href")) {
            page.links.push_back(element);
            // A self-closed link gets no text. Left open, it would gather what follows up to the
            // next "</a>".
            if (!tag.selfClosing) collecting.push_back({&page.links, page.links.size() - 1});
        } else if (name == "input" || name == "button") {
            element.value = element.Attr("value");
            addControl(element);
            if (name == "button" && !tag.selfClosing)
                collecting.push_back({&page.controls, page.controls.size() - 1});
        } else if (name == "textarea") {
            // The content up to the end tag is the control's value, so tags inside it stay as
            // characters and it does not enter the page text.
            size_t end = Lower(html.substr(pos)).find("</textarea");
            size_t stop = end == std::string::npos ? n : pos + end;
            element.value = DecodeHtmlEntities(html.substr(pos, stop - pos));
            addControl(element);
            pos = html.find('>', stop);
            pos = pos == std::string::npos ? n : pos + 1;
        } else if (IsVoid(name)) {
            continue;
        }
    }
    // Elements whose end tag never came still hold raw text; labels are compared with collapsed
    // text, so it is collapsed here.
    for (auto& [list, index] : collecting) {
        HtmlElement& e = (*list)[index];
        e.text = Collapse(e.text);
    }
    // A label names the control its "for" attribute gives, else the first one inside it.
    for (size_t i = 0; i < labels.size(); ++i) {
        int target = wrapped[i];
        if (const std::string id = labels[i].Attr("for"); !id.empty()) {
            // A "for" attribute overrides the wrapped control even when no control has that id;
            // the label then names nothing.
            target = -1;
            for (size_t c = 0; c < page.controls.size() && target < 0; ++c)
                if (page.controls[c].id() == id) target = static_cast<int>(c);
        }
        // The first label with text wins when several name the same control.
        if (target >= 0 && page.controls[static_cast<size_t>(target)].caption.empty())
            page.controls[static_cast<size_t>(target)].caption = labels[i].text;
    }
    // A control's "form" attribute ties it to that form wherever it stands.
    for (size_t i = 0; i < page.controls.size(); ++i) {
        if (formAttrs[i].empty()) continue;
        // The attribute replaces the surrounding form. An id that matches no form leaves the
        // control outside any form, so FormFields omits it for the form around it.
        page.controls[i].form = -1;
        for (size_t f = 0; f < page.forms.size(); ++f)
            if (page.forms[f].id == formAttrs[i]) page.controls[i].form = static_cast<int>(f);
    }
    page.title = Collapse(DecodeHtmlEntities(titleText));
    page.text = Collapse(allText);
    return page;
}

// Three passes from strict to loose, so an exact match anywhere beats a case-blind one that stands
// earlier. Inputs that do not submit, such as text fields, are passed over.
const HtmlElement* HtmlPage::FindPressable(const std::string& wanted) const {
    const auto pressable = [](const HtmlElement& e) {
        return e.tag == "a" || e.IsSubmit() || e.tag == "button";
    };
    for (auto* list : {&links, &controls})
        for (auto& e : *list)
            if (pressable(e) && !wanted.empty() && e.id() == wanted) return &e;
    const std::string text = Collapse(wanted);
    for (auto* list : {&links, &controls})
        for (auto& e : *list)
            if (pressable(e) && e.label() == text) return &e;
    const std::string lower = Lower(text);
    for (auto* list : {&links, &controls})
        for (auto& e : *list)
            if (pressable(e) && Lower(e.label()) == lower) return &e;
    return nullptr;
}

HtmlElement* HtmlPage::FindControl(const std::string& wanted) {
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting const away is sound because this object is not const here.
    return const_cast<HtmlElement*>(std::as_const(*this).FindControl(wanted));
}

const HtmlElement* HtmlPage::FindControl(const std::string& wanted) const {
    // An empty search would otherwise match the first control without an id.
    if (wanted.empty()) return nullptr;
    for (auto& e : controls)
        if (e.id() == wanted) return &e;
    for (auto& e : controls)
        if (e.Attr("name") == wanted) return &e;
    const std::string text = Collapse(wanted);
    for (auto& e : controls)
        if (!e.caption.empty() && e.caption == text) return &e;
    const std::string lower = Lower(text);
    for (auto& e : controls)
        if (!e.caption.empty() && Lower(e.caption) == lower) return &e;
    return nullptr;
}

std::vector<std::pair<std::string, std::string>> HtmlPage::FormFields(
    int form, const HtmlElement* submitter) const {
    std::vector<std::pair<std::string, std::string>> fields;
    for (auto& e : controls) {
        // Controls outside any form carry -1, so form -1 collects exactly those.
        if (e.form != form) continue;
        const std::string name = e.Attr("name");
        if (name.empty() || e.attributes.count("disabled")) continue;
        const std::string type = Lower(e.Attr("type"));
        if (e.tag == "button" || e.IsSubmit()) {
            // Only the button that was pressed sends its pair. It is recognised by address, so
            // submitter must point into this page's controls; a copy would match nothing.
            if (&e == submitter) fields.emplace_back(name, e.value);
            continue;
        }
        if (type == "reset" || type == "file") continue;
        // An unchecked box or radio button sends nothing at all, not an empty value. A checked one
        // without a value attribute sends "on", as browsers do.
        if ((type == "checkbox" || type == "radio") && !e.attributes.count("checked")) continue;
        if ((type == "checkbox" || type == "radio") && !e.attributes.count("value")) {
            fields.emplace_back(name, "on");
            continue;
        }
        fields.emplace_back(name, e.value);
    }
    return fields;
}

}  // namespace hx
