#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Engine {

// How a material meets the depth and stencil buffers and how it blends. Read from the material's
// float properties so that content (mask-and-fill outlines, overlays) can set it without code.
struct RenderState {
    // Depth comparison codes as content writes them: 0 disabled, 1 never, 2 less, 3 equal,
    // 4 less or equal, 5 greater, 6 not equal, 7 greater or equal, 8 always.
    int zTest = 4;
    bool zWrite = true;
    // 0 off, 1 front faces, 2 back faces.
    int cull = 2;
    bool colorWrite = true;
    bool blend = false;
    int stencilRef = 0;
    // Stencil comparison uses the depth codes (8 always); 0 means the stencil test is off.
    int stencilComp = 0;
    // 0 keep, 1 zero, 2 replace, 3 increment, 4 decrement, 5 invert.
    int stencilPass = 0;
    // Larger queues draw later; 3000 and up are drawn back to front after the opaque pass.
    int queue = 2000;

    friend bool operator==(const RenderState&, const RenderState&) = default;
};

// A shader plus named colour and float properties. Shared materials come from content by path
// (Material::Load); a copy is an object of its own that tweens and references see destroyed.
class Material : public Object {
public:
    struct FloatProperty {
        std::string name;
        float value = 0.0f;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };
    struct ColorProperty {
        std::string name;
        Color value;
        void Fields(FieldVisitor& v) {
            v("name", name);
            v("value", value);
        }
    };

    Material() = default;
    explicit Material(std::string shader, std::string name = {});
    // A copy keeps the shader and every property; the caller names it.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    // Renderers keep plain pointers to their materials (MeshRenderer::drawn): one that goes
    // tells them to look again.
    ~Material() override;

    const std::string& name() const { return _name; }
    void name(std::string value) { _name = std::move(value); }
    const std::string& shader() const { return _shader; }
    void shader(std::string value);

    bool HasProperty(std::string_view name) const;
    // A property the material does not have reads as 0 (floats) or clear black (colours).
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, Color value);
    const std::vector<FloatProperty>& floats() const { return _floats; }
    const std::vector<ColorProperty>& colors() const { return _colors; }

    RenderState renderState() const;
    // Grows with every change, so backends refresh what they cached from the material only then.
    unsigned version() const { return _version; }

    void Fields(FieldVisitor& v);

    // The shared material resource at `path` ("Materials/OutlineMask" reads
    // content/materials/OutlineMask.json through the content's asset store, so it is loaded once,
    // and checked with the rest of the tree). nullptr if there is no such material.
    static Material* Load(std::string_view path);
    // A new material owned by the engine until Destroy(material); used for per-object copies.
    static Material& Instantiate(const Material& original);
    // Registers a shared material under `path` (tests, demo scenes, materials built in code).
    static Material& Register(std::string path, Material material);

private:
    FloatProperty* FindFloat(std::string_view name);
    ColorProperty* FindColor(std::string_view name);

    std::string _name;
    std::string _shader = "Lit";
    std::vector<FloatProperty> _floats;
    std::vector<ColorProperty> _colors;
    unsigned _version = 1;
    mutable RenderState _state;
    mutable unsigned _stateVersion = 0;
};

// Destroys a material made by Material::Instantiate; references to it read as empty afterwards.
// Shared materials are not destroyed this way.
void Destroy(Material& material);

}  // namespace Engine
