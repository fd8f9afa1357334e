// The skill framework on real actors: the active period, wind-up and lock-on of active skills on
// scaled time, completions and their callbacks, the periodic trigger, the weapon-carrying skill and
// the clones' copies of tuning fields.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/skills/BaseActiveWeaponSkill.h"
#include "combat/skills/BaseSkillActiveController.h"
#include "combat/skills/SkillFixture.h"
#include "combat/skills/TriggerSkillOverTime.h"
#include "data/items/CharacterCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "engine/Serialization.h"
#include "engine/Time.h"
#include "engine/feedback/FeedbackPlayer.h"

using namespace GRV::Scripts::Core;

namespace {

// Writes its activations and locks into a log shared with the test.
class ProbeSkill : public BaseSkillActiveController<ProbeSkill> {
    ENGINE_SERIALIZABLE(ProbeSkill)
public:
    // Held by pointer so that a prototype and its clones can write into one log; Clone passes the
    // pointer on, not the entries.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    void OnActiveSkill() override { log->push_back("activate"); }
    void LockTarget() override {
        BaseSkillActiveControllerCore::LockTarget();
        log->push_back("lock");
    }
    std::shared_ptr<ISkillController> Clone() const override {
        auto clone = CloneBase();
        clone->log = log;
        return clone;
    }
};

class SkillFrameworkTest : public Testing::SkillFixture {
protected:
    // Makes a prototype, to be cloned by Give. The duration counts from the execution and includes
    // the wind-up; 0 leaves the skill active until it is completed from outside. A wind-up of 0
    // activates within the ActiveSkill call.
    std::shared_ptr<ProbeSkill> Probe(float duration, float wind, const std::string& id = "Probe") {
        auto prototype = std::make_shared<ProbeSkill>();
        prototype->id = id;
        prototype->durationSkill = duration;
        prototype->delayActive = wind;
        return prototype;
    }
    // Runs headless frames (1/60 s each) for about that many seconds of scaled time.
    void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }
};

// With a period of 2 s and a wind-up of 0.5 s, the checks fall at 0.6 s (activated), 1.9 s (still
// active) and 2.1 s (completed, first callback).
TEST_F(SkillFrameworkTest, AnExecutionWindsUpActivatesAndCompletesByItsPeriodCallingBackEachTime) {
    Character* actor = SkillActor("actor", "Enemies");
    auto skill = Give(Probe(2, 0.5f), actor);
    int finished = 0;
    actor->ActiveSkill("Probe", [&] { ++finished; });
    EXPECT_TRUE(skill->IsActive());
    EXPECT_TRUE(skill->log->empty()) << "the wind-up comes first";
    Seconds(0.6f);
    EXPECT_EQ(*skill->log, std::vector<std::string>{"activate"});
    EXPECT_TRUE(skill->IsActive());
    // The period counts from the execution: 2 s in all, the wind-up included.
    Seconds(1.3f);
    EXPECT_TRUE(skill->IsActive());
    EXPECT_EQ(finished, 0);
    Seconds(0.2f);
    EXPECT_FALSE(skill->IsActive());
    EXPECT_EQ(finished, 1);
    // The callback is kept: a later completion of the same execution (a chained skill) calls it again.
    skill->OnComplete();
    EXPECT_EQ(finished, 2);

    // Time stands still at time scale 0, and while the actor is paused.
    actor->ActiveSkill("Probe", [&] { ++finished; });
    // Both waits of 3 s are longer than the 2 s period, so the skill would be over if either the
    // stopped clock or the pause let time count. The 2.1 s after them then use up the whole
    // period.
    Engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_TRUE(skill->IsActive());
    Engine::Time::SetTimeScale(1);
    actor->AddConditionState(CharacterConditionStates::Paused);
    Seconds(3);
    EXPECT_TRUE(skill->IsActive());
    actor->RemoveConditionState(CharacterConditionStates::Paused);
    Seconds(2.1f);
    EXPECT_FALSE(skill->IsActive());
    EXPECT_EQ(finished, 3);
}

