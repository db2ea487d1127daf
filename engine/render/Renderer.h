#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

// Builds the frame's draw list from the scene once per frame (in the Render phase) and hands it to
// the backend. Opaque draws of the same mesh, submesh and material become one instanced batch.
class Renderer {
public:
    // The backend that receives each frame's list; nullptr draws nothing (plain headless runs).
    // Setting one installs the render hook.
    static void backend(RenderBackend* value);
    static RenderBackend* backend();
    // Draws with one backend for as long as it lives, then with none again.
    struct Pairing {
        explicit Pairing(RenderBackend& value) { backend(&value); }
        ~Pairing() { backend(nullptr); }
        Pairing(const Pairing&) = delete;
        Pairing& operator=(const Pairing&) = delete;
    };
    // Draw sources beyond the meshes; the UI layer adds itself when its first canvas appears.
    static void AddSource(DrawSource* source);
    static void RemoveSource(DrawSource* source);

    // Fills `list` with what the scene shows now, for a target of the screen's size.
    static void BuildDrawList(DrawList& list);

    // No backend and no sources, as at start-up (part of the engine's reset between tests).
    static void Reset();
};

}  // namespace Engine
