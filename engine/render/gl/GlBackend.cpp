/*
 * Turns a frame's draw list into OpenGL calls. Render picks the framebuffer, clears it, uploads
 * the frame's matrices and UI vertices, then draws the meshes of lower queues, those of higher
 * queues, the world-space UI and the screen UI, in that order. Each mesh batch passes through a
 * program, its material's uniforms, the context state and the mesh's cached buffers before it is
 * drawn, instanced or merged. Uniform values, state, buffers and the atlas are remembered to avoid
 * repeated GL calls, so code that changes them must go through the same helpers; the state memory
 * is dropped at each frame's start.
 */
#include "engine/render/gl/GlBackend.h"

#include <algorithm>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/gl/detail/GlApi.h"
#include "engine/render/gl/detail/GlRenderTarget.h"

namespace Engine::Gl {

namespace {

// The log starts zeroed, so it reads as an empty string if the driver writes nothing. The shader
// is deleted before the throw, since the caller never gets its name.
unsigned Compile(GLenum kind, const std::string& source, const char* name) {
    unsigned shader = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name + " does not compile: " + log);
    }
    return shader;
}

// Code 0 gives GL_ALWAYS here, but both uses in ApplyState treat 0 as "test off" before asking.
// Code 4, for example, gives GL_LEQUAL, which is also the answer for a code outside 0 to 8.
GLenum CompareFunc(int code) {
    static const GLenum funcs[] = {GL_ALWAYS,  GL_NEVER,    GL_LESS,   GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return code >= 0 && code <= 8 ? funcs[code] : GL_LEQUAL;
}

GLenum StencilOp(int code) {
    static const GLenum ops[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return code >= 0 && code <= 5 ? ops[code] : GL_KEEP;
}

// An instance's matrix, four columns (instanced); which copy of the mesh a vertex is in (merged).
constexpr GLuint modelLocation = 4;
constexpr GLuint copyLocation = 8;
constexpr GLuint instancesBinding = 0;
// A glm::mat4 is 64 bytes of floats, the same layout std140 gives a mat4 in an array, so the
// instance matrices can be read as the block without repacking.
constexpr std::size_t blockBytes = instancesPerBlock * sizeof(glm::mat4);
// A mesh is copied at most this many vertices' worth; a larger mesh draws fewer instances a call.
constexpr int copiedVerticesMax = 1 << 16;
// 3 + 3 + 2 + 3 + 1 floats, 48 bytes a vertex. The sizes and offsets in Buffers must add up to
// this.
constexpr int floatsPerVertex = 12;  // position, normal, set 0, set 3, copy

}  // namespace

// A name the program does not use is remembered as -1 too, so it is looked up once and Set and
// SetInt then ignore it.
int GlBackend::Program::Uniform(const std::string& name) {
    if (auto it = uniforms.find(name); it != uniforms.end()) return it->second;
    int location = glGetUniformLocation(id, name.c_str());
    uniforms.emplace(name, location);
    return location;
}

// The program must be the one in use, because glUniform writes to the current program. A location
// seen for the first time is sent whatever its value; after that, equal values are dropped by
// comparing the first `count` floats.
void GlBackend::Program::Set(int location, const float* v, int count) {
    if (location < 0) return;
    auto [held, fresh] = values.try_emplace(location);
    if (!fresh && std::equal(v, v + count, held->second.begin())) return;
    std::copy_n(v, count, held->second.begin());
    switch (count) {
        case 1: glUniform1f(location, v[0]); break;
        case 2: glUniform2f(location, v[0], v[1]); break;
        case 3: glUniform3f(location, v[0], v[1], v[2]); break;
        case 4: glUniform4f(location, v[0], v[1], v[2], v[3]); break;
        default: glUniformMatrix4fv(location, 1, GL_FALSE, v); break;
    }
}

// Samplers and int uniforms must be set with glUniform1i, not through Set. The value is remembered
// as a float in the same table, which is exact for whole numbers up to 2^24.
void GlBackend::Program::SetInt(int location, int value) {
    if (location < 0) return;
    const auto held = static_cast<float>(value);
    auto [at, fresh] = values.try_emplace(location);
    if (!fresh && at->second[0] == held) return;
    at->second[0] = held;
    glUniform1i(location, value);
}

GlBackend::Program GlBackend::Build(const ShaderPair& pair, Dialect dialect) {
    const bool merged = _batching == Batching::Merged;
    unsigned vs = Compile(GL_VERTEX_SHADER, WithVersion(pair.vertex, dialect, merged), pair.name);
    unsigned fs = Compile(GL_FRAGMENT_SHADER, WithVersion(pair.fragment, dialect, merged), pair.name);
    Program p;
    p.id = glCreateProgram();
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glLinkProgram(p.id);
    // The shaders are still attached, so this only marks them; GL frees them when the program
    // itself is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("shader ") + pair.name + " does not link: " + log);
    }
    // The block exists only in merged mesh programs; elsewhere the index is invalid and nothing is
    // bound. GLSL 3.30 and ES 3.00 cannot name the binding point in the shader, so it is given
    // here.
    if (unsigned block = glGetUniformBlockIndex(p.id, "Instances"); block != GL_INVALID_INDEX)
        glUniformBlockBinding(p.id, block, instancesBinding);
    return p;
}

