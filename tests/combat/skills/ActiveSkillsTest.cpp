// The active skills on real actors in a headless scene: the dash's hold, speed and steering, the
// leap's flight and landing, the chained leap, temporary stat boosters, the speed burst with its
// end effect, and an effect cast on itself.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/skills/ActiveSkills.h"
#include "combat/skills/SkillFixture.h"
#include "data/stats/AddictiveLevel.h"
#include "engine/Time.h"
#include "run/actors/CharacterMovement.h"
#include "run/effects/EffectItem.h"
#include "run/effects/StatusEffects.h"

using namespace GRV::Scripts::Core;

namespace {

// A chained skill that stays active until the test completes it.
class HeldSkill : public BaseSkillActiveController<HeldSkill> {
    ENGINE_SERIALIZABLE(HeldSkill)
};

class ActiveSkillsTest : public Testing::SkillFixture {
protected:
    // Turns seconds into whole frames at 60 a second. The added half makes the cast round to the
    // nearest frame: 0.3 s gives 18.5, so 18 frames.
    void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }
    static CharacterMovement* Move(Character* actor) { return actor->GetComponent<CharacterMovement>(); }
    // A hold shows up as a speed multiplier of exactly zero, so counting zeros counts the holds in
    // force. A freeze adds the same value and is counted too.
    static int Zeros(Character* actor) {
        const auto& m = Move(actor)->MultipleSpeeds();
        return int(std::count(m.begin(), m.end(), 0.0f));
    }
    // Builds a slow that lasts 10 s, longer than the tests that use it, so it cannot run out
    // before it is checked. The ID takes the current list size, which keeps it unique within a
    // test: "TestSlow0", then "TestSlow1".
    EffectItem& Slow(float share) {
        auto prototype = std::make_shared<SlowEffect>();
        prototype->downSpeedPercent = share;
        prototype->SetBaseDuration(10);
        auto item = std::make_unique<EffectItem>();
        item->ID = "TestSlow" + std::to_string(effects.size());
        item->effectController = prototype;
        effects.push_back(std::move(item));
        return *effects.back();
    }
    // The instance keeps a plain pointer to the item, so the item has to outlive every skill and
    // effect made from it.
    static EffectInstance Instance(const EffectItem& item) {
        return EffectInstance{&item, item.effectController};
    }
    // Matches by the item's address, not its ID or settings, so two slows of equal strength are
    // told apart.
    static int Running(Character* actor, const EffectItem& item) {
        int n = 0;
        for (const auto& effect : actor->effectControllers) n += effect->DataEffect() == &item ? 1 : 0;
        return n;
    }
    // Owns the items for the whole test. Each sits behind its own pointer, so references handed
    // out by Slow stay valid when the vector grows.
    std::vector<std::unique_ptr<EffectItem>> effects;
};

