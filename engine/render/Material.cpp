/*
 * Stores a shader name with named float and colour properties, and derives the render state from
 * the floats. Changes to the shader or a property raise the version, which tells renderState()
 * when its cached result is stale. Shared materials live in Resources, while per-object copies
 * live in a list here that Instantiate() adds to and Destroy() removes from.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/AssetNames.h"
#include "engine/reflect/Registration.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

HALVORN_ASSET(Material);

namespace {

// Per-object copies. Never destroyed: materials are objects, and at exit the object registry may
// already be gone when a function-local list would be torn down.
std::vector<std::unique_ptr<Material>>& Copies() {
    static auto* copies = new std::vector<std::unique_ptr<Material>>;
    return *copies;
}

int Code(const Material& m, std::string_view name, int fallback) {
    // Codes are stored as floats, so they are rounded: 2.9999 reads as 3, where a plain cast would
    // give 2.
    return m.HasProperty(name) ? static_cast<int>(std::lround(m.GetFloat(name))) : fallback;
}

[[maybe_unused]] const bool materialNames = AssetNames::Register(
    {"material", "a material file of the content, such as Materials/Outline for materials/Outline.json",
     [](std::string_view path) { return Material::Load(path) != nullptr; }, nullptr});

}  // namespace

Material::~Material() {
    MeshRenderer::ForgetDrawn();
}

Material::Material(std::string shader, std::string name)
    : _name(std::move(name)), _shader(std::move(shader)) {}

void Material::shader(std::string value) {
    _shader = std::move(value);
    ++_version;
}

Material::FloatProperty* Material::FindFloat(std::string_view name) {
    // The returned pointer goes into the vector, so it holds only until a new property is added.
    for (auto& p : _floats)
        if (p.name == name) return &p;
    return nullptr;
}

Material::ColorProperty* Material::FindColor(std::string_view name) {
    for (auto& p : _colors)
        if (p.name == name) return &p;
    return nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    // Casting away const is sound here because both finders only search; the cast avoids a second
    // pair of const finders.
    auto* self = const_cast<Material*>(this);
    return self->FindFloat(name) || self->FindColor(name);
}

float Material::GetFloat(std::string_view name) const {
    auto* p = const_cast<Material*>(this)->FindFloat(name);
    return p ? p->value : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) {
    if (auto* p = FindFloat(name)) {
        p->value = value;
    } else {
        _floats.push_back({std::string(name), value});
    }
    ++_version;
}

Color Material::GetColor(std::string_view name) const {
    auto* p = const_cast<Material*>(this)->FindColor(name);
    return p ? p->value : Color::Clear();
}

void Material::SetColor(std::string_view name, Color value) {
    if (auto* p = FindColor(name)) {
        p->value = value;
    } else {
        _colors.push_back({std::string(name), value});
    }
    ++_version;
}

RenderState Material::renderState() const {
    // _stateVersion starts at 0 and _version at 1, so the first call computes the state. Later
    // calls reuse it until a change raises the version.
    if (_stateVersion == _version) return _state;
    RenderState& s = _state;
    // Starting from the defaults lets a property that is no longer present fall back instead of
    // keeping its earlier value.
    s = RenderState{};
    s.zTest = Code(*this, "_ZTest", s.zTest);
    s.zWrite = Code(*this, "_ZWrite", 1) != 0;
    s.cull = Code(*this, "_Cull", s.cull);
    s.colorWrite = Code(*this, "_ColorMask", 15) != 0;
    s.blend = Code(*this, "_Blend", 0) != 0;
    s.stencilRef = Code(*this, "_StencilRef", 0);
    s.stencilComp = Code(*this, "_StencilComp", 0);
    s.stencilPass = Code(*this, "_StencilPass", 0);
    // Must follow the blend line, which picks the default: 3000 for blended materials, 2000 for
    // the others. An explicit _Queue overrides either.
    s.queue = Code(*this, "_Queue", s.blend ? 3000 : 2000);
    _stateVersion = _version;
    return s;
}

void Material::Fields(FieldVisitor& v) {
    v("shader", _shader);
    v("floats", _floats);
    v("colors", _colors);
    // The visitor may have written to the members directly, past the setters, so the version goes
    // up after every visit, even one that changed nothing.
    ++_version;
}

Material* Material::Load(std::string_view path) {
    // Shared materials are the store's; the renderer and designers' tools may retune them in place.
    auto* m = const_cast<Material*>(Resources::Load<Material>(path));
    // An unnamed material takes the last part of its path: "Materials/Outline" becomes "Outline",
    // and a path without a slash is used whole.
    if (m && m->_name.empty()) {
        const auto slash = path.rfind('/');
        m->_name = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    return m;
}

Material& Material::Instantiate(const Material& original) {
    auto& list = Copies();
    // Each copy has its own allocation, so the returned reference stays valid when the list grows
    // and moves its pointers.
    list.push_back(std::make_unique<Material>(original));
    return *list.back();
}

Material& Material::Register(std::string path, Material material) {
    return Resources::Emplace<Material>(Resources::Key(path), std::move(material));
}

void Destroy(Material& material) {
    auto& list = Copies();
    // Matched by address, so a material that is not in the list is left alone.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &material; });
    if (it != list.end()) list.erase(it);
}

}  // namespace Engine
