/*
 * Checks how an orthographic camera maps between world, screen and viewport, and which camera
 * counts as the main one. The fixture places one tagged camera off the origin, so a conversion
 * that forgets the camera's position fails. Later tests change the screen, the transform or the
 * set of cameras and ask again at once, which shows that results follow the current state.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace {

using hx::Vec3;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        hx::Log::SetConsole(false);
        engine.AddSubsystem<hx::Graphics>();
        // The short name is the alias declared further down; bodies inside a class can use members
        // declared after them.
        GameObject* go = hx::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform().SetPosition({2, -3, -10});
        camera = go->AddComponent<hx::Camera>();
        // The width follows from the aspect: 16 × 540 / 960 = 9 units, hence the ±4.5 in the
        // corner cases.
        camera->SetOrthographicSize(8);  // 16 units tall on a 540 × 960 screen: 60 px a unit
    }
    using GameObject = hx::GameObject;
    hx::Engine engine;
    hx::Camera* camera = nullptr;
};

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

TEST_F(CameraTest, WorldScreenAndViewportConversions) {
    EXPECT_FLOAT_EQ(camera->aspect(), 540.0f / 960.0f);
    struct Case {
        Vec3 world, screen, viewport;
    };
    // Each row is checked in both directions. In the last one the point is one unit right of and
    // above the camera: 270 + 60 = 330 and 480 + 60 = 540, at depth 5 + 10 = 15.
    const Case cases[] = {
        {{2, -3, 0}, {270, 480, 10}, {0.5f, 0.5f, 10}},                  // the centre
        {{2 - 4.5f, -3 - 8, 0}, {0, 0, 10}, {0, 0, 10}},                 // bottom-left corner
        {{2 + 4.5f, -3 + 8, 0}, {540, 960, 10}, {1, 1, 10}},             // top-right corner
        {{3, -2, 5}, {330, 540, 15}, {330 / 540.0f, 540 / 960.0f, 15}},  // z is the distance
    };
    for (const Case& c : cases) {
        ExpectNear(camera->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport);
        ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world);
    }
}

TEST_F(CameraTest, FollowsScreenResizeAndMovingTransform) {
    // The height stays 16 units, so a unit now covers 1920 / 16 = 120 pixels.
    engine.screen().width = 1080;
    engine.screen().height = 1920;
    ExpectNear(camera->WorldToScreenPoint({3, -3, 0}), {540 + 120, 960, 10});
    camera->transform().SetPosition({0, 0, -10});
    // Screen y grows upwards, so y = 1920 is the top edge and this is the top-left corner.
    ExpectNear(camera->ScreenToWorldPoint({0, 1920, 10}), {-4.5f, 8, 0});
}

TEST_F(CameraTest, MainIsTheTaggedCameraOrTheOneSet) {
    EXPECT_EQ(hx::Camera::main(), camera);
    GameObject* other = GameObject::Create("UI Camera");
    auto* ui = other->AddComponent<hx::Camera>();
    // The new camera has no tag, so merely adding it changes nothing.
    EXPECT_EQ(hx::Camera::main(), camera);
    hx::Graphics::Current()->SetMainCamera(ui);
    EXPECT_EQ(hx::Camera::main(), ui);
    ui->SetEnabled(false);  // a disabled main camera hands over
    EXPECT_EQ(hx::Camera::main(), camera);
    camera->gameObject().SetActive(false);
    // One camera is disabled and the other's object is inactive, so there is none left to return.
    EXPECT_EQ(hx::Camera::main(), nullptr);
}

TEST_F(CameraTest, SafeAreaIsTheWholeScreenByDefault) {
    hx::SafeArea s = hx::Screen::safeArea();
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
    EXPECT_EQ(s.width, 540);
    EXPECT_EQ(s.height, 960);
}

}  // namespace
