/*
 * Outlines an object's meshes by adding a mask and a fill material to its renderers. Awake
 * collects the renderers, makes this component's own material copies and writes smoothed normals
 * into the meshes; OnEnable and OnDisable then add and remove the copies, so they rely on Awake
 * having run. The setters only mark a change, which the next Update writes to the materials.
 * OnValidate can bake the normals ahead, and LoadSmoothNormals prefers baked ones that still fit.
 * The set of meshes already prepared is shared by all these components.
 */
#include "game/designer/HOutline.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/FieldRule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/EngineState.h"
#include "engine/reflect/Registration.h"
#include "engine/render/MeshFilter.h"

using namespace Engine;

HALVORN_COMPONENT(HOutline);

namespace {

constexpr const char* maskPath = "Materials/OutlineMask";
constexpr const char* fillPath = "Materials/OutlineFill";
constexpr const char* colorProperty = "_OutlineColor";
constexpr const char* zTestProperty = "_ZTest";
constexpr const char* widthProperty = "_OutlineWidth";

// Depth comparison codes the two materials take.
constexpr float lessEqual = 4.0f;
constexpr float greater = 5.0f;
constexpr float always = 8.0f;

// The index fills the high 32 bits and the generation the low ones, so handles with equal index
// but different generation get different keys. Index 2 with generation 5 gives 2 * 2^32 + 5 =
// 8589934597. The cast comes before the shift so that the high bits are not lost.
std::uint64_t Key(const Mesh& mesh) {
    return (static_cast<std::uint64_t>(mesh.handle().index) << 32) | mesh.handle().generation;
}

// A static inside the function is built on first use, so the set does not depend on the order in
// which globals are initialised.
std::set<std::uint64_t>& RegisteredMeshes() {
    static std::set<std::uint64_t> meshes;
    return meshes;
}

// Keys of meshes gone with an engine reset would only pile up in a process that plays run after run.
const bool registeredMeshesReset = (EngineState::AddResetHook([] { RegisteredMeshes().clear(); }), true);

// Area-weighted face normals summed per vertex, for meshes that came without normals.
std::vector<Vector3> NormalsFromTriangles(const Mesh& mesh) {
    const auto& p = mesh.vertices();
    std::vector<Vector3> normals(p.size(), Vector3{0.0f});
    const std::vector<std::uint32_t> indices = mesh.triangles();
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const auto a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // The cross product is left unnormalised: its length is twice the triangle's area, which
        // is what gives larger faces more weight in the sum.
        const Vector3 face = glm::cross(p[b] - p[a], p[c] - p[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (auto& n : normals) {
        const float length = glm::length(n);
        // A vertex that no triangle uses, or whose faces cancel out, gets a zero normal instead of
        // a division by zero.
        n = length > 0.00001f ? n / length : Vector3{0.0f};
    }
    return normals;
}

}  // namespace

const char* const* EnumNames(HOutline::Mode) {
    static const char* const names[] = {"OutlineAll",           "OutlineVisible", "OutlineHidden",
                                        "OutlineAndSilhouette", "SilhouetteOnly", nullptr};
    return names;
}

// Copies the settings and the baked data only. The renderers and material copies stay behind,
// because OnDestroy destroys the materials a component holds, and a shared pair would vanish from
// the other one too.
HOutline::HOutline(const HOutline& other)
    : Component(other),
      outlineMode(other.outlineMode),
      outlineColor(other.outlineColor),
      outlineWidth(other.outlineWidth),
      precomputeOutline(other.precomputeOutline),
      bakeKeys(other.bakeKeys),
      bakeValues(other.bakeValues) {}

bool HOutline::IsRegistered(const Mesh& mesh) {
    return RegisteredMeshes().count(Key(mesh)) != 0;
}

// Like the other two setters, this only raises the flag, so several changes before one Update cost
// a single write to the materials.
void HOutline::OutlineMode(Mode value) {
    outlineMode = value;
    needsUpdate = true;
}

void HOutline::OutlineColor(Color value) {
    outlineColor = value;
    needsUpdate = true;
}

void HOutline::OutlineWidth(float value) {
    outlineWidth = value;
    needsUpdate = true;
}

void HOutline::Fields(FieldVisitor& v) {
    v("outlineMode", outlineMode);
    v("outlineColor", outlineColor);
    v("outlineWidth", outlineWidth, Between(0, 10));
    v("precomputeOutline", precomputeOutline);
    v("bakeKeys", bakeKeys);
    v("bakeValues", bakeValues);
}

void HOutline::Awake() {
    // The list is taken once, here; a renderer added under the object later gets no outline from
    // this component.
    renderers.clear();
    for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>()) renderers.emplace_back(*r);

    // Without its materials the component stays inert rather than fail every frame.
    const Material* mask = Material::Load(maskPath);
    const Material* fill = Material::Load(fillPath);
    if (!mask || !fill) {
        Log::Error("HOutline on " + gameObject().name() + ": no material \"" + (mask ? fillPath : maskPath) +
                   "\"; the outline is not drawn");
    } else {
        // Colour, width and depth tests are set per component, so each works on its own copies and
        // leaves the loaded materials unchanged.
        Material& maskCopy = Material::Instantiate(*mask);
        maskCopy.name("OutlineMask (Instance)");
        outlineMaskMaterial = Ref<Material>(maskCopy);
        Material& fillCopy = Material::Instantiate(*fill);
        fillCopy.name("OutlineFill (Instance)");
        outlineFillMaterial = Ref<Material>(fillCopy);
    }

    LoadSmoothNormals();
    needsUpdate = true;
}

// Null means the caller has to compute the normals. Otherwise the pointer leads into bakeValues
// and holds only until that list changes. Keys and values are paired by index.
const std::vector<Vector3>* HOutline::BakedNormals(const Mesh& mesh) const {
    auto it = std::find(bakeKeys.begin(), bakeKeys.end(), mesh.name());
    if (it == bakeKeys.end()) return nullptr;
    const auto i = static_cast<std::size_t>(it - bakeKeys.begin());
    // Stored normals from an older version of the mesh would not fit its vertices.
    if (i >= bakeValues.size() || bakeValues[i].data.size() != static_cast<std::size_t>(mesh.vertexCount())) {
        Log::Warning("HOutline on " + gameObject().name() + ": the stored normals of mesh \"" + mesh.name() +
                     "\" do not fit its " + std::to_string(mesh.vertexCount()) +
                     " vertices; they are computed again");
        return nullptr;
    }
    return &bakeValues[i].data;
}

void HOutline::LoadSmoothNormals() {
    for (MeshFilter* filter : gameObject().GetComponentsInChildren<MeshFilter>()) {
        Mesh* mesh = filter->sharedMesh();
        if (!mesh) continue;
        // The insert fails for a mesh that is already registered, by this component or another.
        // Without this test a shared mesh would go through CombineSubmeshes again and gain one
        // more submesh each time.
        if (!RegisteredMeshes().insert(Key(*mesh)).second) continue;
        if (const auto* baked = BakedNormals(*mesh)) {
            mesh->SetUVs(3, std::span<const Vector3>(*baked));
        } else {
            const std::vector<Vector3> normals = SmoothNormals(*mesh);
            mesh->SetUVs(3, std::span<const Vector3>(normals));
        }
        if (const auto* renderer = filter->gameObject().GetComponent<MeshRenderer>())
            CombineSubmeshes(*mesh, renderer->sharedMaterials());
    }
}

// Gives vertices at the same position one common normal, the normalised sum of theirs. Where three
// faces of a cube meet, the normals (1,0,0), (0,1,0) and (0,0,1) sum to (1,1,1) with length 1.732,
// so all three vertices get about (0.577, 0.577, 0.577).
std::vector<Vector3> HOutline::SmoothNormals(const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    std::vector<Vector3> result;
    if (mesh.normals().size() == positions.size()) {
        result = mesh.normals();
    } else {
        Log::Warning("HOutline: mesh \"" + mesh.name() + "\" has " + std::to_string(mesh.normals().size()) +
                     " normals for " + std::to_string(positions.size()) +
                     " vertices; its outline follows normals made from its triangles");
        result = NormalsFromTriangles(mesh);
    }

    // Vertices sorted by position, ties by index, put each group of equal positions in one run
    // with its indices ascending, so each sum adds in index order. Groups are independent, so
    // walking them in position order gives what walking them by first vertex would. A vertex
    // with a NaN coordinate equals no other and keeps its own normal.
    std::vector<std::uint32_t> order;
    order.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        if (!glm::any(glm::isnan(positions[i]))) order.push_back(static_cast<std::uint32_t>(i));
    // std::sort needs a strict weak ordering, which NaN coordinates would break; that is why they
    // were kept out of the list above.
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Vector3 &p = positions[a], &q = positions[b];
        if (p.x != q.x) return p.x < q.x;
        if (p.y != q.y) return p.y < q.y;
        if (p.z != q.z) return p.z < q.z;
        return a < b;
    });
    for (std::size_t first = 0, end = 0; first < order.size(); first = end) {
        end = first + 1;
        while (end < order.size() && positions[order[end]] == positions[order[first]]) ++end;
        // A vertex alone at its position keeps its normal as it came, without normalising.
        if (end - first < 2) continue;
        Vector3 sum{0.0f};
        for (std::size_t k = first; k < end; ++k) sum += result[order[k]];
        const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
        const Vector3 n = length > 0.00001f ? sum / length : Vector3{0.0f};
        for (std::size_t k = first; k < end; ++k) result[order[k]] = n;
    }
    return result;
}

