// Enemy decisions and actions on real actors of the run scene: the authored brains close in on the
// hero and hold at their range, the approach stops at its stand-off without stepping back and forth,
// skills are fired by id and waited for, and the waiting, random, group and death decisions answer
// as they should.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/ai/AIBrain.h"
#include "run/actors/ActorFakes.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/ai/AIActionRandomInt.h"
#include "run/ai/AIActionSelectorRandom.h"
#include "run/ai/AIDecisionCheckDistanceMain.h"
#include "run/ai/AIDecisionCheckIntParameter.h"
#include "run/ai/AIDecisionGroup.h"
#include "run/ai/AIDecisionWaitEndAction.h"
#include "run/ai/AIDecisionWaitTime.h"
#include "run/ai/CheckMainPlayerDeath.h"
#include "run/ai/MoveToMainPlayer.h"
#include "run/ai/TriggerSkill.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;
using namespace GRV::Scripts::Core::AI;

namespace {

using Actions = std::vector<std::unique_ptr<Engine::AIAction>>;
using Decisions = std::vector<std::unique_ptr<Engine::AIDecision>>;

// Enemy AI blocks are tested in two settings: on enemies spawned near an immortal, paused hero
// while game time passes, and on a bare brain whose blocks are called by hand. A test that needs
// its own brain fills lists of actions and decisions, gives each block the name that states and
// other blocks refer to it by, and moves the lists into Build. The raw pointers kept for later
// checks survive that move, because only the owning unique_ptrs change hands. A last test needs no
// scene and loads the authored brain data from disk.
template <class T, class List>
T* Add(List& list, const char* name) {
    auto block = std::make_unique<T>();
    block->name = name;
    T* raw = block.get();
    list.push_back(std::move(block));
    return raw;
}

// The name points to an action in the same brain's list. The weight counts relative to the other
// entries: 1 and 3 share the picks as one to three, and an entry of weight 0 is not picked.
AIActionRandomConfig Entry(const char* action, float weight) {
    AIActionRandomConfig entry;
    entry.action.action = action;
    entry.weight = weight;
    return entry;
}

// A test calls Play() first: until then hero is null, and Place() and Distance() have no run to
// work on.
class EnemyBrainTest : public Testing::RunSceneFixture {
protected:
    void Play() {
        StartRun();
        // Lets the start of the run pass, so that the state checked next is Playing.
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        // Far more than the few seconds a test here lasts, so the countdown does not run out in
        // the middle of one.
        core->timeCountDown->SetValue(1000);
        hero = core->MainPlayer();
        // The hero's weapons would kill or push what the tests watch: the hero stands paused.
        hero->GetComponent<Health>()->SetImmortal(true);
        hero->AddConditionState(CharacterConditionStates::Paused);
    }
    Character* Place(const char* id, Engine::Vector2 at) {
        // The last argument is the boss flag, so even "Boss1" is placed here as a plain enemy.
        Character* enemy = core->SpawnEnemyImmediately(EnemyRecord({id, 1}), "Enemies",
                                                       GameCoreManager::LayerEnemies, at, {}, false);
        // A failed spawn is handed on as null for the caller to assert. A test that wants a placed
        // enemy dead has to lift the immortality before Kill().
        if (enemy) enemy->GetComponent<Health>()->SetImmortal(true);
        return enemy;
    }
    float Distance(const Character* enemy) const {
        return (enemy->transform().position() - hero->transform().position()).Magnitude();
    }
    // Gives the enemy a brain built in the test in place of its authored one.
    static Engine::AIBrain* Rebrain(Character* enemy, Actions actions, Decisions decisions,
                                    std::vector<Engine::AIState> states) {
        auto* brain = enemy->GetComponent<Engine::AIBrain>();
        // Off while the blocks are exchanged, so the authored states do not run on lists that are
        // being replaced.
        brain->SetEnabled(false);
        brain->Build(std::move(actions), std::move(decisions), std::move(states));
        // Enabling enters the first state at once, without a frame passing: a skill fired by that
        // state has already been executed when Rebrain returns.
        brain->SetEnabled(true);
        return brain;
    }

