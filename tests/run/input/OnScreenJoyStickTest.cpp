// The on-screen stick, driven through the interface's pointer events as a finger or the mouse
// drives it: the response curve, the one zero on release, the base following a far finger on game
// time, and the desktop's keys and the input script raising the same event.

#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/RunSceneFixture.h"
#include "run/input/OnScreenJoyStick.h"
#include "run/input/Vector2GameEvent.h"
#include "support/EngineFixture.h"

namespace {

using namespace GRV::Scripts::Core;
using Engine::EventSystem;
using Engine::Vector2;

// Headless: screen pixels are reference pixels (1920 x 1080).
class OnScreenJoyStickTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        Engine::GameObject* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        stick = OnScreenJoyStick::Create(*canvas, &event);
        event.AddListener([this](Vector2 v) { raised.push_back(v); });
        Frames(1);  // the stick's first frame: its resting place
        Engine::Canvas::ForceUpdateCanvases();
        rect = stick->GetComponent<Engine::RectTransform>();
        origin = rect->WorldCenter();  // the stick area's pivot, in screen pixels
    }
    void TearDown() override {
        Engine::Input::ResetSimulation();
        Testing::EngineFixture::TearDown();
    }

    // A finger down at a point of the stick area (offsets from its centre), then dragged to others.
    void Down(Vector2 at) { EventSystem::PointerDown(0, origin + at); }
    void Drag(Vector2 to) { EventSystem::PointerMove(0, origin + to); }
    void Up(Vector2 at) { EventSystem::PointerUp(0, origin + at); }
    Vector2 BasePosition() const { return stick->knockBackGround->transform().localPosition(); }

    Vector2GameEvent event;
    std::vector<Vector2> raised;
    OnScreenJoyStick* stick = nullptr;
    Engine::RectTransform* rect = nullptr;
    Vector2 origin;
};

TEST_F(OnScreenJoyStickTest, TheKnobsTravelGivesTheOutputThroughTheResponseCurve) {
    struct Case {
        float drag;
        float length;
    };
    for (Case c : {Case{25, 0.5f}, Case{10, 0.104f}, Case{50, 0.99f}, Case{80, 0.99f}}) {
        raised.clear();
        Down({100, 100});
        Drag({100 + c.drag * 0.6f, 100 + c.drag * 0.8f});
        ASSERT_FALSE(raised.empty()) << c.drag;
        const Vector2 out = raised.back();
        EXPECT_NEAR(out.Magnitude(), c.length, 1e-4f) << c.drag;
        EXPECT_NEAR(out.x * 0.8f - out.y * 0.6f, 0, 1e-5f) << "along the drag";
        const Vector2 knob = stick->knock->GetComponent<Engine::RectTransform>()->anchoredPosition();
        EXPECT_NEAR(knob.Magnitude(), std::min(c.drag, 50.0f), 1e-3f);
        Up({100 + c.drag * 0.6f, 100 + c.drag * 0.8f});
    }
}

TEST_F(OnScreenJoyStickTest, TheBaseJumpsToTheFingerAndReleaseRaisesExactlyOneZero) {
    const Vector2 rest = BasePosition();
    int touched = 0;
    stick->pointerDown.AddListener([&] { ++touched; });
    Down({-120, 40});
    EXPECT_EQ(touched, 1);
    EXPECT_NEAR(BasePosition().x, -120, 1e-3f);
    EXPECT_NEAR(BasePosition().y, 40, 1e-3f);
    Drag({-120, 90});
    Drag({-120, 140});
    raised.clear();
    Up({-120, 140});
    Frames(3);
    EXPECT_EQ(raised, (std::vector<Vector2>{Vector2{}}));
    EXPECT_EQ(BasePosition(), rest);
    EXPECT_FALSE(stick->press);
}

TEST_F(OnScreenJoyStickTest, TheBaseCreepsAfterAFarFingerOnGameTimeOnly) {
    Down({0, 0});
    Drag({300, 0});
    EXPECT_NEAR(raised.back().Magnitude(), 0.99f, 1e-5f);
    // 50 units short of where the finger is five ranges away: half a second at 100 per second.
    Engine::Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(BasePosition().x, 0, 1e-3f);
    Drag({300, 20});  // the output still follows the finger
    EXPECT_GT(raised.back().y, 0);
    Drag({300, 0});
    Engine::Time::SetTimeScale(1);
    Frames(15);
    EXPECT_NEAR(BasePosition().x, 25, 0.5f);
    Frames(60);
    EXPECT_NEAR(BasePosition().x, 50, 1e-3f);  // it stops once the finger is 250 away
    EXPECT_NEAR(stick->m_PointerDownPos.x, 50, 1e-3f);
    Up({300, 0});
}

TEST_F(OnScreenJoyStickTest, KeysAndTheControllerRaiseTheSameEventOncePerChange) {
    using Key = Engine::Input::Key;
    Engine::Input::SimulateKey(Key::D, true);
    Frames(3);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised.back(), Vector2(1, 0));
    Engine::Input::SimulateKey(Key::UpArrow, true);  // a diagonal is as fast as a straight line
    Frames(1);
    EXPECT_NEAR(raised.back().x, 0.7071f, 1e-4f);
    EXPECT_NEAR(raised.back().y, 0.7071f, 1e-4f);
    Engine::Input::SimulateKey(Key::W, true);  // w and the up arrow are one direction
    Frames(1);
    EXPECT_EQ(raised.size(), 2u);
    Engine::Input::ResetSimulation();
    Frames(3);
    EXPECT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised.back(), Vector2{});

    Engine::Input::SimulateGamepadStick(0, {0, -0.6f});
    Frames(1);
    EXPECT_EQ(raised.back(), Vector2(0, -0.6f));

    // A finger on the stick wins over the keys; letting go hands back to them.
    Down({0, 0});
    Drag({0, 50});
    EXPECT_NEAR(raised.back().y, 0.99f, 1e-5f);
    Frames(2);
    EXPECT_NEAR(raised.back().y, 0.99f, 1e-5f);
    Up({0, 50});
    Frames(1);
    EXPECT_EQ(raised.back(), Vector2(0, -0.6f));
}

}  // namespace

namespace {

using namespace GRV::Scripts::Core;
using Engine::EventSystem;
using Engine::Vector2;

class RunSceneStickTest : public Testing::RunSceneFixture {};

// The run's screens lie over the world too: a press at the lower left must still reach the stick,
// and its drag must steer the hero.
TEST_F(RunSceneStickTest, APressAtTheLowerLeftOfTheRunReachesTheStickAndSteersTheHero) {
    StartRun();
    Frames(2);
    const Vector2 at{300, 250};
    Engine::GameObject* hit = EventSystem::Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "JoyStick");
    EventSystem::PointerDown(0, at);
    EventSystem::PointerMove(0, at + Vector2{40, 0});
    auto* movement = core->MainPlayer()->GetComponent<CharacterMovement>();
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ(movement->direction, Vector2(1, 0));
    EventSystem::PointerUp(0, at + Vector2{40, 0});
    EXPECT_EQ(movement->direction, Vector2{});
}

}  // namespace
