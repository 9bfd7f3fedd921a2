/*
 * Checks the overlap queries of Physics2D against colliders placed by hand. Each test builds
 * shapes through the fixture helpers and queries them straight away, with no physics step in
 * between. The expected results sit just inside and just outside an edge, so a small change in
 * reach, rotation or scale shows up.
 */
#include <array>

#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using hx::Collider2D;
using hx::Physics2D;
using physics_test::PhysicsTest;

class OverlapQueries : public PhysicsTest {};

TEST_F(OverlapQueries, CirclesFindCollidersWithinReachNearestFirst) {
    // A row of balls 1.45 apart, like the grid.
    for (int i = 0; i < 5; ++i)
        Circle(std::string("b").append(std::to_string(i)), {1.45f * i, 0}, 0.7f, 6);
    // The wall's top edge is at -3 + 0.5 = -2.5, out of reach of the first query, and its layer 7
    // is outside that query's mask too.
    Box("wall", {0, -3}, {10, 1}, 7);
    // The centre 2.9 is that of b2. The edges of b1 and b3 are 1.45 - 0.7 = 0.75 away, within 1.5,
    // while b0 and b4 start at 2.2.
    auto found = Physics2D::OverlapCircleAll({1.45f * 2, 0}, 1.5f, 1u << 6);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0]->gameObject().name, "b2");
    // b1 and b3 are equally near; the older one comes first.
    EXPECT_EQ(found[1]->gameObject().name, "b1");
    EXPECT_EQ(found[2]->gameObject().name, "b3");

    std::array<Collider2D*, 2> buffer{};
    // Three colliders match, but the count returned is capped by the buffer's two slots.
    EXPECT_EQ(Physics2D::OverlapCircleNonAlloc({1.45f * 2, 0}, 1.5f, buffer, 1u << 6), 2);
    EXPECT_EQ(buffer[0]->gameObject().name, "b2");

    // Touching counts: the edge of b0 is 0.7 from its centre.
    EXPECT_NE(Physics2D::OverlapCircle({-0.9f, 0}, 0.2f, 1u << 6), nullptr);
    // The gap is now 0.91 - 0.7 = 0.21, just over the radius of 0.2.
    EXPECT_EQ(Physics2D::OverlapCircle({-0.91f, 0}, 0.2f, 1u << 6), nullptr);

    // The wall is only 0.1 below this point, so the layer mask alone decides between this query
    // and the next.
    EXPECT_EQ(Physics2D::OverlapCircle({0, -2.6f}, 0.2f, 1u << 6), nullptr);
    Collider2D* wall = Physics2D::OverlapCircle({0, -2.6f}, 0.2f, 1u << 7);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->gameObject().name, "wall");
}

TEST_F(OverlapQueries, PointsInsideShapesOnly) {
    auto* box = Box("box", {0, 0}, {2, 2});
    box->transform().SetRotation(45);
    EXPECT_NE(Physics2D::OverlapPoint({0, 1.3f}), nullptr);     // inside the diamond's top
    // The rotated edge runs where |x| + |y| = 1.414, and 0.9 + 0.9 = 1.8 lies beyond it.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0.9f}), nullptr);  // where the unrotated corner was
    EXPECT_TRUE(box->GetComponent<hx::BoxCollider2D>()->OverlapPoint({0, 1.3f}));
    auto b = box->GetComponent<hx::BoxCollider2D>()->bounds();
    EXPECT_NEAR(b.max.y, std::sqrt(2.0f), 1e-4f);
}

TEST_F(OverlapQueries, ScaledCollidersUseTheLossyScale) {
    auto* parent = hx::GameObject::Create("parent");
    parent->transform().SetLocalScale({2, 1.5f, 1});
    auto* ball = Circle("ball", {0, 0}, 0.5f);
    ball->transform().SetParent(&parent->transform(), false);
    // radius 0.5 × max(2, 1.5)
    EXPECT_NE(Physics2D::OverlapPoint({0.99f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.01f, 0}), nullptr);
    EXPECT_NEAR(ball->GetComponent<hx::CircleCollider2D>()->bounds().size().x, 2.0f, 1e-5f);
}

}  // namespace
