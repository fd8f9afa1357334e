/*
 * Plays sequences of feedback steps on a FeedbackPlayer and checks when they start, how long they
 * run and what they put back. A test step writes its calls to a shared journal together with the
 * frame number, which makes order and timing comparable as plain text. Other tests use the
 * engine's own steps for scale, tint, text, camera shake and freeze frames. Time scale and freezes
 * are global, so the fixture sets the scale back and one test restarts the whole engine in
 * between.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/cameras/FollowCamera2D.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Shared by the steps of a test, which makes the order across steps visible. SetUp clears it after
// booting.
std::vector<std::string> journal;

// Notes when it plays, runs and stops, and runs for `frames` frames.
class JournalFeedback : public FeedbackStep {
    ENGINE_SERIALIZABLE(JournalFeedback)
public:
    std::string name;
    int frames = 0;
    template <class V>
    void Fields(V& v) {
        // Reads the base fields first, so data can set the common ones, such as delay, on this
        // step too.
        FeedbackStep::Fields(v);
        v("name", name);
        v("frames", frames);
    }
    void Play(FeedbackPlayer&, Vector2 position, float intensity) override {
        journal.push_back(name + " play at " + std::to_string(Time::frameCount()));
        // Refilled on each play, so the same step can be played again after it ran out or was
        // stopped.
        left = frames;
    }
    // With frames = 2 the first call returns true and the second false, so the step ends by itself
    // on its second step. With 0 it ends on the first.
    bool Step(FeedbackPlayer&, float) override { return --left > 0; }
    void Stop(FeedbackPlayer&) override { journal.push_back(name + " stop"); }
    int left = 0;
};
// Lets data name this class in its "type" entry, as the sequence test below does.
ENGINE_REGISTER_TYPE(JournalFeedback);

const bool sceneRegistered = [] {
    SceneManager::RegisterScene("FeedbackTestScene", [](Scene&) {});
    return true;
}();

// Builds a step in one line. With the default of 0 frames the step is over at its first Step.
std::shared_ptr<JournalFeedback> Note(const char* name, float delay, int frames = 0, bool unscaled = false) {
    auto step = std::make_shared<JournalFeedback>();
    step->name = name;
    step->delay = delay;
    step->frames = frames;
    step->unscaledTime = unscaled;
    return step;
}

class FeedbackPlayerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        AppOptions options;
        options.scene = "FeedbackTestScene";
        Boot(options);
        journal.clear();
        owner = GameObject::Create("owner");
        player = owner->AddComponent<FeedbackPlayer>();
        Frames(1);  // frame 1 is over: plays below happen in frame 2's time
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        EngineFixture::TearDown();
    }
    GameObject* owner = nullptr;
    FeedbackPlayer* player = nullptr;
};

TEST_F(FeedbackPlayerTest, StepsStartInOrderAtTheirDelaysAndStopOnDemand) {
    // At 60 frames a second a delay of 0.1 s is 6 frames and 0.2 s is 12, so a play begun at frame
    // 1 starts these two at frames 7 and 13.
    player->feedbacks = {Note("first", 0), Note("second", 0), Note("late", 0.1f), Note("last", 0.2f, 100)};
    player->PlayFeedbacks();
    // No frame has run since PlayFeedbacks, so steps without a delay start inside the call itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"first play at 1", "second play at 1"}));
    EXPECT_TRUE(player->isPlaying());
    Frames(6);  // 0.1 s
    EXPECT_EQ(journal.back(), "late play at 7");
    Frames(6);
    EXPECT_EQ(journal.back(), "last play at 13");
    Frames(3);
    EXPECT_TRUE(player->isPlaying());  // the last one runs on
    player->StopFeedbacks();
    // The last step is still within its 100 frames at frame 16 and is told to stop; the others had
    // ended and get no such call.
    EXPECT_EQ(journal.back(), "last stop");
    EXPECT_FALSE(player->isPlaying());

    // Stopped before their time, steps never play; those started are stopped.
    journal.clear();
    player->PlayFeedbacks();
    player->StopFeedbacks();
    // Runs past the longest delay of 0.2 s, so a step that had stayed in the queue would show up
    // in the journal.
    Frames(20);
    EXPECT_EQ(journal, (std::vector<std::string>{"first play at 16", "second play at 16", "first stop",
                                                 "second stop"}));
    journal.clear();
    player->feedbacks = {Note("short", 0, 2)};
    player->PlayFeedbacks();
    // The step lasts two frames, so by the third the player has nothing left to run.
    Frames(3);
    EXPECT_FALSE(player->isPlaying());  // ran out by itself: no stop
    EXPECT_EQ(journal, std::vector<std::string>{"short play at 36"});
}

TEST_F(FeedbackPlayerTest, UnscaledStepsKeepTimeWhileTheGameIsFrozen) {
    player->feedbacks = {Note("scaled", 0.1f), Note("real", 0.1f, 0, true)};
    Time::SetTimeScale(0);
    player->PlayFeedbacks();
    // Ten frames are about 0.17 s of real time, enough for the unscaled delay of 0.1 s, while the
    // scaled delay has not advanced at all.
    Frames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"real play at 7"}));
    Time::SetTimeScale(1);
    // The scaled step was held back and not lost: its delay now runs out and it becomes the second
    // entry.
    Frames(10);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(FeedbackPlayerTest, SequencesComeFromDataAndEachPlayerHasItsOwnSteps) {
    nlohmann::json data = {
        {"type", "FeedbackAsset"},
        {"feedbacks",
         {{{"type", "JournalFeedback"}, {"name", "hit"}, {"frames", 3}},
          {{"type", "ScalePunchFeedback"}, {"amount", 0.5}, {"duration", 0.2}, {"delay", 0.05}}}}};
    FeedbackAsset asset;
    ASSERT_TRUE(ReadRecord(data, asset, "hit.json"));
    ASSERT_EQ(asset.feedbacks.size(), 2u);
    player->Use(asset);
    auto* other = GameObject::Create("other")->AddComponent<FeedbackPlayer>();
    other->Use(asset);
    // Steps carry the state of their run, such as the frames left, so two players must not share
    // the objects of one asset.
    ASSERT_NE(player->GetFeedback<ScalePunchFeedback>(), other->GetFeedback<ScalePunchFeedback>());
    EXPECT_EQ(player->GetFeedback<ScalePunchFeedback>()->amount, 0.5f);

    player->PlayFeedbacks();
    float biggest = 1;
    // Twenty frames are about 0.33 s, longer than the delay of 0.05 s and the duration of 0.2 s
    // together.
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        biggest = std::max(biggest, owner->transform().localScale().x);
    }
    // An amount of 0.5 should peak near 1.5; the lower bound allows for the peak falling between
    // two frames.
    EXPECT_GT(biggest, 1.4f);
    EXPECT_EQ(owner->transform().localScale(), Vector2::one());  // put back
    EXPECT_EQ(other->gameObject().transform().localScale(), Vector2::one());
}

TEST_F(FeedbackPlayerTest, FreezeFramesHoldTheGameOnRealTime) {
    auto freeze = std::make_shared<FreezeFramesFeedback>();
    freeze->duration = 0.1f;
    player->feedbacks = {freeze};
    // A scale other than 1 shows that the freeze gives back the earlier value and not a fixed one.
    Time::SetTimeScale(0.5f);
    player->PlayFeedbacks();
    EXPECT_EQ(Time::timeScale(), 0);
    FeedbackPlayer::FreezeFrames(0.05f);  // a shorter request does not cut it short
    // Five frames are about 0.083 s: past the shorter request of 0.05 s but still within the 0.1 s
    // of the first. Three more frames bring it to 0.133 s, past both.
    Frames(5);
    EXPECT_EQ(Time::timeScale(), 0);
    Frames(3);
    EXPECT_FALSE(FeedbackPlayer::isFrozen());
    EXPECT_EQ(Time::timeScale(), 0.5f);  // given back

    // A scale the game set meanwhile stands.
    FeedbackPlayer::FreezeFrames(0.05f);
    // The freeze began at 0.5. Giving that back at its end would undo this newer value.
    Time::SetTimeScale(1);
    Frames(5);
    EXPECT_EQ(Time::timeScale(), 1);
}

// The clock starts again with each session in a process: a freeze left from the last one ends with
// it, and the next freeze lasts as long as it asks.
TEST_F(FeedbackPlayerTest, AFreezeEndsWithItsSessionAndTheNextLastsAsAsked) {
    // Moves the clock to about 2 s, so the freeze below would end near 3.5 s. Measured against a
    // clock that starts again at zero, that end would lie far ahead.
    Frames(120);
    FeedbackPlayer::FreezeFrames(1.5f);  // still on when the session ends
    Engine::Application::Shutdown();
    // Keeps the fixture's flag in step with the shutdown made by hand, before the second Boot.
    booted_ = false;
    EXPECT_FALSE(FeedbackPlayer::isFrozen());
    Boot({});
    FeedbackPlayer::FreezeFrames(0.1f);
    // Eight frames are 0.133 s, just past the 0.1 s asked for, so an end time left from the last
    // session would show here.
    Frames(8);
    EXPECT_FALSE(FeedbackPlayer::isFrozen());
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(FeedbackPlayerTest, TintTextAndShakeShowAndPutBackWhatTheyChanged) {
    GameObject* model = GameObject::Create("model", owner);
    auto* sprite = model->AddComponent<SpriteRenderer>();
    // A grey tint tells multiplying from replacing: red over 0.5 grey gives r = 0.5 and g = 0,
    // while replacing would give r = 1.
    sprite->tint = Color{0.5f, 0.5f, 0.5f, 1};
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->AddComponent<Camera>();

    auto tint = std::make_shared<TintFlashFeedback>();
    tint->target = "model";
    tint->color = Color{1, 0, 0, 1};
    tint->duration = 0.1f;
    auto text = std::make_shared<FloatingTextFeedback>();
    text->text = "-12";
    auto shake = std::make_shared<CameraShakeFeedback>();
    player->feedbacks = {tint, text, shake};
    player->PlayFeedbacks({3, 4});

    EXPECT_EQ(sprite->tint.g, 0);  // flashed red over its own grey
    EXPECT_EQ(sprite->tint.r, 0.5f);
    GameObject* shown = text->shown();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetComponent<TextRenderer>()->text, "-12");
    EXPECT_EQ(shown->transform().position(), Vector2(3, 4));
    // The test adds no FollowCamera2D, so the shake step has put one on the main camera.
    ASSERT_NE(cameraObject->GetComponent<FollowCamera2D>(), nullptr);
    EXPECT_TRUE(cameraObject->GetComponent<FollowCamera2D>()->isShaking());
    Frames(3);
    EXPECT_GT(shown->transform().position().y, 4);  // it rises

    Seconds(1);
    EXPECT_EQ(sprite->tint, (Color{0.5f, 0.5f, 0.5f, 1}));
    // The text object is switched off and not destroyed, so the pointer still serves for the
    // comparison after the second play.
    EXPECT_FALSE(shown->activeSelf());
    player->PlayFeedbacks();
    EXPECT_EQ(text->shown(), shown);  // the text object is used again
}

}  // namespace