TEST_F(ActiveSkillsTest, ADashStandsStillInItsWindUpThenRunsFasterUntilItsPeriodEnds) {
    Character* enemy = SkillActor("enemy", "Enemies");
    Character* hero = SkillActor("hero", "Player", {5, 0});
    Aim(enemy, &hero->gameObject());
    // The prototype sets no extra speed, so the 7 expected below is this 2 plus a rise of 5 that
    // comes from the skill's defaults.
    Move(enemy)->SpeedMove = 2;
    auto prototype = std::make_shared<SkillRun>();
    prototype->id = "Dash";
    prototype->durationSkill = 2;
    prototype->delayActive = 0.5f;
    auto dash = Give(prototype, enemy);

    enemy->ActiveSkill("Dash", nullptr);
    EXPECT_EQ(Zeros(enemy), 1) << "held during the wind-up";
    // Still inside the 0.5 s wind-up; the next 0.3 s brings the total to 0.6 s, just past it.
    Seconds(0.3f);
    EXPECT_NEAR(enemy->transform().position().x, 0, 1e-3) << "it turns toward the target but stays";
    EXPECT_GT(Move(enemy)->direction.x, 0.99f);
    Seconds(0.3f);
    EXPECT_EQ(Zeros(enemy), 0);
    EXPECT_FLOAT_EQ(Move(enemy)->SpeedMove, 7);
    Seconds(0.5f);
    // The enemy has been free for about 0.6 s by now. At its walking speed of 2 it would have
    // covered at most 1.2, so 1.5 can only be passed at the raised speed.
    EXPECT_GT(enemy->transform().position().x, 1.5f) << "runs toward the target at the raised speed";
    // Brings the total to 2.6 s, past wind-up and period laid end to end (0.5 + 2 = 2.5 s).
    Seconds(1.5f);
    EXPECT_FALSE(dash->IsActive());
    EXPECT_FLOAT_EQ(Move(enemy)->SpeedMove, 2);

    // Without wind-up the dash is never held: faster at once, its hold released in the same call.
    dash->delayActive = 0;
    enemy->ActiveSkill("Dash", nullptr);
    EXPECT_EQ(Zeros(enemy), 0);
    EXPECT_FLOAT_EQ(Move(enemy)->SpeedMove, 7);
    dash->OnComplete();
    EXPECT_FLOAT_EQ(Move(enemy)->SpeedMove, 2);
    // Completion must undo the rise only if one is in force: taking 5 off again would leave the
    // speed at -3.
    dash->OnComplete();
    EXPECT_FLOAT_EQ(Move(enemy)->SpeedMove, 2) << "a second completion lowers nothing more";

    // Disabled in its wind-up: the hold goes, and the speed it never raised is not lowered.
    dash->delayActive = 1;
    enemy->ActiveSkill("Dash", nullptr);
    // Stops the test here if there is no hold, since the zero count after disabling would then
    // prove nothing.
    ASSERT_EQ(Zeros(enemy), 1);
    enemy->DisableCharacter();
    EXPECT_EQ(Zeros(enemy), 0);
    EXPECT_FLOAT_EQ(Move(enemy)->SpeedMove, 2);
}

TEST_F(ActiveSkillsTest, ADashWithLockOnSteersToWhereTheTargetWasAndOneWithoutFollowsIt) {
    struct Case {
        bool lockOn;
        float expectedDirectionY;  // after the target moved up
    };
    for (Case c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.lockOn ? "lock-on" : "no lock-on");
        Character* enemy = SkillActor("enemy", "Enemies");
        Character* hero = SkillActor("hero", "Player", {5, 0});
        Aim(enemy, &hero->gameObject());
        auto prototype = std::make_shared<SkillRun>();
        prototype->id = "Dash";
        prototype->durationSkill = 3;
        prototype->delayLockTarget = c.lockOn;
        Give(prototype, enemy);
        enemy->ActiveSkill("Dash", nullptr);
        // Puts the hero straight above the enemy, after activation. Following it now means
        // direction (0, 1), while the place it had at activation still lies along (1, 0), so the y
        // component alone separates the two cases.
        hero->transform().SetPosition({enemy->transform().position().x, 50});
        Frames(1);
        EXPECT_NEAR(Move(enemy)->direction.y, c.expectedDirectionY, 0.05f);
        Engine::GameObject::Destroy(&enemy->gameObject());
        Engine::GameObject::Destroy(&hero->gameObject());
        // Lets a frame pass after the destruction, before the next case creates actors with the
        // same names.
        Frames(1);
    }
}