GlBackend::GlBackend(Dialect dialect, Batching batching) : _batching(batching) {
    for (const ShaderPair* pair : {&LitShader(), &UnlitShader(), &OutlineShader()})
        _programs.emplace(pair->name, Build(*pair, dialect));
    // Kept out of _programs, so a material cannot pick it by name.
    _ui = Build(UIShader(), dialect);
    glGenBuffers(1, &_instanceBuffer);
    // A block's range must start on this many bytes; the matrices before a batch's first one in
    // the range are skipped through uBase, so a call holds a few fewer than a block.
    int alignment = 0;
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
    _alignment = std::max(alignment, 1);
    // The most matrices that can lie between an aligned start and a batch's first one. With an
    // alignment of 256 bytes, (256 + 63) / 64 - 1 = 3; with 64 or less it is 0. Leaving that many
    // free keeps uBase plus the copy's number inside the block.
    const int skippedMax =
        (_alignment + static_cast<int>(sizeof(glm::mat4)) - 1) / static_cast<int>(sizeof(glm::mat4)) - 1;
    _copiesMax = batching == Batching::Merged ? instancesPerBlock - skippedMax : 1;

    glGenVertexArrays(1, &_uiVao);
    glGenBuffers(1, &_uiBuffer);
    glBindVertexArray(_uiVao);
    // The attribute pointers below record the buffer bound at this moment. Render later replaces
    // the buffer's storage but keeps its name, so this setup is done once.
    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(UIVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, uv)));
    glEnableVertexAttribArray(2);
    // Four bytes normalised to 0..1, so 255 reaches the shader as 1.0 and 51 as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, sdf)));
    glBindVertexArray(0);

    glGenTextures(1, &_atlas);
    glBindTexture(GL_TEXTURE_2D, _atlas);
    // Only level 0 is ever uploaded. GL's default minifying filter wants mipmaps, and without them
    // the texture would count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The maps hold bare GL names that free nothing themselves, so each is deleted here while the
// context is still current. _target is borrowed and stays with its owner.
GlBackend::~GlBackend() {
    for (auto& [mesh, b] : _meshes) {
        glDeleteVertexArrays(1, &b.vao);
        glDeleteBuffers(1, &b.vertices);
        glDeleteBuffers(1, &b.indices);
    }
    for (auto& [name, p] : _programs) glDeleteProgram(p.id);
    glDeleteProgram(_ui.id);
    glDeleteBuffers(1, &_instanceBuffer);
    glDeleteBuffers(1, &_uiBuffer);
    glDeleteVertexArrays(1, &_uiVao);
    glDeleteTextures(1, &_atlas);
}

// The constructor builds "Lit", so the fallback always finds it. References into the map stay put,
// which lets DrawMeshes compare program addresses to notice a change.
GlBackend::Program& GlBackend::ProgramFor(const std::string& shader) {
    if (auto it = _programs.find(shader); it != _programs.end()) return it->second;
    return _programs.find("Lit")->second;  // an unknown shader still shows the model
}

