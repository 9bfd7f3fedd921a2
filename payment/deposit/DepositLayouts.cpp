/*
 * Builds the purchase windows and the wait screen in code, as trees of named nodes. The names are
 * a contract: the window classes find their texts and buttons by path, such as
 * "No_Main/Info/Amount/Value", so a node renamed or moved here must be changed there too. Each
 * builder adds the window's own component after its nodes, so that they exist when it looks for
 * them. Texts built empty are filled in by those components. The numbers given to WindowRoot rise
 * from the package list (290) to the payment page (320), and the wait canvas sorts at 400.
 */
#include "payment/deposit/DepositLayouts.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "net/WaittingUI.h"
#include "payment/card/CreditCardUI.h"
#include "payment/deposit/CoinPackagesUI.h"
#include "payment/deposit/DepositInfoUI.h"
#include "payment/deposit/DepositWidgets.h"
#include "payment/deposit/WaittingView.h"
#include "payment/utils/UiHelpers.h"
#include "payment/webpane/WebpaneCanvas.h"

namespace hexpop {

namespace {

using hx::Vec2;
using namespace widgets;

// Anchor points on the parent, from 0 to 1 with y pointing up. Offsets from kTop are therefore
// negative to go down, and offsets from kBottom positive to go up.
constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kBottom{0.5f, 0};

hx::Text* LeftLabel(hx::RectTransform* node, const std::string& text, int size, hx::Color color,
                    bool bold = true) {
    hx::Text* t = Label(node, text, size, color, bold);
    t->alignment = hx::ETextAnchor::MiddleLeft;
    return t;
}

// A turning ring of dots: what a player reads as "wait".
void Spinner(hx::RectTransform* node) {
    // Eight steps of 0.785398 (an eighth of a turn in radians) close the circle. The radius
    // follows the node's width: 220 gives 83.6.
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 0.785398f;
        const float r = node->sizeDelta().x * 0.38f;
        hx::RectTransform* dot = Node("Dot" + std::to_string(i), node, kCentre,
                                      {r * std::cos(a), r * std::sin(a)}, {34, 34});
        hx::UiImage* image = Image(dot, "particle_circle", false);
        // Opacity climbs along the ring, 0.3 for dot 0, 0.6 for dot 3 and 1 for dot 7, which makes
        // the turning visible.
        image->SetColor({1, 1, 1, 0.3f + 0.7f * static_cast<float>(i) / 7});
    }
    node->gameObject().AddComponent<ImageSpiner>()->speed = -240;
}

// One field of the card form: the entry box with its title above and its notice below.
hx::RectTransform* CardField(const std::string& name, hx::Transform* parent, Vec2 at, float width,
                             const std::string& placeholder, int limit) {
    // Title and notice hang outside the 116 high box, so a row of the form needs more room than
    // the box itself. The parts are reached by name ("Title", "Notice/W", "Notice/R",
    // "Notice/Text"), which is the same in all fields.
    hx::RectTransform* node = Node(name, parent, kTop, at, {width, 116});
    hx::InputField* input = Entry(node, placeholder, 50);
    // The limit counts every typed character, separators included.
    input->SetCharacterLimit(limit);
    hx::RectTransform* title = Node("Title", node, {0, 1}, {width / 2, 42}, {width, 60});
    LeftLabel(title, "", 40, kSoftInk);
    hx::RectTransform* notice = Node("Notice", node, {0, 0}, {width / 2, -36}, {width, 54});
    // The cross and the tick below take the same place, so they would overlap if both were shown.
    hx::RectTransform* wrong = Node("W", notice, {0, 0.5f}, {22, 0}, {44, 54});
    Label(wrong, "\xE2\x9C\x97", 40, kWrong);
    hx::RectTransform* right = Node("R", notice, {0, 0.5f}, {22, 0}, {44, 54});
    Label(right, "\xE2\x9C\x93", 40, kRight);
    // Starts to the right of the marks. For a width of 420 the centre is at 240 and the width 360,
    // so the text runs from 60 to 420, while the marks end at 44.
    hx::RectTransform* message =
        Node("Text", notice, {0, 0.5f}, {width / 2 + 30, 0}, {width - 60, 54});
    hx::Text* text = LeftLabel(message, "", 32, kWrong, false);
    text->horizontalOverflow = hx::EHorizontalWrapMode::Wrap;
    return node;
}

}  // namespace

