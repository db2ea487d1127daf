/*
 * Checks how a Label measures, places and colours its text, inline sprites included. Widths and
 * heights are compared with sums of the default font's own advances, kerning and line height,
 * scaled from 48 px, so the tests hold no font measurements of their own. Placement is read from
 * the label's quads, and colours from the vertices Populate appends. The sprite they use lives in
 * the shared atlas, which the fixture fills on demand.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::UI::Atlas;
using Engine::UI::Font;
using Engine::UI::Label;

class LabelTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // A 32x16 sprite: twice as wide as tall, so its inline width shows its aspect is kept.
        if (!Atlas::shared().FindSprite("WideTestSprite")) {
            // Four bytes a pixel, all 255: opaque white. The check above is needed because the
            // atlas is shared and may still hold the sprite from an earlier test.
            std::vector<std::uint8_t> pixels(32 * 16 * 4, 255);
            Atlas::shared().AddSprite("WideTestSprite", 32, 16, pixels.data());
        }
    }
    Label& MakeLabel(const std::string& text, float size = 48.0f) {
        Label& label = scene().CreateObject("Label").AddComponent<Label>();
        label.fontSize(size);
        label.text(text);
        return label;
    }
    static float Advance(char32_t c) { return Font::Default().GetGlyph(c).advance; }
};

TEST_F(LabelTest, PreferredWidthIsTheWidestLineAtTheLabelsSize) {
    Label& label = MakeLabel("AV", 24.0f);
    Font& font = Font::Default();
    // Kerning belongs between the two advances, and the total is halved because 24 is half of the
    // 48 px at which the font's measures apply unscaled.
    float expected = (Advance(U'A') + font.Kerning(U'A', U'V') + Advance(U'V')) * 0.5f;
    EXPECT_NEAR(label.preferredWidth(), expected, 1e-3f);
    EXPECT_NEAR(label.preferredHeight(), font.lineHeight() * 0.5f, 1e-3f);

    label.text("AV\nAVAV");
    // The second line is the widest: twice "AV" plus the kerning between V and A. The factor 1.9
    // rather than 2 leaves room for that kerning.
    EXPECT_GT(label.preferredWidth(), expected * 1.9f);
    EXPECT_NEAR(label.preferredHeight(), font.lineHeight(), 1e-3f);
    // One quad for each letter, 2 + 4; the line break makes none.
    EXPECT_EQ(label.quads().size(), 6u);
}

TEST_F(LabelTest, InlineSpritesTakeTheirPlaceInTheLine) {
    Label& plain = MakeLabel("12");
    Label& quoted = MakeLabel("<sprite name=\"WideTestSprite\">12");
    Label& bare = MakeLabel("<sprite name=WideTestSprite>12");
    Font& font = Font::Default();
    float lineBox = font.ascent() - font.descent();  // at 48 px the label's scale is 1
    // The sprite is as high as the line box and, being 32 x 16, twice as wide. The second term
    // widens the line only: the quad checked below is just lineBox * 2 across.
    float spriteWidth = lineBox * 2.0f + 0.08f * 48.0f;
    EXPECT_NEAR(quoted.preferredWidth(), plain.preferredWidth() + spriteWidth, 1e-3f);
    EXPECT_FLOAT_EQ(bare.preferredWidth(), quoted.preferredWidth());
    // The sprite quad comes first, samples its atlas region and is not a distance field.
    const auto& q = quoted.quads().front();
    EXPECT_FALSE(q.sdf);
    EXPECT_EQ(q.uvMin, Atlas::shared().FindSprite("WideTestSprite")->uvMin);
    EXPECT_NEAR(q.max.x - q.min.x, lineBox * 2.0f, 1e-3f);
}

TEST_F(LabelTest, UnknownSpriteDrawsNothingAndIsReportedOnce) {
    Engine::LogCapture log;
    Label& label = MakeLabel("<sprite name=\"NoSuchSprite\">12");
    Label& plain = MakeLabel("12");
    EXPECT_FLOAT_EQ(label.preferredWidth(), plain.preferredWidth());
    EXPECT_EQ(label.quads().size(), 2u);
    // Another label, the other way of quoting, the same name: the count below must still be 1, so
    // the report is held back across labels. Asking for the width is what makes this label read
    // its text.
    MakeLabel("<sprite name=NoSuchSprite>3").preferredWidth();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("NoSuchSprite"));
}

TEST_F(LabelTest, ColourTagsKeepTheirColourAndFadeWithTheLabel) {
    Label& label = MakeLabel("a<color=#FF0000>b</color><sprite name=WideTestSprite>");
    label.color({0.0f, 1.0f, 0.0f, 0.5f});
    std::vector<Engine::UIVertex> out;
    label.Populate(out, glm::mat4(1.0f), Engine::Color::White());
    // One letter, one tagged letter and one sprite, six vertices each, so indices 0, 6 and 12 are
    // the first vertex of each.
    ASSERT_EQ(out.size(), 3u * 6u);
    auto pack = [](Engine::Color c) { return Engine::UIVertex::Pack(c); };
    EXPECT_EQ(out[0].color, pack({0, 1, 0, 0.5f}));   // plain text: the label's colour
    EXPECT_EQ(out[6].color, pack({1, 0, 0, 0.5f}));   // tagged: the tag's colour, the label's alpha
    EXPECT_EQ(out[12].color, pack({1, 1, 1, 0.5f}));  // sprites keep their own colours
    EXPECT_EQ(out[0].sdf, 1.0f);
    EXPECT_EQ(out[12].sdf, 0.0f);
    // A fade changes colours only: the same quads, in the same places.
    auto before = label.quads()[0].min;
    label.color({0.0f, 1.0f, 0.0f, 0.1f});
    out.clear();
    label.Populate(out, glm::mat4(1.0f), Engine::Color::White());
    EXPECT_EQ(out[0].color, pack({0, 1, 0, 0.1f}));
    EXPECT_EQ(label.quads()[0].min, before);
}

TEST_F(LabelTest, AlignmentPlacesTheTextInsideTheRectangle) {
    Label& label = MakeLabel("Hi");
    label.rectTransform().sizeDelta({400.0f, 100.0f});
    // Reads the quads afresh on each call, so every change of alignment below is measured on the
    // new layout.
    auto extent = [&] {
        float lo = 1e9f, hi = -1e9f;
        for (const auto& q : label.quads()) lo = std::min(lo, q.min.x), hi = std::max(hi, q.max.x);
        return std::pair{lo, hi};
    };
    label.alignment(Engine::UI::TextAlignment::Left);
    EXPECT_NEAR(extent().first, -200.0f, 8.0f);
    label.alignment(Engine::UI::TextAlignment::Right);
    EXPECT_NEAR(extent().second, 200.0f, 8.0f);
    label.alignment(Engine::UI::TextAlignment::Center);
    auto [lo, hi] = extent();
    // The sum is twice the midpoint, so a tolerance of 8 lets the text stand at most 4 units off
    // centre.
    EXPECT_NEAR(lo + hi, 0.0f, 8.0f);
}

}  // namespace
