#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {

// What draws as one instanced call: a material with a submesh of a mesh, and where its instances go.
struct Batch {
    int queue;
    const Material* material;
    const Mesh* mesh;
    int subMesh;
    int count;
    int next;  // the next free place for its instances in the list
};

// One material slot of one renderer.
struct Entry {
    int batch;   // into State::batches
    int matrix;  // into State::matrices
};

struct State {
    RenderBackend* backend = nullptr;
    std::vector<DrawSource*> sources;
    std::vector<Entry> entries;
    std::vector<glm::mat4> matrices;  // one per renderer, shared by its material slots
    std::vector<Batch> batches;
    // Open addressing from a batch's material, mesh and submesh to its index, -1 when empty; at
    // most half full, so a frame with a few dozen kinds of draw finds each in a probe or two.
    std::vector<int> batchTable;
    std::vector<int> order;   // the batches in draw order
    std::vector<int> placed;  // into State::matrices, for each instance of the list in draw order
    DrawList frame;
    // Id of the installed render hook, checked against Runtime before another is added.
    int hook = 0;
};

State& state() {
    static State s;
    return s;
}

std::size_t Hash(const Material* material, const Mesh* mesh, int subMesh) {
    const auto a = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(material));
    const auto b = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(mesh));
    const std::uint64_t h =
        (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full) ^ static_cast<std::uint64_t>(subMesh);
    return static_cast<std::size_t>(h ^ (h >> 29));
}

void Place(State& s, int batch) {
    const Batch& b = s.batches[static_cast<std::size_t>(batch)];
    const std::size_t mask = s.batchTable.size() - 1;
    std::size_t i = Hash(b.material, b.mesh, b.subMesh) & mask;
    while (s.batchTable[i] >= 0) i = (i + 1) & mask;
    s.batchTable[i] = batch;
}

// Sized for last frame's batches, so a steady scene never grows the table.
void ClearBatches(State& s) {
    std::size_t size = 64;
    while (size < 2 * s.batches.size()) size *= 2;
    s.batchTable.assign(size, -1);
    s.batches.clear();
}

int FindOrAddBatch(State& s, const Material* material, const Mesh* mesh, int subMesh) {
    const std::size_t mask = s.batchTable.size() - 1;
    for (std::size_t i = Hash(material, mesh, subMesh) & mask; s.batchTable[i] >= 0; i = (i + 1) & mask) {
        const Batch& b = s.batches[static_cast<std::size_t>(s.batchTable[i])];
        if (b.material == material && b.mesh == mesh && b.subMesh == subMesh) return s.batchTable[i];
    }
    const auto index = static_cast<int>(s.batches.size());
    s.batches.push_back({material->renderState().queue, material, mesh, subMesh, 0, 0});
    if (2 * s.batches.size() > s.batchTable.size()) {
        s.batchTable.assign(2 * s.batchTable.size(), -1);
        for (int b = 0; b <= index; ++b) Place(s, b);
    } else {
        Place(s, index);
    }
    return index;
}

// How far a shape of size 1 reaches in the world along its longest axis.
float LargestExtent(const glm::mat4& world) {
    const float x = glm::dot(Vector3(world[0]), Vector3(world[0]));
    const float y = glm::dot(Vector3(world[1]), Vector3(world[1]));
    const float z = glm::dot(Vector3(world[2]), Vector3(world[2]));
    return std::sqrt(std::max({x, y, z}));
}

// A crowd's renderers and transforms lie scattered in memory, and the walk below spends most of
// its time waiting for them: it asks for the ones a few steps ahead while it works on this one, a
// renderer first, then its transform and that one's parent once the renderer has arrived. (Asking
// for the parent's parent as well measured no faster.)
void Prefetch(const std::vector<MeshRenderer*>& renderers, std::size_t i) {
    constexpr std::size_t renderersAhead = 8, transformsAhead = 4, parentsAhead = 2;
    const std::size_t n = renderers.size();
    if (i + renderersAhead < n) __builtin_prefetch(renderers[i + renderersAhead]);
    if (i + transformsAhead < n) __builtin_prefetch(renderers[i + transformsAhead]->drawn().transform);
    if (i + parentsAhead < n)
        if (const Transform* parent = renderers[i + parentsAhead]->drawn().transform->parent())
            __builtin_prefetch(parent);
}

}  // namespace