hx::GameObject* BuildWaittingUI() {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>("WaittingUI");
    auto* canvas = go->AddComponent<hx::Canvas>();
    canvas->sortingLayerName = kWindowLayer;
    canvas->sortingOrder = 400;
    go->AddComponent<hx::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    // Gives the root its size before children that stretch over it are added.
    canvas->UpdateRootRect();
    hx::Transform* root = &go->transform();
    // The cell template: a caption at "Content/Text".
    hx::RectTransform* cell = Node("CellTemp", root, kCentre, {0, 0}, {10, 10});
    Label(Fill("Text", Fill("Content", cell)), "", 40, hx::Color::White());
    hx::RectTransform* overlay = Fill("Overlay", root);
    Image(overlay, "", false)->SetColor({0, 0, 0, 0.35f});
    // The dimmed sheet has to catch touches; otherwise taps would reach the windows underneath
    // during a wait.
    overlay->gameObject().GetComponent<hx::UiImage>()->raycastTarget = true;
    hx::RectTransform* box = Node("Box", overlay, kCentre, {0, 0}, {420, 420});
    Image(box, "panel_dark");
    Spinner(Node("Spinner", box, kCentre, {0, 30}, {220, 220}));
    hx::RectTransform* caption = Node("Caption", box, kBottom, {0, 60}, {380, 70});
    Label(caption, "Please wait", 40, hx::Color::White());
    // Only the overlay is hidden. The root stays active, so the components added to it next can
    // work while nothing is on screen.
    overlay->gameObject().SetActive(false);
    go->AddComponent<WaittingUI>();
    go->AddComponent<WaittingView>();
    return go;
}

hx::GameObject* BuildDepositInfoUI() {
    hx::GameObject* go = WindowRoot("DepositInfoUI", 300);
    // DepositInfoUI looks for its close button at "No_Main/OnClose". No line here makes that node,
    // so it has to come from Panel.
    hx::RectTransform* panel = Panel("No_Main", &go->transform(), {900, 1120}, "Buy coins");
    hx::RectTransform* info = Node("Info", panel, kCentre, {0, -30}, {800, 860});

    hx::RectTransform* coins = Node("Coins", info, kTop, {0, -80}, {700, 170});
    Image(Node("Icon", coins, {0, 0.5f}, {80, 0}, {150, 150}), "coin", false);
    Label(Node("Value", coins, kCentre, {80, 0}, {520, 150}), "", 92, kInk);

    hx::RectTransform* amount = Node("Amount", info, kTop, {0, -260}, {520, 130});
    Image(amount, "panel_slot");
    Label(Fill("Value", amount), "", 76, kInk);

    // Two buttons 165 high, each centred 85 from its end of a 380 high box: the centres are 210
    // apart, which leaves a gap of 45.
    hx::RectTransform* channels = Node("Channels", info, kTop, {0, -560}, {720, 380});
    hx::RectTransform* paypal = Node("OnPaypal", channels, kTop, {0, -85}, {720, 165});
    CaptionButton(paypal, "button_blue", "PayPal", 68);
    hx::RectTransform* card = Node("OnCredit", channels, kBottom, {0, 85}, {720, 165});
    CaptionButton(card, "button_green", "Credit card", 68);

    hx::RectTransform* status = Node("Status", info, kBottom, {0, 50}, {780, 140});
    Label(status, "", 40, kWrong, true, true);

    hx::RectTransform* contact = Node("Contact", panel, kBottom, {0, 60}, {460, 90});
    hx::RectTransform* link = Fill("Button", contact);
    // Fully transparent: the image is there only to give the button an area that can be touched,
    // so the link looks like plain text.
    Image(link, "", false)->SetColor({1, 1, 1, 0});
    link->gameObject().GetComponent<hx::UiImage>()->raycastTarget = true;
    link->gameObject().AddComponent<hx::Button>();
    Label(Fill("Text", link), "Contact us", 44, kSoftInk);

    go->AddComponent<DepositInfoUI>();
    return go;
}

