/*
 * Checks the tree of transforms: how world poses follow from local ones, what moving an object to
 * another parent keeps, and how the active state and component lookups follow the links. Objects
 * are built in the fixture's active scene, with the parent passed at creation or set later through
 * SetParent. Poses are compared with a tolerance, except for the world matrix and the point it
 * moves, which must match the expected product exactly.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <random>

#include "tests/support/EngineFixture.h"
#include "tests/support/VectorExpectations.h"

using namespace Engine;
using TestSupport::ExpectNear;

namespace {

// Base and derived type for the lookup test: a search for Marker must also find a Special, but not
// the other way round.
class Marker : public Component {};
class Special final : public Marker {};

class HierarchyTest : public EngineTest::EngineFixture {};

TEST_F(HierarchyTest, WorldPoseComposesThroughParents) {
    Transform& parent = scene().CreateObject("parent").transform();
    Transform& child = scene().CreateObject("child", &parent).transform();
    parent.position({10, 0, 0});
    parent.eulerAngles({0, 90, 0});
    parent.localScale({2, 2, 2});
    child.localPosition({0, 0, 1});
    // The yaw of 90 turns the local z offset of 1 into world x and the scale doubles it: 10 + 2 =
    // 12.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), Vectors::right);
    ExpectNear(child.lossyScale(), {2, 2, 2});

    child.position({10, 0, -4});
    // Going back, the world offset from the parent is (0, 0, -4); undoing the yaw gives (4, 0, 0)
    // and undoing the scale halves it to 2.
    ExpectNear(child.localPosition(), {2, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), child.localPosition());
}

// Runs are replayed bit for bit, so the world matrix (and a point it moves) must be exactly the
// textbook product of translation, rotation and scale down the chain, not merely close to it.
TEST_F(HierarchyTest, WorldMatrixIsExactlyTheProductOfTheLocalOnes) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> value(-5.0f, 5.0f);
    for (int round = 0; round < 50; ++round) {
        Transform* parent = nullptr;
        glm::mat4 expected(1.0f);
        for (int depth = 0; depth < 4; ++depth) {
            Transform& t = scene().CreateObject("link", parent).transform();
            t.localPosition({value(rng), value(rng), value(rng)});
            // Four random numbers do not make a unit quaternion, and only a unit one is a pure
            // rotation.
            t.localRotation(glm::normalize(Quaternion{value(rng), value(rng), value(rng), value(rng)}));
            t.localScale({value(rng), value(rng), value(rng)});
            // The new link's matrix goes on the right, so a point passes through the link's scale,
            // rotation and translation before those of its ancestors.
            expected = expected * (glm::translate(glm::mat4(1.0f), t.localPosition()) *
                                   glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale()));
            const glm::mat4 actual = t.localToWorldMatrix();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) ASSERT_EQ(actual[c][r], expected[c][r]) << "round " << round << ", depth " << depth;
            const Vector3 point{value(rng), value(rng), value(rng)};
            const Vector3 moved = t.TransformPoint(point), expectedPoint = Vector3(expected * glm::vec4(point, 1.0f));
            for (int r = 0; r < 3; ++r) ASSERT_EQ(moved[r], expectedPoint[r]) << "round " << round << ", depth " << depth;
            parent = &t;
        }
    }
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldPoseOrTheLocalValuesAsAsked) {
    Transform& a = scene().CreateObject("a").transform();
    Transform& b = scene().CreateObject("b").transform();
    Transform& item = scene().CreateObject("item").transform();
    a.position({5, 0, 0});
    b.position({0, 3, 0});
    b.eulerAngles({0, 180, 0});
    item.position({1, 1, 1});

    // With no second argument the world pose is kept, as with true: (1, 1, 1) - (5, 0, 0) gives
    // the local (-4, 1, 1).
    item.SetParent(&a);
    ExpectNear(item.position(), {1, 1, 1});
    ExpectNear(item.localPosition(), {-4, 1, 1});
    item.SetParent(&b, true);
    ExpectNear(item.position(), {1, 1, 1});
    item.SetParent(&a, false);
    // Under b the offset was (1, 1, 1) - (0, 3, 0) = (1, -2, 1), and the half turn about y flips x
    // and z.
    ExpectNear(item.localPosition(), {-1, -2, -1});  // its local values under b, now under a
    EXPECT_EQ(b.childCount(), 0);
    EXPECT_EQ(&a.GetChild(0), &item);
    item.SetParent(nullptr);
    EXPECT_EQ(item.parent(), nullptr);
    EXPECT_THROW(a.GetChild(0), std::out_of_range);
}

// The merge gesture moves every spawner of one cell under another while walking the first.
TEST_F(HierarchyTest, ALoopOverTheChildrenMayReparentThemAll) {
    Transform& from = scene().CreateObject("from").transform();
    Transform& to = scene().CreateObject("to").transform();
    for (const char* name : {"a", "b", "c", "d"}) scene().CreateObject(name, &from);
    // Each SetParent takes a child away from the parent being walked, so a loop over a plain live
    // list could skip children.
    for (Transform* child : from.children()) child->SetParent(&to);
    EXPECT_EQ(from.childCount(), 0);
    ASSERT_EQ(to.childCount(), 4);
    EXPECT_EQ(to.GetChild(3).gameObject().name(), "d");
}

TEST_F(HierarchyTest, ParentingUnderADescendantIsRefused) {
    Transform& root = scene().CreateObject("root").transform();
    Transform& mid = scene().CreateObject("mid", &root).transform();
    Transform& leaf = scene().CreateObject("leaf", &mid).transform();
    EXPECT_THROW(root.SetParent(&leaf), ArgumentError);
    EXPECT_THROW(root.SetParent(&root), ArgumentError);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(leaf.parent(), &mid);
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentDeactivatesInTheHierarchy) {
    GameObject& off = scene().CreateObject("off");
    off.SetActive(false);
    GameObject& item = scene().CreateObject("item");
    item.transform().SetParent(&off.transform());
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(item.activeInHierarchy());
}

TEST_F(HierarchyTest, ComponentLookupsSearchSelfChildrenAndAncestors) {
    GameObject& root = scene().CreateObject("root");
    GameObject& hidden = scene().CreateObject("hidden", &root.transform());
    GameObject& shown = scene().CreateObject("shown", &root.transform());
    Special& inHidden = hidden.AddComponent<Special>();
    Marker& inShown = shown.AddComponent<Marker>();
    hidden.SetActive(false);

    EXPECT_EQ(root.GetComponent<Marker>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), &inShown);
    // Hidden was created first, so its Special comes before shown's Marker once inactive objects
    // count.
    EXPECT_EQ(root.GetComponentInChildren<Marker>(true), &inHidden);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
    // The search upwards begins at the object itself, so it finds shown's own Transform and not
    // root's.
    EXPECT_EQ(shown.GetComponentInParent<Transform>(), &shown.transform());
    GameObject& leaf = scene().CreateObject("leaf", &shown.transform());
    EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &inShown);
    EXPECT_EQ(hidden.GetComponents<Component>().size(), 2u);  // Transform and Special
    // A final class is found by its exact type, const or not, and a copy's is found the same way.
    EXPECT_EQ(hidden.GetComponent<Special>(), &inHidden);
    EXPECT_EQ(hidden.GetComponent<const Special>(), &inHidden);
    EXPECT_EQ(shown.GetComponent<Special>(), nullptr);
    GameObject& copy = Instantiate(hidden);
    EXPECT_NE(copy.GetComponent<Special>(), nullptr);
    // Both lookups must reach the one Special on the copy, by exact type and through its base.
    EXPECT_EQ(copy.GetComponent<Marker>(), copy.GetComponent<Special>());
}

}  // namespace