TEST_F(SkillFrameworkTest, WithoutWindUpTheLockAndTheActivationRunInsideTheExecutionLockFirst) {
    Character* actor = SkillActor("actor", "Enemies");
    Character* hero = SkillActor("hero", "Player", {3, 0});
    // The target is set before the skill is given, because the skill is expected to have it right
    // after Give, before any execution.
    Aim(actor, &hero->gameObject());
    auto prototype = Probe(1, 0);
    // The lock time stays at its default, so the lock falls inside the execution and comes ahead
    // of the activation.
    prototype->delayLockTarget = true;
    auto skill = Give(prototype, actor);
    EXPECT_EQ(skill->Target(), &hero->gameObject());
    actor->ActiveSkill("Probe", nullptr);
    EXPECT_EQ(*skill->log, (std::vector<std::string>{"lock", "activate"}));

    // A lock after a wait comes by itself, on scaled time.
    skill->log->clear();
    // Changed on the running clone, which is apart from the prototype. With 0.2 s of wind-up and a
    // lock at 0.5 s the order turns round: 0.3 s shows the activation alone, 0.6 s both.
    skill->timeLockTarget = 0.5f;
    skill->delayActive = 0.2f;
    actor->ActiveSkill("Probe", nullptr);
    EXPECT_TRUE(skill->log->empty());
    Seconds(0.3f);
    EXPECT_EQ(*skill->log, std::vector<std::string>{"activate"});
    Seconds(0.3f);
    EXPECT_EQ(*skill->log, (std::vector<std::string>{"activate", "lock"}));
}

TEST_F(SkillFrameworkTest, ACompletionInTheWindUpCancelsTheActivationAndARepeatLeavesTheEarlierWindUp) {
    Character* actor = SkillActor("actor", "Enemies");
    auto skill = Give(Probe(5, 1), actor);
    int first = 0, second = 0;
    actor->ActiveSkill("Probe", [&] { ++first; });
    Seconds(0.5f);
    skill->OnComplete();
    EXPECT_EQ(first, 1);
    Seconds(1);
    EXPECT_TRUE(skill->log->empty()) << "a skill completed during its wind-up never activates";

    // Executed again while active: the period restarts, the callback is replaced and the earlier
    // wind-up still runs its activation.
    actor->ActiveSkill("Probe", [&] { ++first; });
    Seconds(0.5f);
    // This execution comes 0.5 s after the one before. The earlier wind-up ends at 1 s and is seen
    // at 1.1 s, the later one ends at 1.5 s and is seen at 1.6 s. The new period runs out at 5.5
    // s, ahead of the last check at 5.6 s, and calls just the second callback.
    actor->ActiveSkill("Probe", [&] { ++second; });
    EXPECT_FLOAT_EQ(skill->currentTime, 5);
    Seconds(0.6f);
    EXPECT_EQ(skill->log->size(), 1u) << "the first wind-up's activation";
    Seconds(0.5f);
    EXPECT_EQ(skill->log->size(), 2u);
    Seconds(4);
    EXPECT_EQ(first, 1) << "the replaced callback never runs";
    EXPECT_EQ(second, 1);
}

TEST_F(SkillFrameworkTest, AZeroPeriodKeepsTheSkillActiveUntilCompletedOrDestroyed) {
    Character* actor = SkillActor("actor", "Enemies");
    auto skill = Give(Probe(0, 2), actor);
    int finished = 0;
    actor->ActiveSkill("Probe", [&] { ++finished; });
    Seconds(30);
    EXPECT_TRUE(skill->IsActive());
    // IsComplete is already true with a zero period while the skill still runs, so it can't
    // replace IsActive as the test for a running skill.
    EXPECT_TRUE(skill->IsComplete());
    EXPECT_EQ(skill->log->size(), 1u);

    // Disabling the actor ends the skill: it completes first, and a pending wind-up is stopped.
    actor->ActiveSkill("Probe", [&] { ++finished; });
    // Disabled inside the 2 s wind-up. The count reaches 1, not 2, since the first execution's
    // callback was replaced by this one; the 3 s wait outlasts the wind-up and adds no activation.
    actor->DisableCharacter();
    EXPECT_FALSE(skill->IsActive());
    EXPECT_EQ(finished, 1);
    Seconds(3);
    EXPECT_EQ(skill->log->size(), 1u);
}