// Adds a last submesh that holds the triangles of all the others: a mesh with 3 submeshes gets a
// fourth, at index 3. The triangles are read before the count grows. Meshes with one submesh, or
// with more submeshes than materials, stay as they are.
void HOutline::CombineSubmeshes(Mesh& mesh, const std::vector<Ref<Material>>& materials) {
    if (mesh.subMeshCount() == 1) return;
    if (mesh.subMeshCount() > static_cast<int>(materials.size())) return;
    std::vector<std::uint32_t> all = mesh.triangles();
    mesh.subMeshCount(mesh.subMeshCount() + 1);
    mesh.SetTriangles(std::move(all), mesh.subMeshCount() - 1);
}

void HOutline::OnEnable() {
    ShowOnRenderers(true);
}

void HOutline::OnDisable() {
    ShowOnRenderers(false);
}

// Appends the two outline materials after each renderer's own, or takes them out again.
void HOutline::ShowOnRenderers(bool shown) {
    if (!outlineMaskMaterial || !outlineFillMaterial) return;
    for (const auto& ref : renderers) {
        MeshRenderer* r = ref.get();
        if (!r) continue;
        std::vector<Ref<Material>> list = r->sharedMaterials();
        for (const auto& own : {outlineMaskMaterial, outlineFillMaterial}) {
            if (shown) {
                list.push_back(own);
            } else if (auto it = std::find(list.begin(), list.end(), own); it != list.end()) {
                // Takes out one entry per material, matched by reference, so the renderer's own
                // materials and the copies of another outline stay in place.
                list.erase(it);
            }
        }
        r->materials(std::move(list));
    }
}

