/*
 * Boots the engine on an empty scene and drives one Animator, which plays the "CharacterAnimator"
 * asset on a "model" object that also has a SpriteRenderer. The tests write parameters, advance
 * the engine by frames or seconds and then read back the state name, the renderer's tint and the
 * model's transform. Parameter writes take effect on the state when a frame runs, so a state check
 * comes after a call that advances time. Later tests replace the loaded controller with a faulty
 * one built in code, and let a loader component fetch the asset by its key.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/game_util/IAnimatorController.h"
#include "framework/game_util/SpriteAddressable.h"
#include "run/actors/AnimatorMachine.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// Runs during static initialization, so the name is known before SetUp boots with it. The bool is
// there to give the lambda something to initialize. The scene builds nothing, which leaves the
// test in charge of its own objects.
const bool sceneRegistered = [] {
    SceneManager::RegisterScene("AnimatorTestScene", [](Scene&) {});
    return true;
}();

// Counts forced updates: adding the bool gives 1 for true and 0 for false, so an unforced call
// leaves no mark.
class Rereader : public Component, public GRV::Scripts::Core::IAnimatorController {
public:
    int forced = 0;
    void UpdateAnimator(bool force) override { forced += force; }
};

class AnimatorTest : public Testing::EngineFixture {
protected:
    // The controller must load before the objects are built; a failed ASSERT here ends SetUp, and
    // gtest then skips the test body, so no test runs with a null animator.
    void SetUp() override {
        AppOptions options;
        options.scene = "AnimatorTestScene";
        Boot(options);
        controller = Assets::Load<AnimatorController>("CharacterAnimator");
        ASSERT_NE(controller, nullptr);
        actor = GameObject::Create("actor");
        model = GameObject::Create("model", actor);
        renderer = model->AddComponent<SpriteRenderer>();
        animator = model->AddComponent<Animator>();
        animator->SetController(controller);
    }
    const AnimatorController* controller = nullptr;
    GameObject* actor = nullptr;
    GameObject* model = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    // Returns a reference to the animator's own name, so each check calls it again after time has
    // moved on.
    const std::string& State() const { return animator->currentStateName(); }
};

TEST_F(AnimatorTest, ParametersAndTriggersDriveTheTransitions) {
    EXPECT_EQ(State(), "Idle");
    animator->SetBool("Walking", true);
    // SetBool only stores the value; the transition is taken in the frame that follows.
    Frames(1);
    EXPECT_EQ(State(), "Walk");
    // The name is that of the target state as soon as the transition begins, while the blend is
    // still running. Ten more frames, about 0.17 s, outlast the blend.
    EXPECT_TRUE(animator->IsInTransition());
    Frames(10);
    EXPECT_FALSE(animator->IsInTransition());
    animator->SetBool(Animator::StringToHash("Walking"), false);  // by hash, as the movement does
    Frames(1);
    EXPECT_EQ(State(), "Idle");

    // A trigger fires one transition and is used up; the state leaves on its exit time.
    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(State(), "Hit");
    // Reading a trigger as a bool tells whether it is still pending; false here means the
    // transition consumed it.
    EXPECT_FALSE(animator->GetBool("Hit"));
    // Brackets the exit time: after six frames (0.1 s) the state still holds, and after a further
    // 0.2 s it has gone back without a parameter being changed.
    Frames(6);
    EXPECT_EQ(State(), "Hit");
    Seconds(0.2f);
    EXPECT_EQ(State(), "Idle");

    // A reset trigger fires nothing; Death wins over a hit and holds until cleared.
    animator->SetTrigger("Hit");
    // Both calls come before a frame runs, so no step ever sees the trigger set.
    animator->ResetTrigger("Hit");
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    animator->SetBool("Death", true);
    animator->SetTrigger("Hit");
    // The second frame gives the pending Hit a chance to pull the state out of Death, which it
    // must not do.
    Frames(2);
    EXPECT_EQ(State(), "Death");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Death"));
    Seconds(2);
    // The exact 1 shows the time is held at the end of the state: it neither wraps nor runs on
    // past it during the two seconds.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, 1);  // it does not loop
    animator->SetBool("Death", false);
    Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ParameterQueriesAndWrongTypes) {
    EXPECT_TRUE(animator->HasParameter("Speed"));
    EXPECT_FALSE(animator->HasParameter("Shield"));
    EXPECT_EQ(animator->GetFloat("Speed"), 1);  // its default
    // None of these three writes may throw or change a value; the reads below find Speed at 1 and
    // Hit unset.
    animator->SetFloat("Shield", 3);            // unknown: nothing
    animator->SetInteger("Speed", 7);           // a float: an int write does nothing
    animator->SetBool("Hit", true);             // a trigger is set only as a trigger
    EXPECT_EQ(animator->GetFloat("Speed"), 1);
    EXPECT_FALSE(animator->GetBool("Hit"));
    animator->SetFloat(Animator::StringToHash("Speed"), 2.5f);
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    // A literal and a std::string with the same text must give the same hash, since callers use
    // both forms.
    EXPECT_EQ(Animator::StringToHash("Speed"), Animator::StringToHash(std::string("Speed")));
    EXPECT_NE(Animator::StringToHash("Speed"), Animator::StringToHash("Walking"));

    // The wrapper holds no parameters of its own: what it sets is read back through the animator.
    GRV::Scripts::Core::AnimatorMachine machine(animator);
    EXPECT_TRUE(machine.HasParameter("Walking"));
    machine.SetBool("Walking", true);
    EXPECT_TRUE(animator->GetBool("Walking"));
    // Stricter than the Animator, which ignores a write of the wrong type: here it throws.
    EXPECT_THROW(machine.SetInteger("Walking", 1), std::logic_error);
    GRV::Scripts::Core::AnimatorMachine none;
    EXPECT_FALSE(none.HasParameter("Walking"));
    none.SetTrigger("Hit");  // no animator: nothing
}

TEST_F(AnimatorTest, StatesShowOnTheModelAndLeaveNoTraceWhenDone) {
    // A base height of 1 shows that the walk adds to the position the game set. A peak y of 1.15,
    // for example, counts as a bob of 0.15.
    model->transform().SetLocalPosition({0, 1});
    animator->SetBool("Walking", true);
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        highest = std::max(highest, model->transform().localPosition().y - 1);
    }
    EXPECT_GT(highest, 0.1f);  // the walk bobs
    EXPECT_LE(highest, 0.15f + 1e-4f);

    animator->SetTrigger("Hit");
    Frames(1);
    EXPECT_LT(renderer->animatorTint.g, 0.9f);  // a red flash
    EXPECT_EQ(renderer->tint, Color::white());  // the game's own tint is left alone
    // Lets the hit play out, so its flash does not mix with the fade of Death below.
    Seconds(0.5f);

    animator->SetBool("Death", true);
    Seconds(1);
    EXPECT_NEAR(renderer->animatorTint.a, 0, 1e-4f);  // faded out
    EXPECT_NEAR(model->transform().localScale().y, 0.6f, 1e-4f);

    // Switched off: the model is as the game left it.
    model->SetActive(false);
    // No frame runs after SetActive, so the values are put back within that call. The height
    // returns to 1, the value set at the start, and not to 0.
    EXPECT_EQ(renderer->animatorTint, Color::white());
    EXPECT_NEAR(model->transform().localPosition().y, 1, 1e-4f);
    EXPECT_NEAR(model->transform().localScale().y, 1, 1e-4f);
    EXPECT_NEAR(model->transform().localRotation(), 0, 1e-4f);
}

TEST_F(AnimatorTest, AnimationEventsReachTheListenersOncePerPlay) {
    std::vector<std::string> heard;
    animator->onAnimationEvent.AddListener([&](const std::string& name) { heard.push_back(name); });
    animator->SetTrigger("Attack");
    Seconds(1);
    // Comparing the whole list also catches an event raised twice in one play. The second play
    // must add exactly one more.
    EXPECT_EQ(heard, std::vector<std::string>{"Attack"});
    EXPECT_EQ(State(), "Idle");
    animator->SetTrigger("Attack");
    Seconds(1);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AnimatorTest, BadControllerDataIsReportedAndLeftOut) {
    auto bad = std::make_unique<AnimatorController>();
    bad->parameters = {{"Go", AnimatorParameterType::Bool}};
    auto state = [](const char* name, float length) {
        AnimatorStateData s;
        s.name = name;
        s.length = length;
        return s;
    };
    // A null parameter gives a transition without conditions.
    auto transition = [](const char* from, const char* to, const char* parameter) {
        AnimatorTransition t;
        t.from = from;
        t.to = to;
        if (parameter) t.conditions.push_back({parameter, AnimatorConditionMode::If, 0});
        return t;
    };
    bad->states = {state("A", 1), state("B", 0)};
    bad->defaultState = "Nowhere";
    // Index 0 leads to a state that does not exist, index 1 tests a parameter that is not
    // declared, and index 2 is sound. Together with the length 0 of B and the unknown default
    // state, that makes four issues to look for.
    bad->transitions = {transition("A", "Missing", nullptr), transition("A", "B", "Stop"),
                        transition("A", "B", "Go")};
    DataIssues::Clear();
    // Called by hand because this controller is built in code. It checks the data and fills
    // resolvedTransitions, so it must run before the animator gets the controller.
    bad->OnAfterDeserialize();
    std::string all;
    // Joined into one text so that a failed check prints the full list of issues.
    for (const DataIssue& i : DataIssues::All()) all += i.field + ": " + i.message + "\n";
    EXPECT_NE(all.find("transitions[0].to"), std::string::npos) << all;
    EXPECT_NE(all.find("transitions[1].conditions[0].parameter"), std::string::npos) << all;
    EXPECT_NE(all.find("defaultState"), std::string::npos) << all;
    EXPECT_NE(all.find("states[1].length"), std::string::npos) << all;
    // Three transitions went in and the two faulty ones were dropped.
    EXPECT_EQ(bad->resolvedTransitions().size(), 1u);
    DataIssues::Clear();

    animator->SetController(bad.get());
    // The default state could not be resolved, so the animator starts in the first state, A.
    EXPECT_EQ(State(), "A");
    animator->SetBool("Go", true);
    Frames(1);
    // B was reported for its length yet remains a state that can be entered.
    EXPECT_EQ(State(), "B");
    // The unique_ptr frees the controller when the test body returns, while the animator lives on
    // until the fixture's teardown.
    animator->SetController(nullptr);  // before the controller goes
}

TEST_F(AnimatorTest, SpriteAddressableGivesTheAnimatorItsControllerAndTellsTheControllersAbove) {
    GameObject* hero = GameObject::Create("hero");
    auto* rereader = hero->AddComponent<Rereader>();
    GameObject* body = GameObject::Create("body", hero);
    auto* own = body->AddComponent<Animator>();
    auto* loader = body->AddComponent<GRV::Scripts::Core::SpriteAddressable>();
    // The key is set before the first frame, and the two frames give the loader time to fetch the
    // asset and hand it over.
    loader->animator.key = "CharacterAnimator";
    Frames(2);
    EXPECT_EQ(loader->animatorController.Get(), own);  // found on the object
    // The same pointer that SetUp loaded: both requests for the key share one controller.
    EXPECT_EQ(own->runtimeAnimatorController(), controller);
    // The component on the parent is told once, with force set; a second forced call would make
    // this 2.
    EXPECT_EQ(rereader->forced, 1);
}

}  // namespace
