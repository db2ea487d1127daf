#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace Engine {

// The scene's directional light: it shines along its object's forward direction. One light is
// used, the first found; the ambient term is the scene's.
class Light : public Component {
public:
    Color color() const { return _color; }
    void color(Color value) { _color = value; }
    float intensity() const { return _intensity; }
    void intensity(float value) { _intensity = value; }

    static constexpr Color defaultAmbient{0.3f, 0.32f, 0.38f, 1.0f};
    static Color ambient() { return _ambient; }
    static void ambient(Color value) { _ambient = value; }

    // The first active light, or nullptr.
    static Light* main();

    ~Light() override;
    void OnEnable() override;
    void OnDisable() override;
    void Fields(FieldVisitor& v) override;

private:
    Color _color = Color::White();
    float _intensity = 1.0f;
    static inline Color _ambient = defaultAmbient;
};

}  // namespace Engine
