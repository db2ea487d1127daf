/*
 * Builds the triangles of a rectangle showing a sprite or a plain colour, whole or partly filled.
 * Populate finds the sprite in the shared atlas, has BuildGeometry write corners in the
 * rectangle's own space to a scratch vector, then maps them by the matrix and adds the tinted
 * colour. A straight fill is a smaller rectangle from VisibleRect, a radial one a fan around the
 * centre. Atlas coordinates follow the position in the full rectangle, so a fill uncovers the
 * sprite instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/AssetNames.h"
#include "engine/core/FieldVisitor.h"
#include "engine/reflect/Registration.h"
#include "engine/ui/Atlas.h"

namespace Engine::UI {

namespace {

// Checked as a text so that the message can say which folder the sprite was looked for in.
[[maybe_unused]] const bool spriteNames = AssetNames::Register(
    AssetNames::TextCheck{"sprite", "the name of a sprite", [](std::string_view name) {
                              // An empty text means the name is good; anything else is the
                              // message.
                              if (Atlas::shared().HasSprite(name)) return std::string();
                              return fmt::format("there is no sprite \"{}\" ({}/{}.png)", name,
                                                 Atlas::shared().spritesFolder(), name);
                          }});

Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
    return a + (b - a) * t;
}

// Where a ray from the rectangle's centre at `angle` (radians, counter-clockwise from +x) leaves it.
Vector2 BoundaryPoint(const Rect& r, float angle) {
    Vector2 half = r.size() * 0.5f;
    Vector2 dir{std::cos(angle), std::sin(angle)};
    // The huge value stands for a side the ray never reaches, so the other one wins the minimum.
    // With a half size of 50 by 20 at 45 degrees, tx is about 70.7 and ty about 28.3: the ray
    // leaves through the top, 20 right of the centre.
    float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
    float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
    return r.min() + half + dir * std::min(tx, ty);
}

}  // namespace

void Image::sprite(const Sprite* value) {
    _sprite = value ? value->name : std::string();
}
void Image::sprite(std::string name) {
    _sprite = std::move(name);
}
const Sprite* Image::sprite() const {
    // Looked up by name on each call, so no pointer into the atlas is kept between draws.
    return _sprite.empty() ? nullptr : Atlas::shared().FindSprite(_sprite);
}

void Image::fillAmount(float value) {
    _fillAmount = std::clamp(value, 0.0f, 1.0f);
}

Rect Image::VisibleRect(const Rect& rect) const {
    if (_type != Type::Filled) return rect;
    Rect shown = rect;
    if (_fillMethod == FillMethod::Horizontal) {
        shown.width = rect.width * _fillAmount;
        // Filling from the far side moves the start: a width of 200 at 0.25 shows 50, beginning
        // 150 further right.
        if (_fillOrigin == 1) shown.x = rect.x + rect.width - shown.width;
    } else if (_fillMethod == FillMethod::Vertical) {
        shown.height = rect.height * _fillAmount;
        if (_fillOrigin == 1) shown.y = rect.y + rect.height - shown.height;
    }
    return shown;
}

void Image::BuildGeometry(const Rect& rect, Vector2 uvMin, Vector2 uvMax, std::vector<Corner>& out) const {
    out.clear();
    auto corner = [&](Vector2 p) {
        // The lower limit avoids a division by zero when the rectangle has no width or height.
        Vector2 t = (p - rect.min()) / glm::max(rect.size(), Vector2{1e-6f});
        out.push_back({p, Lerp(uvMin, uvMax, t)});
    };
    auto quad = [&](Vector2 lo, Vector2 hi) {
        corner(lo);
        corner({lo.x, hi.y});
        corner(hi);
        corner(lo);
        corner(hi);
        corner({hi.x, lo.y});
    };
    float amount = _type == Type::Filled ? _fillAmount : 1.0f;
    if (amount <= 0.0f) return;
    // A full radial image also takes this path, as two triangles are enough for it.
    if (_type == Type::Simple || amount >= 1.0f || _fillMethod != FillMethod::Radial360) {
        const Rect shown = VisibleRect(rect);
        quad(shown.min(), shown.max());
        return;
    }
    // Radial: a fan around the centre from the origin's side, split at every corner it passes so
    // each triangle's outer edge lies on one side of the rectangle.
    const float pi = glm::pi<float>();
    const float originAngles[4] = {-pi / 2, 0.0f, pi / 2, pi};
    float start = originAngles[std::clamp(_fillOrigin, 0, 3)];
    float sweep = 2.0f * pi * amount * (_fillClockwise ? -1.0f : 1.0f);
    Vector2 centre = rect.min() + rect.size() * 0.5f;
    Vector2 half = rect.size() * 0.5f;
    // The corners run top right, top left, bottom left, bottom right. Their angles come from the
    // real proportions and are 45 degrees off the axes only in a square.
    float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x),
                             std::atan2(-half.y, -half.x), std::atan2(-half.y, half.x)};
    // Room for the start, up to four corners and the end.
    float angles[6];
    int count = 0;
    angles[count++] = 0.0f;
    float along[4];
    int n = 0;
    for (float c : cornerAngles) {
        float d = (c - start) * (_fillClockwise ? -1.0f : 1.0f);  // progress in the sweep direction
        // fmod keeps the sign of its argument, so a full turn is added and reduced again: -90
        // degrees becomes 270.
        d = std::fmod(std::fmod(d, 2 * pi) + 2 * pi, 2 * pi);
        // A corner exactly at the start or the end is left out, as it would only add a triangle
        // without area.
        if (d > 0.0f && d < std::abs(sweep)) along[n++] = d;
    }
    for (int k = 1; k < n; ++k)  // at most four corners: an insertion sort
        for (int j = k; j > 0 && along[j] < along[j - 1]; --j) std::swap(along[j], along[j - 1]);
    for (int k = 0; k < n; ++k) angles[count++] = along[k];
    // In a square filled clockwise from the bottom to 0.25, the sweep is 90 degrees and passes the
    // bottom left corner at 45. The angles are 0, 45 and 90, which makes two triangles.
    angles[count++] = std::abs(sweep);
    float sign = _fillClockwise ? -1.0f : 1.0f;
    for (int k = 0; k + 1 < count; ++k) {
        corner(centre);
        corner(BoundaryPoint(rect, start + sign * angles[k]));
        corner(BoundaryPoint(rect, start + sign * angles[k + 1]));
    }
}

void Image::Populate(std::vector<UIVertex>& out, const glm::mat4& toWorld, Color tint) {
    const Sprite* s = sprite();
    Atlas& atlas = Atlas::shared();
    // Without a sprite both ends are the same white point of the atlas, so the colour shows
    // unchanged.
    Vector2 uvMin = s ? s->uvMin : atlas.whiteUV();
    Vector2 uvMax = s ? s->uvMax : atlas.whiteUV();
    BuildGeometry(rectTransform().rect(), uvMin, uvMax, _scratch);
    std::uint32_t c = UIVertex::Pack(Tinted(_color, tint));
    for (const auto& corner : _scratch)
        out.push_back({Vector3(toWorld * glm::vec4(corner.position, 0.0f, 1.0f)), corner.uv, c, 0.0f});
}

void Image::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v("_sprite", _sprite, AssetName("sprite"));
    v("_type", _type);
    v("_fillMethod", _fillMethod);
    v("_fillOrigin", _fillOrigin);
    v("_fillClockwise", _fillClockwise);
    v("_fillAmount", _fillAmount, Between(0, 1));
    v("_clipChildren", _clipChildren);
    // The visitor is handed the field itself, not the setter, so the limit is applied again here.
    _fillAmount = std::clamp(_fillAmount, 0.0f, 1.0f);
}

HALVORN_COMPONENT(Image);

}  // namespace Engine::UI
