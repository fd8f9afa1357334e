/*
 * Moves a hero object and checks where a follow camera ends up after the engine has run some
 * frames. The tests cover damping, the limits of a map, shaking, and the conversion between screen
 * and world points. Tests of exact positions set damping to 0 so that the camera arrives within
 * one frame. Some change the global time scale, which the fixture's teardown sets back.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/cameras/FollowCamera2D.h"
#include "engine/render/Camera.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Registered during static initialization so that Boot finds the name. It is empty, so the camera
// made in SetUp has no rival from the scene.
const bool sceneRegistered = [] {
    SceneManager::RegisterScene("FollowCameraTestScene", [](Scene&) {});
    return true;
}();

class FollowCamera2DTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        AppOptions options;
        options.scene = "FollowCameraTestScene";
        Boot(options);
        hero = GameObject::Create("hero");
        GameObject* o = GameObject::Create("Main Camera");
        o->SetTag("MainCamera");
        camera = o->AddComponent<Camera>();
        // The size is half the height of the view; the width follows from the aspect ratio, about
        // 16:9 here.
        camera->orthographicSize = 5;  // a view of 10 high, about 17.8 wide
        rig = o->AddComponent<FollowCamera2D>();
        rig->target = hero;
    }
    // Sets the scale back first, so a test that fails while frozen does not pass the frozen clock
    // on.
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    Vector2 At() const { return camera->transform().position(); }
    GameObject* hero = nullptr;
    Camera* camera = nullptr;
    FollowCamera2D* rig = nullptr;
};

TEST_F(FollowCamera2DTest, FollowsWithDampingAndHoldsStillWhileTheGameIsFrozen) {
    rig->damping = 0.2f;
    // With damping 0.2, one frame of 1/60 s covers 1 - e^(-1/12), about 0.08 of the way: 0.32 of
    // the 4 units.
    hero->transform().SetPosition({4, 0});
    Frames(1);
    EXPECT_GT(At().x, 0);
    EXPECT_LT(At().x, 1);  // 1 - e^(-1/12) of the way: about a twelfth
    Time::SetTimeScale(0);
    float frozen = At().x;
    Frames(30);
    EXPECT_EQ(At().x, frozen);
    Time::SetTimeScale(1);
    // Two seconds are ten times the damping, so e^-10 of the distance is left, well under the
    // tolerance.
    Seconds(2);
    EXPECT_NEAR(At().x, 4, 1e-3f);

    rig->damping = 0;
    hero->transform().SetPosition({-3, 2});
    Frames(1);
    EXPECT_EQ(At(), Vector2(-3, 2));
}

TEST_F(FollowCamera2DTest, TheViewStaysInsideTheMap) {
    rig->damping = 0;
    rig->SetConfiner({-20, -15}, {20, 15});
    Vector2 vmin, vmax;
    camera->ViewBounds(vmin, vmax);
    // Taken from the camera itself, so the expected limits hold for whatever aspect ratio the test
    // window has.
    Vector2 half = (vmax - vmin) * 0.5f;
    struct Case {
        Vector2 hero, camera;
    };
    // The centre may come no closer to an edge than half the view. With half.x near 8.9, a hero at
    // x = 100 leaves the camera near 11.1. The last case shows that the axes are limited
    // separately: y stops at 10 while x stays on the hero at 3.
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{100, 0}, {20 - half.x, 0}},                  // past the right edge
        {{-100, -100}, {-20 + half.x, -15 + half.y}},  // past a corner
        {{3, 14}, {3, 15 - half.y}},
    };
    for (const Case& c : cases) {
        hero->transform().SetPosition(c.hero);
        Frames(1);
        EXPECT_NEAR(At().x, c.camera.x, 1e-4f);
        EXPECT_NEAR(At().y, c.camera.y, 1e-4f);
        camera->ViewBounds(vmin, vmax);
        EXPECT_GE(vmin.x, -20 - 1e-3f);
        EXPECT_LE(vmax.y, 15 + 1e-3f);
    }
    // A map narrower than the view: centred on it.
    rig->SetConfiner({-2, -2}, {2, 2});
    // The view is wider and higher than this map of 4 by 4, so the limits of each axis cross and
    // no position fits. The hero's position then has no effect.
    hero->transform().SetPosition({50, 50});
    Frames(1);
    EXPECT_NEAR(At().x, 0, 1e-4f);
    EXPECT_NEAR(At().y, 0, 1e-4f);
}

TEST_F(FollowCamera2DTest, AShakeMovesTheViewOnRealTimeAndSettles) {
    rig->damping = 0;
    // Settles the camera on the hero at the origin, so its distance from there is the shake alone.
    Frames(1);
    Time::SetTimeScale(0);  // freeze frames: the shake still plays
    rig->Shake(0.5f, 0.3f);
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        moved = std::max(moved, At().Magnitude());
        // The shake may reach 0.5 on both axes at once, which is 0.5 times the square root of 2
        // along the diagonal; 1.42 is that root rounded up.
        EXPECT_LE(At().Magnitude(), 0.5f * 1.42f);
    }
    EXPECT_GT(moved, 0.05f);
    // Thirty frames in total make 0.5 s, past the 0.3 s of the shake.
    Frames(20);
    EXPECT_FALSE(rig->isShaking());
    EXPECT_EQ(At(), Vector2(0, 0));
}

TEST_F(FollowCamera2DTest, ScreenAndWorldPointsRoundTrip) {
    rig->damping = 0;
    // Away from the origin, so the camera's position has to enter both conversions.
    hero->transform().SetPosition({7, -3});
    Frames(1);
    Vector2 screen = camera->WorldToScreenPoint({7, -3});
    Vector2 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, 7, 1e-3f);
    EXPECT_NEAR(back.y, -3, 1e-3f);
    // A point off the centre also puts the zoom to the test; the centre alone would hide a wrong
    // scale.
    Vector2 corner = camera->ScreenToWorldPoint(camera->WorldToScreenPoint({9, -1}));
    EXPECT_NEAR(corner.x, 9, 1e-3f);
}

}  // namespace