hx::GameObject* BuildCreditCardUI() {
    hx::GameObject* go = WindowRoot("CreditCardUI", 310);
    // The close button gets another name here than in the other windows, and code that looks it up
    // must use this one.
    hx::RectTransform* panel =
        Panel("No_Main", &go->transform(), {960, 1640}, "Card payment", "_OnClose_");
    hx::RectTransform* view = Node("ScrollView", panel, kTop, {0, -690}, {880, 1060});
    hx::RectTransform* viewport = Fill("Viewport", view);
    viewport->gameObject().AddComponent<hx::RectMask2D>();
    // The offset is half the height, which puts the top of the content at the top of the viewport.
    // As built, both are 1060 high, so the whole form fits without scrolling.
    hx::RectTransform* content = Node("Content", viewport, kTop, {0, -530}, {880, 1060});
    auto* scroll = view->gameObject().AddComponent<hx::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->horizontal = false;

    const float half = 420;
    // Rows are 270 apart, enough for box, title and notice. Half-width boxes of 420 at -220 and
    // 220 leave 20 between them, and their outer edges at -430 and 430 line up with the 860 wide
    // ones. The limit of 23 has room for 19 digits in groups of four with 4 spaces.
    CardField("InputField_Number", content, {0, -120}, 860, "1234 5678 9012 3456", 23);
    CardField("InputField_Date", content, {-220, -390}, half, "MM/YY", 7);
    hx::RectTransform* cvc = CardField("InputField_CVC", content, {220, -390}, half, "123", 4);
    CardField("InputField_First", content, {-220, -660}, half, "First name", 40);
    CardField("InputField_Last", content, {220, -660}, half, "Last name", 40);
    CardField("InputField_Email", content, {0, -930}, 860, "name@example.com", 64);

    // The CVC tip: a "?" beside the title, and the tip itself over the box.
    hx::Transform* cvcTitle = cvc->Find("Title");
    hx::RectTransform* help = Node("HelpBtn", cvcTitle, {1, 0.5f}, {-40, 0}, {70, 70});
    CaptionButton(help, "button_blue", "?", 44);
    // Shifted left so that the viewport does not clip it. The field's centre is at 220, so the tip
    // spans -220 to 420, inside the content's edge at 440; centred on the field it would reach
    // 540.
    hx::RectTransform* tip = Node("FloatCVC", cvc, kTop, {-120, 150}, {640, 190});
    Image(tip, "panel_dark");
    hx::Text* tipText = Label(Fill("Text", tip, 24),
                              "The 3 digits on the back of your card (4 on the front of an "
                              "American Express card).",
                              34, hx::Color::White(), false, true);
    tipText->lineSpacing = 1.1f;

    hx::RectTransform* status = Node("Status", panel, kBottom, {0, 290}, {860, 120});
    Label(status, "", 38, kWrong, true, true);
    hx::RectTransform* confirm = Node("OnConfirm", panel, kBottom, {0, 140}, {720, 160});
    CaptionButton(confirm, "button_green", "Confirm", 70);

    // Added after the panel, so it lies over the whole form. While it is active it takes the taps
    // meant for the fields below, so it must be switched off before the player can type.
    hx::RectTransform* catcher = Fill("ClickCVC", &go->transform());
    hx::UiImage* clear = Image(catcher, "", false);
    clear->SetColor({0, 0, 0, 0});
    clear->raycastTarget = true;
    catcher->gameObject().AddComponent<hx::Button>();

    go->AddComponent<CreditCardUI>();
    return go;
}

