/*
 * Drives one panel's UIElement through showing and closing, first without a tween and then with
 * one that scales the panel. The fixture logs the element's four events as text, so both their
 * number and their order can be compared. The tween tests step the engine clock and read the
 * panel's scale to see how far the playback has come.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/TweenPlayer.h"
#include "engine/TweenTrack.h"
#include "framework/ui/UIElement.h"
#include "support/EngineFixture.h"

using namespace ZentrikEngine::UI;
using Engine::GameObject;

namespace {

class UIElementTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        panel = GameObject::Create("panel");
        element = panel->AddComponent<UIElement>();
        element->onShowEvent.AddListener([this] { calls.push_back("code show"); });
        element->onShow.AddListener([this] { calls.push_back("editor show"); });
        element->onHideEvent.AddListener([this] { calls.push_back("code hide"); });
        element->onHide.AddListener([this] { calls.push_back("editor hide"); });
    }
    // Gives the panel a half-second scale from 0 to 1 as its show tween. The element already
    // exists when the tween is assigned, so OnAfterDeserialize is called by hand to let it take in
    // the new field. Call this before the show() that should play it.
    Engine::TweenPlayer* GiveTween() {
        auto* tween = panel->AddComponent<Engine::TweenPlayer>();
        tween->duration = 0.5f;
        auto* scale = tween->AddTrack<Engine::TweenScaleTrack>();
        scale->target = panel;
        scale->from = {0, 0};
        scale->to = {1, 1};
        element->localTweenShow = tween;
        element->OnAfterDeserialize();
        return tween;
    }
    float Scale() const { return panel->transform().localScale().x; }
    GameObject* panel = nullptr;
    UIElement* element = nullptr;
    std::vector<std::string> calls;
};

TEST_F(UIElementTest, CloseWithoutATweenSwitchesOffAtOnce) {
    panel->SetActive(false);
    // Drops whatever switching the panel off has logged, so the comparison below covers only the
    // calls from show() on.
    calls.clear();
    element->show();
    EXPECT_TRUE(panel->activeSelf());
    element->close(false);  // does nothing
    EXPECT_TRUE(panel->activeSelf());
    element->close();
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"code show", "editor show", "code hide", "editor hide"}));

    element->ShowBool(true);
    EXPECT_TRUE(panel->activeSelf());
    element->OnBack();  // not registered for the back button
    EXPECT_TRUE(panel->activeSelf());
    element->RegisterOnBack = true;
    EXPECT_TRUE(element->BlockHere());
    element->OnBack();
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(UIElementTest, CloseWithATweenPlaysBackThenSwitchesOff) {
    Engine::TweenPlayer* tween = GiveTween();
    panel->SetActive(false);
    element->show();
    EXPECT_TRUE(panel->activeSelf());
    // The panel is at the tween's start as soon as show() returns, before a frame has run.
    EXPECT_FLOAT_EQ(Scale(), 0);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(tween->isPlaying());

    element->close();
    // Half of the 0.5 s has run back from full size, which leaves a scale of about 0.5.
    Seconds(0.25f);
    EXPECT_TRUE(panel->activeSelf());  // still closing
    EXPECT_NEAR(Scale(), 0.5f, 0.05f);
    // Showing again while closing turns round from where it stands.
    element->show();
    EXPECT_EQ(tween->direction(), Engine::TweenDirection::Forward);
    EXPECT_NEAR(Scale(), 0.5f, 0.05f);
    // 0.1 s of the 0.5 s adds a fifth, so the scale is near 0.7 when closing starts again. The way
    // back then takes about 0.35 s, well within the 0.6 s below.
    Seconds(0.1f);
    element->close();
    Seconds(0.6f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(Scale(), 0);

    // show(true) jumps to the end; close(true) rewinds and switches off at once.
    element->show(true);
    EXPECT_FLOAT_EQ(Scale(), 1);
    element->close(true);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(tween->normalizedTime(), 0);
    EXPECT_FLOAT_EQ(Scale(), 0);
}

}  // namespace