// Rounds the run up to a power of two so that a crowd growing one by one does not rebuild the
// buffers every time: 5 instances ask for 8 copies, and 6, 7 and 8 then fit. A mesh of 1000
// vertices is held to 65536 / 1000 = 65 copies. Instanced drawing has _copiesMax at 1 and so
// always gets one.
int GlBackend::CopiesFor(const Mesh& mesh, int instances) const {
    const int byVertices = std::max(1, copiedVerticesMax / std::max(mesh.vertexCount(), 1));
    int copies = 1;
    while (copies < instances) copies *= 2;
    return std::min({copies, byVertices, _copiesMax});
}

// Returns the mesh's buffers, filling them again when the mesh changed or more copies are needed.
// They never shrink for a smaller run, so b.copies may exceed what this batch asked for. May leave
// no vertex array bound, so callers bind b.vao afterwards.
GlBackend::MeshBuffers& GlBackend::Buffers(const Mesh& mesh, int instances) {
    MeshBuffers& b = _meshes[&mesh];
    const int wanted = CopiesFor(mesh, instances);
    // The map's key is an address, which a new mesh can take over from a dead one; the owner's
    // handle tells the two apart. The GL names are then kept and only their contents replaced.
    if (b.vao && b.owner == mesh.handle() && b.version == mesh.version() && b.copies >= wanted) return b;
    if (!b.vao) {
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vertices);
        glGenBuffers(1, &b.indices);
    }
    b.owner = mesh.handle();
    b.version = mesh.version();
    b.copies = wanted;
    // Interleaved: position, normal, set 0, set 3, the copy's number; merged, the mesh copied end
    // to end.
    const int n = mesh.vertexCount();
    const auto copyCount = static_cast<std::size_t>(b.copies);
    const auto perCopy = static_cast<std::size_t>(n) * floatsPerVertex;
    // Zeros stand in for whatever the mesh lacks. The outline shader relies on this: an all-zero
    // set 3 makes it use the plain normal. They also give the first copy its number, 0.
    std::vector<float> data(perCopy * copyCount, 0.0f);
    const auto& uv0 = mesh.GetUVs(0);
    const auto& uv3 = mesh.GetUVs(3);
    for (int i = 0; i < n; ++i) {
        float* v = &data[static_cast<std::size_t>(i) * floatsPerVertex];
        const auto& p = mesh.vertices()[static_cast<std::size_t>(i)];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        if (!mesh.normals().empty()) {
            const auto& nn = mesh.normals()[static_cast<std::size_t>(i)];
            v[3] = nn.x, v[4] = nn.y, v[5] = nn.z;
        }
        if (!uv0.empty())
            v[6] = uv0[static_cast<std::size_t>(i)].x, v[7] = uv0[static_cast<std::size_t>(i)].y;
        if (!uv3.empty()) {
            const auto& s = uv3[static_cast<std::size_t>(i)];
            v[8] = s.x, v[9] = s.y, v[10] = s.z;
        }
    }
    // Copy 0 is complete by now; the others repeat it and differ only in the last float, the
    // copy's number, by which the merged shader finds its matrix.
    for (std::size_t c = 1; c < copyCount; ++c) {
        std::copy_n(data.begin(), perCopy, data.begin() + static_cast<std::ptrdiff_t>(c * perCopy));
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
            data[c * perCopy + i * floatsPerVertex + 11] = static_cast<float>(c);
    }
    // Each submesh's copies lie together, so a run of instances is one range of indices.
    std::vector<std::uint32_t> indices;
    b.firstIndex.clear();
    b.indexCount.clear();
    // With 4 vertices, 2 copies and two submeshes of 6 indices, the first submesh takes indices 0
    // to 11, its second half raised by 4, and the second starts at 12. indexCount stays 6, so a
    // draw of k copies asks for 6 * k indices from firstIndex.
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        b.firstIndex.push_back(static_cast<int>(indices.size()));
        b.indexCount.push_back(static_cast<int>(t.size()));
        for (std::uint32_t c = 0; c < copyCount; ++c)
            for (std::uint32_t index : t) indices.push_back(index + c * static_cast<std::uint32_t>(n));
    }
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = floatsPerVertex * sizeof(float);
    const int sizes[5] = {3, 3, 2, 3, 1};
    const int offsets[5] = {0, 3, 6, 8, 11};
    // Locations 4 to 7 are left out, as they belong to the instance matrix.
    const GLuint locations[5] = {0, 1, 2, 3, copyLocation};
    for (int a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(locations[a]);
        glVertexAttribPointer(locations[a], sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<std::size_t>(offsets[a]) * sizeof(float)));
    }
    // The index buffer's binding is part of the vertex array, so it has to be made while b.vao is
    // bound and must not be undone before that is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // A matrix fills four attribute slots, one a column, and the divisor moves them on once per
    // instance instead of once per vertex. Their pointers are set in DrawMeshes, because they
    // depend on where the batch's matrices start.
    if (_batching == Batching::Instanced)
        for (GLuint a = 0; a < 4; ++a) {
            glEnableVertexAttribArray(modelLocation + a);
            glVertexAttribDivisor(modelLocation + a, 1);
        }
    glBindVertexArray(0);
    return b;
}

