/*
 * Finds the mesh an object draws, from a registered name or a built-in primitive, and picks how
 * finely a round primitive is cut. A filter resolves its name once, in sharedMesh(), and keeps the
 * result. Names lead to shared meshes held in stores that last for the whole run. Creating,
 * copying or destroying a filter, or setting its mesh, calls MeshRenderer::ForgetDrawn() so that
 * no renderer keeps an outdated pointer.
 */
#include "engine/render/MeshFilter.h"

#include <iterator>
#include <map>

#include "engine/core/AssetNames.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Registration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"

namespace Engine {

namespace {

using MeshStore = std::map<std::string, std::shared_ptr<Mesh>, std::less<>>;

// Never destroyed: meshes are objects, and the object registry may be gone first at exit.
MeshStore& meshes() {
    static auto* store = new MeshStore;
    return *store;
}

// The round primitives at every cut, made together on first use and shared from then on, so that
// everything drawn at one cut draws instanced. Never destroyed, like the registered meshes.
struct RoundPrimitive {
    std::string_view name;
    std::shared_ptr<Mesh> cuts[4];
};
constexpr int roundPrimitiveCount = 3;
RoundPrimitive* RoundPrimitives() {
    static auto* all = [] {
        auto* made =
            new RoundPrimitive[roundPrimitiveCount]{{"Sphere", {}}, {"Cylinder", {}}, {"Capsule", {}}};
        // The column is the numeric value of Primitives::Facets, which FindMesh() and CutFor() use
        // as the index, so its values must stay within 0 to 3.
        for (int r = 0; r < roundPrimitiveCount; ++r)
            for (int c = 0; c < 4; ++c)
                made[r].cuts[c] = Primitives::Named(made[r].name, static_cast<Primitives::Facets>(c));
        return made;
    }();
    return all;
}

// The flat-sided primitives, made on first use.
std::shared_ptr<Mesh> FlatPrimitive(std::string_view name) {
    static auto* store = new MeshStore;
    if (auto it = store->find(name); it != store->end()) return it->second;
    auto mesh = Primitives::Named(name);
    // An unknown name yields null and is not stored, so the store holds only real meshes.
    if (mesh) store->emplace(std::string(name), mesh);
    return mesh;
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
    // Registering a name again replaces its mesh for later lookups; filters that already resolved
    // it keep the old one alive through their shared_ptr.
    meshes()[std::move(name)] = std::move(mesh);
}

std::shared_ptr<Mesh> MeshFilter::FindMesh(std::string_view name) {
    auto& store = meshes();
    // Registered meshes come first, so one named "Cube" hides the built-in cube.
    if (auto it = store.find(name); it != store.end()) return it->second;
    RoundPrimitive* round = RoundPrimitives();
    // The Many cut stands for the primitive as a whole: CutFor() recognises it by address and
    // swaps in another cut.
    for (int r = 0; r < roundPrimitiveCount; ++r)
        if (round[r].name == name) return round[r].cuts[static_cast<int>(Primitives::Facets::Many)];
    return FlatPrimitive(name);
}

const Mesh* MeshFilter::CutFor(const Mesh* mesh, float size) {
    const RoundPrimitive* round = RoundPrimitives();
    // Compares pointers, not names, so a mesh registered as "Sphere" is returned unchanged at any
    // size.
    for (int r = 0; r < roundPrimitiveCount; ++r)
        if (round[r].cuts[static_cast<int>(Primitives::Facets::Many)].get() == mesh)
            return round[r].cuts[static_cast<int>(Primitives::FacetsFor(round[r].name, size))].get();
    return mesh;
}

MeshFilter::MeshFilter() {
    MeshRenderer::ForgetDrawn();
}

MeshFilter::MeshFilter(const MeshFilter& other)
    : Component(other), _mesh(other._mesh), _meshName(other._meshName), _resolved(other._resolved) {
    MeshRenderer::ForgetDrawn();
}

MeshFilter::~MeshFilter() {
    MeshRenderer::ForgetDrawn();
}

void MeshFilter::sharedMesh(std::shared_ptr<Mesh> mesh) {
    _mesh = std::move(mesh);
    // Also set for a null mesh, so that clearing the mesh in code does not bring back the one
    // named in content.
    _resolved = true;
    MeshRenderer::ForgetDrawn();
}

Mesh* MeshFilter::sharedMesh() const {
    if (!_resolved) {
        // Set before the lookup, so a name that finds nothing is logged once rather than on each
        // call.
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
    // Only the name is visited; sharedMesh() turns it into a mesh on first use.
    v("_mesh", _meshName, AssetName("mesh"));
}

HALVORN_COMPONENT(MeshFilter);

}  // namespace Engine
