#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/AssetNames.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Primitives.h"

namespace Engine {

namespace {

using MeshStore = std::map<std::string, std::shared_ptr<Mesh>, std::less<>>;

// Never destroyed: meshes are objects, and the object registry may be gone first at exit.
MeshStore& meshes() {
    static auto* store = new MeshStore;
    return *store;
}

// Each primitive at each cut, made on first use and shared from then on, so that its users draw
// instanced. Never destroyed, like the registered meshes.
std::shared_ptr<Mesh> Primitive(std::string_view name, Primitives::Facets facets) {
    static auto* store = new std::map<std::pair<Primitives::Facets, std::string>, std::shared_ptr<Mesh>>;
    std::pair<Primitives::Facets, std::string> key{facets, std::string(name)};
    if (auto it = store->find(key); it != store->end()) return it->second;
    auto mesh = Primitives::Named(name, facets);
    if (mesh) store->emplace(std::move(key), mesh);
    return mesh;
}

// The largest extent of the object's shape in the world, at scale 1 one unit.
float WorldSize(const Transform& t) {
    const Vector3 scale = glm::abs(t.lossyScale());
    return std::max({scale.x, scale.y, scale.z});
}

[[maybe_unused]] const bool meshNames =
    AssetNames::Register({"mesh", "a primitive, or a mesh the program registers",
                          [](std::string_view name) { return MeshFilter::FindMesh(name) != nullptr; },
                          [] {
                              std::vector<std::string> names;
                              for (std::string_view name : Primitives::Names()) names.emplace_back(name);
                              for (const auto& entry : meshes()) names.push_back(entry.first);
                              return names;
                          }});

}  // namespace

void MeshFilter::RegisterMesh(std::string name, std::shared_ptr<Mesh> mesh) {
    meshes()[std::move(name)] = std::move(mesh);
}

std::shared_ptr<Mesh> MeshFilter::FindMesh(std::string_view name) {
    auto& store = meshes();
    if (auto it = store.find(name); it != store.end()) return it->second;
    return Primitive(name, Primitives::Facets::Many);
}

std::shared_ptr<Mesh> MeshFilter::FindMesh(std::string_view name, float size) {
    auto& store = meshes();
    if (auto it = store.find(name); it != store.end()) return it->second;
    return Primitive(name, Primitives::FacetsFor(name, size));
}

Mesh* MeshFilter::sharedMesh() const {
    if (!_resolved) {
        _resolved = true;
        if (!_mesh && !_meshName.empty()) {
            _mesh = FindMesh(_meshName, WorldSize(transform()));
            if (!_mesh)
                Log::Error("MeshFilter on " + gameObject().name() + ": no mesh named \"" + _meshName + "\"");
        }
    }
    return _mesh.get();
}

void MeshFilter::Awake() {
    sharedMesh();
}

void MeshFilter::Fields(FieldVisitor& v) {
    v("_mesh", _meshName, AssetName("mesh"));
}

HALVORN_COMPONENT(MeshFilter);

}  // namespace Engine
