#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/detail/Shaders.h"

namespace Engine::Gl {

class GlRenderTarget;

// How a batch's run of instances of one mesh is drawn. Instanced: one instanced call, each
// instance's matrix in attributes of the instance; what a GPU and Mesa's rasteriser draw best.
// Merged: the mesh is held copied end to end and a run of up to a uniform block's worth of
// instances is one plain call, each copy's matrix read from the block. A software rasteriser
// that pays for every instance of a call about what it pays for a call (the browser's, when the
// page has no GPU) draws a crowd of small models several times faster so; Mesa's pays a little
// more for each vertex's look-up.
enum class Batching { Instanced, Merged };

// Draws a frame's list with OpenGL 3.3 core or OpenGL ES 3.0: one call per mesh batch (merged,
// one per block of its instances), one call per UI batch. Meshes and the UI atlas are uploaded
// when they change. Needs a current context for its whole life.
class GlBackend final : public RenderBackend {
public:
    explicit GlBackend(Dialect dialect = Dialect::Glsl330, Batching batching = Batching::Instanced);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    // Where frames go: an off-screen target, or the current window when null.
    void target(GlRenderTarget* value) { _target = value; }
    void Render(const DrawList& list) override;
    // Reads the target (or the window's back buffer before it is shown).
    Image Capture() override;
    int drawCalls() const { return _drawCalls; }

private:
    // A program keeps its uniforms' values from call to call and frame to frame, so a value it
    // holds already is not sent again: in the browser every GL call passes the page's checks.
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        std::unordered_map<int, std::array<float, 16>> values;  // by location, as last set
        int Uniform(const std::string& name);
        // `count` floats at `location`: 1 to 4 of a vector, 16 of a matrix.
        void Set(int location, const float* v, int count);
        void SetInt(int location, int value);
    };
    struct PendingUniform {
        int location;
        glm::vec4 value;
        int count;
    };
    struct MeshBuffers {
        ObjectHandle owner;
        unsigned version = 0;
        unsigned vao = 0, vertices = 0, indices = 0;
        int copies = 0;                           // how many times the buffers hold the mesh (merged)
        std::vector<int> firstIndex, indexCount;  // per submesh, of one copy
    };

    Program Build(const ShaderPair& pair, Dialect dialect);
    Program& ProgramFor(const std::string& shader);
    int CopiesFor(const Mesh& mesh, int instances) const;
    MeshBuffers& Buffers(const Mesh& mesh, int instances);
    void ApplyState(const RenderState& state);
    void ApplyMaterial(Program& program, const Material& material);
    void UploadAtlas(const UIAtlasImage& atlas);
    void DrawMeshes(const DrawList& list, bool transparent);
    void DrawMerged(Program& program, const MeshBuffers& buffers, const MeshBatch& batch);
    void DrawUI(const DrawList& list, bool worldSpace);
    void ForgetDeadMeshes();

    Batching _batching;
    // The depth, cull, blend and stencil state last set, so batches that share it set nothing.
    RenderState _state;
    bool _stateKnown = false;
    std::vector<PendingUniform> _pending;  // a material's uniforms, defaults overridden
    GlRenderTarget* _target = nullptr;
    std::map<std::string, Program, std::less<>> _programs;
    Program _ui;
    std::unordered_map<const Mesh*, MeshBuffers> _meshes;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    int _alignment = 1;  // of a uniform block's range, in bytes
    int _copiesMax = 1;  // of a mesh in its buffers
    unsigned _uiVao = 0, _uiBuffer = 0;
    std::size_t _uiCapacity = 0;
    unsigned _atlas = 0, _atlasVersion = 0;
    int _drawCalls = 0;
    int _frames = 0;
    glm::mat4 _viewProjection{1.0f};
    int _width = 0, _height = 0;
};

}  // namespace Engine::Gl
