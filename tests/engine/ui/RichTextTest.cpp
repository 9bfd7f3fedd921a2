/*
 * Feeds marked-up strings to the rich text parser and checks the runs it returns, each a piece of
 * text with the style in force at that point. Tags nest, so a run carries the styles of all tags
 * open around it, and closing a tag brings back the style from before it. What is not a valid tag
 * must come through as plain text, which the tests check by stripping the tags.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using hx::ParseRichText;

TEST(RichTextTest, NestedTagsStackAndUnwind) {
    auto runs = ParseRichText("Score: <color=#FFFFFF>1<b>2<size=36>3</size></b>4</color>5");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Score: ");
    // The colour is optional and is empty outside a colour tag, so it must be checked before it is
    // dereferenced.
    EXPECT_FALSE(runs[0].style.color);
    EXPECT_EQ(runs[1].text, "1");
    EXPECT_EQ(*runs[1].style.color, (hx::Color{1, 1, 1, 1}));
    EXPECT_FALSE(runs[1].style.bold);
    EXPECT_TRUE(runs[2].style.bold);
    EXPECT_EQ(runs[3].text, "3");
    EXPECT_EQ(runs[3].style.size, 36);
    EXPECT_TRUE(runs[3].style.bold);
    EXPECT_TRUE(runs[3].style.color);
    EXPECT_EQ(runs[4].text, "4");
    EXPECT_FALSE(runs[4].style.bold);
    // A size of 0 means that no size tag applies.
    EXPECT_EQ(runs[4].style.size, 0);
    EXPECT_EQ(runs[5].text, "5");
    EXPECT_FALSE(runs[5].style.color);
}

TEST(RichTextTest, ColourNamesAndAlphaDigits) {
    // Six hex digits give a colour and eight add the alpha as the last pair, so 80 becomes 128 /
    // 255, about half transparent.
    auto runs = ParseRichText(
        "<color=orange>a</color><color=#00C4FDFF>b</color><color=#8D6DFF80>c</color>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].style.color->g, 0xa5 / 255.0f, 1e-6f);
    EXPECT_NEAR(runs[1].style.color->b, 0xfd / 255.0f, 1e-6f);
    EXPECT_NEAR(runs[2].style.color->a, 0x80 / 255.0f, 1e-6f);
}

TEST(RichTextTest, UnknownAndMalformedTagsStayAsText) {
    const struct {
        const char* in;
        const char* plain;
    } cases[] = {
        {"<u>x</u>", "<u>x</u>"},
        {"a < b > c", "a < b > c"},
        {"<color=notacolour>x</color>", "<color=notacolour>x</color>"},
        {"<size=big>x</size>", "<size=big>x</size>"},
        {"<b=1>x", "<b=1>x"},
        {"stray </color> and </b>", "stray </color> and </b>"},
        {"<", "<"},
        {"【Request api】</color>", "【Request api】</color>"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.in);
        // None of these inputs holds a valid tag, so stripping must return them unchanged, down to
        // a lone "<" at the end of the input.
        EXPECT_EQ(hx::StripRichText(c.in), c.plain);
    }
}

TEST(RichTextTest, AnUnclosedTagLastsToTheEnd) {
    auto runs = ParseRichText("<color=red>alert <b>now");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[1].text, "now");
    EXPECT_TRUE(runs[1].style.bold);
    EXPECT_EQ(*runs[1].style.color, (hx::Color{1, 0, 0, 1}));
}

TEST(RichTextTest, ClosingAnOuterTagClosesWhatWasOpenedInside) {
    // The bold tag is still open when the colour closes. It ends too, so "c" has no style at all.
    auto runs = ParseRichText("<color=red>a<b>b</color>c");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_FALSE(runs[2].style.color);
    EXPECT_FALSE(runs[2].style.bold);
}

TEST(RichTextTest, WithoutRichTextTagsAreText) {
    auto runs = ParseRichText("<b>x</b>", false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>x</b>");
}

}  // namespace