    Character* hero = nullptr;
};

TEST_F(EnemyBrainTest, AuthoredEnemiesCloseInAndRangedOnesHoldAtTheirRange) {
    Play();
    const Engine::Vector2 home = hero->transform().position();
    Character* slime = Place("Slime1", home + Engine::Vector2{8, 0});
    Character* frog = Place("Frog3", home + Engine::Vector2{-10, 2});
    Character* boss = Place("Boss1", home + Engine::Vector2{0, 12});
    ASSERT_TRUE(slime && frog && boss);
    const float bossStart = Distance(boss);
    Seconds(1);
    EXPECT_EQ(slime->currentFacing, FacingCharacter::LEFT) << "the hero lies to its left";
    Seconds(5);
    EXPECT_LT(Distance(slime), 1.5f) << "a melee enemy walks up to the hero";
    // It starts about 10.2 away (10 across, 2 up), so ending between 4 and 6 shows both that it
    // walked and that it halted short of the hero.
    EXPECT_GT(Distance(frog), 4.0f);
    EXPECT_LT(Distance(frog), 6.0f) << "a ranged one stops within its reach";
    EXPECT_EQ(frog->GetComponent<Engine::AIBrain>()->CurrentStateName(), "Aim");
    EXPECT_EQ(frog->GetComponent<CharacterMovement>()->direction, Engine::Vector2{});
    EXPECT_LT(Distance(boss), bossStart - 4) << "the boss closes in too";

    // The hero walks away: the ranged one follows again.
    hero->transform().SetPosition(home + Engine::Vector2{-30, 2});
    // The frog stands 4 to 6 from the hero's old place, so the jump leaves it about 25 away, well
    // out of its range. The short wait gives the brain time to decide again.
    Seconds(0.3f);
    EXPECT_EQ(frog->GetComponent<Engine::AIBrain>()->CurrentStateName(), "Approach");

    // A dead enemy's brain leaves its state; one back from the pool starts from its first.
    frog->GetComponent<Health>()->SetImmortal(false);
    // No frame passes between the kill and the check, so the state has to be left during Kill()
    // itself.
    frog->GetComponent<Health>()->Kill();
    EXPECT_EQ(frog->GetComponent<Engine::AIBrain>()->CurrentState(), nullptr);
}

TEST_F(EnemyBrainTest, TheApproachStopsAtItsStandOffInsteadOfSteppingAcrossIt) {
    Play();
    const Engine::Vector2 home = hero->transform().position();
    Character* enemy = Place("Wolf8", home + Engine::Vector2{7, 3});  // the fastest walker
    ASSERT_NE(enemy, nullptr);
    Actions actions;
    auto* move = Add<MoveToMainPlayer>(actions, "move");
    // Off, so Distance() answers customDistance. The second half of the test leaves the flag at
    // its default, which takes the stat instead.
    move->distanceEqualStatRangeAttack = false;
    move->customDistance = 2;
    // A single state without transitions: the brain stays in "Go" and the move action steers for
    // the whole test.
    Rebrain(enemy, std::move(actions), {}, {{"Go", {"move"}, {}}});
    EXPECT_FLOAT_EQ(move->Distance(), 2);
    // The start is about 7.6 away (7 across, 3 up), so some 5.6 units have to be covered in this
    // time to reach the stand-off of 2.
    Seconds(4);
    EXPECT_NEAR(Distance(enemy), 2, 0.15f);
    // Standing: frame after frame the direction stays zero and the actor stays put.
    const Engine::Vector2 at = enemy->transform().position();
    // Checked one frame at a time, because an actor stepping to and fro would end up near the same
    // place and a single look at the end could miss it.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        EXPECT_EQ(enemy->GetComponent<CharacterMovement>()->direction, Engine::Vector2{}) << "frame " << i;
    }
    EXPECT_LT((enemy->transform().position() - at).Magnitude(), 0.05f);

    // With the stat, the stand-off is the actor's "RangeAttack" (none on enemies: onto the hero).
    Actions byStat;
    auto* statMove = Add<MoveToMainPlayer>(byStat, "move");
    Rebrain(enemy, std::move(byStat), {}, {{"Go", {"move"}, {}}});
    EXPECT_FLOAT_EQ(statMove->Distance(), 0);
}

