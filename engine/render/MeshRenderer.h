#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ActiveSet.h"
#include "engine/render/Material.h"

namespace Engine {

class MeshFilter;
class Mesh;
class Transform;

// Draws its object's MeshFilter mesh with a list of materials: material i draws submesh i, and
// every material past the last submesh draws the last submesh again (that is how extra passes such
// as outlines cover a model).
class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    // The materials as set, shared with other renderers. The content's paths are loaded on first
    // use, so a component that wakes before this one (an outline on the parent) already sees them.
    const std::vector<Ref<Material>>& sharedMaterials() const;
    void sharedMaterials(std::vector<Ref<Material>> materials);
    Material* sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().get(); }
    void sharedMaterial(Material* material);
    // The same list; kept beside sharedMaterials for code that thinks of it as the renderer's own.
    const std::vector<Ref<Material>>& materials() const { return sharedMaterials(); }
    void materials(std::vector<Ref<Material>> list) { sharedMaterials(std::move(list)); }
    // This renderer's own copy of its first material, made on first use and destroyed with the
    // renderer, so changing it (a tween of "_Light_Power") leaves other objects alone.
    // Throws MissingReferenceError when the renderer has no first material.
    Material& material();

    // Submesh drawn by material slot `slot` of a mesh with `subMeshCount` submeshes.
    static int SubMeshForSlot(int slot, int subMeshCount) {
        return slot < subMeshCount ? slot : subMeshCount - 1;
    }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Content lists the materials by path in `_materials` ("Materials/Zombie").
    void Fields(FieldVisitor& v) override;

    // Every renderer active and enabled, in no particular order.
    static const std::vector<MeshRenderer*>& active() { return ActiveSet<MeshRenderer>::items(); }
    // Its MeshFilter's mesh, or nullptr.
    Mesh* mesh() const;

    // What the draw list reads of a renderer on every frame, gathered in one place: reaching it
    // through the object, its filter and the object registry touched half a dozen places in memory
    // per renderer, in a crowd of thousands.
    struct Drawn {
        const Transform* transform = nullptr;
        const Mesh* mesh = nullptr;
        std::vector<const Material*> materials;  // nullptr where a slot is empty or its material gone
    };
    // Gathered again after anything it was gathered from may have changed (ForgetDrawn).
    const Drawn& drawn() const;
    // Every renderer gathers its Drawn again before it next draws: a material list or a filter's
    // mesh was set, a filter came or went, or a material was destroyed. These are rare next to
    // frames, so one count for all of them keeps the per-frame check to one comparison.
    static void ForgetDrawn() { ++_drawnEpoch; }

private:
    static inline unsigned _drawnEpoch = 1;
    mutable std::vector<Ref<Material>> _materials;
    std::vector<std::string> _materialPaths;
    mutable bool _pathsLoaded = false;
    Ref<Material> _instance;  // the copy material() made, if any
    ActiveSet<MeshRenderer>::Slot _slot;
    mutable MeshFilter* _filter = nullptr;
    mutable Drawn _drawn;
    mutable unsigned _drawnAt = 0;  // the epoch _drawn was gathered in
};

}  // namespace Engine