TEST_F(ActiveSkillsTest, ALeapFliesToTheLockedPlaceAndIsHeldUntilItLands) {
    Character* enemy = SkillActor("enemy", "Enemies");
    Character* hero = SkillActor("hero", "Player", {4, 0});
    Aim(enemy, &hero->gameObject());
    auto prototype = std::make_shared<SkillJump>();
    prototype->id = "Leap";
    prototype->durationSkill = 3;
    prototype->delayLockTarget = true;
    prototype->durationJump = 1;
    prototype->jumpHeight = 2;
    auto leap = Give(prototype, enemy);
    int finished = 0;
    enemy->ActiveSkill("Leap", [&] { ++finished; });
    hero->transform().SetPosition({-10, 0});  // too late: the place was locked
    EXPECT_EQ(Zeros(enemy), 1);
    Seconds(0.5f);
    // Half of the 1 s flight covers half of the 4 units. The tolerance leaves room for a few
    // frames of offset.
    EXPECT_NEAR(enemy->transform().position().x, 2, 0.2f);
    EXPECT_GT(enemy->transform().position().y, 1.5f) << "at the top of the arc";
    Seconds(0.6f);
    EXPECT_NEAR(enemy->transform().position().x, 4, 1e-3);
    EXPECT_NEAR(enemy->transform().position().y, 0, 1e-3);
    EXPECT_EQ(Zeros(enemy), 0) << "released at landing";
    EXPECT_TRUE(leap->IsActive()) << "the period runs on its own";
    // 3.1 s in total, just over the 3 s period, so the callback has come from the period's end and
    // not from the landing at 1 s.
    Seconds(2);
    EXPECT_EQ(finished, 1);

    // Disabled in flight: the hold goes and the flight stops.
    enemy->ActiveSkill("Leap", nullptr);
    // The hero now stands at -10, so this second leap sets off from 4 toward it and is still in
    // the air at 0.3 s. A flight that went on would move x far beyond the tolerance below.
    Seconds(0.3f);
    enemy->DisableCharacter();
    EXPECT_EQ(Zeros(enemy), 0);
    const Engine::Vector2 stopped = enemy->transform().position();
    Seconds(1);
    EXPECT_NEAR(enemy->transform().position().x, stopped.x, 1e-4);
}

TEST_F(ActiveSkillsTest, APigLeapEndsWhenItsChainedSkillEnds) {
    struct Case {
        float duration;
        int callbacksBefore;  // before the chained skill ends, 1.6 s in
        int callbacksAfter;
    };
    // With period 0 only the chained skill's end calls back: 0 then 1. With period 1 the period's
    // own end has already called back by 1.6 s, and the chained end adds a second call: 1 then 2.
    for (Case c : {Case{0, 0, 1}, Case{1, 1, 2}}) {
        SCOPED_TRACE(c.duration);
        Character* enemy = SkillActor("enemy", "Enemies");
        auto chained = std::make_shared<HeldSkill>();
        // Apart from the shared owner, this id is the only link the setup makes between the held
        // skill and the leap that runs it.
        chained->id = PigSkill::ChainedSkill;
        auto held = Give(chained, enemy);
        auto prototype = std::make_shared<PigSkill>();
        prototype->id = "Pig";
        prototype->durationSkill = c.duration;
        prototype->durationJump = 0.5f;
        auto pig = Give(prototype, enemy);
        int finished = 0;
        enemy->ActiveSkill("Pig", [&] { ++finished; });
        // The flight takes 0.5 s, so this looks just after landing.
        Seconds(0.6f);
        ASSERT_TRUE(held->IsActive()) << "run at landing";
        Seconds(1);
        EXPECT_EQ(finished, c.callbacksBefore);
        EXPECT_EQ(pig->IsActive(), c.duration == 0) << "a zero period waits for the chained skill";
        held->OnComplete();
        EXPECT_FALSE(pig->IsActive());
        EXPECT_EQ(finished, c.callbacksAfter) << "the chained skill's end completes it (again)";
        enemy->DisableCharacter();
    }
}

TEST_F(ActiveSkillsTest, GiantBoostersJoinAtEachExecutionAndOneCompletionTakesThemAll) {
    Character* actor = SkillActor("actor", "Enemies");
    auto booster = std::make_shared<BoosterStat>();
    booster->stat.StatID = "Armor";
    booster->stat.baseUnit = 3;
    booster->stat.mathLevel =
        std::make_shared<AddictiveLevel>(std::vector<ConfigUnitLevel>{ConfigUnitLevel(2, 1)});
    auto prototype = std::make_shared<SkillGiant>();
    prototype->id = "Giant";
    prototype->durationSkill = 5;
    prototype->boosterStats = {booster};
    auto giant = Give(prototype, actor, 3);
    // Counted before any activation, because the actor may already carry stats of its own; only
    // the difference matters.
    const size_t before = actor->statsInstance.size();
    actor->ActiveSkill("Giant", nullptr);
    // The first execution is still running, as no frame has passed. The second adds another
    // booster beside the first instead of replacing it.
    actor->ActiveSkill("Giant", nullptr);
    ASSERT_EQ(actor->statsInstance.size(), before + 2);
    EXPECT_EQ(giant->boosters[0]->Level, 3) << "at the skill's level";
    // The base unit is 3, so the level table contributes the other 2 at level 3. A booster left at
    // the prototype's level would not show that the skill's level is passed on.
    EXPECT_DOUBLE_EQ(giant->boosters[0]->CurrentStatValue(), 5);
    EXPECT_EQ(booster->Level, 1) << "the prototype is not changed";
    giant->OnComplete();
    EXPECT_EQ(actor->statsInstance.size(), before);
    EXPECT_TRUE(giant->boosters.empty());
}