TEST_F(EnemyBrainTest, ASkillIsFiredByIdAndWaitedForAndAMissingOneLeavesTheActionIncomplete) {
    Play();
    Character* enemy = Place("Slime1", hero->transform().position() + Engine::Vector2{12, 0});
    ASSERT_NE(enemy, nullptr);
    // The fake counts its runs in executed and leaves the finish callback in pendingFinish, so the
    // test decides when the skill ends.
    auto skill = std::make_shared<Testing::FakeSkill>("Spin");
    enemy->skillControllers.push_back(skill);

    Actions actions;
    Decisions decisions;
    auto* fire = Add<TriggerSkill>(actions, "fire");
    fire->SkillID = "Spin";
    auto* missing = Add<TriggerSkill>(actions, "missing");
    missing->SkillID = "NoSuchSkill";
    // Each wait watches one action by name and turns true once that action is completed.
    Add<AIDecisionWaitEndAction>(decisions, "fired")->actionWait.action = "fire";
    Add<AIDecisionWaitEndAction>(decisions, "missed")->actionWait.action = "missing";
    // A transition names its decision and the state to enter when it is true: "fired" leads from
    // Fire to Missing, and "missed" would lead back.
    auto* brain = Rebrain(
        enemy, std::move(actions), std::move(decisions),
        {{"Fire", {"fire"}, {{"fired", "Missing", ""}}}, {"Missing", {"missing"}, {{"missed", "Fire", ""}}}});
    EXPECT_EQ(skill->executed, 1);
    Seconds(1);
    EXPECT_EQ(brain->CurrentStateName(), "Fire") << "the skill has not finished";
    EXPECT_FALSE(fire->completed);
    // The callback marks the action completed on the spot, but the brain changes state only when
    // it next decides, hence the short wait before the state is checked.
    skill->pendingFinish();
    EXPECT_TRUE(fire->completed);
    Seconds(0.2f);
    EXPECT_EQ(brain->CurrentStateName(), "Missing");
    // Ten times the wait that was enough for the transition above, so a wrongly completed action
    // would have shown by now.
    Seconds(2);
    EXPECT_FALSE(missing->completed) << "no such skill: nothing fires and nothing completes";
    EXPECT_EQ(brain->CurrentStateName(), "Missing");

    // A call back from an earlier entry does not complete a later one.
    brain->TransitionToState("Fire");
    // Copied, because the next entry puts a new callback into pendingFinish and the old one is
    // still needed below.
    std::function<void()> first = skill->pendingFinish;
    brain->TransitionToState("Fire");
    // One run from the first entry and one from each of the two transitions: going to the state
    // the brain is already in counts as a full new entry.
    EXPECT_EQ(skill->executed, 3);
    first();
    EXPECT_FALSE(fire->completed);
    skill->pendingFinish();
    EXPECT_TRUE(fire->completed);
}

TEST_F(EnemyBrainTest, TheHerosDeathAndDistanceDecisionsFollowTheHero) {
    Play();
    // 3 across and 4 up make a distance of exactly 5, just under the 5.5 asked about below. No
    // time passes before those checks, so the enemy has not moved yet.
    Character* enemy = Place("Slime1", hero->transform().position() + Engine::Vector2{3, 4});
    ASSERT_NE(enemy, nullptr);
    auto* brain = enemy->GetComponent<Engine::AIBrain>();
    CheckMainPlayerDeath dead, alive;
    // compare is the answer looked for: true asks whether the hero is dead, false whether it is
    // alive.
    alive.compare = false;
    AIDecisionCheckDistanceMain near;
    near.distance = 5.5f;
    near.compare = GRVUltis::CompareMethod::LessThan;
    // These decisions never go through Build, so the brain they work for has to be set by hand.
    for (Engine::AIDecision* d : std::initializer_list<Engine::AIDecision*>{&dead, &alive, &near})
        d->brain = brain;
    EXPECT_FALSE(dead.Decide());
    EXPECT_TRUE(alive.Decide());
    EXPECT_TRUE(near.Decide());
    near.compare = GRVUltis::CompareMethod::GreaterThan;
    EXPECT_FALSE(near.Decide());

    // The authored brain stops chasing a dead hero.
    Seconds(1);
    ASSERT_EQ(brain->CurrentStateName(), "Chase");
    hero->GetComponent<Health>()->SetImmortal(false);
    hero->GetComponent<Health>()->Kill();
    EXPECT_TRUE(dead.Decide());
    EXPECT_FALSE(alive.Decide());
    SetState(GameState::Playing);  // keep time running past the death's state change
    Seconds(0.3f);
    EXPECT_EQ(brain->CurrentStateName(), "Idle");
    EXPECT_EQ(enemy->GetComponent<CharacterMovement>()->direction, Engine::Vector2{});
}

// Blocks on an actor of their own, without a run: no hero at all.
class EnemyBrainBlocksTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        object = Engine::GameObject::Create("Actor");
        brain = object->AddComponent<Engine::AIBrain>();
        // The brain stays off, so nothing decides by itself while a test calls the blocks
        // directly. Only the test without a hero turns it on.
        brain->SetEnabled(false);
    }
    Engine::GameObject* object = nullptr;
    Engine::AIBrain* brain = nullptr;
};