void Renderer::backend(RenderBackend* value) {
    auto& s = state();
    s.backend = value;
    // Later calls only swap the pointer. If Runtime no longer knows the id, the hook is added
    // again.
    if (Runtime::HasHook(s.hook)) return;
    s.hook = Runtime::AddHook(Phase::Render, 0, [] {
        auto& st = state();
        if (!st.backend) return;  // headless: nothing to draw for
        BuildDrawList(st.frame);
        st.backend->Render(st.frame);
    });
}

RenderBackend* Renderer::backend() {
    return state().backend;
}

// The hook id stays. A hook that is still installed finds a null backend and returns without
// building anything.
void Renderer::Reset() {
    auto& s = state();
    s.backend = nullptr;
    s.sources.clear();
}

void Renderer::AddSource(DrawSource* source) {
    auto& list = state().sources;
    // A second entry for the same source would make it collect twice per frame. The pointer is not
    // owned, so a source must be removed before it dies.
    if (std::find(list.begin(), list.end(), source) == list.end()) list.push_back(source);
}

void Renderer::RemoveSource(DrawSource* source) {
    auto& list = state().sources;
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}

void Renderer::BuildDrawList(DrawList& list) {
    auto& s = state();
    list.Clear();
    list.width = Screen::width();
    list.height = Screen::height();
    if (Camera* camera = Camera::main()) {
        list.hasCamera = true;
        list.view = camera->viewMatrix();
        list.projection = camera->projectionMatrix();
        list.cameraPosition = camera->transform().position();
    }
    if (Light* light = Light::main()) {
        list.lightDirection = -light->transform().forward();
        Color c = light->color();
        list.lightColor = {c.r * light->intensity(), c.g * light->intensity(), c.b * light->intensity(),
                           1.0f};
    } else {
        list.lightColor = Color::Black();
    }
    list.ambient = Light::ambient();

    // One entry per material slot; material i draws submesh i, and slots past the last submesh
    // draw the last submesh again. Each entry is counted into its batch as it comes, so only the
    // few batches are sorted, never the thousands of entries. Round primitives are cut by the
    // part's size as it is drawn, so a part that grows is cut finer.
    ClearBatches(s);
    s.entries.clear();
    s.matrices.clear();
    const std::vector<MeshRenderer*>& renderers = MeshRenderer::active();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Prefetch(renderers, i);
        const MeshRenderer::Drawn& drawn = renderers[i]->drawn();
        if (!drawn.mesh || drawn.mesh->subMeshCount() == 0) continue;
        const glm::mat4 world = drawn.transform->localToWorldMatrix();
        const Mesh* mesh = MeshFilter::CutFor(drawn.mesh, LargestExtent(world));
        const auto matrix = static_cast<int>(s.matrices.size());
        s.matrices.push_back(world);
        const int subMeshes = mesh->subMeshCount();
        for (int slot = 0; slot < static_cast<int>(drawn.materials.size()); ++slot) {
            const Material* m = drawn.materials[static_cast<std::size_t>(slot)];
            if (!m) continue;
            const int batch = FindOrAddBatch(s, m, mesh, MeshRenderer::SubMeshForSlot(slot, subMeshes));
            ++s.batches[static_cast<std::size_t>(batch)].count;
            s.entries.push_back({batch, matrix});
        }
    }
    // Queues first (opaque before see-through, a mask before its fill), then by material and mesh.
    s.order.resize(s.batches.size());
    for (std::size_t i = 0; i < s.order.size(); ++i) s.order[i] = static_cast<int>(i);
    std::sort(s.order.begin(), s.order.end(), [&s](int x, int y) {
        const Batch& a = s.batches[static_cast<std::size_t>(x)];
        const Batch& b = s.batches[static_cast<std::size_t>(y)];
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.material != b.material) return std::less<>()(a.material, b.material);
        if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
        return a.subMesh < b.subMesh;
    });
    int first = 0;
    for (int index : s.order) {
        Batch& b = s.batches[static_cast<std::size_t>(index)];
        list.meshBatches.push_back(
            {b.mesh, b.material, b.subMesh, first, b.count, b.material->renderState()});
        b.next = first;
        first += b.count;
    }
    // Each instance's matrix is written once, in draw order: the list's matrices are put in their
    // places by number first, since sizing the list of matrices itself would fill it twice.
    s.placed.resize(static_cast<std::size_t>(first));
    for (const Entry& e : s.entries)
        s.placed[static_cast<std::size_t>(s.batches[static_cast<std::size_t>(e.batch)].next++)] = e.matrix;
    list.instances.reserve(s.placed.size());
    for (int matrix : s.placed) list.instances.push_back(s.matrices[static_cast<std::size_t>(matrix)]);

    for (DrawSource* source : s.sources) source->Collect(list);
}

}  // namespace Engine
