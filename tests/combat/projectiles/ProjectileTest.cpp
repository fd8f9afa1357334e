/*
 * Checks projectiles through a whole life: leaving the pool, being wired to an owner, hitting,
 * dying and going back. The templates registered first give the tests a plain bullet, a bomb with
 * its explosion, and a line for lightning. Spawn sets health, particle id and damage before
 * calling Init, and Touch then produces hits by moving the projectile onto an actor. A pooled
 * projectile comes back with the health limits of its earlier life, so what a test sets on one can
 * show up again after it dies.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/BombProjectile.h"
#include "combat/projectiles/LightningProjectile.h"
#include "combat/projectiles/Projectile.h"
#include "engine/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineRenderer.h"
#include "framework/util/GameObjectExtensions.h"
#include "framework/util/LineAnchor.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DamageFixture.h"
#include "run/damage/DamageOnTouch.h"

using namespace GRV::Scripts::Core;
using Dovrelle::Emberline::ParticleEventDispatcher;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

namespace {

// A bullet: a kinematic trigger circle whose damage object charges it 1 per hit of a Health.
void BuildBullet(Engine::GameObject& root) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(0.2f);
    circle->SetIsTrigger(true);
    // The bullet carries its own Health, so its lives are hit points: each hit costs it
    // DamageTakenDamageable, here 1, and it ends at 0. The knock-back force starts at 0, so
    // another value found there later came through the projectile.
    root.AddComponent<Health>();
    auto* touch = root.AddComponent<DamageOnTouch>();
    touch->DamageTakenDamageable = 1;
    touch->DamageCausedKnockbackForce = 0;
}

ENGINE_TEMPLATE("ProjectileTestBullet", [](Engine::GameObject& root, const Engine::TemplateData&) {
    BuildBullet(root);
    root.AddComponent<Projectile>();
});
// Built exactly like the bullet but registered under its own name, because the pool counts spawned
// objects by template and the bomb test asks for explosions alone.
ENGINE_TEMPLATE("ProjectileTestExplosion", [](Engine::GameObject& root, const Engine::TemplateData&) {
    BuildBullet(root);
    root.AddComponent<Projectile>();
});
ENGINE_TEMPLATE("ProjectileTestBomb", [](Engine::GameObject& root, const Engine::TemplateData&) {
    BuildBullet(root);
    auto* bomb = root.AddComponent<BombProjectile>();
    // The lookup runs when a bomb is built, not when its template is registered, so the order of
    // the two registrations does not matter.
    bomb->mainDamageExplosion = Engine::Template::Find("ProjectileTestExplosion");
});
ENGINE_TEMPLATE("ProjectileTestLine", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Engine::LineRenderer>();
    root.AddComponent<LineAnchor>();
});

class ProjectileTest : public Testing::DamageFixture {
protected:
    // A projectile from the pool "Bullets" with lives lives (0: its health left as it is).
    Projectile* Spawn(const char* name, double lives, Character* owner, int particleID = -1,
                      Engine::EngineObject* spawner = nullptr) {
        Engine::GameObject* o =
            GameObjectExtensions::SpawnFromPool(*Engine::Template::Find(name), "Bullets", 10);
        Health* h = o->GetComponent<Health>();
        // MaxHealth and InitialHealth are set along with the current health because they stay on
        // the pooled object: a later Spawn with lives 0 gets 3 back after an earlier one asked for
        // 3.
        if (lives > 0) {
            h->MaxHealth = h->InitialHealth = lives;
            h->SetCurrentHealth(lives);
        }
        auto* p = o->GetComponent<Projectile>();
        p->ParticleID = particleID;
        p->SetDamage(5);
        p->Init(owner, nullptr, spawner);
        return p;
    }
    // Puts the projectile on the target and lets the contact happen.
    void Touch(Projectile* p, Character* target) {
        // Only the position is changed; the two frames give the physics time to notice the overlap
        // and report it.
        p->transform().SetPosition(target->transform().position());
        Frames(2);
    }
};

TEST_F(ProjectileTest, InitWiresTheDamageObjectsToItsSide) {
    Character* hero = Actor("Hero", "Player", {-10, 0});
    Character* enemy = Actor("Enemy", "Enemies", {10, 0});
    // The owner's side decides the mask: a hero's bullet hits Enemies and Ground, an enemy's hits
    // Player and Ground.
    const int32_t enemiesAndGround =
        (1 << Engine::LayerMask::NameToLayer("Enemies")) | (1 << Engine::LayerMask::NameToLayer("Ground"));
    const int32_t playerAndGround =
        (1 << Engine::LayerMask::NameToLayer("Player")) | (1 << Engine::LayerMask::NameToLayer("Ground"));

    Projectile* mine = Spawn("ProjectileTestBullet", 3, hero);
    IDamageBehavior* d = mine->CacheDamageAble().at(0);
    EXPECT_TRUE(d->enabled());
    EXPECT_EQ(d->TargetLayerMask, enemiesAndGround);
    EXPECT_EQ(d->gameObject().layer(), Engine::LayerMask::NameToLayer("Projectile"));
    EXPECT_TRUE(d->IsIgnored(&hero->gameObject()));
    EXPECT_EQ(d->Owner(), hero);
    EXPECT_EQ(mine->Spawner(), nullptr);

    Projectile* theirs = Spawn("ProjectileTestBullet", 3, enemy);
    IDamageBehavior* e = theirs->CacheDamageAble().at(0);
    EXPECT_EQ(e->TargetLayerMask, playerAndGround);
    EXPECT_EQ(e->gameObject().layer(), Engine::LayerMask::NameToLayer("ProjectileEnemies"));
    EXPECT_FALSE(e->IsIgnored(&hero->gameObject()));

    // Values reach the damage objects only with passStatValue; the cached damage is kept anyway.
    mine->SetDamage(12.9);
    mine->SetKnockBackPower(4);
    // The damage object receives a whole number: 12.9 is cut to 12, not rounded to 13.
    EXPECT_EQ(d->DamageCaused, 12);
    EXPECT_EQ(d->DamageCausedKnockbackForce, 4);
    mine->passStatValue = false;
    mine->SetDamage(30);
    mine->SetKnockBackPower(9);
    EXPECT_EQ(mine->CacheDamageValue(), 30);
    EXPECT_EQ(d->DamageCaused, 12);
    EXPECT_EQ(d->DamageCausedKnockbackForce, 4);
}

// Lives 3 with a self-damage of 1: the third hit ends it, raising its death once; reused from the
// pool, the same object lives three hits again.
TEST_F(ProjectileTest, LivesCountHitsAndAReusedProjectileDiesByHitsAgain) {
    Character* hero = Actor("Hero", "Player", {-10, 0});
    std::vector<Character*> enemies;
    for (int i = 0; i < 6; ++i) {
        // The enemies stand 3 apart so that each Touch meets one of them, and 1000 health keeps
        // them alive through hits of 5.
        enemies.push_back(Actor("Enemy", "Enemies", {float(i) * 3, 5}));
        Health* h = HealthOf(enemies.back());
        h->MaxHealth = h->InitialHealth = 1000;
        h->SetCurrentHealth(1000);
    }
    Frames(1);
    Projectile* p = Spawn("ProjectileTestBullet", 3, hero);
    Engine::GameObject* object = &p->gameObject();
    int died = 0, impacts = 0;
    p->OnDeathProjectileEvent.AddListener([&](Projectile* dead) {
        EXPECT_EQ(dead, p);
        ++died;
    });
    p->OnImpactTargetCallback.AddListener([&](Character* target, IDamageBehavior*) {
        EXPECT_NE(target, hero);
        ++impacts;
    });
    Frames(1);  // its health sets itself up on its first frame
    Touch(p, enemies[0]);
    Touch(p, enemies[1]);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(p->GetComponent<Health>()->CurrentHealth(), 1);
    // The third hit takes the health from 1 to 0. The target still receives the damage of this
    // last hit, 1000 - 5 = 995, and the extra frames below show that the death is not raised
    // again.
    Touch(p, enemies[2]);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(impacts, 3);
    EXPECT_EQ(HealthOf(enemies[2])->CurrentHealth(), 995);
    Frames(3);
    EXPECT_EQ(died, 1);

    // The pool hands the same object out again, its lives not set anew (as a spawner that only
    // fires it would): it died at exactly 0 and must live again.
    Projectile* again = Spawn("ProjectileTestBullet", 0, hero);
    // The rest of the test says something about reuse only if the pool returns the same object,
    // hence the assertion.
    ASSERT_EQ(&again->gameObject(), object);
    EXPECT_EQ(again->GetComponent<Health>()->CurrentHealth(), 3);
    EXPECT_EQ(again->OnImpactTargetCallback.Count(), 0u);  // cleared when it went back
    int diedAgain = 0;
    again->OnDeathProjectileEvent.AddListener([&](Projectile*) { ++diedAgain; });
    Touch(again, enemies[3]);
    Touch(again, enemies[4]);
    Touch(again, enemies[5]);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(diedAgain, 1);
}

// A projectile that never hits ends itself after lifeTime; riding a particle, it detaches and the
// particle ends with it.
TEST_F(ProjectileTest, ItEndsAfterItsLifetimeAndTakesItsParticleWithIt) {
    Character* hero = Actor("Hero", "Player", {-10, 0});
    Engine::GameObject* emitter = Engine::GameObject::Create("emitter");
    emitter->SetActive(false);
    auto* ps = emitter->AddComponent<Engine::ParticleSystem>();
    // The particle would live 30 s by itself, so when it is gone after about 5 s it was the
    // projectile that ended it.
    ps->main.startLifetime = 30;
    ps->main.startSpeed = 0;
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->shape.enabled = false;
    auto* dispatcher = emitter->AddComponent<ParticleEventDispatcher>();
    auto* spawner = emitter->AddComponent<EH_GameObjectAttachedToPosition>();
    spawner->autoRegister = true;
    spawner->prefab = Engine::Template::Find("ProjectileTestBullet");
    std::vector<Projectile*> flying;
    // The spawner supplies the bullet and the id of its particle; the listener has to store that
    // id before Init, as it is what ties the bullet to the particle.
    spawner->OnSpawnObject.AddListener([&](Engine::GameObject* o, int id) {
        auto* p = o->GetComponent<Projectile>();
        p->ParticleID = id;
        p->Init(hero, nullptr, emitter);
        flying.push_back(p);
    });
    int deaths = 0;
    dispatcher->deathCallback.AddListener([&](auto&) { ++deaths; });
    emitter->SetActive(true);
    ps->Emit(1);
    Frames(1);
    ASSERT_EQ(flying.size(), 1u);
    Engine::GameObject* bullet = &flying[0]->gameObject();
    // Nothing here sets lifeTime, and its default lies between 4.9 and 5.1 s: the bullet is still
    // out after the first wait and gone after the second.
    Seconds(4.9f);
    EXPECT_TRUE(bullet->activeSelf());
    EXPECT_EQ(ps->particleCount(), 1);
    Seconds(0.2f);
    EXPECT_FALSE(bullet->activeSelf());
    Frames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(deaths, 1);
    Engine::Pool* bullets = Engine::Pool::Find("Bullets");
    EXPECT_EQ(bullets->SpawnedCount(*spawner->prefab), 0);
}

TEST_F(ProjectileTest, LightningChainsTheNearestEnemiesWithinRange) {
    struct Case {
        float range;
        size_t chained;
        size_t lines;
    };
    // The enemies stand at x = 1, 3 and 5. A range of 2.5 covers each gap of 2, so all three are
    // chained by two lines; a range of 1.5 reaches the first enemy but not the next, which leaves
    // one enemy and a single line from it to itself.
    for (const Case c : {Case{2.5f, 3, 2}, Case{1.5f, 1, 1}}) {
        Character* hero = Actor("Hero", "Player", {0, -0.5f});
        Character* friendOfHero = Actor("Friend", "Player", {0.5f, 0});  // nearer, but the owner's side
        std::vector<Character*> row;
        for (int i = 0; i < 3; ++i) row.push_back(Actor("Enemy", "Enemies", {1.0f + 2.0f * float(i), 0}));
        // The lightning holds a pointer to this local collection, so it has to be destroyed before
        // the loop body ends.
        WorldEntitiesCollection world;
        world.Add(&friendOfHero->gameObject());
        for (Character* e : row) world.Add(&e->gameObject());

        auto* lightning = Engine::GameObject::Create("lightning")->AddComponent<LightningProjectile>();
        lightning->worldEntity = &world;
        lightning->lineLightning = Engine::Template::Find("ProjectileTestLine");
        lightning->rangeLightning = c.range;
        lightning->ParticleID = -1;
        lightning->SetDamage(7);
        damages.clear();
        // The chain is built inside Init: entities and lines are checked right after it, before
        // any frame runs.
        lightning->Init(hero, nullptr, nullptr);

        ASSERT_EQ(lightning->Entities().size(), c.chained) << c.range;
        ASSERT_EQ(lightning->Lines().size(), c.lines) << c.range;
        for (size_t i = 0; i < c.chained; ++i)
            EXPECT_EQ(lightning->Entities()[i].Get(), &row[i]->gameObject()) << c.range;
        for (size_t i = 0; i < c.lines; ++i) {
            auto* anchor = lightning->Lines()[i]->GetComponent<LineAnchor>();
            EXPECT_EQ(anchor->anchorStart.Get(), &row[i]->gameObject());
            // The last line of a broken chain has no length: it ends where it starts.
            Engine::GameObject* end = i + 1 < c.chained ? &row[i + 1]->gameObject() : &row[i]->gameObject();
            EXPECT_EQ(anchor->anchorEnd.Get(), end);
        }
        EXPECT_TRUE(damages.empty());  // the damage waits delayDamage
        Seconds(0.15f);
        EXPECT_EQ(damages.size(), c.chained);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_EQ(HealthOf(row[i])->CurrentHealth(), i < c.chained ? 93 : 100) << c.range;
        EXPECT_EQ(HealthOf(friendOfHero)->CurrentHealth(), 100);

        // The list is copied before the lightning is destroyed; the copied references then read as
        // empty once their lines are gone.
        std::vector<Engine::Ref<Engine::GameObject>> lines = lightning->Lines();
        lightning->DestroyObject();
        Frames(1);
        for (auto& line : lines) EXPECT_FALSE(line);
        for (auto* a : {hero, friendOfHero, row[0], row[1], row[2]})
            Engine::GameObject::Destroy(&a->gameObject());
        Frames(1);
    }
}

TEST_F(ProjectileTest, ABombLeavesAScaledExplosionWhereItDied) {
    Character* hero = Actor("Hero", "Player", {-10, 0});
    Projectile* p = Spawn("ProjectileTestBomb", 1, hero);
    auto* bomb = dynamic_cast<BombProjectile*>(p);
    ASSERT_NE(bomb, nullptr);
    bomb->SetRangeDamage(2.5);
    bomb->transform().SetPosition({4, -2});
    Frames(1);
    // The bomb is killed through its health alone, without a target, and the explosion is already
    // out when CauseDamage returns: no frame runs before it is counted.
    bomb->GetComponent<Health>()->CauseDamage(1, nullptr, nullptr, nullptr);
    EXPECT_FALSE(bomb->gameObject().activeSelf());

    const Engine::Template& explosionTemplate = *Engine::Template::Find("ProjectileTestExplosion");
    Engine::Pool* bullets = Engine::Pool::Find("Bullets");
    ASSERT_EQ(bullets->SpawnedCount(explosionTemplate), 1);
    Projectile* explosion = nullptr;
    // Pooled projectiles can exist while inactive, so the search keeps only active ones and skips
    // the bomb itself.
    for (Projectile* q : Engine::SceneManager::FindObjectsOfType<Projectile>())
        if (q->gameObject().activeInHierarchy() && q != p) explosion = q;
    ASSERT_NE(explosion, nullptr);
    EXPECT_EQ(explosion->ParticleID, -1);
    // The range set on the bomb becomes the scale of the explosion, 2.5 on both axes.
    EXPECT_EQ(explosion->transform().localScale(), (Engine::Vector2{2.5f, 2.5f}));
    EXPECT_EQ(explosion->transform().position(), (Engine::Vector2{4, -2}));
    EXPECT_EQ(explosion->owner(), hero);
    EXPECT_EQ(explosion->Spawner(), static_cast<Engine::EngineObject*>(bomb));
    EXPECT_TRUE(explosion->CacheDamageAble().at(0)->enabled());
}

}  // namespace