TEST_F(EnemyBrainBlocksTest, AWaitCountsDecisionRoundsOfTheInterval) {
    AIDecisionWaitTime wait;
    wait.brain = brain;
    // Equal ends leave nothing to chance: the wait is exactly 1.
    wait.timeFrom = wait.timeTo = 1;
    // Each Decide() takes one interval off the wait, whatever the clock says. No game time passes
    // in this test, and 1 / 0.1 gives about ten calls.
    brain->decisionInterval = 0.1f;
    wait.OnEnterState();
    int rounds = 0;
    while (!wait.Decide() && rounds < 100) ++rounds;
    // The loop counts only the false answers; this adds the call that answered true. A wait that
    // never ends gives 101 and fails the check below.
    ++rounds;
    // 0.1 has no exact float value, so after ten subtractions a tiny rest may remain and cost one
    // more call.
    EXPECT_TRUE(rounds == 10 || rounds == 11) << rounds;
    EXPECT_TRUE(wait.Decide()) << "once over, it stays over";
    wait.OnEnterState();
    EXPECT_FALSE(wait.Decide()) << "each entry starts the wait again";
}

TEST_F(EnemyBrainBlocksTest, WeightedPicksAndRandomNumbersStayInTheirRanges) {
    Actions actions;
    auto* pick = Add<AIActionSelectorRandom>(actions, "pick");
    Add<TriggerSkill>(actions, "a");
    Add<TriggerSkill>(actions, "b");
    Add<TriggerSkill>(actions, "c");
    pick->actionGroups = {Entry("a", 0), Entry("b", 0), Entry("c", 5)};
    auto* roll = Add<AIActionRandomInt>(actions, "roll");
    roll->valueSet.name = "n";
    roll->randomFrom = 0;
    roll->randomTo = 3;
    // The groups are in place before Build. Whenever the test changes them later, it calls
    // Initialization() again before entering the selector.
    brain->Build(std::move(actions), {}, {});
    ASSERT_NE(brain->blackboard(), nullptr);
    std::set<int> rolled;
    // With three possible values, 300 rolls make it practically impossible that one of them never
    // turns up.
    for (int i = 0; i < 300; ++i) {
        pick->OnEnterState();
        ASSERT_NE(pick->PickAction(), nullptr);
        EXPECT_EQ(pick->PickAction()->action.action, "c");
        pick->OnExitState();
        EXPECT_EQ(pick->PickAction(), nullptr);
        roll->OnEnterState();
        rolled.insert(brain->blackboard()->GetInt("n"));
    }
    // The upper end is left out: from 0 to 3 gives 0, 1 or 2.
    EXPECT_EQ(rolled, (std::set<int>{0, 1, 2}));

    // Relative weights; none above 0 picks nothing.
    pick->actionGroups = {Entry("a", 1), Entry("b", 3)};
    pick->Initialization();
    int second = 0;
    for (int i = 0; i < 4000; ++i) {
        pick->OnEnterState();
        second += pick->PickAction()->action.action == "b";
    }
    // 3 out of a total weight of 4 is 0.75. Over 4000 picks the standard deviation is about 0.007,
    // so a margin of 0.03 is more than four of them and chance rarely fails the test.
    EXPECT_NEAR(second / 4000.0, 0.75, 0.03);
    pick->actionGroups = {Entry("a", 0)};
    pick->Initialization();
    pick->OnEnterState();
    EXPECT_EQ(pick->PickAction(), nullptr);
    pick->PerformAction();  // nothing to run
    roll->randomTo = 0;
    roll->OnEnterState();
    EXPECT_EQ(brain->blackboard()->GetInt("n"), 0) << "equal ends give the first";

    // A pick that completes completes the selector; a selector that picks itself does nothing there.
    pick->actionGroups = {Entry("pick", 1)};
    pick->Initialization();
    // Entering, performing and leaving would each call themselves without end if the selector
    // passed them on to itself.
    pick->OnEnterState();
    pick->PerformAction();
    pick->OnExitState();
    EXPECT_FALSE(pick->completed);
}