// A mesh's buffers outlive nothing: once its object is gone, the buffers go too.
void GlBackend::ForgetDeadMeshes() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        // Only the handle is asked; the key may point to a mesh already destroyed and must not be
        // followed.
        if (ObjectRegistry::Resolve(it->second.owner) == nullptr) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vertices);
            glDeleteBuffers(1, &it->second.indices);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::ApplyState(const RenderState& wanted) {
    RenderState s = wanted;
    s.queue = 0;  // the order of drawing, not a state of the context
    // Two batches that differ only in queue compare equal here, as it was zeroed above.
    if (_stateKnown && s == _state) return;
    _state = s;
    _stateKnown = true;
    // With the depth test disabled GL writes no depth either, whatever zWrite says.
    if (s.zTest == 0) {
        glDisable(GL_DEPTH_TEST);
    } else {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(CompareFunc(s.zTest));
    }
    glDepthMask(s.zWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == 1 ? GL_FRONT : GL_BACK);
    }
    GLboolean c = s.colorWrite ? GL_TRUE : GL_FALSE;
    glColorMask(c, c, c, c);
    if (s.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (s.stencilComp == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(CompareFunc(s.stencilComp), s.stencilRef, 0xFF);
        // Only a pixel that passes both the stencil and depth tests changes the stencil; either
        // failure keeps it.
        glStencilOp(GL_KEEP, GL_KEEP, StencilOp(s.stencilPass));
    }
}

void GlBackend::ApplyMaterial(Program& p, const Material& m) {
    // Defaults first, so a material only lists what it changes; each uniform is then set once,
    // to where it ends.
    struct Default {
        std::string name;
        glm::vec4 value;
        int count;
    };
    // Each value is held as a vec4, but only its first `count` floats are sent. Uniforms stay in
    // the program between materials, so without these a material that omits _OutlineWidth would
    // inherit the last one's.
    static const Default defaults[] = {{"_Color", glm::vec4(1.0f), 4},
                                       {"_EmissionColor", glm::vec4(1.0f), 4},
                                       {"_Light_Power", glm::vec4(0.0f), 1},
                                       {"_OutlineColor", glm::vec4(1.0f), 4},
                                       {"_OutlineWidth", glm::vec4(2.0f), 1}};
    _pending.clear();
    // A later value replaces an earlier one at the same location. A material with _OutlineWidth 3
    // turns the pending 2 into 3 and sends one value; sending both would make Program::Set see a
    // change every time. Names the program lacks are dropped.
    auto put = [&](const std::string& name, glm::vec4 value, int count) {
        const int location = p.Uniform(name);
        if (location < 0) return;
        for (PendingUniform& u : _pending)
            if (u.location == location) {
                u.value = value;
                return;
            }
        _pending.push_back({location, value, count});
    };
    for (const Default& d : defaults) put(d.name, d.value, d.count);
    for (const auto& f : m.floats()) put(f.name, glm::vec4(f.value), 1);
    for (const auto& c : m.colors()) put(c.name, {c.value.r, c.value.g, c.value.b, c.value.a}, 4);
    for (const PendingUniform& u : _pending) p.Set(u.location, glm::value_ptr(u.value), u.count);
}

