// The damage-area controllers on real actors in a bare headless scene: the hero holds an item whose
// prototypes reach it through GRVUltis::UseItem, enemies stand in a world collection with bodies and
// circles, and hits go through the damage formula with the weapon as cause, as a weapon's damage
// objects send them. Covers the blast on kill, the pulse around the owner, the lightning of the first
// hit of an attack, the explosion at projectile hits, and the controllers read from data by "type".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/DamageAreas.h"
#include "combat/boosters/ProjectileUseItemFilter.h"
#include "combat/projectiles/LightningProjectile.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/Weapon.h"
#include "data/items/BaseItem.h"
#include "data/stats/AddictiveLevel.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Pool.h"
#include "engine/Runtime.h"
#include "engine/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "framework/game_util/GRVUltis.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DamageFixture.h"
#include "run/damage/DamageOnTouch.h"

using namespace GRV::Scripts::Core;

namespace {

// A damage object riding a particle, or an explosion: a kinematic trigger circle with a Projectile.
void BuildHitBox(Engine::GameObject& root) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    // A kinematic body is not moved by gravity or by contacts, so a damage object stays where the
    // test or a controller puts it.
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetIsTrigger(true);
    // Without knockback a hit by this object costs health only and does not push enemies away from
    // the positions the checks rely on.
    root.AddComponent<DamageOnTouch>()->DamageCausedKnockbackForce = 0;
}

// The templates below are registered at namespace scope and cannot capture a fixture member, so
// the lightning template finds the current test's collection through this pointer. SetUp aims it
// at the new collection and TearDown clears it.
WorldEntitiesCollection* testWorld = nullptr;

ENGINE_TEMPLATE("DamageAreasTestExplosion", [](Engine::GameObject& root, const Engine::TemplateData&) {
    BuildHitBox(root);
    root.AddComponent<Projectile>();
});
ENGINE_TEMPLATE("DamageAreasTestLightning", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* lightning = root.AddComponent<LightningProjectile>();
    // Read each time a lightning is built and not at registration, so it is the running test's
    // collection.
    lightning->worldEntity = testWorld;
    // With no delay the strike lands while the hit is still being handled, so a test can read the
    // lost health straight afterwards.
    lightning->delayDamage = 0;
});
// Marks the blast's visual.
class BlastMark : public Engine::Component {};
ENGINE_TEMPLATE("DamageAreasTestBlast", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<BlastMark>();
});
ENGINE_TEMPLATE("DamageAreasTestPulse", [](Engine::GameObject& root, const Engine::TemplateData&) {
    // The particle system sits on a child, so the visual's root is its parent. Tests climb one
    // level to reach the visual and two to reach the hero.
    auto* ps = Engine::GameObject::Create("Particles", &root)->AddComponent<Engine::ParticleSystem>();
    // Off, so that a playing system can only have been started by the controller.
    ps->main.playOnAwake = false;
});

