// The wheel widget on its own: a disc and a pointer turned frame by frame on a headless engine.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/home/wheel/SpinWheelManager.h"
#include "support/EngineFixture.h"

namespace {

using Quorvale::Scripts::UI::LuckySpin::SpinWheelManager;

// Turns a wheel of eight slices frame by frame and checks where it stops, which slice it reports
// and which settings it refuses. SetUp builds the disc, pointer and button by hand and collects
// the index of every finished spin in a list. A test usually clicks, runs frames until the wheel
// stands still and then reads that list together with the wheel's own counters. The list and
// counters carry on from one spin to the next, so a test that spins repeatedly clears the list or
// works with differences.
class SpinWheelManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot({});
        Engine::GameObject* root = Engine::GameObject::Create("Wheel");
        wheel = root->AddComponent<SpinWheelManager>();
        wheel->wheel = Engine::GameObject::Create("disc", root);
        wheel->handle = Engine::GameObject::Create("handle", root);
        wheel->startButton = Engine::GameObject::Create("start", root)->AddComponent<Engine::Button>();
        // Eight items make slices of 360 / 8 = 45 degrees, the figure the angle checks below rely
        // on.
        for (int i = 0; i < 8; ++i) wheel->items.push_back({"slice " + std::to_string(i)});
        wheel->_onFinishSpin.AddListener([this](int index) { finished.push_back(index); });
        Frames(1);
    }
    // Frames until the wheel stops (at most a minute).
    float RunToStop() {
        // The cap of 3600 frames keeps a wheel that never stops from hanging the run. Reaching it
        // is not reported here; the caller notices it because no index has arrived.
        float seconds = 0;
        for (int i = 0; i < 3600 && wheel->IsWheelSpinning(); ++i, seconds += 1.0f / 60) Frames(1);
        return seconds;
    }

    SpinWheelManager* wheel = nullptr;
    std::vector<int> finished;
};

TEST_F(SpinWheelManagerTest, AForcedSpinMakesFiveConstantRoundsThenStopsCentredOnItsSlice) {
    // First, middle and last slice, spun on the same wheel, so the second and third spins begin
    // where the one before them stopped.
    for (int index : {0, 3, 7}) {
        SCOPED_TRACE(index);
        finished.clear();
        const int ticksBefore = wheel->ticksPlayed();
        wheel->OnSpinButtonClick(index);
        EXPECT_FALSE(wheel->startButton->interactable());
        // 5 rounds at 400 degrees a second take 4.5 s before the slowing down begins.
        float constant = 0;
        while (wheel->IsWheelSpinning() && !wheel->decelerating()) {
            Frames(1);
            constant += 1.0f / 60;
        }
        EXPECT_NEAR(constant, 5 * 360.0f / 400.0f, 0.05f);
        EXPECT_EQ(wheel->roundsDone(), 5);
        RunToStop();
        ASSERT_EQ(finished, std::vector<int>{index});
        // The 5 constant rounds are followed by 2 more while the wheel slows down.
        EXPECT_EQ(wheel->roundsDone(), 7);
        // The wheel turns towards negative angles and aims at the middle of the slice: for index 3
        // that is -3.5 * 45 = -157.5. A frame may carry it past that point, but by less than a
        // quarter of a slice, so it ends above -168.75.
        const float stop = -(index + 0.5f) * 45.0f;
        EXPECT_LE(wheel->rotation(), stop);
        EXPECT_GT(wheel->rotation(), stop - 45.0f / 4) << "the last frame moves at about the stop speed";
        EXPECT_FLOAT_EQ(wheel->wheel->transform().localRotation(), wheel->rotation());
        EXPECT_TRUE(wheel->startButton->interactable());
        // One tick per slice passed: 7 rounds of 8 slices and the slices up to the stop.
        const int ticks = wheel->ticksPlayed() - ticksBefore;
        // For index 3 this allows 59 or 60 ticks. The spare one covers a boundary passed at either
        // end of the spin.
        EXPECT_GE(ticks, 7 * 8 + index);
        EXPECT_LE(ticks, 7 * 8 + index + 1);
    }
}

TEST_F(SpinWheelManagerTest, ThePointerSwingsOverTheFirstHalfOfEachSliceAndRests) {
    wheel->reverseHandleRotation = true;
    wheel->OnSpinButtonClick(2);
    float widest = 0;
    bool rested = false;
    // 120 frames are 2 s, well inside the 4.5 s of constant speed, so the slowing down does not
    // affect the swing.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float angle = wheel->handle->transform().localRotation();
        EXPECT_LE(angle, 0.0f) << "the reversed pointer swings the other way";
        widest = std::min(widest, angle);
        // The comparison with zero is exact on purpose: the pointer has to be put back to rest,
        // not merely come near it.
        rested |= angle == 0.0f;
    }
    EXPECT_NEAR(widest, -45.0f, 12.0f);
    EXPECT_TRUE(rested);
}

