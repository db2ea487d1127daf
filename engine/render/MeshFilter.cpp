/*
 * Maps mesh names to shared meshes and resolves a component's content name through that map.
 * FindMesh looks in the store first and builds a primitive only on a miss, storing it so later
 * lookups share it. sharedMesh() does the lookup once per component and keeps the result, and
 * Awake triggers it if nothing asked earlier.
 */
#include "engine/render/MeshFilter.h"

#include <iterator>
#include <map>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/AssetNames.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Primitives.h"

namespace Engine {

namespace {

using MeshStore = std::map<std::string, std::shared_ptr<Mesh>, std::less<>>;

// Never destroyed: meshes are objects, and the object registry may be gone first at exit.
MeshStore& meshes() {
    static auto* store = new MeshStore;
    return *store;
}

std::shared_ptr<Mesh> MakePrimitive(std::string_view name) {
    if (name == "Cube") return Primitives::Cube();
    if (name == "Sphere") return Primitives::Sphere();
    if (name == "Cylinder") return Primitives::Cylinder();
    if (name == "Capsule") return Primitives::Capsule();
    if (name == "Plane") return Primitives::Plane();
    if (name == "Quad") return Primitives::Quad();
    return nullptr;
}

constexpr const char* primitiveNames[] = {"Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"};

// Initialising this constant is what runs the registration at program start.
[[maybe_unused]] const bool meshNames = AssetNames::Register(
    {"mesh", "a primitive, or a mesh the program registers",
     [](std::string_view name) { return MeshFilter::FindMesh(name) != nullptr; },
     [] {
         std::vector<std::string> names(std::begin(primitiveNames), std::end(primitiveNames));
         for (const auto& entry : meshes()) names.push_back(entry.first);
         return names;
     }});

}  // namespace

void MeshFilter::RegisterMesh(std::string name, std::shared_ptr<Mesh> mesh) {
    // Replaces an earlier mesh of the same name; filters that already resolved it keep the old one
    // through their own pointer.
    meshes()[std::move(name)] = std::move(mesh);
}

std::shared_ptr<Mesh> MeshFilter::FindMesh(std::string_view name) {
    auto& store = meshes();
    // Checked before the primitives, so a mesh registered as Cube takes the place of the built-in
    // one.
    if (auto it = store.find(name); it != store.end()) return it->second;
    auto primitive = MakePrimitive(name);
    if (primitive) store.emplace(std::string(name), primitive);
    return primitive;
}

Mesh* MeshFilter::sharedMesh() const {
    if (!_resolved) {
        // Set before the lookup, so an unknown name is logged once and not searched for again,
        // even if it is registered later.
        _resolved = true;
        if (!_mesh && !_meshName.empty()) {
            _mesh = FindMesh(_meshName);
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
