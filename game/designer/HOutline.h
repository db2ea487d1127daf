#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

// Draws a coloured outline around the models of its object and its children. It appends a mask
// material and a fill material to every renderer below it; the fill pushes the model out along a
// smoothed normal per vertex (vertices at one position share one averaged normal, so the shell
// stays closed at hard edges), which this component writes into texture-coordinate set 3 of each
// mesh. The mode picks, through both materials' depth tests, whether the outline shows where the
// model is visible, where it is hidden behind other geometry, or always, and whether a
// silhouette is drawn.
class HOutline : public Engine::Component {
public:
    enum class Mode {
        OutlineAll = 0,
        OutlineVisible = 1,
        OutlineHidden = 2,
        OutlineAndSilhouette = 3,
        SilhouetteOnly = 4,
    };

    // One mesh's smoothed normals, stored with the object when they are precomputed.
    struct ListVector3 {
        std::vector<Engine::Vector3> data;
        void Fields(Engine::FieldVisitor& v) { v("data", data); }
    };

    HOutline() = default;
    // A copy prepares its own renderers and materials when it wakes.
    HOutline(const HOutline& other);

    Mode OutlineMode() const { return outlineMode; }
    void OutlineMode(Mode value);
    Engine::Color OutlineColor() const { return outlineColor; }
    void OutlineColor(Engine::Color value);
    float OutlineWidth() const { return outlineWidth; }
    void OutlineWidth(float value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    // The designer edited the component: materials are refreshed, and the stored normals follow
    // the precompute switch.
    void OnValidate();
    void Fields(Engine::FieldVisitor& v) override;

    // Stores the smoothed normals of every mesh below the object, keyed by mesh name.
    void Bake();
    void LoadSmoothNormals();
    // One normal per vertex: the average of the normals of all vertices at exactly its position.
    // A mesh without normals gets them from its triangles first.
    static std::vector<Engine::Vector3> SmoothNormals(const Engine::Mesh& mesh);
    // With more than one submesh, and a material for each, adds a submesh holding every triangle,
    // which the outline materials past the renderer's own then draw whole.
    static void CombineSubmeshes(Engine::Mesh& mesh,
                                 const std::vector<Engine::Ref<Engine::Material>>& materials);
    void UpdateMaterialProperties();

    // Meshes whose set 3 has been written since the engine's last reset; shared meshes are
    // prepared once.
    static bool IsRegistered(const Engine::Mesh& mesh);

    Engine::Material* maskMaterial() const { return outlineMaskMaterial.get(); }
    Engine::Material* fillMaterial() const { return outlineFillMaterial.get(); }
    const std::vector<std::string>& bakedMeshes() const { return bakeKeys; }

private:
    void ShowOnRenderers(bool shown);
    // The stored normals of `mesh`, if there are any that still fit it.
    const std::vector<Engine::Vector3>* BakedNormals(const Engine::Mesh& mesh) const;

    Mode outlineMode = Mode::OutlineAll;
    Engine::Color outlineColor{1.0f, 1.0f, 1.0f, 1.0f};
    float outlineWidth = 2.0f;
    bool precomputeOutline = false;
    std::vector<std::string> bakeKeys;
    std::vector<ListVector3> bakeValues;
    std::vector<Engine::Ref<Engine::MeshRenderer>> renderers;
    Engine::Ref<Engine::Material> outlineMaskMaterial;
    Engine::Ref<Engine::Material> outlineFillMaterial;
    bool needsUpdate = false;
};

const char* const* EnumNames(HOutline::Mode);
