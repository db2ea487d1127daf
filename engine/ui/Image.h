#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace Engine::UI {

// A sprite (or a plain colour) stretched over the object's rectangle; a filled image shows only
// part of it, from its fill origin, for progress bars and banners that wipe in.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Fill origins by method: horizontal 0 left, 1 right; vertical 0 bottom, 1 top;
    // radial 0 bottom, 1 right, 2 top, 3 left.

    // The sprite by atlas name; an empty or unknown name draws plain colour.
    const std::string& spriteName() const { return _sprite; }
    void sprite(const Sprite* value);
    void sprite(std::string name);
    const Sprite* sprite() const;

    Type type() const { return _type; }
    void type(Type value) { _type = value; }
    FillMethod fillMethod() const { return _fillMethod; }
    void fillMethod(FillMethod value) { _fillMethod = value; }
    int fillOrigin() const { return _fillOrigin; }
    void fillOrigin(int value) { _fillOrigin = value; }
    bool fillClockwise() const { return _fillClockwise; }
    void fillClockwise(bool value) { _fillClockwise = value; }
    // Limited to 0..1; only a Filled image shows it.
    float fillAmount() const { return _fillAmount; }
    void fillAmount(float value);

    // The part of `rect` a horizontal or vertical fill shows; all of it for any other image.
    Rect VisibleRect(const Rect& rect) const;
    // Whether the graphics of this object's children show only inside the visible part of this
    // image: a label on a bar that wipes in and out comes and goes with its bar.
    bool clipChildren() const { return _clipChildren; }
    void clipChildren(bool value) { _clipChildren = value; }

    // The triangles (positions and atlas coordinates) of a rectangle with this image's fill, in
    // the rectangle's own space. Kept apart from Populate so the geometry can be checked directly.
    struct Corner {
        Vector2 position;
        Vector2 uv;
    };
    void BuildGeometry(const Rect& rect, Vector2 uvMin, Vector2 uvMax, std::vector<Corner>& out) const;

    void Populate(std::vector<UIVertex>& out, const glm::mat4& toWorld, Color tint) override;
    void Fields(FieldVisitor& v) override;

private:
    std::string _sprite;
    Type _type = Type::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    float _fillAmount = 1.0f;
    bool _clipChildren = false;
    std::vector<Corner> _scratch;
};

}  // namespace Engine::UI

namespace Engine::UI {
// Names for the field loader (found beside the enumerations).
inline const char* const* EnumNames(Image::Type) {
    static const char* const names[] = {"Simple", "Filled", nullptr};
    return names;
}
inline const char* const* EnumNames(Image::FillMethod) {
    static const char* const names[] = {"Horizontal", "Vertical", "Radial360", nullptr};
    return names;
}
}  // namespace Engine::UI
