#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {

struct Store {
    std::string contentRoot = "content";
    std::map<std::string, std::unique_ptr<Material>, std::less<>> shared;
    std::vector<std::unique_ptr<Material>> instances;
};

Store& store() {
    static Store s;
    return s;
}

int Code(const Material& m, std::string_view name, int fallback) {
    return m.HasProperty(name) ? static_cast<int>(std::lround(m.GetFloat(name))) : fallback;
}

// "Materials/OutlineMask" -> <root>/materials/OutlineMask.json: content folders are lower case.
std::string FileFor(std::string_view path) {
    std::string file(path);
    if (auto slash = file.find('/'); slash != std::string::npos)
        std::transform(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(slash), file.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return store().contentRoot + "/" + file + ".json";
}

Color ReadColor(const nlohmann::json& j) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4))
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
                j.size() == 4 ? j[3].get<float>() : 1.0f};
    return {j.value("r", 0.0f), j.value("g", 0.0f), j.value("b", 0.0f), j.value("a", 1.0f)};
}

}  // namespace

Material::Material(std::string shader, std::string name)
    : _name(std::move(name)), _shader(std::move(shader)) {}

void Material::shader(std::string value) {
    _shader = std::move(value);
    ++_version;
}

void Material::texture(std::string value) {
    _texture = std::move(value);
    ++_version;
}

Material::FloatProperty* Material::FindFloat(std::string_view name) {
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
    if (_stateVersion == _version) return _state;
    RenderState& s = _state;
    s = RenderState{};
    s.zTest = Code(*this, "_ZTest", s.zTest);
    s.zWrite = Code(*this, "_ZWrite", 1) != 0;
    s.cull = Code(*this, "_Cull", s.cull);
    s.colorWrite = Code(*this, "_ColorMask", 15) != 0;
    s.blend = Code(*this, "_Blend", 0) != 0;
    s.stencilRef = Code(*this, "_StencilRef", 0);
    s.stencilComp = Code(*this, "_StencilComp", 0);
    s.stencilPass = Code(*this, "_StencilPass", 0);
    s.queue = Code(*this, "_Queue", s.blend ? 3000 : 2000);
    _stateVersion = _version;
    return s;
}

void Material::Fields(FieldVisitor& v) {
    v("shader", _shader);
    v("texture", _texture);
    v("floats", _floats);
    v("colors", _colors);
    ++_version;
}

Material* Material::Load(std::string_view path) {
    auto& s = store();
    if (auto it = s.shared.find(path); it != s.shared.end()) return it->second.get();
    std::ifstream in(FileFor(path));
    if (!in) return nullptr;
    auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Error("Material " + std::string(path) + " is not a JSON object");
        return nullptr;
    }
    auto name = std::string(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    Material m(json.value("shader", std::string("Lit")), name);
    m.texture(json.value("texture", std::string()));
    if (auto f = json.find("floats"); f != json.end())
        for (auto& [key, value] : f->items()) m.SetFloat(key, value.get<float>());
    if (auto c = json.find("colors"); c != json.end())
        for (auto& [key, value] : c->items()) m.SetColor(key, ReadColor(value));
    return &Register(std::string(path), std::move(m));
}

Material& Material::Instantiate(const Material& original) {
    auto& list = store().instances;
    list.push_back(std::make_unique<Material>(original));
    return *list.back();
}

Material& Material::Register(std::string path, Material material) {
    auto& slot = store().shared[std::move(path)];
    slot = std::make_unique<Material>(std::move(material));
    return *slot;
}

void Material::contentRoot(std::string root) {
    store().contentRoot = std::move(root);
}

void Destroy(Material& material) {
    auto& list = store().instances;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &material; });
    if (it != list.end()) list.erase(it);
}

}  // namespace Engine