TEST_F(ActiveSkillsTest, ASpeedBurstMultipliesTheSpeedWhileActiveThenCastsItsEndEffectOnALiveOwner) {
    struct Case {
        double extra;
        float multiplier;
    };
    // The multiplier is 1 plus the extra share: 0.5 gives 1.5, and 0 leaves the speed as it was.
    for (Case c : {Case{0.5, 1.5f}, Case{0, 1}}) {
        SCOPED_TRACE(c.extra);
        Character* actor = SkillActor("actor", "Enemies");
        EffectItem& tired = Slow(0.5f);
        auto prototype = std::make_shared<MaySayRunning>();
        prototype->id = "Burst";
        prototype->durationSkill = 1;
        prototype->extraSpeed.baseUnit = c.extra;
        prototype->effectOnComplete = Instance(tired);
        Give(prototype, actor);
        actor->ActiveSkill("Burst", nullptr);
        EXPECT_FLOAT_EQ(Move(actor)->CacheMultipleSpeed(), c.multiplier);
        Seconds(1.1f);
        EXPECT_EQ(Running(actor, tired), 1) << "cast at completion";
        // Had the burst's 1.5 stayed, the product with the slow would be 0.75.
        EXPECT_FLOAT_EQ(Move(actor)->CacheMultipleSpeed(), 0.5f) << "only the end effect's slow is left";
        actor->DisableCharacter();
    }

    // Completed in its wind-up (its owner disabled) it takes away no one else's multiplier, and a
    // dead owner gets no end effect.
    Character* actor = SkillActor("frozen", "Enemies");
    EffectItem& tired = Slow(0.5f);
    auto prototype = std::make_shared<MaySayRunning>();
    prototype->id = "Burst";
    prototype->durationSkill = 3;
    prototype->delayActive = 1;
    prototype->effectOnComplete = Instance(tired);
    Give(prototype, actor);
    // This zero belongs to the test, not the skill. If completion removed a multiplier the burst
    // had not yet added, the count below could drop to 0.
    Move(actor)->AddMultipleSpeed(0);  // a freeze holds it
    actor->ActiveSkill("Burst", nullptr);
    // Keeps the actor in existence after death, so its multipliers and effects can still be read.
    HealthOf(actor)->DestroyOnDeath = false;
    HealthOf(actor)->Kill();
    EXPECT_EQ(Zeros(actor), 1);
    EXPECT_EQ(Running(actor, tired), 0);
}

TEST_F(ActiveSkillsTest, AnEffectOnSelfIsCastAtActivation) {
    Character* actor = SkillActor("actor", "Enemies");
    EffectItem& slow = Slow(0.3f);
    auto prototype = std::make_shared<CastEffectOnSelf>();
    prototype->id = "Self";
    prototype->durationSkill = 2;
    prototype->delayActive = 0.5f;
    prototype->effect = Instance(slow);
    auto clone = Give(prototype, actor);
    // The clone has to point at the very same item, since Running compares addresses.
    EXPECT_EQ(clone->effect.effect, &slow);
    actor->ActiveSkill("Self", nullptr);
    EXPECT_EQ(Running(actor, slow), 0);
    // Past the 0.5 s wind-up but well within the 2 s period, so the cast belongs to the activation
    // and not to the completion.
    Seconds(0.6f);
    EXPECT_EQ(Running(actor, slow), 1);
}

}  // namespace
