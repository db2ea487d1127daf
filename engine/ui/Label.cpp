/*
 * Turns a string into coloured, textured triangles. RichText::Parse splits the text into items,
 * Layout walks them with a pen to make one quad per visible glyph or sprite and then moves the
 * lines into the rectangle, and Populate writes the quads out as vertices. Setters only mark the
 * label dirty; the size getters, quads() and Populate each call Layout first, so several changes
 * in a row cost one layout. The quads, line widths and preferred size all come from that same
 * pass.
 */
#include "engine/ui/Label.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/AssetNames.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"

namespace Engine::UI {

namespace {

// A sprite a label's text shows must be there, or the check names it.
[[maybe_unused]] const bool spriteTags = AssetNames::Register(AssetNames::TextCheck{
    "sprite tags", "a text whose <sprite> tags name sprites that exist", [](std::string_view text) {
        std::vector<RichText::Item> items;
        // The check receives only the text, not the label, so it parses with rich text on.
        RichText::Parse(text, Color::White(), true, items);
        for (const RichText::Item& item : items)
            if (item.kind == RichText::Kind::Sprite && !Atlas::shared().HasSprite(item.sprite))
                return fmt::format("the text shows a sprite \"{}\" that does not exist ({}/{}.png)",
                                   item.sprite, Atlas::shared().spritesFolder(), item.sprite);
        // Reached when no sprite is missing; otherwise the first missing one ends the check.
        return std::string();
    }});

}  // namespace

void Label::text(std::string_view value) {
    // Showing the same text again keeps the finished layout.
    if (value == _text) return;
    _text.assign(value);
    _dirty = true;
}

// Unlike text(), this marks the label dirty even when the value is unchanged.
void Label::fontSize(float value) {
    _fontSize = value;
    _dirty = true;
}

void Label::alignment(TextAlignment value) {
    _alignment = value;
    _dirty = true;
}

void Label::richText(bool value) {
    _richText = value;
    _dirty = true;
}

Font& Label::font() const {
    return _font ? *_font : Font::Named(_fontName);
}

// Null goes back to the font named in `_fontName`. Only the pointer is kept, so the font must
// outlive its use here.
void Label::font(Font* value) {
    _font = value;
    _dirty = true;
}

float Label::preferredWidth() {
    Layout();
    return _preferredWidth;
}

float Label::preferredHeight() {
    Layout();
    return _preferredHeight;
}

const std::vector<Label::Quad>& Label::quads() {
    Layout();
    return _quads;
}

void Label::Layout() {
    Rect r = rectTransform().rect();
    // The rectangle is compared too, because a resize or a new pivot reaches the label through no
    // setter.
    if (!_dirty && r == _laidOutFor) return;
    _dirty = false;
    _laidOutFor = r;
    Font& f = font();
    const float scale = _fontSize / Font::baseSize;
    const float lineHeight = f.lineHeight() * scale;
    RichText::Parse(_text, Color::White(), _richText, _items);

    // First pass: pen positions relative to each line's start, the baseline at y = 0.
    _quads.clear();
    _lineWidths.clear();
    float pen = 0.0f;
    char32_t previous = 0;
    // Only finished lines are in `_lineWidths`, so its size is the index of the line being filled:
    // 0 before the first break, 1 after it.
    auto line = [&] { return static_cast<int>(_lineWidths.size()); };
    for (const auto& item : _items) {
        if (item.kind == RichText::Kind::LineBreak) {
            _lineWidths.push_back(pen);
            pen = 0.0f;
            // Zero means no left neighbour, so no kerning is applied across a line break or a
            // sprite.
            previous = 0;
            continue;
        }
        if (item.kind == RichText::Kind::Sprite) {
            const Sprite* s = Atlas::shared().FindSprite(item.sprite);
            if (!s) continue;  // the atlas has said so
            // Inline sprites fill the line from the descender up, keeping their aspect.
            float h = (f.ascent() - f.descent()) * scale;
            // With h = 40, a 64 by 32 sprite becomes 80 wide. A sprite without height is drawn
            // square instead of dividing by zero.
            float w = s->pixelSize.y > 0 ? h * s->pixelSize.x / s->pixelSize.y : h;
            float bottom = f.descent() * scale;
            // At font size 50 the gap is 4: the picture starts 2 past the pen, and the pen moves
            // on by its width plus 4, leaving 2 on either side.
            float gap = 0.08f * _fontSize;
            _quads.push_back({{pen + gap * 0.5f, bottom},
                              {pen + gap * 0.5f + w, bottom + h},
                              s->uvMin,
                              s->uvMax,
                              Color::White(),
                              false,
                              line(),
                              true});
            pen += w + gap;
            previous = 0;
            continue;
        }
        if (previous) pen += f.Kerning(previous, item.codepoint) * scale;
        const Font::Glyph& g = f.GetGlyph(item.codepoint);
        // A glyph that is not visible adds no quad but still advances the pen.
        if (g.visible) {
            Vector2 lo = Vector2{pen, 0.0f} + g.offset * scale;
            _quads.push_back(
                {lo, lo + g.size * scale, g.uvMin, g.uvMax, item.color, true, line(), item.tagged});
        }
        pen += g.advance * scale;
        previous = item.codepoint;
    }
    // The last line has no break to close it. Empty text therefore counts as one line of width 0,
    // which also gives max_element below something to point at.
    _lineWidths.push_back(pen);

    _preferredWidth = *std::max_element(_lineWidths.begin(), _lineWidths.end());
    _preferredHeight = static_cast<float>(_lineWidths.size()) * lineHeight;

    // Second pass: place the block inside the rectangle by the alignment.
    int a = static_cast<int>(_alignment);
    // Relies on the order of TextAlignment, three columns to a row: Right is 5, so column 2 and
    // row 1.
    int column = a % 3, row = a / 3;  // 0 left/top, 1 centre, 2 right/bottom
    // y grows upwards. For a rectangle from -50 to 50 and a block 40 high, the middle row starts
    // at -50 + (100 + 40) / 2 = 20 and ends at -20.
    float blockTop = row == 0   ? r.y + r.height
                     : row == 1 ? r.y + (r.height + _preferredHeight) * 0.5f
                                : r.y + _preferredHeight;
    float firstBaseline = blockTop - f.ascent() * scale;
    for (auto& q : _quads) {
        // Each line is aligned by its own width, not by the widest one's.
        float width = _lineWidths[static_cast<std::size_t>(q.line)];
        float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - width) * 0.5f : r.x + r.width - width;
        Vector2 offset{x, firstBaseline - static_cast<float>(q.line) * lineHeight};
        q.min += offset;
        q.max += offset;
    }
}

void Label::Populate(std::vector<UIVertex>& out, const glm::mat4& toWorld, Color tint) {
    Layout();
    for (const auto& q : _quads) {
        std::uint32_t c = UIVertex::Pack(Tinted(q.ColorUnder(_color), tint));
        float sdf = q.sdf ? 1.0f : 0.0f;
        auto v = [&](float x, float y, float u, float w) {
            out.push_back({Vector3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)), {u, w}, c, sdf});
        };
        // Two triangles with their shared corners written twice: bottom-left, top-left, top-right,
        // then bottom-left, top-right, bottom-right.
        v(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
        v(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
        v(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
        v(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
        v(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
        v(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
    }
}

void Label::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("_text", _text, AssetName("sprite tags"));
    v("_font", _fontName, AssetName("font"));
    v("_fontSize", _fontSize, AtLeast(0));
    v("_alignment", _alignment);
    v("_richText", _richText);
    // The visitor is given the members themselves, not the setters, so the layout is marked stale
    // here.
    _dirty = true;
}

HALVORN_COMPONENT(Label);

}  // namespace Engine::UI
