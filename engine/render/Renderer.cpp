/*
 * Gathers the active mesh renderers into sorted entries, merges equal neighbours into instanced
 * batches, then lets the registered draw sources append to the same list. Everything lives in one
 * function-local State, so the hook, the setters and BuildDrawList share the backend pointer and
 * the source list. Setting a backend installs a Render-phase hook that rebuilds the stored frame
 * list and passes it on. The entry and matrix vectors are scratch space, cleared and refilled by
 * every build.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace Engine {

namespace {

struct Entry {
    // Copied out of the material so that the sort need not look it up for each comparison.
    int queue;
    const Material* material;
    const Mesh* mesh;
    int subMesh;
    int matrix;  // into State::matrices
};

struct State {
    RenderBackend* backend = nullptr;
    std::vector<DrawSource*> sources;
    std::vector<Entry> entries;
    std::vector<glm::mat4> matrices;  // one per renderer, shared by its material slots
    DrawList frame;
    // Id of the installed render hook, checked against Runtime before another is added.
    int hook = 0;
};

State& state() {
    static State s;
    return s;
}

// The queue needs no check here: it is read from the material, so equal materials have equal
// queues.
bool SameBatch(const Entry& a, const Entry& b) {
    return a.material == b.material && a.mesh == b.mesh && a.subMesh == b.subMesh;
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
        // Negated, so the vector points from the scene towards the light.
        list.lightDirection = -light->transform().forward();
        Color c = light->color();
        list.lightColor = {c.r * light->intensity(), c.g * light->intensity(), c.b * light->intensity(),
                           1.0f};
    } else {
        list.lightColor = Color::Black();
    }
    list.ambient = Light::ambient();

    // One entry per material slot; material i draws submesh i, and slots past the last submesh
    // draw the last submesh again.
    s.entries.clear();
    s.matrices.clear();
    for (const MeshRenderer* r : MeshRenderer::active()) {
        const Mesh* mesh = r->mesh();
        if (!mesh || mesh->subMeshCount() == 0) continue;
        const auto& materials = r->sharedMaterials();
        // Taken before the push, so it is the index of the matrix added on the next line.
        const auto matrix = static_cast<int>(s.matrices.size());
        s.matrices.push_back(r->transform().localToWorldMatrix());
        for (int slot = 0; slot < static_cast<int>(materials.size()); ++slot) {
            const Material* m = materials[static_cast<std::size_t>(slot)].get();
            // An empty slot draws nothing, but it still counts: later slots keep their submesh
            // numbers.
            if (!m) continue;
            s.entries.push_back({m->renderState().queue, m, mesh,
                                 MeshRenderer::SubMeshForSlot(slot, mesh->subMeshCount()), matrix});
        }
    }
    // Queues first (opaque before see-through, a mask before its fill), then runs of equal
    // material and mesh become one batch.
    std::sort(s.entries.begin(), s.entries.end(), [](const Entry& a, const Entry& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // std::less gives a total order even for unrelated pointers, which the built-in < does not
        // promise. Within a queue the order follows addresses, so only the queue number can
        // express a draw order.
        if (a.material != b.material) return std::less<>()(a.material, b.material);
        if (a.mesh != b.mesh) return std::less<>()(a.mesh, b.mesh);
        return a.subMesh < b.subMesh;
    });
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
        const Entry& e = s.entries[i];
        // Entries A, A, B give two batches: A with first instance 0 and count 2, B with first
        // instance 2 and count 1. Each batch starts at count 0 and grows below as its matrices are
        // appended.
        if (i == 0 || !SameBatch(s.entries[i - 1], e))
            list.meshBatches.push_back({e.mesh, e.material, e.subMesh,
                                        static_cast<int>(list.instances.size()), 0,
                                        e.material->renderState()});
        list.instances.push_back(s.matrices[static_cast<std::size_t>(e.matrix)]);
        ++list.meshBatches.back().instanceCount;
    }

    // Runs last, so sources see the screen size, camera and mesh batches already filled in.
    for (DrawSource* source : s.sources) source->Collect(list);
}

}  // namespace Engine