class DamageAreasTest : public Testing::DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        world = std::make_unique<WorldEntitiesCollection>();
        testWorld = world.get();
        // The Damage stat of 10 is the base of the expected spawned damage: times 2 it gives the
        // lightning's 20, times 0.5 the explosion's 5.
        hero = Actor("hero", "Player", {0, 0}, {{"Damage", 10}});
        hero->Initialization(nullptr);
    }
    void TearDown() override {
        // The collection and the items are members, so they still exist while the base class takes
        // the scene down, and actors that point at them go first.
        testWorld = nullptr;
        DamageFixture::TearDown();
    }

    Character* Enemy(Engine::Vector2 at, double health = 100) {
        Character* enemy = Actor("enemy", "Enemies", at);
        // Initialization runs before the health values are set, so that it cannot overwrite them.
        enemy->Initialization(nullptr);
        Health* h = HealthOf(enemy);
        // Maximum, initial and current health all get the same value, so the damage taken is
        // simply the difference from it.
        h->MaxHealth = h->InitialHealth = health;
        h->SetCurrentHealth(health);
        // Areas look for their victims in this collection. An actor left out of it is not found by
        // them.
        world->Add(&enemy->gameObject());
        return enemy;
    }
    // An item definition made in code around its prototypes, used by the hero.
    BaseItem& Use(std::vector<std::shared_ptr<IBaseUseItemController>> prototypes,
                  Engine::GameObject* instance = nullptr) {
        auto item = std::make_unique<BaseItem>();
        // Numbered by the items made so far, TestItem0, TestItem1 and so on, so two uses in one
        // test are different items.
        item->ID = "TestItem" + std::to_string(items.size());
        item->useItemControllers = std::move(prototypes);
        // Each definition is held by its own pointer, so the returned reference stays valid when
        // the vector grows.
        items.push_back(std::move(item));
        // Tests read the running controller back from the hero and not from the prototype they
        // passed in.
        GRVUltis::UseItem(*items.back(), hero, instance, nullptr);
        return *items.back();
    }
    template <class W = Weapon>
    W* HeroWeapon(const std::string& name) {
        W* weapon = Engine::GameObject::Create(name)->template AddComponent<W>();
        // Makes the hero the owner before any item is bound to the weapon or any hit is sent
        // through it.
        weapon->SetOwner(hero);
        return weapon;
    }
    // A damage object of a weapon; particle id -1 is one carried by no particle.
    Engine::GameObject* Bullet(Weapon* weapon, int particleID = 0) {
        Engine::GameObject* object = Engine::GameObject::Create("bullet");
        BuildHitBox(*object);
        auto* projectile = object->AddComponent<Projectile>();
        projectile->ParticleID = particleID;
        projectile->Init(hero, weapon, nullptr);
        object->transform().SetPosition({50, 50});  // far from everyone: only the hits below count
        return object;
    }
    static void Hit(Character* target, double damage, Character* cause, Weapon* weapon,
                    Engine::GameObject* damageObject) {
        // The hit goes straight into the damage formula, so no contact and no frame is needed. In
        // the tests below the controllers have already answered it when this returns.
        GRVUltis::CalculateDamage(HealthOf(target), damage, cause, weapon, damageObject);
    }
    static int Spawned(const char* pool, const char* prefab) {
        // A pool that does not exist yet counts as nothing spawned.
        Engine::Pool* p = Engine::Pool::Find(pool);
        return p ? p->SpawnedCount(*Engine::Template::Find(prefab)) : 0;
    }
    // The active projectiles made from the template, newest last.
    static std::vector<Projectile*> Live(const char* prefab) {
        std::vector<Projectile*> out;
        // Matched by object name, since a spawned object carries the name of its template.
        // Inactive objects are passed over, so one that has been switched off no longer counts.
        for (Projectile* p : Engine::SceneManager::FindObjectsOfType<Projectile>())
            if (p->gameObject().activeInHierarchy() && p->gameObject().name() == prefab) out.push_back(p);
        return out;
    }
    static double HP(Character* actor) { return HealthOf(actor)->CurrentHealth(); }

    std::unique_ptr<WorldEntitiesCollection> world;
    Character* hero = nullptr;
    std::vector<std::unique_ptr<BaseItem>> items;
};

