// The skills the authored characters and bosses carry, played in the run scene: every boss's brain
// fires its "BossSkill" and the boss charges or leaps at the hero, the Paladin heals on his own
// clock, and the Rogue's sprint comes back every few seconds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/skills/ActiveSkills.h"
#include "combat/skills/PassiveSkills.h"
#include "combat/skills/TriggerSkillOverTime.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "engine/ai/AIBrain.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/spawning/PositionSpawnInMap.h"

using namespace GRV::Scripts::Core;

namespace {

class AuthoredSkillsTest : public Testing::RunSceneFixture {
protected:
    // A run with the given character as the hero, the day long enough for the test.
    void Play(const std::string& characterID) {
        Engine::AppOptions options;
        options.scene = "SampleScene";
        Boot(options);
        // The run's record names the character before the run starts on the first frame.
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = characterID;
        reg->userDataVariable->SetValueRaw(record);
        Frames(1);
        core = GameCoreManager::Instance();
        ASSERT_NE(core, nullptr);
        ASSERT_NE(core->MainPlayer(), nullptr);
        Seconds(2.1f);
        ASSERT_EQ(State(), GameState::Playing);
        core->timeCountDown->SetValue(1000);
        hero = core->MainPlayer();
        ASSERT_EQ(hero->Data->characterID, characterID);
    }
    float Distance(const Character* enemy) const {
        return (enemy->transform().position() - hero->transform().position()).Magnitude();
    }
    template <class T>
    int Count(const Character* actor) const {
        int n = 0;
        for (const auto& skill : actor->SkillControllers()) n += dynamic_cast<T*>(skill.get()) != nullptr;
        return n;
    }

    Character* hero = nullptr;
};

TEST_F(AuthoredSkillsTest, EveryBossesBrainFiresItsSkillAndTheBossChargesOrLeapsAtTheHero) {
    Play("Character1");
    // The hero stands still and cannot fall: what moves is the boss.
    hero->GetComponent<Health>()->SetImmortal(true);
    hero->AddConditionState(CharacterConditionStates::Paused);
    // Away from the world's origin, where a leap that locked nothing would land.
    const Engine::Vector2 home = hero->transform().position() + Engine::Vector2{-5, 4};
    for (const char* id : {"Boss1", "Boss2", "Boss3", "Boss4", "Boss5", "Boss6"}) {
        SCOPED_TRACE(id);
        hero->transform().SetPosition(home);
        Character* boss =
            core->SpawnEnemyImmediately(EnemyRecord({id, 1}), "Enemies", GameCoreManager::LayerEnemies,
                                        home + Engine::Vector2{7, 2}, {}, false);
        ASSERT_NE(boss, nullptr);
        boss->GetComponent<Health>()->SetImmortal(true);
        auto* radar = boss->GetComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
        EXPECT_NE(radar, nullptr) << "a boss with an active skill carries a radar";
        Seconds(0.3f);
        if (radar) EXPECT_EQ(radar->FirstTarget(), &hero->gameObject()) << "its only target is the hero";

        // The brain's skill state, as its roll picks it: the boss stood still before it.
        auto* brain = boss->GetComponent<Engine::AIBrain>();
        ASSERT_EQ(brain->CurrentStateName(), "Spawn");
        const float before = Distance(boss);
        auto* move = boss->GetComponent<CharacterMovement>();
        const float walk = move->SpeedMove;
        brain->TransitionToState("Skill");
        float waited = 0;
        while (brain->CurrentStateName() == "Skill" && waited < 5) {
            Frames(1);
            waited += 1 / 60.0f;
        }
        EXPECT_LT(waited, 3.5f) << "the skill called back before the brain's 4 s way out";
        EXPECT_EQ(brain->CurrentStateName(), "Chase");
        EXPECT_LT(Distance(boss), before - 3) << "the boss went at the hero, from " << before;
        EXPECT_FLOAT_EQ(move->SpeedMove, walk) << "the dash took its extra speed back";
        EXPECT_FLOAT_EQ(move->CurrentSpeed(), walk) << "and no hold is left";

        boss->GetComponent<Health>()->SetImmortal(false);
        boss->GetComponent<Health>()->Kill();
        Frames(1);
        ASSERT_EQ(State(), GameState::Playing);
    }
}

TEST_F(AuthoredSkillsTest, ThePaladinHealsEveryFiveSecondsOfTheFight) {
    Play("Character5");
    EXPECT_EQ(Count<SkillHealthOverTime>(hero), 1);
    auto* health = hero->GetComponent<Health>();
    // His health's own regeneration is off: what heals him now is the skill.
    health->HealOverTime = false;
    health->SetCurrentHealth(health->MaxHealth / 2);
    const double hurt = health->CurrentHealth();
    int frames = 0;
    while (health->CurrentHealth() == hurt && frames < 60 * 6) {
        Frames(1);
        ++frames;
    }
    ASSERT_LE(frames, 60 * 5 + 1) << "a heal within one period";
    const double healed = health->CurrentHealth();
    EXPECT_GE(healed, hurt + 3);
    EXPECT_LT(healed, hurt + 20) << "one heal, not one a frame";
    Seconds(4.9f);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), healed) << "no heal before the period is up";
    Seconds(0.2f);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), healed + (healed - hurt)) << "the next one, 5 s later";
}

TEST_F(AuthoredSkillsTest, TheRogueSprintsEverySixSecondsAndSlowsBackDown) {
    Play("Character4");
    EXPECT_EQ(Count<TriggerSkillOverTime>(hero), 1);
    auto* move = hero->GetComponent<CharacterMovement>();
    const float walk = move->CurrentSpeed();
    // The frames at which a sprint started and ended, over 17 s.
    std::vector<int> starts, ends;
    bool sprinting = false;
    for (int frame = 0; frame < 60 * 17; ++frame) {
        Frames(1);
        const float speed = move->CurrentSpeed();
        if (speed > walk * 1.01f)
            EXPECT_NEAR(speed, walk * 1.6f, 0.01f) << "60 % faster, frame " << frame;
        else
            EXPECT_NEAR(speed, walk, 0.01f) << "frame " << frame;
        if ((speed > walk * 1.01f) != sprinting) (sprinting ? ends : starts).push_back(frame);
        sprinting = speed > walk * 1.01f;
    }
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(ends.size(), 1u);
    EXPECT_NEAR(ends[0] - starts[0], 90, 2) << "each sprint lasts 1.5 s";
    EXPECT_NEAR(starts[1] - ends[0], 360, 2) << "and the next comes 6 s after it";
}

}  // namespace
