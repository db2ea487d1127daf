#include "engine/render/MeshRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"
#include "engine/render/MeshFilter.h"

namespace Engine {

// A copy draws what the original draws, the original's own material included, until it asks for
// one of its own with material(); destroying the original's copy is the original's business.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      _materials(other._materials),
      _materialPaths(other._materialPaths),
      _pathsLoaded(other._pathsLoaded) {}

MeshRenderer::~MeshRenderer() {
    ActiveSet<MeshRenderer>::Remove(_slot);
    if (Material* own = _instance.get()) Destroy(*own);
}

// A path with no material keeps its slot empty (drawing nothing) so the others stay in place.
// A list set in code before the first use wins over the paths.
const std::vector<Ref<Material>>& MeshRenderer::sharedMaterials() const {
    if (_pathsLoaded) return _materials;
    _pathsLoaded = true;
    if (!_materials.empty()) return _materials;
    for (const auto& path : _materialPaths) {
        Material* m = Material::Load(path);
        if (!m) Log::Error("MeshRenderer on " + gameObject().name() + ": no material \"" + path + "\"");
        _materials.emplace_back(m);
    }
    return _materials;
}

void MeshRenderer::sharedMaterials(std::vector<Ref<Material>> materials) {
    _materials = std::move(materials);
    _pathsLoaded = true;
    ForgetDrawn();
}

void MeshRenderer::sharedMaterial(Material* material) {
    sharedMaterials();
    if (_materials.empty()) _materials.emplace_back();
    _materials.front() = Ref<Material>(material);
    ForgetDrawn();
}

Material& MeshRenderer::material() {
    sharedMaterials();
    if (_instance && !_materials.empty() && _materials.front() == _instance) return *_instance;
    Material& first = _materials.empty() ? *Ref<Material>() : *_materials.front();
    Material& copy = Material::Instantiate(first);
    copy.name(first.name() + " (Instance)");
    if (Material* old = _instance.get()) Destroy(*old);
    _instance = Ref<Material>(copy);
    _materials.front() = _instance;
    ForgetDrawn();
    return copy;
}

void MeshRenderer::Awake() {
    sharedMaterials();
}

void MeshRenderer::Fields(FieldVisitor& v) {
    v("_materials", _materialPaths, AssetName("material"));
}

void MeshRenderer::OnEnable() {
    ActiveSet<MeshRenderer>::Add(*this, _slot);
}

void MeshRenderer::OnDisable() {
    ActiveSet<MeshRenderer>::Remove(_slot);
}

Mesh* MeshRenderer::mesh() const {
    if (!_filter) _filter = gameObject().GetComponent<MeshFilter>();
    return _filter ? _filter->sharedMesh() : nullptr;
}

const MeshRenderer::Drawn& MeshRenderer::drawn() const {
    if (_drawnAt == _drawnEpoch) return _drawn;
    _drawnAt = _drawnEpoch;
    _filter = nullptr;  // a filter may have come or gone since
    _drawn.transform = &transform();
    _drawn.mesh = mesh();
    const auto& list = sharedMaterials();
    _drawn.materials.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) _drawn.materials[i] = list[i].get();
    return _drawn;
}

HALVORN_COMPONENT(MeshRenderer);

}  // namespace Engine
