#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/Material.h"

namespace Engine {

class MeshFilter;
class Mesh;

// Draws its object's MeshFilter mesh with a list of materials: material i draws submesh i, and
// every material past the last submesh draws the last submesh again (that is how extra passes such
// as outlines cover a model).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    // The materials as set, shared with other renderers.
    const std::vector<Ref<Material>>& sharedMaterials() const { return _materials; }
    void sharedMaterials(std::vector<Ref<Material>> materials);
    Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }
    void sharedMaterial(Material* material);
    // The same list; kept beside sharedMaterials for code that thinks of it as the renderer's own.
    const std::vector<Ref<Material>>& materials() const { return _materials; }
    void materials(std::vector<Ref<Material>> list) { sharedMaterials(std::move(list)); }
    // This renderer's own copy of its first material, made on first use and destroyed with the
    // renderer, so changing it (a tween of "_Light_Power") leaves other objects alone.
    // Throws MissingReferenceError when the renderer has no first material.
    Material& material();

    // Submesh drawn by material slot `slot` of a mesh with `subMeshCount` submeshes.
    static int SubMeshForSlot(int slot, int subMeshCount) {
        return slot < subMeshCount ? slot : subMeshCount - 1;
    }

    void OnEnable() override;
    void OnDisable() override;

    // Every renderer active and enabled, in no particular order.
    static const std::vector<MeshRenderer*>& active() { return ActiveSet<MeshRenderer>::items(); }
    // Its MeshFilter's mesh, or nullptr.
    Mesh* mesh() const;

private:
    std::vector<Ref<Material>> _materials;
    Ref<Material> _instance;  // the copy material() made, if any
    ActiveSet<MeshRenderer>::Slot _slot;
    mutable MeshFilter* _filter = nullptr;
};

}  // namespace Engine