TEST_F(DamageAreasTest, AKillByAnyOfTheOwnersWeaponsBlastsTheEnemiesStrictlyInsideTheRadius) {
    // A health of 10 against a hit of 50, so the first hit kills and the blast is centred on (5,
    // 0).
    Character* victim = Enemy({5, 0}, 10);
    // 1.5 from the victim and inside the radius of 2, so it loses 4 of 100.
    Character* near = Enemy({6.5f, 0});
    Character* onEdge = Enemy({3, 0});  // exactly 2 away: outside
    Character* friendly = Actor("friend", "Player", {5, 1});
    friendly->Initialization(nullptr);
    world->Add(&friendly->gameObject());
    // Also 1.5 away, with a health of 3 against the blast's 4.
    Character* dying = Enemy({5, -1.5f}, 3);  // the blast kills it: that kill has no weapon
    Frames(1);

    auto blast = std::make_shared<DamageAreaOnKill>();
    blast->radius = 2;
    blast->damage = 4;
    blast->worldEntity = world.get();
    blast->prefabExplosion = Engine::Template::Find("DamageAreasTestBlast");
    Use({blast});
    Weapon* otherWeapon = HeroWeapon("Other");  // the item is bound to no weapon: any weapon counts
    Hit(victim, 50, hero, otherWeapon, nullptr);

    EXPECT_EQ(HP(near), 96);
    EXPECT_EQ(HP(onEdge), 100);
    EXPECT_EQ(HP(friendly), 100) << "the owner's layer is spared";
    // The order matters: the blast's victim dies after the kill that set the blast off.
    EXPECT_EQ(deaths, (std::vector<Character*>{victim, dying}));
    EXPECT_EQ(Spawned("VFX", "DamageAreasTestBlast"), 1) << "the blast's own kill starts no blast";
    Engine::GameObject* visual = nullptr;
    // The count above is 1, so the loop ends with the only mark there is.
    for (BlastMark* mark : Engine::SceneManager::FindObjectsOfType<BlastMark>()) visual = &mark->gameObject();
    ASSERT_NE(visual, nullptr);
    EXPECT_EQ(visual->transform().position(), (Engine::Vector2{5, 0}));
    // The visual is scaled by the radius, 2 on both axes.
    EXPECT_EQ(visual->transform().localScale(), (Engine::Vector2{2, 2}));

    // Kills without a weapon (a skill), by someone else, or lost to the chance start nothing.
    Character* second = Enemy({-5, 0}, 10);
    // Half a unit from the victim, well inside the radius, so only the missing blast can leave it
    // at 100. The next two pairs are placed in the same way.
    Character* besideSecond = Enemy({-5.5f, 0});
    Frames(1);
    Hit(second, 50, hero, nullptr, nullptr);
    EXPECT_EQ(HP(besideSecond), 100);
    Character* third = Enemy({-5, 5}, 10);
    Character* besideThird = Enemy({-5.5f, 5});
    Frames(1);
    // The weapon belongs to the hero but the cause is an enemy. The cause decides whether this
    // counts as the hero's kill.
    Hit(third, 50, besideSecond, otherWeapon, nullptr);
    EXPECT_EQ(HP(besideThird), 100);
    // The old controller must go first. It would otherwise still answer the next kill beside the
    // one with no chance.
    hero->RemoveUseItemController(hero->GetAllUseItemController().at(0));
    blast->chance = 0;
    Use({blast});
    Character* fourth = Enemy({5, 5}, 10);
    Character* besideFourth = Enemy({5.5f, 5});
    Frames(1);
    Hit(fourth, 50, hero, otherWeapon, nullptr);
    EXPECT_EQ(HP(besideFourth), 100);
}

TEST_F(DamageAreasTest, ThePulseLightsUpBeforeEachPeriodAndCarriesTheRemainderOfALongFrame) {
    // The radius is 1: half a unit away is inside, one and a half is outside.
    Character* inside = Enemy({0.5f, 0});
    Character* outside = Enemy({1.5f, 0});
    Character* friendly = Actor("friend", "Player", {0, 0.5f});
    world->Add(&friendly->gameObject());
    Character* unready = Actor("unready", "Enemies", {-0.5f, 0});  // not initialised: hit all the same
    world->Add(&unready->gameObject());
    Frames(1);

    auto pulse = std::make_shared<DamageAreaOverTime>();
    pulse->radius = 1;
    pulse->damage = 5;
    pulse->timePerDamage = 1;
    pulse->worldEntity = world.get();
    pulse->prefabExplosion = Engine::Template::Find("DamageAreasTestPulse");
    Use({pulse});
    // The prototype was only handed in; the controller that runs is the one the hero holds, and
    // its visual and timers are read from there.
    auto* running = dynamic_cast<DamageAreaOverTime*>(hero->GetAllUseItemController().at(0).get());
    ASSERT_NE(running, nullptr);
    Engine::ParticleSystem* ps = running->explosion.Get();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->gameObject().parent()->parent(), &hero->gameObject());

    // The steps are exact in binary, so 0.75 + 0.125 + 0.125 is exactly 1 and the pulse falls on
    // the third frame without a rounding error.
    Engine::Runtime::Frame(0.75f);
    EXPECT_FALSE(ps->isPlaying());
    Engine::Runtime::Frame(0.125f);
    // 0.75 + 0.125 = 0.875 s, past the 0.8 s at which the visual starts but short of the 1 s at
    // which damage is dealt.
    EXPECT_TRUE(ps->isPlaying()) << "more than 0.8 s gathered";
    EXPECT_EQ(HP(inside), 100);
    Engine::Runtime::Frame(0.125f);
    EXPECT_EQ(HP(inside), 95) << "the pulse lands at 1 s";
    EXPECT_EQ(HP(unready), 95);
    EXPECT_EQ(HP(outside), 100);
    EXPECT_EQ(HP(friendly), 100);
    // The flag is cleared with the pulse, so the visual can start again in the next period.
    EXPECT_FALSE(running->playingParticle);

    // Nothing was left over at 1 s, so 1.3 s makes one pulse, from 95 to 90, and leaves 0.3 s
    // towards the next.
    Engine::Runtime::Frame(1.3f);
    EXPECT_EQ(HP(inside), 90);
    // 1.3 is not exact as a float, so the remainder is compared with a tolerance.
    EXPECT_NEAR(running->curentTime, 0.3f, 1e-4f) << "the remainder carries over";

    // The visual goes with the controller.
    Engine::Ref<Engine::GameObject> visual(ps->gameObject().parent());
    hero->RemoveUseItemController(hero->GetAllUseItemController().at(0));
    Frames(1);
    EXPECT_FALSE(visual);
}

