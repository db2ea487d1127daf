/*
 * Builds small scenes and checks the draw list made from them. A mesh filter supplies the mesh and
 * a renderer on the same object the materials; objects that share both end up in one batch, which
 * points at a range of the list's common instance array. UI goes into separate batches of
 * vertices. Most tests call BuildDrawList directly and look at the result, while the last one runs
 * whole frames and lets a backend receive the list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;

class DrawListTest : public EngineTest::EngineFixture {
protected:
    // Gives the scene a tagged camera, which the draw list reports through hasCamera.
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject& cam = scene().CreateObject("Camera");
        cam.tag(Camera::mainCameraTag);
        cam.AddComponent<Camera>();
        cam.transform().position({0, 2, -10});
    }
    // The last test sets a backend that is a local of its body, so the pointer is cleared before
    // the base class tears the engine down.
    void TearDown() override {
        Renderer::backend(nullptr);
        EngineFixture::TearDown();
    }
    // Makes a new object with a filter and a renderer for one mesh. The materials are passed as
    // references to shared objects, so a batch can be compared with the address of the material
    // that was put in.
    MeshRenderer& Model(const std::shared_ptr<Mesh>& mesh, std::vector<Ref<Material>> materials,
                        Vector3 at = {}) {
        GameObject& o = scene().CreateObject(mesh->name());
        o.transform().position(at);
        o.AddComponent<MeshFilter>().sharedMesh(mesh);
        auto& r = o.AddComponent<MeshRenderer>();
        r.sharedMaterials(std::move(materials));
        return r;
    }
    Material lit{"Lit", "Lit"};
    Material outline{"Outline", "Outline"};
    // Tests build into this list several times. Their exact counts hold only because each build
    // replaces what the previous one left.
    DrawList list;
};

// A round primitive draws at the cut its part's size in the world needs as it is drawn: parts of
// one size share a batch, finer cuts for bigger parts, a part that grows is cut finer at once, and
// flat shapes and registered meshes draw as they are.
TEST_F(DrawListTest, RoundPrimitivesAreCutByTheirDrawnSize) {
    // The pointer leads into the list's own vector, so it must be looked up again after each
    // build.
    auto batchOf = [&](const Mesh* mesh) -> const MeshBatch* {
        for (const MeshBatch& b : list.meshBatches)
            if (b.mesh == mesh) return &b;
        return nullptr;
    };
    for (const char* round : {"Sphere", "Cylinder", "Capsule"}) {
        SCOPED_TRACE(round);
        const std::shared_ptr<Mesh> shared = MeshFilter::FindMesh(round);
        GameObject& model = scene().CreateObject("Model");
        model.transform().localScale(Vector3{0.5f});
        std::vector<MeshRenderer*> parts;
        for (float scale : {0.12f, 0.16f, 0.8f, 1.6f, 3.2f}) {  // 0.06, 0.08, 0.4, 0.8 and 1.6 across
            MeshRenderer& part = Model(shared, {Ref<Material>(lit)});
            // The local scale is set after the parent, so the model's 0.5 multiplies it: a part
            // scaled 3.2 is 1.6 across in the world.
            part.transform().SetParent(&model.transform(), false);
            part.transform().localScale({scale, scale * 0.5f, scale});
            parts.push_back(&part);
        }
        Renderer::BuildDrawList(list);
        std::vector<std::pair<std::size_t, int>> cuts;  // triangles and instances of each batch
        for (const MeshBatch& b : list.meshBatches)
            cuts.push_back({b.mesh->GetTriangles(0).size(), b.instanceCount});
        // Batch order is not part of the check, so the cuts are sorted from coarsest to finest.
        std::sort(cuts.begin(), cuts.end());
        // Five parts make four batches, because 0.06 and 0.08 across need the same cut.
        ASSERT_EQ(cuts.size(), 4u);
        EXPECT_EQ(cuts[0].second, 2);  // the two smallest parts
        for (std::size_t i = 1; i < cuts.size(); ++i) EXPECT_LT(cuts[i - 1].first, cuts[i].first);
        ASSERT_NE(batchOf(shared.get()), nullptr);  // the largest part keeps the finest cut
        EXPECT_EQ(batchOf(shared.get())->instanceCount, 1);

        // The smallest part becomes 4 * 0.5 = 2 across, larger than the 1.6 that already used the
        // finest cut, so it joins that batch and makes two instances.
        parts[0]->transform().localScale(Vector3{4.0f});
        Renderer::BuildDrawList(list);
        EXPECT_EQ(batchOf(shared.get())->instanceCount, 2);
        // Hides this model so that its parts do not add batches to the next shape's count.
        model.SetActive(false);
    }
    auto cube = MeshFilter::FindMesh("Cube");
    auto registered = Primitives::Sphere(0.5f, 30, 20);
    MeshFilter::RegisterMesh("TestBall", registered);
    // At 0.05 these are smaller than any part above, so a mesh open to coarser cuts would have
    // been swapped. Finding both by their own address shows they were not.
    for (const auto& mesh : {cube, registered})
        Model(mesh, {Ref<Material>(lit)}).transform().localScale(Vector3{0.05f});
    Renderer::BuildDrawList(list);
    ASSERT_EQ(list.meshBatches.size(), 2u);
    EXPECT_NE(batchOf(cube.get()), nullptr);
    EXPECT_NE(batchOf(registered.get()), nullptr);
}

TEST_F(DrawListTest, SameMeshAndMaterialDrawInstancedOnce) {
    auto cube = Primitives::Cube();
    for (int i = 0; i < 3; ++i) Model(cube, {Ref<Material>(lit)}, {static_cast<float>(i), 0, 0});
    Model(Primitives::Sphere(), {Ref<Material>(lit)});
    Renderer::BuildDrawList(list);
    ASSERT_EQ(list.meshBatches.size(), 2u);
    // Either batch may come first, so the cubes are found by their mesh.
    const MeshBatch* cubes =
        list.meshBatches[0].mesh == cube.get() ? &list.meshBatches[0] : &list.meshBatches[1];
    EXPECT_EQ(cubes->instanceCount, 3);
    EXPECT_EQ(list.instances.size(), 4u);
    // Each instance carries its own object's matrix.
    float xs = 0;
    // Column 3 of a glm matrix holds the translation. Adding up the x values gives 0 + 1 + 2 = 3
    // in whatever order the instances were written.
    for (int i = 0; i < 3; ++i) xs += list.instances[static_cast<std::size_t>(cubes->firstInstance + i)][3].x;
    EXPECT_FLOAT_EQ(xs, 0 + 1 + 2);
    EXPECT_TRUE(list.hasCamera);
}

TEST_F(DrawListTest, MaterialsBeyondTheSubmeshesDrawTheLastSubmeshAgain) {
    auto cube = Primitives::Cube();
    auto sphere = Primitives::Sphere();
    Primitives::Part parts[] = {{cube.get(), glm::mat4(1.0f), 0}, {sphere.get(), glm::mat4(1.0f), 1}};
    auto model = Primitives::Combine(parts);
    Material mask{"Mask", "Mask"};
    mask.SetFloat("_Queue", 3100);
    outline.SetFloat("_Queue", 3110);
    // Four materials on two submeshes: slots 0 and 1 take their own submesh, and slots 2 and 3
    // both fall back to submesh 1.
    Model(model, {Ref<Material>(lit), Ref<Material>(lit), Ref<Material>(mask), Ref<Material>(outline)});
    Renderer::BuildDrawList(list);
    ASSERT_EQ(list.meshBatches.size(), 4u);
    EXPECT_EQ(list.meshBatches[0].material, &lit);
    EXPECT_EQ(list.meshBatches[2].material, &mask);  // queues order the passes: mask, then fill
    EXPECT_EQ(list.meshBatches[2].subMesh, 1);
    EXPECT_EQ(list.meshBatches[3].material, &outline);
    EXPECT_EQ(list.meshBatches[3].subMesh, 1);
    // With a single submesh, slot 0 and slot 2 both draw submesh 0.
    EXPECT_EQ(MeshRenderer::SubMeshForSlot(0, 1), 0);
    EXPECT_EQ(MeshRenderer::SubMeshForSlot(2, 1), 0);
}

TEST_F(DrawListTest, InactiveObjectsAndDestroyedMaterialsDrawNothing) {
    auto cube = Primitives::Cube();
    MeshRenderer& hidden = Model(cube, {Ref<Material>(lit)});
    hidden.gameObject().SetActive(false);
    Material& temporary = Material::Instantiate(lit);
    Model(cube, {Ref<Material>(temporary)});
    // The renderer still refers to this material when the list is built. Its slot must count as
    // empty, or the build would read a destroyed object.
    Destroy(temporary);
    Renderer::BuildDrawList(list);
    EXPECT_TRUE(list.meshBatches.empty());
}

// A renderer keeps what it draws between frames; whatever changes that after a frame is drawn on
// the next one, and a material destroyed after a frame is never read again.
TEST_F(DrawListTest, ChangesAfterAFrameDrawOnTheNext) {
    auto cube = Primitives::Cube();
    auto ball = Primitives::Sphere(0.5f, 8, 6);
    MeshRenderer& model = Model(cube, {Ref<Material>(lit)});
    // A renderer without a filter has no mesh, so this object draws nothing until one is added
    // below.
    GameObject& late = scene().CreateObject("Filter comes later");
    late.AddComponent<MeshRenderer>().sharedMaterials({Ref<Material>(lit)});
    // Builds a frame and returns one entry per instance, not per batch, so the result does not
    // depend on how objects were grouped. The entries are sorted because batch order is not fixed.
    auto drawn = [&] {
        Renderer::BuildDrawList(list);
        std::vector<std::pair<const Mesh*, const Material*>> batches;
        for (const MeshBatch& b : list.meshBatches)
            for (int i = 0; i < b.instanceCount; ++i) batches.push_back({b.mesh, b.material});
        std::sort(batches.begin(), batches.end());
        return batches;
    };
    using Drawn = std::vector<std::pair<const Mesh*, const Material*>>;
    EXPECT_EQ(drawn(), (Drawn{{cube.get(), &lit}}));

    model.sharedMaterials({Ref<Material>(outline)});
    EXPECT_EQ(drawn(), (Drawn{{cube.get(), &outline}}));
    model.gameObject().GetComponent<MeshFilter>()->sharedMesh(ball);
    EXPECT_EQ(drawn(), (Drawn{{ball.get(), &outline}}));
    late.AddComponent<MeshFilter>().sharedMesh(cube);
    Drawn both{{cube.get(), &lit}, {ball.get(), &outline}};
    // Pairs of pointers sort by address, which differs from run to run, so the expected list has
    // to be sorted the same way.
    std::sort(both.begin(), both.end());
    EXPECT_EQ(drawn(), both);

    // Asking for the material gives this renderer a copy of its own in place of the shared
    // outline. The count stays at two, since it still draws.
    Material& own = model.material();
    EXPECT_EQ(drawn().size(), 2u);
    // With its only material gone the ball stops drawing, and the cube of the other object is all
    // that remains.
    Destroy(own);
    EXPECT_EQ(drawn(), (Drawn{{cube.get(), &lit}}));
}

TEST_F(DrawListTest, PerObjectMaterialSplitsOnlyThatObject) {
    auto cube = Primitives::Cube();
    Model(cube, {Ref<Material>(lit)});
    MeshRenderer& flashing = Model(cube, {Ref<Material>(lit)});
    flashing.material().SetFloat("_Light_Power", 1.0f);
    EXPECT_EQ(flashing.material().name(), "Lit (Instance)");
    EXPECT_EQ(&flashing.material(), flashing.sharedMaterial());  // made once
    // The write went to the copy, so the shared material, and the other cube with it, is
    // unchanged.
    EXPECT_EQ(lit.GetFloat("_Light_Power"), 0.0f);
    Renderer::BuildDrawList(list);
    EXPECT_EQ(list.meshBatches.size(), 2u);
}

TEST_F(DrawListTest, UiGoesIntoOneWorldAndOneScreenBatch) {
    GameObject& hud = scene().CreateObject("HUD");
    hud.AddComponent<UI::Canvas>();
    for (int i = 0; i < 3; ++i) {
        GameObject& image = scene().CreateObject("Bar", &hud.transform());
        image.AddComponent<UI::Image>();
        GameObject& text = scene().CreateObject("Text", &image.transform());
        text.AddComponent<UI::Label>().text("12");
    }
    for (int i = 0; i < 2; ++i) {
        GameObject& sign = scene().CreateObject("Sign");
        sign.AddComponent<UI::Canvas>().renderMode(UI::Canvas::RenderMode::WorldSpace);
        sign.transform().localScale(Vector3{0.01f});
        scene().CreateObject("Text", &sign.transform()).AddComponent<UI::Label>().text("+5");
    }
    Renderer::BuildDrawList(list);
    ASSERT_EQ(list.uiBatches.size(), 2u);
    EXPECT_TRUE(list.uiBatches[0].worldSpace);
    // Each character is a quad of 6 vertices: 2 signs of 2 characters make 24. World-space UI
    // comes before screen UI in the list.
    EXPECT_EQ(list.uiBatches[0].vertexCount, 2 * 2 * 6);
    EXPECT_FALSE(list.uiBatches[1].worldSpace);
    // 3 images of one quad give 18 vertices and 3 labels of 2 characters give 36, so 54 in all.
    EXPECT_EQ(list.uiBatches[1].vertexCount, 3 * 6 + 3 * 2 * 6);
    EXPECT_EQ(list.drawCalls(), 2);
}

// A text shown for the first time brings glyphs the atlas has never drawn; the frame that shows it
// must hand the backend the atlas with them in, or the text flashes blank.
TEST_F(DrawListTest, NewGlyphsAreInTheAtlasOfTheFrameThatShowsThem) {
    GameObject& hud = scene().CreateObject("HUD");
    hud.AddComponent<UI::Canvas>();
    scene().CreateObject("Text", &hud.transform()).AddComponent<UI::Label>().text("\u0416\u0436");
    Renderer::BuildDrawList(list);
    ASSERT_EQ(list.uiBatches.size(), 1u);
    // Equal versions show that the list took the atlas after the text was laid out. Taken earlier,
    // it would lack the new glyphs.
    EXPECT_EQ(list.uiAtlas.version, UI::Atlas::shared().version());
}

TEST_F(DrawListTest, TheRenderPhaseHandsEachFrameToTheBackend) {
    RecordingBackend recorder;
    Renderer::backend(&recorder);
    Model(Primitives::Cube(), {Ref<Material>(lit)});
    Runtime::Frame(1.0f / 60.0f);
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(recorder.frames, 2);
    // One batch after two frames: the second frame's list replaces the first and does not add to
    // it.
    EXPECT_EQ(recorder.last.meshBatches.size(), 1u);
}

}  // namespace