TEST_F(EnemyBrainBlocksTest, AGroupStopsAtItsFirstFalseMemberAndIntParametersCompare) {
    Decisions decisions;
    auto* isTwo = Add<AIDecisionCheckIntParameter>(decisions, "isTwo");
    isTwo->nameParameter.name = "n";
    isTwo->valueCompare = 2;
    auto* wait = Add<AIDecisionWaitTime>(decisions, "wait");
    wait->timeFrom = wait->timeTo = 0.25f;
    auto* group = Add<AIDecisionGroup>(decisions, "group");
    // The order matters: members are asked from the front, so the wait loses time only in rounds
    // where "isTwo" is true.
    group->decisions = {"isTwo", "wait"};
    auto* empty = Add<AIDecisionGroup>(decisions, "empty");
    auto* loop = Add<AIDecisionGroup>(decisions, "loop");
    loop->decisions = {"loop", "isTwo"};
    brain->decisionInterval = 0.1f;
    brain->Build({}, std::move(decisions), {});
    Engine::Blackboard& board = *brain->blackboard();

    group->OnEnterState();  // passed on to the wait
    EXPECT_FLOAT_EQ(wait->CurrentTime(), 0.25f);
    board.SetInt("n", 1);
    // Five rounds would take 0.5 off the wait, twice its length, if the group asked it.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(group->Decide());
    EXPECT_FLOAT_EQ(wait->CurrentTime(), 0.25f) << "the wait after a false member is not asked";
    board.SetInt("n", 2);
    // The wait now runs down from 0.25 to 0.15 and 0.05, and the third call takes it below zero.
    EXPECT_FALSE(group->Decide());
    EXPECT_FALSE(group->Decide());
    EXPECT_TRUE(group->Decide());
    // With no member to answer false, a group is true.
    EXPECT_TRUE(empty->Decide());
    EXPECT_TRUE(loop->Decide()) << "a group inside itself is skipped there";

    // The parameter still holds 2 and stands on the left: GreaterThan with 1 asks whether 2 > 1.
    struct Case {
        GRVUltis::CompareMethod compare;
        int value;
        bool expected;
    } cases[] = {
        {GRVUltis::CompareMethod::EqualTo, 2, true},
        {GRVUltis::CompareMethod::EqualTo, 3, false},
        {GRVUltis::CompareMethod::GreaterThan, 1, true},
        {GRVUltis::CompareMethod::GreaterThan, 2, false},
        {GRVUltis::CompareMethod::LessThan, 3, true},
        {GRVUltis::CompareMethod::LessOrEqualTo, 2, true},
        {GRVUltis::CompareMethod::GreaterOrEqualTo, 3, false},
    };
    for (const Case& c : cases) {
        isTwo->compare = c.compare;
        isTwo->valueCompare = c.value;
        EXPECT_EQ(isTwo->Decide(), c.expected) << int(c.compare) << " " << c.value;
    }
}

TEST_F(EnemyBrainBlocksTest, WithoutAHeroNothingMovesAndTheHeroDecisionsAnswerFalse) {
    object->AddComponent<Character>();
    auto* movement = object->AddComponent<CharacterMovement>();
    Actions actions;
    auto* move = Add<MoveToMainPlayer>(actions, "move");
    Decisions decisions;
    auto* dead = Add<CheckMainPlayerDeath>(decisions, "dead");
    auto* alive = Add<CheckMainPlayerDeath>(decisions, "alive");
    alive->compare = false;
    auto* near = Add<AIDecisionCheckDistanceMain>(decisions, "near");
    near->compare = GRVUltis::CompareMethod::GreaterOrEqualTo;
    brain->Build(std::move(actions), std::move(decisions), {{"Go", {"move"}, {}}});
    brain->SetEnabled(true);
    // Set after the brain has entered "Go", and not zero, so the check can tell a direction left
    // alone from one the action cleared.
    movement->SetDirection({0, 1});
    Frames(3);
    EXPECT_EQ(movement->direction, (Engine::Vector2{0, 1})) << "the last direction stays";
    // A missing hero is neither dead nor alive, so both answers are false, and it does not count
    // as far away either: even GreaterOrEqualTo fails.
    EXPECT_FALSE(dead->Decide());
    EXPECT_FALSE(alive->Decide());
    EXPECT_FALSE(near->Decide());
    (void)move;
}

// Every authored brain loads without a complaint.
TEST(EnemyBrainDataTest, EveryAuthoredBrainLoadsCleanly) {
    int brains = 0;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(QV_ASSET_DIR) / "brains")) {
        // Issues pile up in one shared list. Clearing it for each brain ties those reported below
        // to the file just loaded.
        Engine::DataIssues::Clear();
        const std::string name = entry.path().stem().string();
        const auto* data = Engine::Assets::Load<Engine::AIBrainData>(name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_FALSE(data->states.empty()) << name;
        for (const Engine::DataIssue& issue : Engine::DataIssues::All()) ADD_FAILURE() << issue.ToString();
        ++brains;
    }
    // Without a lower bound, an empty folder would pass with nothing checked.
    EXPECT_GE(brains, 3);
}

}  // namespace