TEST_F(DamageAreasTest, AnAttackThatHitsThreeEnemiesSpawnsOneLightningAtTheFirstAndTheNextAttackAnother) {
    Weapon* gun = HeroWeapon("Gun");
    Weapon* other = HeroWeapon("Other");
    std::vector<Character*> row;
    // They stand at 2, 3 and 4, one unit apart and so within the lightning's range of 1.5. Only
    // the count of 1 keeps it from jumping on to the next enemy.
    for (int i = 0; i < 3; ++i) row.push_back(Enemy({2.0f + float(i), 0}));
    Frames(1);

    auto lightning = std::make_shared<FirstDamageSpawnLightningProjectile>();
    lightning->proj = Engine::Template::Find("DamageAreasTestLightning");
    lightning->factorDamage = 2;
    lightning->countLightning = 1;
    // A default AddictiveLevel adds nothing to the count here, which stays 1.
    lightning->mathLevelCountLightning = std::make_shared<AddictiveLevel>();
    lightning->rangeLightning = 1.5;
    Use({lightning}, &gun->gameObject());
    Engine::GameObject* bullet = Bullet(gun);

    // The attack arms the controller for one lightning. The first of the three hits uses it up,
    // and the other two find nothing armed.
    gun->OnAttackEvent.Invoke();
    for (Character* enemy : row) Hit(enemy, 1, hero, gun, bullet);
    std::vector<Projectile*> live = Live("DamageAreasTestLightning");
    ASSERT_EQ(live.size(), 1u);
    auto* strike = dynamic_cast<LightningProjectile*>(live[0]);
    EXPECT_EQ(strike->ParticleID, -1);
    EXPECT_EQ(strike->transform().position(), row[0]->transform().position());
    EXPECT_EQ(strike->CacheDamageValue(), 20) << "the weapon's damage total times factorDamage";
    EXPECT_EQ(strike->countLightning, 1);
    EXPECT_EQ(strike->weaponOwner(), gun);
    // The spawner is the controller held by the hero and not the prototype. Both sides are brought
    // to the EngineObject base, so the comparison is between pointers of one type.
    EXPECT_EQ(strike->Spawner(),
              static_cast<Engine::EngineObject*>(dynamic_cast<FirstDamageSpawnLightningProjectile*>(
                  hero->GetAllUseItemController()[0].get())));
    // 100 less 1 for the bullet's own hit and 20 for the strike leaves 79.
    EXPECT_EQ(HP(row[0]), 100 - 1 - 20) << "the chain of one strikes the first enemy hit";

    // Another weapon's hits spawn nothing; the next attack of the own weapon spawns again.
    Hit(row[1], 1, hero, other, Bullet(other));
    EXPECT_EQ(Live("DamageAreasTestLightning").size(), 1u);
    gun->OnAttackEvent.Invoke();
    Hit(row[2], 1, hero, gun, bullet);
    // The first lightning is still active, so the second makes two.
    EXPECT_EQ(Live("DamageAreasTestLightning").size(), 2u);

    // Unbound, the weapon calls nothing.
    hero->RemoveUseItemController(hero->GetAllUseItemController().at(0));
    // Both subscriptions must go with the controller, or the weapon would later call into an
    // object that has been removed.
    EXPECT_EQ(gun->OnAttackEvent.Count(), 0u);
    EXPECT_EQ(gun->OnDamageEvent.Count(), 0u);
}