TEST_F(SkillFrameworkTest, TheOnTargetFeedbackFollowsTheTargetUntilTheLockLeavesItThere) {
    Character* actor = SkillActor("actor", "Enemies");
    Character* hero = SkillActor("hero", "Player", {3, 0});
    Aim(actor, &hero->gameObject());
    Engine::GameObject* marker = Engine::GameObject::Create("Marker");
    auto* markerPlayer = marker->AddComponent<Engine::FeedbackPlayer>();
    Engine::GameObject* lockState = Engine::GameObject::Create("LockState");
    lockState->SetParent(marker, false);
    lockState->AddComponent<Engine::FeedbackPlayer>();
    actor->characterActiveSkillFeedBack = {{"Probe", nullptr, PlayerFeedbackAction::Of(markerPlayer)}};
    auto prototype = Probe(3, 0);
    prototype->delayLockTarget = true;
    prototype->timeLockTarget = 0.5f;
    Give(prototype, actor);

    actor->ActiveSkill("Probe", nullptr);
    EXPECT_EQ(marker->parent(), &hero->gameObject());
    // No frame runs between the move and the check: the marker follows as a child of the hero, not
    // by an update.
    hero->transform().SetPosition({4, 1});
    EXPECT_NEAR(marker->transform().position().x, 4, 1e-4);
    // 0.6 s is past the lock at 0.5 s but within the 3 s period, so it is the lock that detaches
    // the marker, not the completion.
    Seconds(0.6f);
    EXPECT_EQ(marker->parent(), nullptr) << "the lock leaves the marker where the target was";
    hero->transform().SetPosition({-2, 0});
    EXPECT_NEAR(marker->transform().position().x, 4, 1e-4);
}

