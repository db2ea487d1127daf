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
    void color(Color value);
    // Whether a pointer press over this graphic stops at it (buttons need their picture to).
    bool raycastTarget() const { return _raycastTarget; }
    void raycastTarget(bool value) { _raycastTarget = value; }

    RectTransform& rectTransform() const;

    void Awake() override;
    void Fields(FieldVisitor& v) override;

    // Appends the graphic's triangles, mapped by `toWorld` from the object's local space, with
    // every colour multiplied by `tint`.
    virtual void Populate(std::vector<UIVertex>& out, const glm::mat4& toWorld, Color tint) = 0;

protected:
    Graphic() = default;
    Graphic(const Graphic&) = default;
    virtual void OnColorChanged() {}

    Color _color = Color::White();
    bool _raycastTarget = true;
};

}  // namespace Engine::UI
