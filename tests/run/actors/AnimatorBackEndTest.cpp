// The animator back ends as the actor and its movement use them: "Walking", "Speed" and "Death"
// reaching the engine animator and a state-machine graph's blackboard, and animation events
// relayed down a chain of listeners.

#include <gtest/gtest.h>

#include "data/inventory/CharacterInstanceSave.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "run/actors/AnimatorFSMMachine.h"
#include "run/actors/AnimatorTriggerListener.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "support/EngineFixture.h"

namespace {

using namespace GRV::Scripts::Core;

// Builds an actor with movement and a child object as its model, but leaves it disabled so that
// each test can choose the animator back end first.
class AnimatorBackEndTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        object = Engine::GameObject::Create("Actor");
        actor = object->AddComponent<Character>();
        movement = object->AddComponent<CharacterMovement>();
        actor->modelCharacter = Engine::GameObject::Create("model", object);
    }
    // Has to come after the back end is in place, since the tests expect the actor and its
    // movement to drive the one chosen before. An empty save record is enough to initialise from.
    void Enable() {
        actor->Initialization(std::make_shared<CharacterInstanceSave>());
        actor->EnableCharacter();
    }
    Engine::GameObject* object = nullptr;
    Character* actor = nullptr;
    CharacterMovement* movement = nullptr;
};

TEST_F(AnimatorBackEndTest, MovementAndDeathDriveTheEngineAnimatorsParameters) {
    actor->UseModelAnimator();
    auto* animator = actor->modelCharacter->GetComponent<Engine::Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(animator->HasParameter("Walking") && animator->HasParameter("Speed"));
    Enable();
    // With both speeds at 5 their ratio is 1, so the 0.5 expected below comes from the multiplier
    // alone.
    movement->SpeedMove = 5;
    movement->NormalizeSpeed = 5;

    movement->SetDirection({1, 0});
    EXPECT_TRUE(animator->GetBool("Walking"));
    movement->AddMultipleSpeed(0.5f);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);  // the product of the multipliers
    movement->AddForce({4, 0});                          // pushed back: not walking
    EXPECT_FALSE(animator->GetBool("Walking"));
    // Clears the push first. Otherwise it would still hold "Walking" at false, and the next check
    // would say nothing about the zero direction.
    movement->forceManual = {};
    movement->SetDirection({});
    EXPECT_FALSE(animator->GetBool("Walking"));
    movement->SetDirection({0, 1});
    // Parameters change at once, but the animator needs frames to move to the state they lead to.
    Frames(2);
    EXPECT_EQ(animator->currentStateName(), "Walk");

    actor->AddConditionState(CharacterConditionStates::Dead);
    Frames(2);
    EXPECT_TRUE(animator->GetBool("Death"));
    EXPECT_EQ(animator->currentStateName(), "Death");
}

TEST_F(AnimatorBackEndTest, TheGraphBackEndUsesItsBlackboardByNameAndByIndex) {
    auto* owner = actor->modelCharacter->AddComponent<FSMOwner>();
    // The order matters, because the indices used below are positions in this list: 0 is
    // "Walking", 1 is "Speed" and 2 is "Count". The literals also fix the types as bool, float and
    // int.
    owner->blackboard = {{"Walking", false}, {"Speed", 0.0f}, {"Count", 3}};
    std::vector<std::string> events;
    owner->onEvent.AddListener([&](const std::string& name) { events.push_back(name); });
    auto graph = std::make_shared<AnimatorFSMMachine>(owner);
    actor->_animatorModel = graph;
    Engine::Log::BeginCapture();
    Enable();
    EXPECT_EQ(Engine::Log::EndCapture(), "") << "the movement asks nothing of it that it cannot do";
    movement->SpeedMove = 5;
    // Speed is 5 / 10 = 0.5 here, with no multiplier added.
    movement->NormalizeSpeed = 10;

    movement->SetDirection({0, -1});  // movement has no hashes for this back end: by name
    EXPECT_TRUE(graph->GetBool("Walking"));
    EXPECT_TRUE(graph->GetBool(0));
    EXPECT_FLOAT_EQ(graph->GetFloat(1), 0.5f);
    EXPECT_EQ(graph->GetInteger("Count"), 3);
    EXPECT_TRUE(graph->HasParameter("Count"));
    EXPECT_FALSE(graph->HasParameter("Death"));

    graph->SetTrigger("Hit");
    EXPECT_EQ(events, (std::vector<std::string>{"Hit"}));
    // The getters above take a small number as a position in the blackboard, while a setter given
    // a hash leaves the value as it was.
    graph->SetBool(Engine::Animator::StringToHash("Walking"), false);  // hashed setters do nothing
    EXPECT_TRUE(graph->GetBool("Walking"));
    EXPECT_FLOAT_EQ(graph->GetFloat(7), 0);  // past the blackboard

    // Reading a float by name and writing an integer by name are refused with an exception,
    // although the same float can be read by index. The last check shows that the refused write
    // changed nothing.
    EXPECT_THROW(graph->GetFloat("Speed"), std::logic_error);
    EXPECT_THROW(graph->SetInteger("Count", 9), std::logic_error);
    EXPECT_EQ(graph->GetInteger("Count"), 3);
}

TEST_F(AnimatorBackEndTest, AnAnimationEventRunsTheFirstMatchingTriggerThenReachesTheChainedListeners) {
    auto* model = actor->modelCharacter->AddComponent<AnimatorTriggerListener>();
    auto* weaponA = Engine::GameObject::Create("WeaponA")->AddComponent<AnimatorTriggerListener>();
    auto* weaponB = Engine::GameObject::Create("WeaponB")->AddComponent<AnimatorTriggerListener>();
    std::vector<std::string> calls;
    model->triggers.resize(2);
    model->triggers[0].eventName = "Attack";
    model->triggers[0].action.AddListener([&] { calls.push_back("model"); });
    model->triggers[1].eventName = "Attack";  // only the first of a name runs
    model->triggers[1].action.AddListener([&] { calls.push_back("model again"); });
    weaponA->triggers.resize(1);
    weaponA->triggers[0].eventName = "Attack";
    weaponA->triggers[0].action.AddListener([&] { calls.push_back("A"); });
    weaponB->triggers.resize(1);
    weaponB->triggers[0].eventName = "Attack";
    weaponB->triggers[0].action.AddListener([&] { calls.push_back("B"); });
    // The order of this list is the order in which the weapons are called after the model's own
    // trigger.
    model->listeners = {weaponA, weaponB};

    model->Trigger("Attack");
    EXPECT_EQ(calls, (std::vector<std::string>{"model", "A", "B"}));
    calls.clear();
    // No listener has a trigger of this name, so the event passes through all three without a call
    // and without an error.
    model->Trigger("Step");
    EXPECT_TRUE(calls.empty());

    // A chain wired back onto itself stops instead of relaying for ever.
    weaponB->listeners = {model};
    // One round is three calls: model, A, B. More than three shows that the event did come round
    // to the model again before the relay was cut off, and the log has to mention the loop.
    Engine::Log::BeginCapture();
    model->Trigger("Attack");
    EXPECT_NE(Engine::Log::EndCapture().find("loops"), std::string::npos);
    EXPECT_GT(calls.size(), 3u);
}

}  // namespace
