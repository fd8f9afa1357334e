// The passive combat-event skills on real actors: damage returned through the damage formula's
// records, a slow on newcomers to the world list, explosions at impacts and effect projectiles at
// kills that hurt through physics contacts, and enemies that split on death in the run scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/projectiles/Projectile.h"
#include "combat/skills/CombatSkills.h"
#include "combat/skills/SkillFixture.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "engine/EventBus.h"
#include "engine/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/RunSceneFixture.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DamageOnTouch.h"
#include "run/effects/EffectItem.h"
#include "run/effects/StatusEffects.h"

using namespace GRV::Scripts::Core;

namespace {

// A trigger circle 1 unit wide that hurts what it touches, with a Projectile that ends it after a
// while; the explosions and the candle's projectile of these tests.
void BuildHitBox(Engine::GameObject& root) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    // A radius of 0.5 makes the circle's width equal to the object's scale. Scaled to 2 it reaches
    // 1 unit from its centre, scaled to 3 it reaches 1.5; the actors' positions in the tests below
    // rely on this.
    circle->SetRadius(0.5f);
    // A trigger reports its contacts without pushing bodies apart, so the actors stay where the
    // tests put them.
    circle->SetIsTrigger(true);
    root.AddComponent<DamageOnTouch>()->DamageCausedKnockbackForce = 0;
    root.AddComponent<Projectile>();
}
// Registered under a name so that the tests can look it up with Template::Find and hand it to a
// skill as its prefab.
ENGINE_TEMPLATE("SkillsTestBlast",
                [](Engine::GameObject& root, const Engine::TemplateData&) { BuildHitBox(root); });

class CombatSkillsTest : public Testing::SkillFixture {
protected:
    void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }
    // Counts the hits that the target took: a record matches when the health it affected is the
    // target's, whoever dealt the damage.
    static int HurtBy(const std::vector<GRVUltis::DamageEvent>& damages, Character* target) {
        int n = 0;
        for (const auto& d : damages) n += d.healthAffected == HealthOf(target) ? 1 : 0;
        return n;
    }
    // The fixture holds one item at a time. Another call in the same test would destroy the
    // earlier item, and with it what any reference or effect instance still points to.
    EffectItem& Slow(float share) {
        auto prototype = std::make_shared<SlowEffect>();
        prototype->downSpeedPercent = share;
        prototype->SetBaseDuration(10);
        auto item = std::make_unique<EffectItem>();
        item->ID = "TestSlow";
        item->effectController = prototype;
        slow = std::move(item);
        return *slow;
    }
    std::unique_ptr<EffectItem> slow;
};

