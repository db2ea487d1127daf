/*
 * Checks how an outline component prepares meshes and manages the two materials it adds to
 * renderers. Objects are made as the game makes them: a template gets its mesh, materials and
 * outline fields, and a copy of it is then examined. Creating the copy writes smoothed normals
 * into UV set 3 of the shared mesh, and a later frame carries changed properties to the materials.
 * Prepared meshes, templates and loaded resources are shared state, so the fixture clears up
 * between tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "game/designer/HOutline.h"
#include "tests/support/ContentFields.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace Engine;
using Mode = HOutline::Mode;

class HOutlineTest : public EngineTest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Resources::contentRoot("content");  // the shipped outline materials
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Templates and loaded resources are kept outside the test's own scene, so they are
        // cleared here and do not reach the next test.
        Templates::Clear();
        Resources::contentRoot("");
        Resources::Clear();
    }

    // A template object drawing `mesh` with `materialCount` own materials.
    GameObject& Model(const std::shared_ptr<Mesh>& mesh, int materialCount, Transform* parent = nullptr) {
        GameObject& o = Templates::scene().CreateObject("Model", parent);
        o.AddComponent<MeshFilter>().sharedMesh(mesh);
        // The slots all refer to the fixture's one material, because the tests care about how many
        // there are and not how they differ.
        std::vector<Ref<Material>> own(static_cast<std::size_t>(materialCount), Ref<Material>(lit));
        o.AddComponent<MeshRenderer>().sharedMaterials(own);
        return o;
    }
    // A copy of a template outlined with `fields`, as the game makes its objects.
    static HOutline& Copy(GameObject& original, const Json& fields = Json::object()) {
        // The fields are set on the template before it is copied, so the copy already has them
        // when it prepares its mesh.
        GameTest::SetFields(original.AddComponent<HOutline>(), fields);
        return *Instantiate(original).GetComponent<HOutline>();
    }
    HOutline& Outlined(const std::shared_ptr<Mesh>& mesh, int materialCount,
                       const Json& fields = Json::object()) {
        return Copy(Model(mesh, materialCount), fields);
    }
    // Three cubes set two units apart, each in its own submesh, so a test can give the model as
    // many materials as submeshes or fewer.
    static std::shared_ptr<Mesh> ThreePartModel() {
        auto cube = Primitives::Cube();
        Primitives::Part parts[] = {{cube.get(), glm::mat4(1.0f), 0},
                                    {cube.get(), glm::translate(glm::mat4(1.0f), Vector3{2, 0, 0}), 1},
                                    {cube.get(), glm::translate(glm::mat4(1.0f), Vector3{4, 0, 0}), 2}};
        return Primitives::Combine(parts, "ThreeParts");
    }

    // Renderers hold references to this member and do not own it, so it has to live as long as the
    // fixture.
    Material lit{"Lit", "Body"};
};

TEST_F(HOutlineTest, SmoothingAveragesNormalsOfExactlyEqualPositions) {
    Mesh mesh("Probe");
    // The closest float above 1. It would be merged with 1 if positions were compared with a
    // tolerance.
    const float nextToOne = std::nextafter(1.0f, 2.0f);
    const float nan = std::nanf("");
    mesh.vertices({{0, 0, 0},
                   {0, 0, 0},
                   {1, 0, 0},
                   {nextToOne, 0, 0},
                   {1, 0, 0},
                   {-0.0f, 0, 0},
                   {nan, 0, 0},
                   {nan, 0, 0}});
    // Listed in the same order as the positions. The one of length 3 shows that normals are summed
    // as they are, without being normalised first.
    mesh.normals({{1, 0, 0}, {-1, 0, 0}, {0, 3, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    auto n = HOutline::SmoothNormals(mesh);
    // The checks below index up to 7, so a wrong size has to end the test here.
    ASSERT_EQ(n.size(), 8u);
    // A broken position equals nothing, not even itself: both keep their own normals.
    EXPECT_EQ(n[6], Vector3(1, 0, 0));
    // Had the two NaN positions been grouped, both would hold the normalised sum of (1, 0, 0) and
    // (0, 1, 0).
    EXPECT_EQ(n[7], Vector3(0, 1, 0));
    // 0, 1 and 5 (-0 equals 0) cancel out exactly: the zero vector.
    EXPECT_EQ(n[0], Vector3(0.0f));
    // The sum is (1, 0, 0) + (-1, 0, 0) + (0, 0, 0). Dividing it by its length of zero would give
    // NaN, so it has to be left as it is.
    EXPECT_EQ(n[1], Vector3(0.0f));
    EXPECT_EQ(n[5], Vector3(0.0f));
    // 2 and 4 share a position: one normalised sum.
    const Vector3 shared = glm::normalize(Vector3{0, 3, 1});
    // (0, 3, 0) + (0, 0, 1) gives (0, 3, 1), which is about (0, 0.949, 0.316) once normalised.
    EXPECT_NEAR(glm::distance(n[2], shared), 0.0f, 1e-6f);
    EXPECT_EQ(n[4], n[2]);
    // One bit off is another position: 3 keeps its own normal.
    EXPECT_EQ(n[3], Vector3(0, 0, 1));
}

TEST_F(HOutlineTest, CreationWritesSet3AndAddsTheWholeMeshAsASubmeshOnlyWhenEverySubmeshHasAMaterial) {
    auto single = Primitives::Cube();
    Outlined(single, 1);
    // The only submesh is already the whole mesh, so there is nothing to add even though the
    // materials cover it.
    EXPECT_EQ(single->subMeshCount(), 1);
    EXPECT_EQ(single->uvComponents(3), 3);
    EXPECT_EQ(single->GetUVs(3), HOutline::SmoothNormals(*single));
    // A cube's corner is shared by three faces: the shell pushes it out along the diagonal.
    const Vector3 corner = single->GetUVs(3)[0];
    // The cube is centred on the origin, so the signs of a corner's coordinates give its diagonal.
    // A corner at (0.5, 0.5, 0.5) leads to about (0.577, 0.577, 0.577).
    const Vector3 expected = glm::normalize(Vector3{glm::sign(single->vertices()[0])});
    EXPECT_NEAR(glm::distance(corner, expected), 0.0f, 1e-5f);

    auto covered = ThreePartModel();
    // Copied before outlining, because the added submesh may change what the mesh reports as its
    // triangles.
    const auto before = covered->triangles();
    Outlined(covered, 3);
    ASSERT_EQ(covered->subMeshCount(), 4);
    EXPECT_EQ(covered->GetTriangles(3), before);

    // Two materials for three submeshes: an added submesh would not line up with the material
    // appended for it, so the count stays at 3. The normals are still written.
    auto short_ = ThreePartModel();
    Outlined(short_, 2);
    EXPECT_EQ(short_->subMeshCount(), 3);
    EXPECT_EQ(short_->uvComponents(3), 3);
}

TEST_F(HOutlineTest, ASharedMeshIsPreparedOnce) {
    auto mesh = ThreePartModel();
    Outlined(mesh, 3);
    ASSERT_TRUE(HOutline::IsRegistered(*mesh));
    // A value that smoothing cannot produce, as its results have length 1 or 0. If it survives,
    // the second outline did not write the set again.
    std::vector<Vector3> marker(static_cast<std::size_t>(mesh->vertexCount()), Vector3{7, 7, 7});
    mesh->SetUVs(3, std::span<const Vector3>(marker));
    Outlined(mesh, 3);
    EXPECT_EQ(mesh->subMeshCount(), 4);        // not a fifth submesh
    EXPECT_EQ(mesh->GetUVs(3)[0], marker[0]);  // not written again
}

// Which meshes were prepared goes with the engine's state: a process that plays run after run would
// otherwise keep a key for every mesh it ever outlined.
TEST_F(HOutlineTest, AResetOfTheEngineForgetsWhichMeshesWerePrepared) {
    auto mesh = ThreePartModel();
    Outlined(mesh, 3);
    ASSERT_TRUE(HOutline::IsRegistered(*mesh));
    // The mesh is still held here, so its entry goes because of the reset and not because the mesh
    // died.
    EngineState::Reset();
    EXPECT_FALSE(HOutline::IsRegistered(*mesh));
}

TEST_F(HOutlineTest, EachModeSetsBothDepthTestsAndTheWidth) {
    struct Case {
        Mode mode;
        float mask, fill, width;
    } cases[] = {
        {Mode::OutlineAll, 8, 8, 3},     {Mode::OutlineVisible, 8, 4, 3},
        {Mode::OutlineHidden, 8, 5, 3},  {Mode::OutlineAndSilhouette, 4, 8, 3},
        {Mode::SilhouetteOnly, 4, 5, 0},
    };
    // One outline goes through the modes in turn, so each case also shows that the values of the
    // mode before it are replaced.
    HOutline& outline = Outlined(Primitives::Cube(), 1);
    // Both materials are dereferenced from here on, so a missing one has to stop the test.
    ASSERT_TRUE(outline.maskMaterial() && outline.fillMaterial());
    EXPECT_EQ(outline.maskMaterial()->name(), "OutlineMask (Instance)");
    EXPECT_EQ(outline.fillMaterial()->name(), "OutlineFill (Instance)");
    for (const Case& c : cases) {
        outline.OutlineMode(c.mode);
        // Set to 3 for every mode, yet the silhouette alone expects 0: that mode overrides the
        // width in the material.
        outline.OutlineWidth(3);
        outline.OutlineColor({0, 1, 0, 0.5f});
        // The setters do not write to the materials themselves. The new values arrive with the
        // next frame.
        Runtime::Frame(1.0f / 60.0f);
        SCOPED_TRACE(static_cast<int>(c.mode));
        EXPECT_EQ(outline.maskMaterial()->GetFloat("_ZTest"), c.mask);
        EXPECT_EQ(outline.fillMaterial()->GetFloat("_ZTest"), c.fill);
        EXPECT_EQ(outline.fillMaterial()->GetFloat("_OutlineWidth"), c.width);
        EXPECT_EQ(outline.fillMaterial()->GetColor("_OutlineColor"), Color(0, 1, 0, 0.5f));
    }
    // A mode content cannot name only takes the colour.
    outline.OutlineMode(static_cast<Mode>(7));
    outline.OutlineColor({1, 0, 0, 1});
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(outline.fillMaterial()->GetColor("_OutlineColor"), Color(1, 0, 0, 1));
    // 5 is what the last case, SilhouetteOnly, left behind, so the unknown mode did not touch the
    // depth test.
    EXPECT_EQ(outline.fillMaterial()->GetFloat("_ZTest"), 5.0f);
}

TEST_F(HOutlineTest, ContentRefusesAWidthOutsideZeroToTen) {
    HOutline outline;
    // Reads the fields and hands the errors back, where SetFields would fail the test on them.
    const ContentErrors errors = GameTest::ReadFields(outline, {{"outlineWidth", 11}});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].ToString().find("from 0 to 10"), std::string::npos) << errors[0].ToString();
    // The upper limit itself is accepted.
    EXPECT_TRUE(GameTest::ReadFields(outline, {{"outlineWidth", 10}}).empty());
}

TEST_F(HOutlineTest, PropertiesAreWrittenOnlyAfterAWriteEvenOfTheSameValue) {
    HOutline& outline = Outlined(Primitives::Cube(), 1, {{"outlineWidth", 4}});
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(outline.fillMaterial()->GetFloat("_OutlineWidth"), 4.0f);
    // Written straight to the material, past the component, so the value shows whether the next
    // frame writes again.
    outline.fillMaterial()->SetFloat("_OutlineWidth", 99);
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(outline.fillMaterial()->GetFloat("_OutlineWidth"), 99.0f);  // nothing changed, nothing written
    // The same 4 as before: the setter asks for a write without comparing, which is how the 99
    // gets replaced.
    outline.OutlineWidth(4);
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(outline.fillMaterial()->GetFloat("_OutlineWidth"), 4.0f);
}

TEST_F(HOutlineTest, DisablingAndEnablingKeepsOneMaskAndOneFillAfterTheOwnMaterials) {
    HOutline& fresh = Outlined(Primitives::Cube(), 1);
    auto& body = *fresh.gameObject().GetComponent<MeshRenderer>();
    // The order matters as well as the content: the object's own material comes first, then the
    // mask, then the fill.
    const std::vector<Ref<Material>> outlined{Ref<Material>(lit), Ref<Material>(fresh.maskMaterial()),
                                              Ref<Material>(fresh.fillMaterial())};
    EXPECT_EQ(body.sharedMaterials(), outlined);
    fresh.enabled(false);
    EXPECT_EQ(body.sharedMaterials(), std::vector<Ref<Material>>{Ref<Material>(lit)});
    fresh.enabled(true);
    // The extra round would leave a second mask and fill behind if enabling added them without the
    // earlier pair having been removed.
    fresh.enabled(false);
    fresh.enabled(true);
    EXPECT_EQ(body.sharedMaterials(), outlined);
}

TEST_F(HOutlineTest, ChildRenderersAreOutlinedAndTheCopiesAreDestroyedWithTheComponent) {
    GameObject& root = Model(Primitives::Cube(), 1);
    auto hatMesh = Primitives::Sphere();
    // The hat gets no outline of its own, so whatever is added to it comes from the component on
    // the root.
    Model(hatMesh, 1, &root.transform()).name("Hat");
    HOutline& outline = Copy(root);
    auto& hat = *outline.transform().Find("Hat")->gameObject().GetComponent<MeshRenderer>();
    // Its own material plus the mask and the fill.
    EXPECT_EQ(hat.sharedMaterials().size(), 3u);
    EXPECT_EQ(hatMesh->uvComponents(3), 3);
    // These references turn false when their material is destroyed, which a plain pointer could
    // not show.
    Ref<Material> mask(outline.maskMaterial()), fill(outline.fillMaterial());
    Destroy(outline.gameObject());
    // The frame lets the destruction take place before the references are looked at.
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_FALSE(mask);
    EXPECT_FALSE(fill);
}

TEST_F(HOutlineTest, StoredNormalsAreUsedWhenTheyFitAndComputedAgainWhenStale) {
    auto fits = Primitives::Cube();
    // The stored normals are found by the mesh's name, so it has to equal the entry in bakeKeys.
    // The entry at the same index in bakeValues holds the data.
    fits->name("BakedCube");
    Json stored = Json::array();
    // One normal for each vertex, all pointing straight up. Smoothing a cube would not give that,
    // so the result tells which source was used.
    for (int i = 0; i < fits->vertexCount(); ++i) stored.push_back({0, 1, 0});
    Outlined(
        fits, 1,
        {{"precomputeOutline", true}, {"bakeKeys", {"BakedCube"}}, {"bakeValues", {{{"data", stored}}}}});
    EXPECT_EQ(fits->GetUVs(3),
              std::vector<Vector3>(static_cast<std::size_t>(fits->vertexCount()), {0, 1, 0}));

    // Normals stored for a mesh that has since changed would not fit it.
    auto stale = Primitives::Cube();
    stale->name("StaleCube");
    LogCapture log;
    Outlined(stale, 1,
             {{"precomputeOutline", true},
              {"bakeKeys", {"StaleCube"}},
              {"bakeValues", {{{"data", {{0, 1, 0}}}}}}});
    // A single normal is stored for a cube of 24 vertices, so the count does not match and the
    // normals are computed from the mesh instead.
    EXPECT_EQ(stale->GetUVs(3), HOutline::SmoothNormals(*stale));
    EXPECT_TRUE(log.Contains("stored normals of mesh \"StaleCube\" do not fit"));
}

TEST_F(HOutlineTest, AMeshWithoutNormalsIsOutlinedFromItsTriangles) {
    auto reference = Primitives::Cube();
    auto bare = std::make_shared<Mesh>("Bare");
    // Only positions and triangles are copied, and the normals are left out on purpose.
    bare->vertices(reference->vertices());
    bare->subMeshCount(1);
    bare->SetTriangles(reference->GetTriangles(0), 0);
    LogCapture log;
    Outlined(bare, 1);
    // The cube has separate vertices for its faces, 6 times 4 makes 24, so normals worked out from
    // the triangles come close to the reference's own before smoothing.
    const auto expected = HOutline::SmoothNormals(*reference);
    // Ends the test on a different size, since the loop indexes both lists.
    ASSERT_EQ(bare->GetUVs(3).size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(glm::distance(bare->GetUVs(3)[i], expected[i]), 0.0f, 1e-5f) << i;
    EXPECT_TRUE(log.Contains("\"Bare\" has 0 normals for 24 vertices"));
}

TEST_F(HOutlineTest, ValidationBakesWhenPrecomputeIsOnAndForgetsWhenOff) {
    HOutline& outline = Outlined(Primitives::Cube(), 1, {{"precomputeOutline", true}});
    outline.OnValidate();
    // The bake is listed under the mesh's name, which for the built-in cube is "Cube".
    ASSERT_EQ(outline.bakedMeshes(), std::vector<std::string>{"Cube"});
    // Changes the live copy and not its template, so the same component has to drop what it baked.
    GameTest::SetFields(outline, {{"precomputeOutline", false}});
    outline.OnValidate();
    EXPECT_TRUE(outline.bakedMeshes().empty());
}

TEST_F(HOutlineTest, WithoutItsMaterialsTheOutlineStaysInert) {
    Resources::contentRoot("");
    // Emptying the root alone would not be enough if the materials had been loaded before, so the
    // loaded ones are dropped as well.
    Resources::Clear();
    LogCapture log;
    HOutline& outline = Outlined(Primitives::Cube(), 1);
    Runtime::Frame(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("no material \"Materials/OutlineMask\""));
    // The object keeps its own material and gets no empty slots for the mask and fill.
    EXPECT_EQ(outline.gameObject().GetComponent<MeshRenderer>()->sharedMaterials().size(), 1u);
    // Turning the component off must also work when it has no materials to take away. Nothing is
    // checked after it, as getting through the call is the point.
    outline.enabled(false);
}

}  // namespace
