#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/detail/Shaders.h"

namespace Engine::Gl {

class GlRenderTarget;

// Draws a frame's list with OpenGL 3.3 core or OpenGL ES 3.0: one instanced call per mesh batch,
// one call per UI batch. Meshes and the UI atlas are uploaded when they change. Needs a current
// context for its whole life.
class GlBackend final : public RenderBackend {
public:
    explicit GlBackend(Dialect dialect = Dialect::Glsl330);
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
    struct Program {
        unsigned id = 0;
        std::unordered_map<std::string, int> uniforms;
        int Uniform(const std::string& name);
    };
    struct MeshBuffers {
        ObjectHandle owner;
        unsigned version = 0;
        unsigned vao = 0, vertices = 0, indices = 0;
        std::vector<int> firstIndex, indexCount;  // per submesh
    };

    Program Build(const ShaderPair& pair, Dialect dialect);
    Program& ProgramFor(const std::string& shader);
    MeshBuffers& Buffers(const Mesh& mesh);
    void ApplyState(const RenderState& state);
    void ApplyMaterial(Program& program, const Material& material);
    void UploadAtlas(const UIAtlasImage& atlas);
    void DrawMeshes(const DrawList& list, bool transparent);
    void DrawUI(const DrawList& list, bool worldSpace);
    void ForgetDeadMeshes();

    GlRenderTarget* _target = nullptr;
    std::map<std::string, Program, std::less<>> _programs;
    Program _ui;
    std::unordered_map<const Mesh*, MeshBuffers> _meshes;
    unsigned _instanceBuffer = 0;
    std::size_t _instanceCapacity = 0;
    unsigned _uiVao = 0, _uiBuffer = 0;
    std::size_t _uiCapacity = 0;
    unsigned _atlas = 0, _atlasVersion = 0;
    int _drawCalls = 0;
    int _frames = 0;
    glm::mat4 _viewProjection{1.0f};
    int _width = 0, _height = 0;
};

}  // namespace Engine::Gl
