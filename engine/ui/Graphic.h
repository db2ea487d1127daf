#pragma once

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/UIVertex.h"

namespace Engine::UI {

class RectTransform;

// Something a canvas draws: a colour and triangles inside the object's rectangle.
class Graphic : public Component {
public:
    Color color() const { return _color; }
    void color(Color value) { _color = value; }
    // Whether a pointer press over this graphic stops at it (buttons need their picture to).
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& rectTransform() const;
    // The component as a graphic, or null. Most components of a UI object are its two transforms,
    // told apart by their type without a cast.
    static Graphic* Of(Component& component);

    void Awake() override;
    void Fields(FieldVisitor& v) override;

    // Appends the graphic's triangles, mapped by `toWorld` from the object's local space, with
    // every colour multiplied by `tint`.
    virtual void Populate(std::vector<UIVertex>& out, const glm::mat4& toWorld, Color tint) = 0;

protected:
    Graphic() = default;
    // This graphic's colour under a tint, channel by channel.
    static Color Tinted(Color c, Color tint) {
        return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
    }
    // A copy finds its own rectangle.
    Graphic(const Graphic& other)
        : Component(other), _color(other._color), _raycastTarget(other._raycastTarget) {}

    Color _color = Color::White();
    mutable RectTransform* _rect = nullptr;  // found once: components live as long as their object
    bool _raycastTarget = true;
};

}  // namespace Engine::UI
