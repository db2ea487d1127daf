#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Holds the mesh an object draws. The mesh is shared: copies of the object draw the same one.
class MeshFilter : public Component {
public:
    Mesh* sharedMesh() const { return _mesh.get(); }
    const std::shared_ptr<Mesh>& sharedMeshOwner() const { return _mesh; }
    void sharedMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }

private:
    std::shared_ptr<Mesh> _mesh;
};

}  // namespace Engine
