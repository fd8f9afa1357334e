// The behaviour-graph tasks of enemies on a real actor of the run scene: moving to and facing the
// hero, the distance condition, firing a skill and waiting for it, the product of two numbers, and
// the labels the graph editor shows.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ai/AIBrain.h"
#include "engine/ai/BehaviourGraph.h"
#include "run/actors/ActorFakes.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/ai/AICheckDistanceMainPlayer.h"
#include "run/ai/AIMoveToMainPlayer.h"
#include "run/ai/FlipToMainPlayer.h"
#include "run/ai/SendSkillEvent.h"
#include "run/ai/SetMultipleFloat.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

using namespace GRV::Scripts::Core;
using namespace GRV::Scripts::Core::AI;

namespace {

// Behaviour-graph tasks run on one spawned enemy whose own brain is switched off, so its moves
// come from the graph the test builds. The fixture starts the run and holds the hero still and
// immortal. Each test wraps shared tasks in action nodes, builds them into the graph and lets
// frames pass. It keeps its own pointers to the tasks, to read their status and change their
// settings between runs. Named values travel between test and tasks through the blackboard on the
// enemy's object.
template <class T>
std::shared_ptr<Engine::ActionNode> Act(std::shared_ptr<T> task) {
    auto node = std::make_shared<Engine::ActionNode>();
    node->action = std::move(task);
    return node;
}

class EnemyGraphTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        // The base fixture has to be set up before a run can be started on it.
        RunSceneFixture::SetUp();
        StartRun();
        Seconds(2.1f);
        core->timeCountDown->SetValue(1000);
        hero = core->MainPlayer();
        hero->GetComponent<Health>()->SetImmortal(true);
        hero->AddConditionState(CharacterConditionStates::Paused);
        // Placed 6 to the left of the hero, so an enemy that turns to its target ends up facing
        // right.
        enemy = core->SpawnEnemyImmediately(EnemyRecord({"Skeleton5", 1}), "Enemies",
                                            GameCoreManager::LayerEnemies,
                                            hero->transform().position() + Engine::Vector2{-6, 0}, {}, false);
        ASSERT_NE(enemy, nullptr);
        enemy->GetComponent<Health>()->SetImmortal(true);
        enemy->GetComponent<Engine::AIBrain>()->SetEnabled(false);  // the graph steers it alone
        graph = enemy->gameObject().AddComponent<Engine::GraphOwner>();
    }
    float Distance() const {
        return (enemy->transform().position() - hero->transform().position()).Magnitude();
    }

    Character* hero = nullptr;
    Character* enemy = nullptr;
    Engine::GraphOwner* graph = nullptr;
};

TEST_F(EnemyGraphTest, MovingToTheHeroHoversAboutItsStandOffUntilTheGraphStopsIt) {
    auto move = std::make_shared<AIMoveToMainPlayer>();
    move->distance.name = "standOff";  // bound to the blackboard
    move->flipToTarget = true;
    // The task looks its distance up by name, so the value is on the blackboard before the graph
    // is built and starts.
    enemy->gameObject().GetOrAddComponent<Engine::Blackboard>()->SetFloat("standOff", 2);
    graph->Build(Act(move));
    EXPECT_EQ(move->Info(), "Move to Player distance :$standOff");
    Seconds(4);
    // From 6 down to 2 the enemy has 4 units to walk. The task goes on steering after that and the
    // enemy swings about the stand-off, hence the wide margin.
    EXPECT_NEAR(Distance(), 2, 0.3f);
    EXPECT_EQ(enemy->currentFacing, FacingCharacter::RIGHT);
    EXPECT_NE(enemy->GetComponent<CharacterMovement>()->direction, Engine::Vector2{}) << "no arrival test";
    // Movement keeps the last direction it was given, so the task has to clear it when it is
    // stopped, or the enemy would walk on.
    graph->SetEnabled(false);
    EXPECT_EQ(enemy->GetComponent<CharacterMovement>()->direction, Engine::Vector2{}) << "stopped: it stops";

    // Facing alone, and the distance check, follow the hero.
    auto flip = std::make_shared<FlipToMainPlayer>();
    graph->Build(Act(flip));
    // The enemy still faces right from the first part. Putting the hero 3 to its left means only a
    // real turn can give LEFT.
    hero->transform().SetPosition(enemy->transform().position() + Engine::Vector2{-3, 0});
    graph->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(enemy->currentFacing, FacingCharacter::LEFT);

    AICheckDistanceMainPlayer near;
    // Used outside a graph, the condition gets its owner by hand and is enabled before it is
    // asked.
    near.owner = graph;
    near.distanceCheck = 3.5f;
    near.checkType = Engine::CompareMethod::LessThan;
    near.Enable();
    EXPECT_TRUE(near.Check());
    EXPECT_EQ(near.Info(), "Distance < 3.5");
    near.checkType = Engine::CompareMethod::GreaterOrEqualTo;
    EXPECT_FALSE(near.Check());
    hero->GetComponent<Health>()->SetImmortal(false);
    hero->GetComponent<Health>()->Kill();
    // The same comparison that was true at this distance of 3. Only the hero's death has changed,
    // so it alone makes the answer false.
    near.checkType = Engine::CompareMethod::LessThan;
    EXPECT_FALSE(near.Check()) << "a dead hero is never near";
}

TEST_F(EnemyGraphTest, ASkillIsSentAndWaitedForOrLeftRunningWhenTheActorLacksIt) {
    auto skill = std::make_shared<Testing::FakeSkill>("Slam");
    enemy->skillControllers.push_back(skill);
    auto send = std::make_shared<SendSkillEvent>();
    send->id = std::string("Slam");
    EXPECT_EQ(send->Info(), "Send Skill \"Slam\"");
    auto sequence = std::make_shared<Engine::Sequencer>();
    auto after = std::make_shared<SetMultipleFloat>();
    after->valueA.name = "product";
    // A plain value instead of a blackboard name. With "factor" at 1.5 the product is 3 * 1.5 =
    // 4.5.
    after->valueB = 3.0f;
    after->valueC.name = "factor";
    enemy->gameObject().GetOrAddComponent<Engine::Blackboard>()->SetFloat("factor", 1.5f);
    EXPECT_EQ(after->Info(), "$product = 3*$factor");
    sequence->children = {Act(send), Act(after)};
    graph->Build(sequence);
    Frames(1);
    EXPECT_EQ(skill->executed, 1);
    // More frames must not fire the skill again: the task sends it once when it starts and then
    // only waits.
    Frames(10);
    EXPECT_TRUE(send->IsRunning()) << "waiting for the skill";
    EXPECT_EQ(skill->executed, 1);
    // The callback ends the task at once, without a frame. The sequence moves on to the product in
    // the next one.
    skill->pendingFinish();
    EXPECT_EQ(send->status(), Engine::TaskStatus::Success);
    Frames(1);
    EXPECT_FLOAT_EQ(graph->blackboard()->GetFloat("product"), 4.5f) << "the next task ran";

    // Without waiting it ends at once; an unknown skill leaves a waiting one running.
    send->waitFinish = false;
    Frames(1);
    EXPECT_EQ(send->status(), Engine::TaskStatus::Success);
    send->waitFinish = true;
    send->id = std::string("NoSuchSkill");
    // A finished graph starts over by itself, so within these frames the task runs again with the
    // new id and then hangs on a skill that never ends.
    Frames(30);
    EXPECT_TRUE(send->IsRunning());
    const int executed = skill->executed;
    graph->SetEnabled(false);
    EXPECT_FALSE(send->IsRunning());
    EXPECT_EQ(skill->executed, executed);
}

}  // namespace