void GlBackend::UploadAtlas(const UIAtlasImage& atlas) {
    // Bound even when nothing is uploaded, because DrawUI samples whatever texture unit 0 holds.
    glBindTexture(GL_TEXTURE_2D, _atlas);
    if (!atlas.pixels || _atlasVersion == atlas.version) return;
    _atlasVersion = atlas.version;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.size, atlas.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 atlas.pixels);
}

// One pass over the batches, keeping the list's order: queues below 3000 when `transparent` is
// false, 3000 and up when it is true.
void GlBackend::DrawMeshes(const DrawList& list, bool transparent) {
    Program* current = nullptr;
    const Material* applied = nullptr;
    for (const MeshBatch& batch : list.meshBatches) {
        if ((batch.state.queue >= 3000) != transparent) continue;
        Program& p = ProgramFor(batch.material->shader());
        if (&p != current) {
            current = &p;
            // Uniforms belong to a program, so the material has to be applied again after a switch
            // even if it is the same one.
            applied = nullptr;
            glUseProgram(p.id);
            const float light[3][3] = {{list.lightDirection.x, list.lightDirection.y, list.lightDirection.z},
                                       {list.lightColor.r, list.lightColor.g, list.lightColor.b},
                                       {list.ambient.r, list.ambient.g, list.ambient.b}};
            const float viewport[2] = {static_cast<float>(_width), static_cast<float>(_height)};
            p.Set(p.Uniform("uViewProjection"), glm::value_ptr(_viewProjection), 16);
            p.Set(p.Uniform("uLightDirection"), light[0], 3);
            p.Set(p.Uniform("uLightColor"), light[1], 3);
            p.Set(p.Uniform("uAmbient"), light[2], 3);
            p.Set(p.Uniform("uViewportSize"), viewport, 2);
        }
        if (batch.material != applied) {
            ApplyMaterial(p, *batch.material);
            applied = batch.material;
        }
        ApplyState(batch.state);
        // Fetched before the bind below, since refilling the buffers ends with no vertex array
        // bound.
        MeshBuffers& b = Buffers(*batch.mesh, batch.instanceCount);
        glBindVertexArray(b.vao);
        if (_batching == Batching::Merged) {
            DrawMerged(p, b, batch);
            continue;
        }
        // The draw call has no way to name a first instance in GL 3.3 or ES 3.0, so the matrix
        // pointers are moved to it instead. For firstInstance 10, column 2 starts at byte 10 * 64
        // + 2 * 16 = 672.
        glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(
                modelLocation + col, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                reinterpret_cast<void*>(static_cast<std::size_t>(batch.firstInstance) * sizeof(glm::mat4) +
                                        col * sizeof(glm::vec4)));
        const auto s = static_cast<std::size_t>(batch.subMesh);
        glDrawElementsInstanced(GL_TRIANGLES, b.indexCount[s], GL_UNSIGNED_INT,
                                reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex[s]) * 4),
                                batch.instanceCount);
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

// Each call binds a whole block from its first matrix (a range starts on the alignment, so uBase
// skips the matrices before it) and draws that many copies of the submesh.
void GlBackend::DrawMerged(Program& p, const MeshBuffers& b, const MeshBatch& batch) {
    const auto s = static_cast<std::size_t>(batch.subMesh);
    const int base = p.Uniform("uBase");
    // With 20 instances and 8 copies held, the calls draw 8, 8 and 4.
    for (int done = 0; done < batch.instanceCount; done += b.copies) {
        const int count = std::min(b.copies, batch.instanceCount - done);
        const std::size_t first = static_cast<std::size_t>(batch.firstInstance + done) * sizeof(glm::mat4);
        // For matrix 5 and an alignment of 256, first is 320, start is 256 and uBase becomes (320
        // - 256) / 64 = 1.
        const std::size_t start = first - first % static_cast<std::size_t>(_alignment);
        glBindBufferRange(GL_UNIFORM_BUFFER, instancesBinding, _instanceBuffer, static_cast<GLintptr>(start),
                          static_cast<GLsizeiptr>(blockBytes));
        p.SetInt(base, static_cast<int>((first - start) / sizeof(glm::mat4)));
        glDrawElements(GL_TRIANGLES, b.indexCount[s] * count, GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<std::size_t>(b.firstIndex[s]) * 4));
        ++_drawCalls;
    }
}