TEST_F(CombatSkillsTest, HitsFromAnotherActorComeBackStraightIntoItsHealthAndNeverEcho) {
    Character* hero = SkillActor("hero", "Player");
    Character* enemy = SkillActor("enemy", "Enemies", {2, 0});
    Health* enemyHealth = HealthOf(enemy);
    enemyHealth->MaxHealth = 100;
    enemyHealth->SetCurrentHealth(100);
    auto prototype = std::make_shared<SkillBackDamageOnDamage>();
    prototype->damageBack = 7;
    Give(prototype, hero);
    // With the skill on both sides, an answer to the returned hit would send another 7 back and
    // take the enemy below 93.
    Give(prototype, enemy);  // both return damage: neither answers the other's return

    GRVUltis::CalculateDamage(HealthOf(hero), 5, enemy, nullptr, nullptr);
    // 100 - 7: the amount returned is the skill's flat value and does not depend on the 5 that was
    // dealt.
    EXPECT_DOUBLE_EQ(enemyHealth->CurrentHealth(), 93);
    EXPECT_EQ(HurtBy(damages, enemy), 0) << "no damage record for the returned hit";

    // No attacker, or the owner itself: nothing comes back.
    GRVUltis::CalculateDamage(HealthOf(hero), 5, nullptr, nullptr, nullptr);
    GRVUltis::CalculateDamage(HealthOf(hero), 5, hero, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(enemyHealth->CurrentHealth(), 93);
    // An immortal attacker's health ignores it.
    enemyHealth->SetImmortal(true);
    GRVUltis::CalculateDamage(HealthOf(hero), 5, enemy, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(enemyHealth->CurrentHealth(), 93);
    // Mortal again before the last check, so that an unchanged 93 there can only come from the
    // skill having ended.
    enemyHealth->SetImmortal(false);

    hero->DisableCharacter();
    GRVUltis::CalculateDamage(HealthOf(hero), 5, enemy, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(enemyHealth->CurrentHealth(), 93) << "ended with its owner";
}

TEST_F(CombatSkillsTest, EveryNewcomerToTheWorldListIsSlowedForGoodAndTheFieldAlreadyThereIsNot) {
    auto* reg = Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
    ASSERT_NE(reg, nullptr);
    WorldEntitiesCollection* world = reg->worldEntities.Get();
    ASSERT_NE(world, nullptr);
    // The list comes from a loaded asset and not from this fixture, so it is emptied before use,
    // and again at the end so that it keeps no pointers to this test's actors.
    world->Clear();
    Character* hero = SkillActor("hero", "Player");
    Character* early = SkillActor("early", "Enemies", {3, 0});
    // Must come before Give: the skill acts on additions made after it starts and does not go
    // through those already listed.
    world->Add(&early->gameObject());
    auto prototype = std::make_shared<SkillSlowAllEnemy>();
    prototype->speedDecrease = 0.25f;
    Give(prototype, hero);
    Character* late = SkillActor("late", "Enemies", {4, 0});
    Character* ally = SkillActor("ally", "Player", {0, 4});
    world->Add(&late->gameObject());
    world->Add(&ally->gameObject());
    EXPECT_FLOAT_EQ(early->GetComponent<CharacterMovement>()->CacheMultipleSpeed(), 1);
    // 1 - 0.25, the share taken off the full speed.
    EXPECT_FLOAT_EQ(late->GetComponent<CharacterMovement>()->CacheMultipleSpeed(), 0.75f);
    EXPECT_FLOAT_EQ(ally->GetComponent<CharacterMovement>()->CacheMultipleSpeed(), 0.75f)
        << "whatever its side";

    // From here on the skill must no longer react to additions, which the actor added next shows
    // by keeping its full multiplier.
    hero->DisableCharacter();
    Character* after = SkillActor("after", "Enemies", {5, 0});
    world->Add(&after->gameObject());
    EXPECT_FLOAT_EQ(after->GetComponent<CharacterMovement>()->CacheMultipleSpeed(), 1);
    world->Clear();
}

TEST_F(CombatSkillsTest, AnImpactExplodesAroundTheStruckTargetWithoutHurtingIt) {
    Character* hero = SkillActor("hero", "Player");
    Character* struck = SkillActor("struck", "Enemies", {4, 0});
    // 0.8 from the struck target, within the blast's reach of 1 once it is scaled to 2. The far
    // one, 5 units away, is well outside.
    Character* beside = SkillActor("beside", "Enemies", {4.8f, 0});
    Character* far = SkillActor("far", "Enemies", {9, 0});
    for (Character* enemy : {struck, beside, far}) {
        HealthOf(enemy)->MaxHealth = 100;
        HealthOf(enemy)->SetCurrentHealth(100);
    }
    auto prototype = std::make_shared<SkillExplosionOnImpact>();
    prototype->explosion = PrefabRef(Engine::Template::Find("SkillsTestBlast"));
    prototype->factorDamage = 0.5f;
    prototype->rangeExplosion = 2;
    Give(prototype, hero);
    Engine::GameObject* bullet = Engine::GameObject::Create("bullet");
    auto* hitting = bullet->AddComponent<DamageOnTouch>();
    hitting->DamageCaused = 3;

    Engine::EventBus::Trigger(ImpactEvent{hero, struck, hitting});
    // Same target and same hit, but another attacker. If the skill did not compare the attacker
    // with its owner, two blasts would be found below.
    Engine::EventBus::Trigger(ImpactEvent{beside, struck, hitting});  // not the owner's hit
    ASSERT_NE(Engine::Pool::Find("Bullets"), nullptr);
    // The bullet made above carries no Projectile, so this search finds blasts only.
    auto blasts = Engine::SceneManager::FindObjectsOfType<Projectile>();
    ASSERT_EQ(blasts.size(), 1u);
    auto* blast = blasts[0]->GetComponent<DamageOnTouch>();
    // The product is 1.5, and the damage is stored as a whole number.
    EXPECT_EQ(blast->DamageCaused, 1) << "0.5 x 3, truncated";
    EXPECT_NEAR(blast->transform().position().x, 4, 1e-4);
    EXPECT_FLOAT_EQ(blast->transform().localScale().x, 2);
    EXPECT_EQ(blast->gameObject().layer(), Engine::LayerMask::NameToLayer("Projectile"));
    // The blast is centred on the struck target, so without this entry its circle would hurt that
    // target first of all.
    EXPECT_TRUE(blast->IsIgnored(&struck->gameObject()));

    // Contacts are found as the physics steps, so a few frames have to run before any damage is
    // recorded.
    Frames(3);
    EXPECT_EQ(HurtBy(damages, struck), 0) << "the struck target is spared";
    EXPECT_GT(HurtBy(damages, beside), 0) << "what stands around it is hurt";
    EXPECT_EQ(HurtBy(damages, far), 0);
}

TEST_F(CombatSkillsTest, AKillByTheOwnerMayLeaveAHarmlessProjectileThatCastsItsEffect) {
    Character* hero = SkillActor("hero", "Player");
    Character* victim = SkillActor("victim", "Enemies", {4, 0});
    Character* next = SkillActor("next", "Enemies", {6, 0});
    HealthOf(next)->MaxHealth = 100;
    HealthOf(next)->SetCurrentHealth(100);
    EffectItem& effect = Slow(0.4f);
    auto prototype = std::make_shared<SkillCandle>();
    // A chance of 1 makes the outcome certain, so the test does not depend on a random roll.
    prototype->chanceActive->baseUnit = 1;
    prototype->projectile = PrefabRef(Engine::Template::Find("SkillsTestBlast"));
    prototype->range->baseUnit = 3;
    prototype->effect = EffectInstance{&effect, effect.effectController};
    Give(prototype, hero);
    Engine::GameObject* killing = Engine::GameObject::Create("killing");
    // Away from both victims, which stand at x = 4, so the position check below can tell the
    // killing object's place from the victim's. With a reach of 1.5 the projectile covers up to x
    // = 7, and the next actor at 6 is inside.
    killing->transform().SetPosition({5.5f, 0});

    // Another actor's kill leaves nothing.
    HealthOf(victim)->CauseDamage(1e6, next, nullptr, killing);
    EXPECT_TRUE(Engine::SceneManager::FindObjectsOfType<Projectile>().empty());
    // A fresh victim is needed, as the first one is already dead.
    Character* victim2 = SkillActor("victim2", "Enemies", {4, 2});
    HealthOf(victim2)->CauseDamage(1e6, hero, nullptr, killing);
    auto candles = Engine::SceneManager::FindObjectsOfType<Projectile>();
    ASSERT_EQ(candles.size(), 1u);
    auto* damage = candles[0]->GetComponent<DamageOnTouch>();
    // A factor of zero takes the damage away but leaves the contact itself, which is what carries
    // the effect.
    EXPECT_FLOAT_EQ(damage->factorDamage, 0);
    EXPECT_FLOAT_EQ(damage->transform().localScale().x, 3);
    EXPECT_NEAR(damage->transform().position().x, 5.5f, 1e-4) << "where the killing hit came from";

    Frames(3);
    int slowed = 0;
    for (const auto& e : next->effectControllers) slowed += e->DataEffect() == &effect ? 1 : 0;
    EXPECT_EQ(slowed, 1) << "the actor it touches gets the effect";
    EXPECT_DOUBLE_EQ(HealthOf(next)->CurrentHealth(), 100) << "but no damage";
}

class SpawnOnDeathRunTest : public Testing::RunSceneFixture {
protected:
    static Health* HealthOf(Character* actor) { return actor->GetComponent<Health>(); }
};

TEST_F(SpawnOnDeathRunTest, AnEnemySplitsIntoItsSelectorsAtRadiusWhileTheRunIsPlaying) {
    StartRun();
    // A little over two seconds of frames, enough for the run to reach Playing; the skill spawns
    // only in that state.
    Frames(130);
    ASSERT_EQ(State(), GameState::Playing);
    // Gives the day plenty of time, so that it cannot end and change the state in the middle of
    // the test.
    core->timeCountDown->SetValue(1000);
    auto record = std::make_shared<CharacterInstanceSave>();
    record->characterID = "Slime1";
    record->levelCharacter = 4;
    Character* parent =
        core->SpawnEnemyImmediately(record, "Enemies", GameCoreManager::LayerEnemies, {6, 6}, {}, false);
    ASSERT_NE(parent, nullptr);
    auto prototype = std::make_shared<SpawnCharacterOnDeath>();
    // The selector's level 9 differs from the parent's 4 on purpose, to show which of the two the
    // spawned actors get.
    prototype->enemies =
        std::make_shared<std::vector<EnemySelector>>(std::vector<EnemySelector>{{"Bat2", 9}});
    prototype->count = 3;
    prototype->radius = 2;
    // Attaches the skill by hand. Each owner gets its own clone, initialised with that owner
    // before it is started, and the prototype stays free to be cloned again for the second enemy.
    std::shared_ptr<ISkillController> skill = prototype->Clone();
    skill->Init(parent);
    skill->OnStart();
    // The owner's list shares ownership, so the skill lives on with the actor and not just for the
    // length of this test's local pointer.
    parent->skillControllers.push_back(skill);

    std::vector<Character*> spawned;
    const auto before = reg->worldEntities->Count();
    HealthOf(parent)->Kill();
    // Goes through a snapshot of the list and allows for empty entries and for objects that are
    // not characters or have no record.
    for (Engine::GameObject* object : reg->worldEntities->Snapshot())
        if (auto* actor = object ? object->GetComponent<Character>() : nullptr;
            actor && actor->Data && actor->Data->characterID == "Bat2")
            spawned.push_back(actor);
    ASSERT_EQ(spawned.size(), 3u);
    // The parent was in the count taken before: one leaves and three arrive, a net gain of two.
    EXPECT_EQ(reg->worldEntities->Count(), before - 1 + 3);
    for (Character* bat : spawned) {
        // They appear on the circle around the place of death, not scattered within it.
        EXPECT_NEAR(Engine::Vector2::Distance(bat->transform().position(), {6, 6}), 2, 1e-3);
        EXPECT_EQ(bat->Data->levelCharacter, 4) << "the dead owner's level, not the selector's";
        EXPECT_EQ(bat->teamID, "Enemies");
    }

    // Outside Playing (the end-of-day sweep) a death spawns nothing.
    Character* other =
        core->SpawnEnemyImmediately(std::make_shared<CharacterInstanceSave>(*record), "Enemies",
                                    GameCoreManager::LayerEnemies, {-6, 6}, {}, false);
    ASSERT_NE(other, nullptr);
    std::shared_ptr<ISkillController> second = prototype->Clone();
    second->Init(other);
    second->OnStart();
    other->skillControllers.push_back(second);
    // Set only now, after the enemy is spawned and its skill started, so the state at the moment
    // of death is what decides.
    SetState(GameState::Pause);
    const auto count = reg->worldEntities->Count();
    HealthOf(other)->Kill();
    EXPECT_EQ(reg->worldEntities->Count(), count - 1) << "the owner gone, no one new";
}

}  // namespace
