/*
 * Checks how transforms turn local position, rotation and scale into world values and back, how
 * reparenting treats the pose, and how siblings are ordered. Each test gets its own engine from
 * the fixture, built before the test body makes any object. Results that pass through trigonometry
 * are compared within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

using hx::GameObject;
using hx::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public ::testing::Test {
protected:
    hx::Engine engine;
};

TEST_F(TransformTest, WorldPositionComposesParentTranslationRotationAndScale) {
    auto& parent = GameObject::Create("P")->transform();
    parent.SetLocalPosition({10, 0, -1});
    parent.SetLocalRotation(90);
    parent.SetLocalScale(2);
    auto& child = GameObject::Create("C", &parent)->transform();
    child.SetLocalPosition({1, 0, 0});
    // Scale, then rotate, then translate: (1, 0, 0) becomes (2, 0, 0), turns by 90 degrees to (0,
    // 2, 0) and shifts to (10, 2, -1).
    ExpectNear(child.position(), {10, 2, -1});
    EXPECT_NEAR(child.rotation(), 90, 1e-4f);
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {1, 0, 0});
    // The inverse path: the offset (0, -4, 0) from the parent, turned back by 90 degrees, is (-4,
    // 0, 0), and halving it gives -2.
    child.SetPosition({10, -4, -1});
    ExpectNear(child.localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsWorldPoseUnlessAskedNotTo) {
    auto& a = GameObject::Create("A")->transform();
    a.SetLocalPosition({5, 5, 0});
    a.SetLocalRotation(45);
    auto& b = GameObject::Create("B")->transform();
    b.SetLocalPosition({1, 2, 0});
    b.SetParent(&a, true);
    ExpectNear(b.position(), {1, 2, 0});
    EXPECT_NEAR(b.rotation(), 0, 1e-4f);
    b.SetParent(nullptr, true);
    // Without a parent, local and world values coincide at (1, 2, 0). Passing false keeps those
    // local numbers, so this time the world pose changes.
    b.SetParent(&a, false);
    ExpectNear(b.localPosition(), {1, 2, 0});
    EXPECT_EQ(a.childCount(), 1);
}

TEST_F(TransformTest, MultiTurnRotationsAreNotWrapped) {
    auto& t = GameObject::Create("R")->transform();
    t.SetLocalRotation(-1000);
    EXPECT_FLOAT_EQ(t.localRotation(), -1000);
    // -1000 degrees points the same way as 80, yet the stored angle must keep its full turns.
    EXPECT_NEAR(t.up().x, std::sin(1000 * hx::kDeg2Rad), 1e-4f);
}

TEST_F(TransformTest, SiblingIndexOrdersChildren) {
    auto& p = GameObject::Create("P")->transform();
    auto& a = GameObject::Create("a", &p)->transform();
    auto& b = GameObject::Create("b", &p)->transform();
    auto& c = GameObject::Create("c", &p)->transform();
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
    a.SetAsLastSibling();
    EXPECT_EQ(p.GetChild(2), &a);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    auto& p = GameObject::Create("P")->transform();
    auto& c = GameObject::Create("C", &p)->transform();
    hx::Log::SetConsole(false);
    hx::Log::StartCapture();
    p.SetParent(&c);
    auto log = hx::Log::StopCapture();
    // The refused call must leave the old parent, here none, and log one entry.
    EXPECT_EQ(p.parent(), nullptr);
    EXPECT_EQ(log.size(), 1u);
}

}  // namespace
