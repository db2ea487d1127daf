/*
 * Exercises RichText::Parse, which turns a label's string into a flat list of items: sprites, line
 * breaks and coloured code points. The tests compare that list through a short readable string
 * made by Describe, or look at the colour and code point of single items. The first test hands one
 * vector to successive Parse calls, so it also relies on each call replacing what the vector held.
 */
#include <gtest/gtest.h>

#include "engine/ui/detail/RichText.h"

namespace {

using Engine::Color;
using Engine::UI::RichText;
using Kind = RichText::Kind;

// Code points from 0x80 up all become "?", so a test that cares which character was decoded has to
// look at the items themselves.
std::string Describe(const std::vector<RichText::Item>& items) {
    std::string out;
    for (const auto& i : items) {
        if (i.kind == Kind::Sprite)
            out += "[" + std::string(i.sprite) + "]";
        else if (i.kind == Kind::LineBreak)
            out += "|";
        else if (i.codepoint < 0x80)
            out += static_cast<char>(i.codepoint);
        else
            out += "?";
    }
    return out;
}

TEST(RichTextTest, SpriteTagsInBothSpellingsAndTextLeftAlone) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"<sprite name=\"Coin\">1.50K", "[Coin]1.50K"},
        {"<sprite name=Coin>12", "[Coin]12"},
        {"+<sprite name=\"Coin\">5", "+[Coin]5"},
        {"<sprite name=\"Zombie\">3 and <sprite name=Coin>4", "[Zombie]3 and [Coin]4"},
        {"a < b > c", "a < b > c"},      // not a tag we know: shown as written
        {"<b>bold</b>", "<b>bold</b>"},  // unsupported tags stay visible rather than vanish
        {"unclosed <sprite name=Coin", "unclosed <sprite name=Coin"},
        {"two\nlines<br>three", "two|lines|three"},
        {"", ""},
    };
    std::vector<RichText::Item> items;
    for (const auto& c : cases) {
        RichText::Parse(c.text, Color::White(), true, items);
        EXPECT_EQ(Describe(items), c.expected) << c.text;
    }
}

TEST(RichTextTest, PlainTextModeShowsTagsLiterally) {
    std::vector<RichText::Item> items;
    RichText::Parse("<sprite name=Coin>", Color::White(), false, items);
    EXPECT_EQ(Describe(items), "<sprite name=Coin>");
}

TEST(RichTextTest, NestedColourTagsRestoreTheOuterColour) {
    std::vector<RichText::Item> items;
    // Alpha is one half rather than one, so that the label's own alpha shows up in every product
    // below.
    Color base{0.5f, 0.5f, 0.5f, 0.5f};
    RichText::Parse("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e</color>f", base, true, items);
    ASSERT_EQ(Describe(items), "abcdef");
    EXPECT_EQ(items[0].color, base);
    EXPECT_EQ(items[1].color, (Color{1, 0, 0, 0.5f}));  // the label's alpha still fades tagged text
    // The tag's 0x80 is 128 of 255, and times the base alpha of 0.5 that gives about 0.251.
    EXPECT_NEAR(items[2].color.a, 128.0f / 255.0f * 0.5f, 1e-6f);
    EXPECT_EQ(items[3].color, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(items[4].color, base);
    EXPECT_EQ(items[5].color, base);  // a stray closing tag changes nothing
}

TEST(RichTextTest, DecodesUtf8AndReplacesBrokenBytes) {
    std::vector<RichText::Item> items;
    // The final byte 0xC3 opens a two-byte sequence that the string ends without completing.
    RichText::Parse("Я\xC3", Color::White(), true, items);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].codepoint, U'Я');
    EXPECT_EQ(items[1].codepoint, U'\uFFFD');
}

}  // namespace
