/*
 * Tests Shape::Overlaps directly on hand-placed spheres, capsules and boxes, with no scene or
 * physics world. Most cases sit just inside or just outside the point of touching, so a small
 * error in the geometry flips the answer. Hits are asked for in both directions, unturned boxes
 * are compared with nearly identical turned ones, and the contact point and normal are checked on
 * simple pairs.
 */
#include <gtest/gtest.h>

#include "engine/physics/detail/Shape.h"

using namespace Engine;

namespace {

TEST(ShapeTest, OverlapsAcrossKinds) {
    // The last argument holds half extents, so this box spans -1 to 1 on each axis.
    const Shape unitBox = Shape::Box({0, 0, 0}, Rotation::identity, {1, 1, 1});
    const Shape turnedBox = Shape::Box({0, 0, 0}, Rotation::Euler(0, 45, 0), {1, 1, 1});
    struct Case {
        const char* what;
        Shape a, b;
        bool overlaps;
    };
    // Exact touching counts as overlap. The limits behind the close pairs: a sphere centred at
    // 1.6, 1.6 is 0.849 from the box corner and misses with radius 0.8, while at 1.5, 1.5 it is
    // 0.707 away and hits. A turned box against a straight one parts at 1.414 + 1 = 2.414, between
    // 2.4 and 2.45. Two crossed edges part at 2 * 1.414 = 2.828, between 2.78 and 2.878.
    const Case cases[] = {
        {"spheres touching", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2, 0, 0}, 1), true},
        {"spheres apart", Shape::Sphere({0, 0, 0}, 1), Shape::Sphere({2.01f, 0, 0}, 1), false},
        {"sphere off a box corner", unitBox, Shape::Sphere({1.6f, 1.6f, 0}, 0.8f), false},
        {"sphere on a box corner", unitBox, Shape::Sphere({1.5f, 1.5f, 0}, 0.8f), true},
        {"sphere inside a box", unitBox, Shape::Sphere({0.2f, 0, 0}, 0.1f), true},
        {"capsule across a box", Shape::Capsule({-3, 1.4f, 0}, {3, 1.4f, 0}, 0.5f), unitBox, true},
        {"capsule above a box", Shape::Capsule({-3, 1.6f, 0}, {3, 1.6f, 0}, 0.5f), unitBox, false},
        {"capsule end near a box", Shape::Capsule({1.3f, 0, 0}, {5, 0, 0}, 0.4f), unitBox, true},
        {"parallel capsules", Shape::Capsule({0, -2, 0}, {0, 2, 0}, 0.5f),
         Shape::Capsule({0.9f, -1, 0}, {0.9f, 1, 0}, 0.5f), true},
        {"crossed capsules", Shape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f),
         Shape::Capsule({0, 0, -2}, {0, 1.1f, 2}, 0.5f), true},
        {"boxes side by side", unitBox, Shape::Box({2.01f, 0, 0}, Rotation::identity, {1, 1, 1}), false},
        // The turned box reaches sqrt(2) along x: the face axes alone would call 2.3 a hit.
        {"turned box corner short of a box", turnedBox,
         Shape::Box({2.45f, 0, 0}, Rotation::identity, {1, 1, 1}), false},
        {"turned box corner into a box", turnedBox, Shape::Box({2.4f, 0, 0}, Rotation::identity, {1, 1, 1}),
         true},
        // Diamonds crossing edge over edge: only the axis across both edges (world y) parts them.
        {"crossed edges apart", Shape::Box({0, 0, 0}, Rotation::Euler(0, 0, 45), {1, 1, 1}),
         Shape::Box({0, 2.878f, 0}, Rotation::Euler(45, 0, 0), {1, 1, 1}), false},
        {"crossed edges touching", Shape::Box({0, 0, 0}, Rotation::Euler(0, 0, 45), {1, 1, 1}),
         Shape::Box({0, 2.78f, 0}, Rotation::Euler(45, 0, 0), {1, 1, 1}), true},
    };
    for (const Case& c : cases) {
        Vector3 point, normal;
        EXPECT_EQ(c.a.Overlaps(c.b, point, normal), c.overlaps) << c.what;
        // The answer must not depend on which shape is asked, also when the two are of different
        // kinds.
        EXPECT_EQ(c.b.Overlaps(c.a, point, normal), c.overlaps) << c.what << " (swapped)";
    }
}

// Unturned boxes take a shorter way through the separating-axis test; a full turn about y takes
// them the long way through all fifteen axes, which must agree on hit, normal and point.
TEST(ShapeTest, UnturnedBoxesAgreeWithTheFullAxisTest) {
    const Quaternion fullTurn = Rotation::Euler(0, 360, 0);
    // Rounding leaves the full turn slightly off the identity matrix. If it came out exact, both
    // runs would take the short way and their agreement would show nothing.
    ASSERT_NE(glm::mat3_cast(fullTurn), glm::mat3(1.0f));
    const Vector3 offsets[] = {{1.5f, 0.2f, 0.1f}, {-0.3f, -1.7f, 0.4f}, {0.2f, 0.1f, 2.6f}, {0.4f, 0.3f, -2.5f},
                               {2.1f, 0, 0},       {0, -1.4f, 2.2f},    {0, 0, 0}};
    // The half extents add up to 1.5, 1.5 and 2.6. The offsets thus include rows right at the
    // limit, clear misses such as 1.7 along y, and coincident centres, where the offset gives no
    // direction for the normal.
    const Vector3 half{1.0f, 0.8f, 1.2f}, otherHalf{0.5f, 0.7f, 1.4f};
    for (const Vector3& offset : offsets) {
        Vector3 point, normal, fullPoint, fullNormal;
        const bool hit = Shape::Box({0, 0, 0}, Rotation::identity, half)
                             .Overlaps(Shape::Box(offset, Rotation::identity, otherHalf), point, normal);
        const bool fullHit = Shape::Box({0, 0, 0}, fullTurn, half)
                                 .Overlaps(Shape::Box(offset, fullTurn, otherHalf), fullPoint, fullNormal);
        const auto where = ::testing::Message() << "offset " << offset.x << "," << offset.y << "," << offset.z;
        ASSERT_EQ(hit, fullHit) << where;
        if (!hit) continue;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(normal[i], fullNormal[i], 1e-4f) << where << " normal " << i;
            EXPECT_NEAR(point[i], fullPoint[i], 1e-4f) << where << " point " << i;
        }
    }
}

TEST(ShapeTest, ContactPointLiesBetweenAndNormalPointsAtTheOther) {
    Vector3 point, normal;
    ASSERT_TRUE(Shape::Sphere({0, 0, 0}, 1).Overlaps(Shape::Sphere({1.5f, 0, 0}, 1), point, normal));
    // The surfaces lie at x 1 and x 0.5, and the point is halfway between them.
    EXPECT_NEAR(point.x, 0.75f, 1e-5f);
    EXPECT_NEAR(normal.x, 1.0f, 1e-5f);

    const Shape box = Shape::Box({0, 0, 0}, Rotation::identity, {1, 1, 1});
    ASSERT_TRUE(box.Overlaps(Shape::Sphere({0, 1.3f, 0}, 0.5f), point, normal));
    // Against a box the point lies on the box's face at y 1, not halfway to the sphere's lowest
    // point at 0.8.
    EXPECT_NEAR(point.y, 1.0f, 1e-5f);
    EXPECT_NEAR(normal.y, 1.0f, 1e-5f);
}

}  // namespace
