#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace Engine {

// Holds the mesh an object draws. The mesh is shared: copies of the object draw the same one.
// Content names it in `_mesh`: a mesh registered under that name, or a built-in primitive
// ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad").
class MeshFilter : public Component {
public:
    // The content's mesh name is looked up on first use, so a component that wakes before this
    // one (an outline on the parent object) already sees the mesh.
    Mesh* sharedMesh() const;
    void sharedMesh(std::shared_ptr<Mesh> mesh);

    // Renderers keep what they draw (MeshRenderer::drawn), so a filter that comes, goes or changes
    // its mesh tells them to look again.
    MeshFilter();
    MeshFilter(const MeshFilter& other);
    ~MeshFilter() override;

    // Makes `mesh` available to content under `name` (models built in code, imported ones).
    static void RegisterMesh(std::string name, std::shared_ptr<Mesh> mesh);
    // A registered mesh or a built-in primitive; each name gives the same mesh every time, so
    // everything that names it draws instanced. Null for an unknown name.
    static std::shared_ptr<Mesh> FindMesh(std::string_view name);
    // What draws for `mesh` on a part `size` across in the world: a round primitive (as FindMesh
    // gives it) at the cut that size needs (Primitives::FacetsFor), any other mesh as it is. The
    // renderer asks on every frame, so a part that grows is cut finer as it grows.
    static const Mesh* CutFor(const Mesh* mesh, float size);

    void Awake() override;
    void Fields(FieldVisitor& v) override;

private:
    mutable std::shared_ptr<Mesh> _mesh;
    std::string _meshName;
    mutable bool _resolved = false;
};

}  // namespace Engine