// The trigger fires at 10 s, the skill runs to about 12 s, and the next 10 s end at about 22 s:
// the checks at 21.9 s and 22.2 s stand on either side.
TEST_F(SkillFrameworkTest, TheTriggerRunsItsSkillEveryCoolDownAfterEachCompletion) {
    Character* actor = SkillActor("actor", "Enemies");
    auto skill = Give(Probe(2, 0), actor);
    auto trigger = std::make_shared<TriggerSkillOverTime>();
    trigger->skillID = "Probe";
    trigger->coolDown = 10;
    Give(trigger, actor);

    Seconds(9.9f);
    EXPECT_TRUE(skill->log->empty());
    Seconds(0.2f);
    EXPECT_EQ(skill->log->size(), 1u) << "first after 10 s";
    // The countdown waits while the skill runs (2 s), then 10 s again.
    Seconds(11.8f);
    EXPECT_EQ(skill->log->size(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(skill->log->size(), 2u);

    // An id the actor lacks fires once and then never again.
    Character* other = SkillActor("other", "Enemies");
    auto lost = std::make_shared<TriggerSkillOverTime>();
    lost->skillID = "Nothing";
    lost->coolDown = 1;
    auto running = Give(lost, other);
    Seconds(5);
    // No skill runs, so no completion comes to restart the countdown, and it stays at or below 0.
    EXPECT_LE(running->currentTime, 0);

    // Ending the actor frees the trigger before the skill it ran completes: that completion's
    // callback finds no trigger to reach.
    Seconds(7.5f);
    // About 34.7 s in. The second run ended near 24 s and the third began near 34 s, so the actor
    // is disabled in the middle of a 2 s run.
    ASSERT_TRUE(skill->IsActive());
    actor->DisableCharacter();
    EXPECT_FALSE(skill->IsActive());
}

TEST_F(SkillFrameworkTest, ClonesCopyTheTuningFieldsOnly) {
    Character* actor = SkillActor("actor", "Enemies");
    auto prototype = Probe(3, 1, "Tuned");
    prototype->delayLockTarget = true;
    prototype->timeLockTarget = 0.25f;
    // Run state is set to values other than the defaults, so that a copied one would show: level
    // 7, active, 9 s left, an owner. The clone has to start at level 1, idle, at 0 and without an
    // owner.
    prototype->SetLevel(7);
    prototype->isActive = true;
    prototype->currentTime = 9;
    prototype->SetOwner(actor);
    auto clone = std::dynamic_pointer_cast<ProbeSkill>(prototype->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->id, "Tuned");
    EXPECT_FLOAT_EQ(clone->durationSkill, 3);
    EXPECT_FLOAT_EQ(clone->delayActive, 1);
    EXPECT_TRUE(clone->delayLockTarget);
    EXPECT_FLOAT_EQ(clone->timeLockTarget, 0.25f);
    EXPECT_EQ(clone->Level(), 1);
    EXPECT_EQ(clone->Owner(), nullptr);
    EXPECT_FALSE(clone->IsActive());
    EXPECT_FLOAT_EQ(clone->currentTime, 0);

    auto trigger = std::make_shared<TriggerSkillOverTime>();
    trigger->skillID = "Tuned";
    trigger->coolDown = 4;
    trigger->currentTime = 2;
    auto triggerClone = std::dynamic_pointer_cast<TriggerSkillOverTime>(trigger->Clone());
    EXPECT_EQ(triggerClone->skillID, "Tuned");
    EXPECT_FLOAT_EQ(triggerClone->coolDown, 4);
    EXPECT_FLOAT_EQ(triggerClone->currentTime, 0);
}

TEST_F(SkillFrameworkTest, AWeaponSkillCarriesItsWeaponAndFiresItOnlyWhileActive) {
    Character* actor = SkillActor("actor", "Player");
    auto* holder = actor->GetComponent<CharacterHandleWeapon>();
    WeaponItem& sword = AddWeaponItem("SkillSword", WeaponCategory::Sword, true);
    auto prototype = std::make_shared<ActiveWeaponSkill>();
    prototype->id = "Slash";
    prototype->durationSkill = 1;
    prototype->weaponData = Engine::AssetRef<WeaponItem>(&sword);
    int equips = 0;
    // Listens before the skill is given, since the weapon is made and equipped during Give, not at
    // the first execution.
    holder->OnEquipWeaponEvent().AddListener([&](Weapon*) { ++equips; });
    auto skill = Give(prototype, actor);
    Weapon* weapon = skill->weaponInstance.Get();
    ASSERT_NE(weapon, nullptr);
    EXPECT_FALSE(weapon->autoActive);
    EXPECT_EQ(weapon->Owner(), actor);
    EXPECT_EQ(equips, 1);
    ASSERT_EQ(holder->CurrentHandleWeapons().size(), 1u);
    EXPECT_EQ(holder->CurrentHandleWeapons()[0].Get(), weapon);
    EXPECT_DOUBLE_EQ(weapon->CurrentDamage, 10) << "the definition's stats at weapon level 1";

    int attacks = 0;
    weapon->OnAttackEvent.AddListener([&] { ++attacks; });
    Character* enemy = SkillActor("enemy", "Enemies", {1, 0});
    HealthOf(enemy)->SetImmortal(true);
    // The target is added by hand, an enemy 1 unit away, so the idle result of 0 comes from the
    // inactive skill and not from a lack of targets.
    weapon->AddTarget(&enemy->gameObject());
    Seconds(3);
    const int idle = attacks;
    EXPECT_EQ(idle, 0) << "the weapon never attacks by itself";

    actor->ActiveSkill("Slash", nullptr);
    // 1.5 s goes past the 1 s period, so the attacks counted here are complete and 3 s more must
    // add none.
    Seconds(1.5f);
    EXPECT_GT(attacks, 0) << "a Burst weapon fires by its cycle while the skill is active";
    const int during = attacks;
    Seconds(3);
    EXPECT_EQ(attacks, during) << "and stops at completion";
    EXPECT_EQ(skill->weaponInstance.Get(), weapon) << "the weapon stays for the next execution";
}

TEST_F(SkillFrameworkTest, ADefinitionsSkillsAreReadByTypeAndClonedOntoEachActorItEnables) {
    const std::string text = R"({
  "ID": "SkillTestWolf",
  "SkillController": [
    {"type": "SkillRun", "id": "Dash", "durationSkill": 1.5, "delayActive": "soon", "speedExtra": 3},
    {"type": "TriggerSkillOverTime", "skillID": "Dash", "coolDown": 4}
  ]
})";
    // The issue list is global: it is cleared before the read so that the one issue found is this
    // definition's, and after it so that nothing is left for later checks.
    Engine::DataIssues::Clear();
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = "Enemy_SkillTestWolf.json";
    source->text = &text;
    const nlohmann::json data = nlohmann::json::parse(text);
    Engine::FieldReader reader(data, source);
    auto definition = std::make_unique<EnemyCharacterItem>();
    definition->Read(reader);
    ASSERT_EQ(definition->SkillController.size(), 2u);
    ASSERT_EQ(Engine::DataIssues::All().size(), 1u) << "the wrongly typed wind-up keeps its default";
    EXPECT_EQ(Engine::DataIssues::All()[0].field, "SkillController[0].delayActive");
    Engine::DataIssues::Clear();
    auto* wolf =
        static_cast<EnemyCharacterItem*>(Engine::Assets::Add(std::move(definition), "SkillTestWolf"));
    auto characters = std::make_unique<CharacterCollection>();
    characters->characters.emplace_back(wolf);
    // The definition and its collection are registered before the actors are initialised, because
    // their records name the definition just by its ID.
    Engine::Assets::Add(std::move(characters), "SkillTestCharacters");

    // Two actors of the definition, at the upgrade level of their records: clones of their own, in
    // the definition's order; the prototypes never run.
    std::vector<Character*> actors;
    for (int level : {1, 3}) {
        // Uses Actor instead of SkillActor, which would initialise with an empty record; here the
        // record has to name the definition and carry the level first.
        Character* actor = Actor("wolf" + std::to_string(level), "Enemies");
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = "SkillTestWolf";
        record->levelCharacterUpgrade = level;
        actor->Initialization(record);
        actor->EnableCharacter();
        actors.push_back(actor);
    }
    for (Character* actor : actors) {
        ASSERT_EQ(actor->SkillControllers().size(), 2u);
        EXPECT_NE(actor->SkillControllers()[0], wolf->SkillController[0]);
        EXPECT_EQ(actor->SkillControllers()[0]->Owner(), actor);
    }
    EXPECT_EQ(actors[1]->SkillControllers()[0]->Level(), 3);
    auto* dash = dynamic_cast<BaseSkillActiveControllerCore*>(actors[0]->SkillControllers()[0].get());
    ASSERT_NE(dash, nullptr);
    EXPECT_FLOAT_EQ(dash->durationSkill, 1.5f);
    EXPECT_FLOAT_EQ(dash->delayActive, 0);
    // The trigger runs the dash 4 s after the actor came into play, on each actor apart.
    Seconds(4.1f);
    // The time is 0.1 s past the 4 s cooldown and well within the dash's 1.5 s period, so the
    // clone is caught active while the prototype stays idle.
    EXPECT_TRUE(dash->IsActive());
    EXPECT_FALSE(wolf->SkillController[0]->IsActive());
}

}  // namespace