void HOutline::Update() {
    if (!needsUpdate) return;
    needsUpdate = false;
    UpdateMaterialProperties();
}

// Turns the mode into a depth test for each material: OutlineVisible, for example, gives the mask
// 8 and the fill 4. SilhouetteOnly sends a width of 0 but leaves outlineWidth untouched, so the
// chosen width is back when the mode changes again.
void HOutline::UpdateMaterialProperties() {
    Material* mask = outlineMaskMaterial.get();
    Material* fill = outlineFillMaterial.get();
    if (!mask || !fill) return;
    fill->SetColor(colorProperty, outlineColor);
    float maskTest = 0, fillTest = 0, width = outlineWidth;
    switch (outlineMode) {
        case Mode::OutlineAll: maskTest = always, fillTest = always; break;
        case Mode::OutlineVisible: maskTest = always, fillTest = lessEqual; break;
        case Mode::OutlineHidden: maskTest = always, fillTest = greater; break;
        case Mode::OutlineAndSilhouette: maskTest = lessEqual, fillTest = always; break;
        case Mode::SilhouetteOnly: maskTest = lessEqual, fillTest = greater, width = 0; break;
        default: return;  // a mode content cannot name changes nothing more
    }
    mask->SetFloat(zTestProperty, maskTest);
    fill->SetFloat(zTestProperty, fillTest);
    fill->SetFloat(widthProperty, width);
}

// The copies made in Awake belong to this component and go with it; the references are empty if
// the materials did not load.
void HOutline::OnDestroy() {
    if (Material* m = outlineMaskMaterial.get()) Engine::Destroy(*m);
    if (Material* m = outlineFillMaterial.get()) Engine::Destroy(*m);
}

// Baked data is dropped when precomputing is off or the two lists differ in length; 3 keys with 2
// values are cleared and, if precomputing is on, baked afresh. Lists that are filled and equal in
// length are kept, so turning precomputeOutline off and on again is what forces a new bake.
void HOutline::OnValidate() {
    needsUpdate = true;
    if ((!precomputeOutline && !bakeKeys.empty()) || bakeKeys.size() != bakeValues.size()) {
        bakeKeys.clear();
        bakeValues.clear();
    }
    if (precomputeOutline && bakeKeys.empty()) Bake();
}

void HOutline::Bake() {
    for (MeshFilter* filter : gameObject().GetComponentsInChildren<MeshFilter>()) {
        const Mesh* mesh = filter->sharedMesh();
        // Stored normals find their mesh again by name.
        if (!mesh || mesh->name().empty()) continue;
        // One entry per name: the first mesh found with a name is the one stored.
        if (std::find(bakeKeys.begin(), bakeKeys.end(), mesh->name()) != bakeKeys.end()) continue;
        // Both lists grow together, which keeps the pairing by index that BakedNormals relies on.
        bakeKeys.push_back(mesh->name());
        bakeValues.push_back({SmoothNormals(*mesh)});
    }
}
