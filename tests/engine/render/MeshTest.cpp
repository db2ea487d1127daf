/*
 * Checks the mesh container and the primitive shapes built on it. A mesh holds one set of vertices
 * and a separate index list for each submesh, and it refuses indices or texture sets that do not
 * fit those vertices. The shapes are then tested by geometry: the winding of each triangle has to
 * agree with the outward direction, also after parts have been combined into one model.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

using Engine::Mesh;
using Engine::Vector2;
using Engine::Vector3;

// Four corners of a square, split along the edge from 1 to 2, with one triangle in each submesh.
// The submesh count is raised before the second triangle is set, because an index beyond the count
// throws. Both triangles are wound to face -z.
Mesh TwoTriangles() {
    Mesh m("Two");
    m.vertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}});
    m.subMeshCount(2);
    m.SetTriangles({0, 2, 1}, 0);
    m.SetTriangles({1, 2, 3}, 1);
    return m;
}

TEST(MeshTest, SubmeshesKeepTheirOwnIndicesAndTrianglesJoinThem) {
    Mesh m = TwoTriangles();
    EXPECT_EQ(m.GetTriangles(1), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(m.triangles(), (std::vector<std::uint32_t>{0, 2, 1, 1, 2, 3}));
    // Raising the count keeps the submeshes that exist and adds an empty one. The joined list is
    // read while that one is still empty, so it has 6 indices.
    m.subMeshCount(3);
    m.SetTriangles(m.triangles(), 2);  // what an outline does to cover the whole model
    EXPECT_EQ(m.GetTriangles(2).size(), 6u);
    EXPECT_EQ(m.GetTriangles(0), (std::vector<std::uint32_t>{0, 2, 1}));
}

TEST(MeshTest, BadIndicesAndSetsAreRefused) {
    Mesh m = TwoTriangles();
    // One fault per call: vertex 4 of a mesh that has 0 to 3, two indices that make no whole
    // triangle, and submesh 2 where only 0 and 1 exist.
    EXPECT_THROW(m.SetTriangles({0, 1, 4}, 0), Engine::ArgumentError);
    EXPECT_THROW(m.SetTriangles({0, 1}, 0), Engine::ArgumentError);
    EXPECT_THROW(m.SetTriangles({0, 1, 2}, 2), Engine::ArgumentError);
    EXPECT_THROW(m.GetTriangles(-1), Engine::ArgumentError);
    std::vector<Vector3> three(3);
    EXPECT_THROW(m.SetUVs(3, three), Engine::ArgumentError);
    // The count matches the vertices this time, so only the set number 4 can be the reason for the
    // refusal.
    std::vector<Vector3> four(4);
    EXPECT_THROW(m.SetUVs(4, four), Engine::ArgumentError);
}

TEST(MeshTest, TextureSetThreeHoldsThreeComponentVectors) {
    Mesh m = TwoTriangles();
    std::vector<Vector3> smooth{{0, 0, -1}, {0.5f, 0, -0.5f}, {0, 1, 0}, {1, 0, 0}};
    m.SetUVs(3, smooth);
    EXPECT_EQ(m.uvComponents(3), 3);
    EXPECT_EQ(m.GetUVs(3), smooth);
    std::vector<Vector2> zeros(4, Vector2{0.0f});
    unsigned before = m.version();
    m.SetUVs(3, zeros);  // skinned meshes get zero 2-component vectors
    // The component count follows the type of the last vectors set, while reading back still gives
    // three components, the missing one as 0.
    EXPECT_EQ(m.uvComponents(3), 2);
    EXPECT_EQ(m.GetUVs(3)[1], Vector3(0.0f));
    EXPECT_GT(m.version(), before);
    EXPECT_EQ(m.uvComponents(1), 0);
}

// Every primitive, at every cut, is closed or flat, wound so its faces look outwards, with a
// normal per vertex.
TEST(MeshTest, PrimitivesFaceOutwards) {
    using Engine::Primitives::Facets;
    for (Facets facets : {Facets::Tiny, Facets::Few, Facets::Some, Facets::Many})
        for (std::string_view name : Engine::Primitives::Names()) {
            const auto mesh = Engine::Primitives::Named(name, facets);
            ASSERT_NE(mesh, nullptr);
            SCOPED_TRACE(mesh->name() + " cut " + std::to_string(static_cast<int>(facets)));
            ASSERT_EQ(mesh->subMeshCount(), 1);
            ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
            const auto& v = mesh->vertices();
            const auto& t = mesh->GetTriangles(0);
            ASSERT_FALSE(t.empty());
            for (std::size_t i = 0; i < t.size(); i += 3) {
                // The cross product of two edges points to the side the winding faces.
                Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
                Vector3 centre = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
                // The solids surround the origin, so a triangle's centre already points outwards.
                // The plane and the quad are flat and need their facing named.
                Vector3 outward = mesh->name() == "Plane"  ? Vector3{0, 1, 0}
                                  : mesh->name() == "Quad" ? Vector3{0, 0, -1}
                                                           : centre;
                // Strictly greater than zero, so a triangle with no area fails as well.
                ASSERT_GT(glm::dot(face, outward), 0.0f) << "triangle " << i / 3;
            }
        }
}

TEST(MeshTest, CombinedModelsPlacePartsInTheirSubmeshes) {
    auto cube = Engine::Primitives::Cube();
    auto sphere = Engine::Primitives::Sphere();
    Engine::Primitives::Part parts[] = {
        {cube.get(), glm::mat4(1.0f), 0},
        {sphere.get(), glm::translate(glm::mat4(1.0f), Vector3{0, 2, 0}), 1},
        {cube.get(), glm::scale(glm::mat4(1.0f), Vector3{-1, 1, 1}), 0},  // mirrored
    };
    // Scaling x by -1 turns every winding round, so combining has to reverse the indices of such a
    // part to keep its faces outside.
    auto model = Engine::Primitives::Combine(parts, "Totem");
    ASSERT_EQ(model->subMeshCount(), 2);
    EXPECT_EQ(model->vertexCount(), 2 * cube->vertexCount() + sphere->vertexCount());
    EXPECT_EQ(model->GetTriangles(0).size(), 2 * cube->GetTriangles(0).size());
    EXPECT_EQ(model->GetTriangles(1).size(), sphere->GetTriangles(0).size());
    EXPECT_GT(model->vertices()[model->GetTriangles(1)[0]].y, 1.0f);
    // The mirrored cube still faces outwards.
    const auto& v = model->vertices();
    const auto& t = model->GetTriangles(0);
    // Parts are added in order and both cubes have equally many indices, so the second half of
    // submesh 0 is the mirrored cube.
    for (std::size_t i = t.size() / 2; i < t.size(); i += 3) {
        Vector3 face = glm::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        // The sum of the corners serves as well as their mean, since only the sign matters.
        ASSERT_GT(glm::dot(face, v[t[i]] + v[t[i + 1]] + v[t[i + 2]]), 0.0f);
    }
}

}  // namespace