TEST_F(SpinWheelManagerTest, AClickWhileSpinningOnlyStoresTheSliceForTheNextSpin) {
    wheel->OnSpinButtonClick(1);
    Frames(10);
    wheel->OnSpinButtonClick(6);
    RunToStop();
    // The running spin still ends on slice 1, so the click on 6 did not redirect it.
    EXPECT_EQ(finished, std::vector<int>{1});
    wheel->OnSpinButtonClick();  // the stored slice is gone: -1 is a random slice
    RunToStop();
    // The second slice is drawn at random, so the test can check only that a second spin finished.
    ASSERT_EQ(finished.size(), 2u);
}

TEST_F(SpinWheelManagerTest, ABadConfigurationRefusesTheSpinWithItsMessage) {
    struct Case {
        const char* message;
        size_t items;
        int rounds;
        float speed, minSpeed;
    };
    // Each case spoils one value of a valid setup of 8 items, 7 rounds and speeds 400 and 40, so
    // the message can be traced to that value.
    const Case cases[] = {
        {"Minimum Items Count Is 3.", 2, 7, 400, 40},
        {"Minimum Spin Count Is 3.", 8, 2, 400, 40},
        {"Negative speed or 0 value will not work.", 8, 7, 0, 40},
        {"Negative speed or 0 value will not work.", 8, 7, 400, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // All four settings are written in every pass; otherwise the 2 items of the first case
        // would carry over and hide the later messages.
        wheel->items.resize(c.items);
        wheel->spinRounds = c.rounds;
        wheel->spinSpeed = c.speed;
        wheel->minSpinSpeed = c.minSpeed;
        Engine::Log::BeginCapture();
        wheel->OnSpinButtonClick(0);
        EXPECT_NE(Engine::Log::EndCapture().find(c.message), std::string::npos);
        EXPECT_FALSE(wheel->IsWheelSpinning());
        EXPECT_TRUE(wheel->startButton->interactable());
    }
}

TEST_F(SpinWheelManagerTest, ASliceTheWheelDoesNotHaveIsRefusedAndARandomOneDrawn) {
    Engine::Log::BeginCapture();
    // Valid indices run from 0 to 7, so 8 is the first one out of range. The spin still takes
    // place, with a drawn slice in its stead.
    wheel->OnSpinButtonClick(8);
    EXPECT_NE(Engine::Log::EndCapture().find("no slice 8"), std::string::npos);
    RunToStop();
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_LT(finished[0], 8);
}

TEST_F(SpinWheelManagerTest, TheGeneratorLaysOutOneSliceObjectPerItem) {
    Engine::GameObject* parent = Engine::GameObject::Create("slots");
    wheel->autoGenerateParent = parent;
    wheel->randomColor = false;
    wheel->items[2].text = "";
    wheel->AutoGenerateSpin();
    Frames(1);
    Engine::GameObject* items = parent->Find("items");
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->childCount(), 8u);
    // Slice 1 has its middle at 1.5 * 45 = 67.5 degrees, and the quarter turn added to it gives
    // 157.5.
    EXPECT_FLOAT_EQ(items->GetChild(1)->transform().localRotation(), 90 + 1.5f * 45);
    Engine::GameObject* unnamed = items->GetChild(2)->Find("item text 2");
    ASSERT_NE(unnamed, nullptr);
    // The empty text set above is replaced by a default made from the index.
    EXPECT_EQ(unnamed->GetComponent<Engine::Text>()->text(), "item 2");
    ASSERT_NE(parent->Find("spaces"), nullptr);
    EXPECT_EQ(parent->Find("spaces")->childCount(), 8u);

    wheel->items[0].chance = -1;
    Engine::Log::BeginCapture();
    wheel->AutoGenerateSpin();
    EXPECT_NE(Engine::Log::EndCapture().find("Items chance can't be negative."), std::string::npos);
    // The valid chance is put back first, because removing a slice also lays the objects out
    // again, as the 7 children below show.
    wheel->items[0].chance = 1;
    wheel->TestRemoveLastSlice();
    Frames(1);
    EXPECT_EQ(wheel->items.size(), 7u);
    EXPECT_EQ(parent->Find("items")->childCount(), 7u);
}

}  // namespace
