#pragma once

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/assets/Image.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/UIVertex.h"

namespace Engine {

class Mesh;

// One draw of a submesh with a material for a run of instances (their model matrices are
// DrawList::instances[firstInstance, firstInstance + instanceCount)).
struct MeshBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    int subMesh = 0;
    int firstInstance = 0;
    int instanceCount = 0;
    RenderState state;
};

// A run of UI triangles drawn in one call: world-space canvases through the camera, screen-space
// ones in screen pixels.
struct UIBatch {
    bool worldSpace = false;
    // A world-space batch that ignores the depth of the scene in front of it.
    bool onTop = false;
    int firstVertex = 0;
    int vertexCount = 0;
};

// The picture every UI vertex samples: RGBA, rows top to bottom, `size` pixels square. It is the UI's
// to fill and to keep alive; a backend uploads it only when `version` moved on since it last did.
struct UIAtlasImage {
    const std::uint8_t* pixels = nullptr;
    int size = 0;
    unsigned version = 0;
};

// Everything one frame draws, built once from the scene and handed to the backend. Its vectors
// keep their capacity from frame to frame.
struct DrawList {
    int width = 0, height = 0;
    Color clearColor{0.2f, 0.3f, 0.4f, 1.0f};
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    bool hasCamera = false;
    // Towards the light, in world space.
    Vector3 lightDirection{0.0f, 1.0f, 0.0f};
    Color lightColor = Color::Black();
    Color ambient{0.25f, 0.25f, 0.3f, 1.0f};

    std::vector<glm::mat4> instances;
    std::vector<MeshBatch> meshBatches;
    std::vector<UIVertex> uiVertices;
    std::vector<UIBatch> uiBatches;
    UIAtlasImage uiAtlas;

    void Clear() {
        instances.clear();
        meshBatches.clear();
        uiVertices.clear();
        uiBatches.clear();
        uiAtlas = {};
        hasCamera = false;
    }
    int drawCalls() const { return static_cast<int>(meshBatches.size() + uiBatches.size()); }
    // Mesh draws that test the stencil buffer: mask-and-fill passes such as outlines. Their
    // materials are usually one object's own, so they cannot share a batch with other objects.
    int stencilDrawCalls() const {
        int n = 0;
        for (const MeshBatch& b : meshBatches)
            if (b.state.stencilComp != 0) ++n;
        return n;
    }
};

// Where a frame's draw list goes: the GL backend, or a recorder in tests. The executable chooses
// one and pairs it with its platform (a window, a page, off-screen).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void Render(const DrawList& list) = 0;
    // The frame last rendered, rows from the top, for screenshots; empty where no pixels exist.
    virtual Image Capture() { return {}; }
};

// Keeps the last list it was given, so tests can check what a frame would draw without a GPU.
class RecordingBackend final : public RenderBackend {
public:
    void Render(const DrawList& list) override {
        last = list;
        ++frames;
    }
    DrawList last;
    int frames = 0;
};

// Adds draws to the frame's list beside the meshes (the UI layer is one).
class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void Collect(DrawList& list) = 0;
};

}  // namespace Engine