void GlBackend::DrawUI(const DrawList& list, bool worldSpace) {
    for (const UIBatch& batch : list.uiBatches) {
        if (batch.worldSpace != worldSpace) continue;
        if (worldSpace && !list.hasCamera) continue;
        // Screen UI is placed in pixels with the origin at the bottom left; world UI shares the
        // meshes' camera.
        glm::mat4 vp = worldSpace
                           ? _viewProjection
                           : glm::ortho(0.0f, static_cast<float>(_width), 0.0f, static_cast<float>(_height));
        glUseProgram(_ui.id);
        _ui.Set(_ui.Uniform("uViewProjection"), glm::value_ptr(vp), 16);
        _ui.SetInt(_ui.Uniform("uAtlas"), 0);
        RenderState state;
        // World UI is hidden by nearer meshes through less-or-equal (4), unless marked to stay on
        // top; screen UI ignores depth.
        state.zTest = worldSpace && !batch.onTop ? 4 : 0;
        state.zWrite = false;
        state.cull = 0;
        state.blend = true;
        ApplyState(state);
        glBindVertexArray(_uiVao);
        glDrawArrays(GL_TRIANGLES, batch.firstVertex, batch.vertexCount);
        ++_drawCalls;
    }
    glBindVertexArray(0);
}

// Without a target this uses the size the last Render stored, so it needs a frame drawn first.
Image GlBackend::Capture() {
    return _target ? _target->Read() : ReadFramebuffer(_width, _height);
}

void GlBackend::Render(const DrawList& list) {
    _drawCalls = 0;
    if (++_frames % 120 == 0) ForgetDeadMeshes();
    if (_target) {
        _target->Bind();
        _width = _target->width();
        _height = _target->height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        _width = list.width;
        _height = list.height;
    }
    glViewport(0, 0, _width, _height);
    _stateKnown = false;  // the clear's masks, and whatever else drew since the last frame
    // glClear obeys the write masks, and UI drawing leaves depth writes off, so they are opened
    // before clearing.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glClearColor(list.clearColor.r, list.clearColor.g, list.clearColor.b, list.clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Our triangles wind clockwise seen from the front (a left-handed world, see Primitives).
    glFrontFace(GL_CW);

    _viewProjection = list.projection * list.view;
    // Merged calls bind a whole block from a run's first matrix: the buffer reaches a block past the last.
    glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
    std::size_t bytes = list.instances.size() * sizeof(glm::mat4);
    if (bytes + blockBytes > _instanceCapacity) {
        // Doubling leaves room to grow before the next reallocation: 100 matrices are 6400 bytes
        // and get 12800 plus one block.
        _instanceCapacity = bytes * 2 + blockBytes;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.instances.data());

    glBindBuffer(GL_ARRAY_BUFFER, _uiBuffer);
    bytes = list.uiVertices.size() * sizeof(UIVertex);
    if (bytes > _uiCapacity) {
        _uiCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_uiCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), list.uiVertices.data());
    // UploadAtlas binds to the active unit, and DrawUI points its sampler at unit 0.
    glActiveTexture(GL_TEXTURE0);
    UploadAtlas(list.uiAtlas);

    // Without a camera the meshes are skipped, and DrawUI leaves out the world-space batches
    // itself.
    if (list.hasCamera) DrawMeshes(list, false);
    if (list.hasCamera) DrawMeshes(list, true);
    DrawUI(list, true);
    DrawUI(list, false);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

}  // namespace Engine::Gl