TEST_F(DamageAreasTest, EmittedProjectilesExplodeOnEveryEnemyTheyHitButExplosionsAndLightningNever) {
    // Has to be a ProjectileWeapon, because the controller does not subscribe to a plain Weapon.
    auto* gun = HeroWeapon<ProjectileWeapon>("Gun");
    Character* first = Enemy({3, 0});
    Character* second = Enemy({-3, 0});
    Frames(1);

    auto explosionOnDamage = std::make_shared<ExplosionOnDamage>();
    explosionOnDamage->proj = Engine::Template::Find("DamageAreasTestExplosion");
    explosionOnDamage->rangeExplosion = 2;
    // Here too the default level adds nothing, so the range stays 2 and shows up as the
    // explosion's scale.
    explosionOnDamage->mathLevelRange = std::make_shared<AddictiveLevel>();
    explosionOnDamage->factorDamage = 0.5f;
    Use({explosionOnDamage}, &gun->gameObject());

    Engine::GameObject* bullet = Bullet(gun);
    // No attack event is sent. Unlike the lightning, this controller needs no arming, and one
    // bullet that hits two enemies makes two explosions.
    Hit(first, 1, hero, gun, bullet);
    Hit(second, 1, hero, gun, bullet);
    std::vector<Projectile*> explosions = Live("DamageAreasTestExplosion");
    ASSERT_EQ(explosions.size(), 2u);
    // Told apart by position, so the check does not depend on the order in which they are found.
    Projectile* atFirst = explosions[0]->transform().position() == first->transform().position()
                              ? explosions[0]
                              : explosions[1];
    EXPECT_EQ(atFirst->ParticleID, -1);
    // The hero's damage of 10 times the factor 0.5.
    EXPECT_EQ(atFirst->CacheDamageValue(), 5);
    EXPECT_EQ(atFirst->transform().localScale(), (Engine::Vector2{2, 2}));
    EXPECT_EQ(atFirst->owner(), hero);
    IDamageBehavior* blast = atFirst->CacheDamageAble().at(0);
    EXPECT_TRUE(blast->IsIgnored(&first->gameObject())) << "the actor hit is not hit again by its explosion";
    // Only the enemy whose hit caused the explosion is spared. Any other enemy standing inside it
    // can still be struck.
    EXPECT_FALSE(blast->IsIgnored(&second->gameObject()));

    // An explosion's hit and a lightning's hit (particle id -1) start none.
    Hit(second, 1, hero, gun, &atFirst->gameObject());
    Hit(second, 1, hero, gun, Bullet(gun, -1));
    EXPECT_EQ(Live("DamageAreasTestExplosion").size(), 2u);

    // A weapon that is not a projectile weapon gets none.
    Weapon* sword = HeroWeapon("Sword");
    Use({explosionOnDamage}, &sword->gameObject());
    // The controller did not subscribe at all, so the hit below cannot reach it. The count stays
    // at the two explosions already there.
    EXPECT_EQ(sword->OnDamageEvent.Count(), 0u);
    Hit(first, 1, hero, sword, Bullet(sword));
    EXPECT_EQ(Live("DamageAreasTestExplosion").size(), 2u);
}

TEST_F(DamageAreasTest, AControllerWithAnIdHearsOnlyHitsWhoseFilterNamesIt) {
    auto* gun = HeroWeapon<ProjectileWeapon>("Gun");
    Character* enemy = Enemy({3, 0});
    Frames(1);
    auto explosionOnDamage = std::make_shared<ExplosionOnDamage>();
    // With an id the controller answers only damage objects whose filter lists it. The tests above
    // set no id, and their bullets work without a filter.
    explosionOnDamage->id = "burst";
    explosionOnDamage->proj = Engine::Template::Find("DamageAreasTestExplosion");
    Use({explosionOnDamage}, &gun->gameObject());

    Engine::GameObject* plain = Bullet(gun);
    Hit(enemy, 1, hero, gun, plain);
    EXPECT_TRUE(Live("DamageAreasTestExplosion").empty()) << "no filter on the damage object";
    Engine::GameObject* filtered = Bullet(gun);
    // The filter sits on the damage object and not on the weapon, so two bullets of the same gun
    // can differ in which controllers hear them.
    filtered->AddComponent<ProjectileUseItemFilter>()->filterID = {"burst"};
    Hit(enemy, 1, hero, gun, filtered);
    EXPECT_EQ(Live("DamageAreasTestExplosion").size(), 1u);
}