hx::GameObject* BuildWebpaneCanvas() {
    hx::GameObject* go = WindowRoot("WebpaneCanvas", 320);
    hx::Transform* root = &go->transform();

    // Both faces of the window, this one and the "Editor" panel further down, are built on every
    // platform; nothing here chooses between them.
    hx::RectTransform* mobile = Fill("MobilePlatform", root);
    hx::RectTransform* toolbar = Node("Toolbar", mobile, kTop, {0, -110}, {1000, 170});
    Image(toolbar, "panel_dark");
    CaptionButton(Node("Back", toolbar, {0, 0.5f}, {95, 0}, {130, 120}), "button_blue", "<", 60);
    hx::RectTransform* address = Node("InputField", toolbar, kCentre, {-20, 0}, {560, 110});
    Entry(address, "", 32);
    // Clips a long address at the edge of the box, so it does not run over the buttons beside it.
    address->gameObject().AddComponent<hx::RectMask2D>();
    CaptionButton(Node("Go", toolbar, {1, 0.5f}, {-245, 0}, {130, 120}), "button_blue", "Go", 48);
    CaptionButton(Node("Close", toolbar, {1, 0.5f}, {-90, 0}, {130, 120}), "button_red", "\xC3\x97",
                  72);
    hx::RectTransform* log = Node("DescScrollView", toolbar, kBottom, {0, -170}, {1000, 170});
    Image(log, "panel_dark");
    hx::RectTransform* logView = Fill("Viewport", log, 16);
    logView->gameObject().AddComponent<hx::RectMask2D>();
    hx::Text* logText = LeftLabel(Fill("Content", logView), "", 28, hx::Color::White(), false);
    logText->horizontalOverflow = hx::EHorizontalWrapMode::Wrap;
    logText->alignment = hx::ETextAnchor::UpperLeft;

    // An empty node that only marks out an area. "DevpWebRect" below has the same place and size,
    // so the two must be changed together.
    Node("Webpane", mobile, kCentre, {0, -80}, {1000, 1540});
    hx::RectTransform* page = Node("WebRect", mobile, kCentre, {0, -40}, {960, 1060});
    Image(page, "panel");
    Image(Node("Lock", page, kTop, {0, -190}, {200, 200}), "coin", false);
    Label(Node("Title", page, kTop, {0, -400}, {860, 110}), "Secure payment", 68, kInk);
    Label(Node("Address", page, kTop, {0, -490}, {860, 70}), "", 40, kSoftInk, false);
    hx::RectTransform* spin = Node("Spinner", page, kCentre, {0, -130}, {220, 220});
    Spinner(spin);
    // Replaces the white, fading dots with one solid blue, alpha included. The image is used
    // without a test, which holds as long as Spinner adds nothing but dots to the node.
    for (hx::Transform* dot : spin->children())
        dot->gameObject().GetComponent<hx::UiImage>()->SetColor({0.2f, 0.55f, 0.95f, 1});
    Label(Node("Note", page, kCentre, {0, -330}, {820, 200}), "", 46, kInk, true, true);
    hx::RectTransform* dev = Node("DevpWebRect", mobile, kCentre, {0, -80}, {1000, 1540});
    Image(dev, "panel_slot")->SetColor({1, 1, 1, 0.25f});

    hx::RectTransform* editor = Panel("Editor", root, {960, 1560}, "Payment test", "Close");
    Label(Node("Note", editor, kTop, {0, -250}, {840, 120}),
          "The payment page is open in your browser. Commit when it is done.", 40, kInk, false,
          true);
    // The first text is the node's name, used for lookup; the second is the caption the player
    // reads. Only the second can be reworded freely.
    const char* fields[][2] = {
        {"order_id", "Order"}, {"end_url", "End address"}, {"url_params", "Address parameters"}};
    for (int i = 0; i < 3; ++i) {
        // Titles fall at -420, -610 and -800 with their boxes 80 lower. "jsTitle" at -990
        // continues the same step of 190, so a fourth entry would land on it.
        const float y = -420 - 190.0f * static_cast<float>(i);
        LeftLabel(Node(std::string(fields[i][0]) + "Title", editor, kTop, {0, y}, {840, 60}),
                  fields[i][1], 38, kSoftInk);
        Entry(Node(fields[i][0], editor, kTop, {0, y - 80}, {840, 100}), "", 34);
    }
    LeftLabel(Node("jsTitle", editor, kTop, {0, -990}, {840, 60}), "Scripts", 38, kSoftInk);
    hx::InputField* js = Entry(Node("js", editor, kTop, {0, -1110}, {840, 180}), "", 28);
    // Scripts may span lines, so the enter key adds a line here instead of ending the input.
    js->lineType = hx::InputField::ELineType::MultiLineNewline;
    CaptionButton(Node("Commit", editor, kBottom, {-200, 130}, {380, 150}), "button_green",
                  "Commit", 60);
    CaptionButton(Node("Copy", editor, kBottom, {200, 130}, {380, 150}), "button_blue", "Copy", 60);

    go->AddComponent<WebpaneCanvas>();
    return go;
}

hx::GameObject* BuildCoinPackagesUI() {
    hx::GameObject* go = WindowRoot("CoinPackagesUI", 290);
    hx::RectTransform* panel = Panel("No_Main", &go->transform(), {900, 1140}, "Buy coins");
    // The height of 840 is four rows of 210, the most that CoinPackagesUI puts in; raising
    // MaxPackages means enlarging this node and the panel.
    Node("List", panel, kTop, {0, -600}, {760, 840});
    // Lies over the lower part of the list: it covers 765 to 915 from the panel's top, while the
    // list runs from 180 to 1020. That works because CoinPackagesUI empties the list while a
    // message shows, and clears the message before it adds rows.
    Label(Node("Status", panel, kBottom, {0, 300}, {780, 150}), "", 42, kSoftInk, true, true);
    hx::RectTransform* retry = Node("Retry", panel, kBottom, {0, 130}, {520, 150});
    CaptionButton(retry, "button_blue", "Try again", 60);
    go->AddComponent<CoinPackagesUI>();
    return go;
}

}  // namespace hexpop
