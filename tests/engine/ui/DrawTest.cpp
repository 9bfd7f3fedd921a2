/*
 * Submits the canvas to a draw list and inspects the resulting commands, without presenting
 * anything on a screen. Geometry, colours and order are read from the commands, and rendered text
 * from the texture store. A list that is used again is cleared first, so that its commands belong
 * to the latest submission alone.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

class DrawTest : public uitest::UiTest {};

TEST_F(DrawTest, CanvasSubmitsScreenQuadsInHierarchyOrderWithGroupAlpha) {
    auto* back =
        Node("Back", nullptr, {0, 0}, {200, 100})->gameObject().AddComponent<hx::UiImage>();
    back->SetColor({1, 0, 0, 1});
    hx::RectTransform* panel = Node("Panel", nullptr, {0, 0}, {100, 100});
    // The alpha is set on the group while the image keeps an opaque colour, so a command alpha of
    // 0.5 must come from the group.
    panel->gameObject().AddComponent<hx::CanvasGroup>()->alpha = 0.5f;
    panel->gameObject().AddComponent<hx::UiImage>()->SetColor({0, 1, 0, 1});
    hx::DrawList list;
    hx::TextureStore store;
    EXPECT_EQ(canvas->SubmitTo(list, &store), 2);
    ASSERT_EQ(list.commands().size(), 2u);
    const auto& first = list.commands()[0];
    EXPECT_EQ(first.space, hx::EDrawSpace::Screen);
    // A 200 × 100 node centred on (540, 960) runs from (440, 910) to (640, 1010). Vertices 0 and 2
    // are opposite corners.
    EXPECT_EQ(first.v[0].position, (hx::Vec2{440, 910}));
    EXPECT_EQ(first.v[2].position, (hx::Vec2{640, 1010}));
    EXPECT_FLOAT_EQ(list.commands()[1].v[0].color.a, 0.5f);
}

TEST_F(DrawTest, FilledImageDrawsItsFraction) {
    auto* bar = Node("Bar", nullptr, {0, 0}, {200, 20})->gameObject().AddComponent<hx::UiImage>();
    bar->type = hx::UiImage::EType::Filled;
    bar->SetFillAmount(0.25f);
    hx::DrawList list;
    canvas->SubmitTo(list, nullptr);
    ASSERT_EQ(list.commands().size(), 1u);
    // The distance from vertex 0 to vertex 1 is the drawn width: a quarter of 200 is 50.
    EXPECT_FLOAT_EQ(list.commands()[0].v[1].position.x - list.commands()[0].v[0].position.x, 50);
    bar->fillMethod = hx::UiImage::EFillMethod::Radial360;
    bar->SetFillAmount(1);
    list.Clear();
    canvas->SubmitTo(list, nullptr);
    EXPECT_GE(list.commands().size(), 4u) << "a full turn is a fan around the centre";
    // An empty fill must submit no command at all, not a quad of zero size.
    bar->SetFillAmount(0);
    list.Clear();
    canvas->SubmitTo(list, nullptr);
    EXPECT_TRUE(list.commands().empty());
}

TEST_F(DrawTest, TextRendersIntoAStoreTextureAndTagColoursTintFragments) {
    auto* text = Node("Label", nullptr, {0, 0}, {600, 100})->gameObject().AddComponent<hx::Text>();
    text->fontSize = 40;
    // The tag splits the line into two fragments, and each becomes a command with its own colour.
    text->SetText("Score: <color=#FF0000>12</color>");
    text->SetColor({0, 0, 1, 1});
    hx::DrawList list;
    hx::TextureStore store;
    canvas->SubmitTo(list, &store);
    ASSERT_EQ(list.commands().size(), 2u);
    hx::TextureId tex = list.commands()[0].texture;
    // A texture id of 0 would mean that no texture was assigned to the text.
    EXPECT_NE(tex, 0);
    const hx::Image& img = store.Get(tex);
    int inked = 0;
    // The top byte of a pixel is its alpha, so this counts the pixels that are more than half
    // opaque.
    for (uint32_t p : img.pixels) inked += (p >> 24) > 128;
    EXPECT_GT(inked, 100) << "glyphs were rendered";
    EXPECT_EQ(list.commands()[0].v[0].color, (hx::Color{0, 0, 1, 1}));
    EXPECT_EQ(list.commands()[1].v[0].color, (hx::Color{1, 0, 0, 1}));
    // The version rises when the texture is rendered again, so comparing it shows whether a
    // submission reused the earlier result.
    int version = store.Version(tex);
    list.Clear();
    canvas->SubmitTo(list, &store);
    EXPECT_EQ(store.Version(tex), version) << "an unchanged text is not rendered again";
    text->SetText("Score: 13");
    list.Clear();
    canvas->SubmitTo(list, &store);
    EXPECT_GT(store.Version(tex), version);
}

TEST_F(DrawTest, TextWrapsAndBestFitShrinksToTheRect) {
    auto* text = Node("Label", nullptr, {0, 0}, {200, 400})->gameObject().AddComponent<hx::Text>();
    text->fontSize = 40;
    text->SetText("Continue with +5 bubbles?");
    // At size 40 the text is too wide for 200 units and has to break into lines.
    const auto& layout = text->Layout(1);
    EXPECT_GT(layout.lines.size(), 1u);
    EXPECT_LE(layout.width, 200.5f);
    // With wrapping turned off, shrinking the font is the one way left to fit the width, so a
    // single line must result.
    text->horizontalOverflow = hx::EHorizontalWrapMode::Overflow;
    text->resizeTextForBestFit = true;
    text->resizeTextMinSize = 8;
    text->resizeTextMaxSize = 40;
    const auto& fitted = text->Layout(1);
    EXPECT_EQ(fitted.lines.size(), 1u);
    EXPECT_LE(fitted.width, 200.5f);
    // The chosen size has to be below the maximum of 40, which was already too wide above.
    EXPECT_LT(text->cachedFontSize(), 40);
}

}  // namespace