TEST_F(DamageAreasTest, ControllersAreReadFromDataByTypeAndABadFieldIsReportedAndDefaulted) {
    for (const char* type : {"DamageAreaOnKill", "DamageAreaOverTime", "FirstDamageSpawnLightningProjectile",
                             "ExplosionOnDamage"})
        EXPECT_TRUE(Engine::TypeRegistry::Has(type)) << type;

    // The layout matters: countLightning stands on the sixth line of this text, and the check of
    // the reported line relies on that.
    const std::string text = R"({
  "type": "BaseItem",
  "ID": "Blaster",
  "useItemControllers": [
    {"type": "FirstDamageSpawnLightningProjectile", "id": "zap", "proj": "DamageAreasTestLightning",
     "countLightning": "many", "factorDamage": 1.5, "rangeLightning": 4},
    {"type": "DamageAreaOverTime", "radius": 2, "timePerDamage": 0.5, "prefabExplosion": "NoSuchTemplate"}
  ]
})";
    // The issues are kept globally, so the list is emptied before the read to count only this
    // item's, and again afterwards to leave nothing for other tests.
    Engine::DataIssues::Clear();
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = "Weapon_Blaster.json";
    // The source keeps a pointer to the text, so the string has to outlive the reader.
    source->text = &text;
    const nlohmann::json data = nlohmann::json::parse(text);
    Engine::FieldReader reader(data, source);
    BaseItem item;
    item.Read(reader);
    // A bad field does not cost the controller it belongs to: both are created, in the order of
    // the data.
    ASSERT_EQ(item.useItemControllers.size(), 2u);
    auto* lightning = dynamic_cast<FirstDamageSpawnLightningProjectile*>(item.useItemControllers[0].get());
    ASSERT_NE(lightning, nullptr);
    EXPECT_EQ(lightning->ID(), "zap");
    EXPECT_EQ(lightning->proj.Get(), Engine::Template::Find("DamageAreasTestLightning"));
    EXPECT_EQ(lightning->countLightning, 3) << "the wrongly typed field keeps its default";
    EXPECT_FLOAT_EQ(lightning->factorDamage, 1.5f);
    EXPECT_DOUBLE_EQ(lightning->rangeLightning, 4);
    auto* pulse = dynamic_cast<DamageAreaOverTime*>(item.useItemControllers[1].get());
    ASSERT_NE(pulse, nullptr);
    EXPECT_FLOAT_EQ(pulse->timePerDamage, 0.5f);
    // A name that matches no template leaves the reference empty, and the rest of the controller
    // is still read.
    EXPECT_EQ(pulse->prefabExplosion.Get(), nullptr);

    // One issue for each bad field, in reading order. Each names the field by its full path, with
    // the controller's index in brackets.
    ASSERT_EQ(Engine::DataIssues::All().size(), 2u);
    EXPECT_EQ(Engine::DataIssues::All()[0].file, "Weapon_Blaster.json");
    EXPECT_EQ(Engine::DataIssues::All()[0].line, 6);
    EXPECT_EQ(Engine::DataIssues::All()[0].field, "useItemControllers[0].countLightning");
    EXPECT_EQ(Engine::DataIssues::All()[1].field, "useItemControllers[1].prefabExplosion");
    Engine::DataIssues::Clear();

    // A clone copies the tuning of its class and nothing of the run.
    lightning->indexDamage = 5;
    // The clone has the same class as its source, which is what makes the static cast valid.
    auto clone = std::static_pointer_cast<FirstDamageSpawnLightningProjectile>(lightning->Clone());
    EXPECT_EQ(clone->proj.Get(), lightning->proj.Get());
    EXPECT_FLOAT_EQ(clone->factorDamage, 1.5f);
    EXPECT_DOUBLE_EQ(clone->rangeLightning, 4);
    // The 5 set on the source is progress of a run and not tuning, so the clone starts from 0.
    EXPECT_EQ(clone->indexDamage, 0);
    EXPECT_EQ(clone->ID(), "zap");

    // A pulse without a period warns and deals nothing.
    Character* enemy = Enemy({0.5f, 0});
    Frames(1);
    auto still = std::make_shared<DamageAreaOverTime>();
    // Taking a period of 0 off the gathered time would never use any of it up, so no pulse may
    // come from it. The enemy stands close to the hero and would show any damage.
    still->timePerDamage = 0;
    still->worldEntity = world.get();
    Use({still});
    Seconds(1);
    EXPECT_EQ(HP(enemy), 100);
}

}  // namespace
