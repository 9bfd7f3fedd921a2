#pragma once

#include <map>
#include <string>
#include <vector>

namespace hx {

// One element the page offers the user: a link or a form control.
struct HtmlElement {
    std::string tag;  // lower case: "a", "input", "button", "textarea"
    std::map<std::string, std::string> attributes;  // names lower case, entities decoded
    std::string text;     // visible text inside, whitespace collapsed (links, buttons)
    std::string value;    // a control's current value
    std::string caption;  // a control's <label> text, whitespace collapsed
    int form = -1;        // index into HtmlPage::forms, -1 when outside any form

    std::string Attr(const std::string& name) const;
    std::string id() const { return Attr("id"); }
    // What the user reads on it: the text of links and buttons, the value of submit inputs.
    std::string label() const;
    bool IsSubmit() const;
};

struct HtmlForm {
    std::string id;
    std::string action;  // as written; empty means the page's own address
    std::string method;  // "get" or "post"
};

// A page as a user without scripts sees it: its title and text, its links and its forms.
// Reads the HTML that pages are written in, forgivingly; scripts and styles are skipped.
class HtmlPage {
public:
    static HtmlPage Parse(const std::string& html);

    std::string title;
    std::string text;  // visible text of the whole page, whitespace collapsed
    std::vector<HtmlElement> links;
    std::vector<HtmlElement> controls;  // inputs, buttons and text areas in document order
    std::vector<HtmlForm> forms;

    // A link or control by id, then by visible text (exact, then case-blind); links first.
    // nullptr when none matches.
    const HtmlElement* FindPressable(const std::string& idOrText) const;
    // A control by id, then by name, then by the text of its label (exact, then case-blind).
    HtmlElement* FindControl(const std::string& idOrName);
    const HtmlElement* FindControl(const std::string& idOrName) const;
    // What the form sends when submitted by submitter (nullptr: the form alone), in order.
    std::vector<std::pair<std::string, std::string>> FormFields(int form,
                                                                const HtmlElement* submitter) const;
};

// "&amp;" → "&" and the other named and numeric character references.
std::string DecodeHtmlEntities(const std::string& text);

}  // namespace hx
