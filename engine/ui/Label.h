#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/detail/RichText.h"

namespace Engine::UI {

class Font;
struct Sprite;

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// UTF-8 text in the object's rectangle, in one font at one size, aligned inside the rectangle and
// allowed to overflow it. With rich text on, <sprite name=X> tags draw atlas sprites inline and
// <color=#RRGGBB> tags colour parts of the text.
class Label : public Graphic {
public:
    const std::string& text() const { return _text; }
    // Copied into the label's own storage, which keeps its capacity: pooled labels show a new
    // number many times a second.
    void text(std::string_view value);
    float fontSize() const { return _fontSize; }
    void fontSize(float value);
    TextAlignment alignment() const { return _alignment; }
    void alignment(TextAlignment value);
    bool richText() const { return _richText; }
    void richText(bool value);
    // The font: one set here by code, else the one content names in `_font` (fonts/<name>.ttf,
    // DejaVu Sans unless named).
    Font& font() const;
    void font(Font* value);

    // The size the text needs: its widest line, and its line count times the line height.
    float preferredWidth();
    float preferredHeight();

    // One laid-out quad in the rectangle's space: a glyph (sdf) or an inline sprite. A quad with
    // its own colour (tagged text, sprites) takes only the label's alpha; the others take the
    // label's whole colour when drawn, so a fade needs no new layout.
    struct Quad {
        Vector2 min, max, uvMin, uvMax;
        Color color;
        bool sdf = false;
        int line = 0;
        bool ownColor = false;
        Color ColorUnder(Color labelColor) const {
            return ownColor ? Color{color.r, color.g, color.b, color.a * labelColor.a} : labelColor;
        }
    };
    const std::vector<Quad>& quads();

    void Populate(std::vector<UIVertex>& out, const glm::mat4& toWorld, Color tint) override;
    void Fields(FieldVisitor& v) override;

private:
    // Lays the text out if something changed since the last time.
    void Layout();

    std::string _text;
    float _fontSize = 36.0f;
    TextAlignment _alignment = TextAlignment::Center;
    bool _richText = true;
    Font* _font = nullptr;  // set by code; else the font named in content
    std::string _fontName = Font::defaultName;

    bool _dirty = true;
    Rect _laidOutFor;
    std::vector<RichText::Item> _items;
    std::vector<Quad> _quads;
    std::vector<float> _lineWidths;
    float _preferredWidth = 0.0f, _preferredHeight = 0.0f;
};

}  // namespace Engine::UI

namespace Engine::UI {
// Names for the field loader (found beside the enumeration).
inline const char* const* EnumNames(TextAlignment) {
    static const char* const names[] = {"TopLeft", "Top",        "TopRight", "Left",        "Center",
                                        "Right",   "BottomLeft", "Bottom",   "BottomRight", nullptr};
    return names;
}
}  // namespace Engine::UI
