#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/DoubleControlParticleInfo.h"
#include "combat/weapons/ProjectileSpawner.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/ProjectileWeaponBuilder.h"
#include "combat/weapons/SubWeaponSpawner.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Serialization.h"
#include "engine/Template.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "run/actors/CharacterMovement.h"
#include "run/core/GameState.h"
#include "run/damage/DamageFixture.h"
#include "run/damage/DamageOnTouch.h"

using namespace GRV::Scripts::Core;
using Dovrelle::Emberline::ParticleEventDispatcher;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

namespace {

// A pistol built from assets/templates/TestPistol.json: three bullets per shot straight ahead at
// 12 per second, one life each, damage 10, emitter at the scene root while it fires.
ENGINE_TEMPLATE("TestPistol", BuildProjectileWeapon);
// Data out of range (assets/templates/TestPistolBadData.json).
ENGINE_TEMPLATE("TestPistolBadData", BuildProjectileWeapon);

class ProjectileWeaponTest : public Testing::DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        hero = Actor("Hero", "Player", {0, -20});
    }

    // A pistol held by the hero at a place, its bullets collected as they spawn.
    ProjectileWeapon* Pistol(Engine::Vector2 at = {}, const char* name = "TestPistol") {
        Engine::GameObject* o = Engine::Template::Find(name)->Instantiate(at);
        auto* weapon = o->GetComponent<ProjectileWeapon>();
        weapon->Init(hero, nullptr);
        weapon->OnSpawnProjectileEvent.AddListener([this](Engine::GameObject* b) { bullets.push_back(b); });
        return weapon;
    }
    // The bullets spawned since the last call.
    std::vector<Engine::GameObject*> Shot(ProjectileWeapon* weapon) {
        bullets.clear();
        weapon->SemiTriggerAttack();
        Frames(2);  // the emitter bursts in the first frame, the dispatcher sees the births in the next
        return bullets;
    }
    static int Active(const std::vector<Engine::GameObject*>& objects) {
        return int(std::count_if(objects.begin(), objects.end(), [](auto* o) { return o->activeSelf(); }));
    }
    static VariablesAndEventsRegister* Register() {
        if (auto* reg = VariablesAndEventsRegister::Instance()) return reg;
        return Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
    }

    Character* hero = nullptr;
    std::vector<Engine::GameObject*> bullets;
};

TEST_F(ProjectileWeaponTest, TheBuilderMakesTheWeaponItsEmitterAndItsPooledBulletFromTheData) {
    ProjectileWeapon* pistol = Pistol();
    Engine::ParticleSystem* ps = pistol->spawner.Get();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(pistol->rangeAttack, 8);
    EXPECT_EQ(pistol->reloadTime, 0.5f);
    EXPECT_EQ(pistol->CurrentDamage, 10);
    EXPECT_EQ(ps->main.startSpeed.constant(), 12);
    ASSERT_EQ(ps->emission.bursts.size(), 1u);
    EXPECT_EQ(ps->emission.bursts[0].count.constant(), 3);
    EXPECT_EQ(pistol->cacheLocalpos, (Engine::Vector2{0.4f, 0}));
    ASSERT_NE(pistol->ParticleEventDispatcher(), nullptr);

    std::vector<nlohmann::json> traced;
    Engine::Trace::SetListener([&](const nlohmann::json& e) {
        if (e["event"] == "projectile_spawn") traced.push_back(e);
    });
    Engine::Trace::Open((dataDir_.path() / "trace.jsonl").string());
    std::vector<Engine::GameObject*> shot = Shot(pistol);
    Engine::Trace::SetListener(nullptr);
    Engine::Trace::Close();
    ASSERT_EQ(shot.size(), 3u);
    ASSERT_EQ(traced.size(), 3u);
    EXPECT_EQ(traced[0]["weapon"], "TestPistol");
    EXPECT_EQ(traced[0]["lives"], 1);
    EXPECT_EQ(traced[0]["damage"], 10.0);
    Engine::GameObject* bullet = shot[0];
    EXPECT_EQ(bullet->name(), "TestPistolProjectile");
    EXPECT_EQ(Engine::Pool::PoolOf(bullet), Engine::Pool::Find("Bullets"));
    EXPECT_EQ(bullet->GetComponent<Engine::CircleCollider2D>()->radius(), 0.15f);
    EXPECT_EQ(bullet->GetComponent<Health>()->CurrentHealth(), 1);
    auto* projectile = bullet->GetComponent<Projectile>();
    EXPECT_EQ(projectile->weaponOwner(), pistol);
    EXPECT_EQ(projectile->owner(), hero);
    EXPECT_EQ(projectile->Spawner(), static_cast<Engine::EngineObject*>(pistol));
    EXPECT_EQ(projectile->CacheDamageAble().at(0)->DamageCaused, 10);
    // Free: the emitter fired from the scene root, where the muzzle was.
    EXPECT_EQ(ps->gameObject().parent(), nullptr);
    EXPECT_EQ(ps->transform().position(), (Engine::Vector2{0.4f, 0}));

    // A shot while the last one still emits (its duration is 0.1 s) fires bursts of its own.
    bullets.clear();
    pistol->SemiTriggerAttack();
    Frames(1);
    pistol->SemiTriggerAttack();
    Frames(2);
    EXPECT_EQ(bullets.size(), 6u);
}

TEST_F(ProjectileWeaponTest, DataOutOfRangeIsReportedByFieldAndBuildsWithTheDefaults) {
    Engine::DataIssues::Clear();
    ProjectileWeapon* weapon = Pistol({}, "TestPistolBadData");
    std::vector<std::string> fields;
    for (const Engine::DataIssue& issue : Engine::DataIssues::All()) fields.push_back(issue.field);
    for (const char* field : {"burstCount", "particleLifetime", "spread", "livesProjectile"})
        EXPECT_NE(std::find_if(fields.begin(), fields.end(),
                               [&](const std::string& f) { return f.find(field) != std::string::npos; }),
                  fields.end())
            << field;
    const ProjectileWeaponData defaults;
    Engine::ParticleSystem* ps = weapon->spawner.Get();
    EXPECT_EQ(ps->emission.bursts[0].count.constant(), float(defaults.burstCount));
    EXPECT_EQ(ps->main.startLifetime.constant(), defaults.particleLifetime);
    EXPECT_EQ(ps->shape.angle, defaults.spread);
    EXPECT_EQ(weapon->livesProjectile, defaults.livesProjectile);
    EXPECT_EQ(Shot(weapon).size(), 1u);
}

// The weapon faced left at the shot and turned right at once (its aiming part swings it back): every
// bullet of that shot is mirrored and flies left. The same pooled bullets, shot facing right, face
// right again.
TEST_F(ProjectileWeaponTest, ABulletFacesTheWayTheWeaponFacedAtItsShot) {
    ProjectileWeapon* pistol = Pistol();
    pistol->transform().SetLocalScale({-1, 1});
    pistol->transform().SetRotation(30);
    std::vector<Engine::GameObject*> left = Shot(pistol);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_EQ(pistol->transform().localScale().x, 1);  // turned since the shot
    for (Engine::GameObject* b : left) {
        EXPECT_EQ(b->transform().localScale().x, -1);
        EXPECT_NEAR(b->transform().rotation(), 30, 1e-3);
    }
    const float before = left[0]->transform().position().x;
    Frames(6);
    EXPECT_LT(left[0]->transform().position().x, before);  // a mirrored emitter emits mirrored

    for (Engine::GameObject* b : left) b->GetComponent<Projectile>()->DestroyObject();
    Frames(2);
    pistol->transform().SetRotation(0);
    std::vector<Engine::GameObject*> right = Shot(pistol);
    ASSERT_EQ(right.size(), 3u);
    for (Engine::GameObject* b : right) {
        EXPECT_NE(std::find(left.begin(), left.end(), b), left.end());  // the same objects, reused
        EXPECT_EQ(b->transform().localScale().x, 1);
    }
    const float start = right[0]->transform().position().x;
    Frames(6);
    EXPECT_GT(right[0]->transform().position().x, start);
}

// Real contacts: two enemies stand in the bullets' way. One life: each bullet ends on the first
// enemy it meets, its particle with it; two lives: it goes on through the second.
TEST_F(ProjectileWeaponTest, LivesDecideHowManyEnemiesABulletHits) {
    struct Case {
        int lives;
        double nearHealth, farHealth;
    };
    for (Case c : {Case{1, 70, 100}, Case{2, 70, 70}}) {
        Character* nearEnemy = Actor("Near", "Enemies", {3, 0});
        Character* farEnemy = Actor("Far", "Enemies", {6, 0});
        // They stand their ground: knocked along, they would run ahead of the bullets.
        for (Character* e : {nearEnemy, farEnemy})
            e->GetComponent<CharacterMovement>()->AbleKnockBack = false;
        ProjectileWeapon* pistol = Pistol();
        pistol->SetLivesProjectile(c.lives);
        int despawned = 0;
        pistol->OnDeSpawnProjectileEvent.AddListener([&](Engine::GameObject*) { ++despawned; });
        std::vector<Engine::GameObject*> shot = Shot(pistol);
        ASSERT_EQ(shot.size(), 3u);
        EXPECT_EQ(shot[0]->GetComponent<Health>()->CurrentHealth(), c.lives);
        Seconds(1);
        EXPECT_EQ(HealthOf(nearEnemy)->CurrentHealth(), c.nearHealth) << c.lives;
        EXPECT_EQ(HealthOf(farEnemy)->CurrentHealth(), c.farHealth) << c.lives;
        EXPECT_EQ(Active(shot), 0) << c.lives;
        EXPECT_EQ(despawned, 3) << c.lives;
        Frames(2);
        EXPECT_EQ(pistol->spawner->particleCount(), 0) << c.lives;  // each bullet ended its particle
        for (Character* e : {nearEnemy, farEnemy}) Engine::GameObject::Destroy(&e->gameObject());
        Engine::GameObject::Destroy(&pistol->gameObject());
        Frames(1);
    }
}

// A stop while the day is being played leaves the bullets flying (the emitter where it fired from);
// a stop in a state between days puts the emitter back under the weapon and returns every bullet.
TEST_F(ProjectileWeaponTest, AStopClearsTheBulletsOnlyWhenTheRunIsNotPlaying) {
    VariablesAndEventsRegister* reg = Register();
    ASSERT_TRUE(reg && reg->gameState);
    struct Case {
        GameState state;
        int flying;
    };
    for (Case c : {Case{GameState::Playing, 3}, Case{GameState::Upgrade, 0}, Case{GameState::Win, 0}}) {
        ProjectileWeapon* pistol = Pistol({0, 5});
        std::vector<Engine::GameObject*> shot = Shot(pistol);
        ASSERT_EQ(shot.size(), 3u);
        reg->gameState->SetValue(c.state);
        pistol->StopWeaponRequest();
        EXPECT_EQ(Active(shot), c.flying) << int(c.state);
        EXPECT_EQ(pistol->weaponState.CurrentState(), WeaponState::None);
        Engine::GameObject* emitter = &pistol->spawner->gameObject();
        EXPECT_EQ(emitter->parent() == &pistol->gameObject(), c.flying == 0) << int(c.state);
        Engine::GameObject::Destroy(&pistol->gameObject());
        Frames(1);
    }
    reg->gameState->SetValue(GameState::None);
}

// A weapon destroyed while its emitter waits at the scene root takes the emitter with it, and the
// bullets it still carries go back to their pool rather than hang where their particles vanished.
TEST_F(ProjectileWeaponTest, ADestroyedWeaponTakesItsEmitterAlong) {
    ProjectileWeapon* pistol = Pistol();
    std::vector<Engine::GameObject*> shot = Shot(pistol);
    ASSERT_EQ(shot.size(), 3u);
    Engine::Ref<Engine::GameObject> emitter = &pistol->spawner->gameObject();
    ASSERT_EQ(emitter->parent(), nullptr);
    Engine::GameObject::Destroy(&pistol->gameObject());
    Frames(2);
    EXPECT_FALSE(emitter);
    EXPECT_EQ(Active(shot), 0);
    EXPECT_EQ(Engine::Pool::Find("Bullets")->SpawnedCount(*Engine::Template::Find("TestPistolProjectile")),
              0);
}

TEST_F(ProjectileWeaponTest, ParticleInfoAndTheSpeedStatSetTheEmitter) {
    ProjectileWeapon* pistol = Pistol();
    Engine::ParticleSystem* ps = pistol->spawner.Get();
    auto* info = ps->gameObject().AddComponent<DoubleControlParticleInfo>();
    info->BurstCount(4.7);
    info->BurstCycle(2.9);  // two cycles, 0.1 s apart
    info->SpeedStart(6);
    info->ShapeRadius(0.25);
    info->Duration(0.5);
    EXPECT_EQ(ps->emission.bursts[0].count.min, 4);
    EXPECT_EQ(ps->emission.bursts[0].count.max, 4);
    EXPECT_EQ(ps->shape.radius, 0.25f);
    EXPECT_EQ(ps->main.duration, 0.5f);
    bullets.clear();
    pistol->SemiTriggerAttack();
    Seconds(0.3f);
    EXPECT_EQ(bullets.size(), 8u);
    std::vector<Engine::Particle> live(size_t(ps->particleCount()));
    ps->GetParticles(live);
    for (const Engine::Particle& p : live) EXPECT_NEAR(p.velocity.Magnitude(), 6, 1e-4);

    pistol->SpeedProjectile(9);
    EXPECT_EQ(ps->main.startSpeed.constant(), 9);
    pistol->setupStatProjectileSpeed = false;
    pistol->SpeedProjectile(2);
    EXPECT_EQ(ps->main.startSpeed.constant(), 9);

    // A system without a burst gets one.
    auto* bare = Engine::GameObject::Create("bare")->AddComponent<Engine::ParticleSystem>();
    bare->gameObject().AddComponent<DoubleControlParticleInfo>()->BurstCount(5);
    ASSERT_EQ(bare->emission.bursts.size(), 1u);
    EXPECT_EQ(bare->emission.bursts[0].count.constant(), 5);
}

// An emitter of secondary projectiles, on a projectile (ProjectileSpawner) or on a weapon
// (SubWeaponSpawner), firing the pistol's bullet.
struct Secondary {
    Engine::GameObject* emitter;
    Engine::ParticleSystem* ps;
};
Secondary MakeEmitter(Engine::GameObject& parent) {
    Engine::GameObject* emitter = Engine::GameObject::Create("SecondaryEmitter", &parent);
    emitter->SetActive(false);
    auto* ps = emitter->AddComponent<Engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = 0.1f;
    ps->main.startLifetime = 3;
    ps->main.startSpeed = 0;
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {Engine::ParticleBurst{0, 2.0f, 1, 0.01f, 1}};
    ps->shape.enabled = false;
    emitter->AddComponent<ParticleEventDispatcher>();
    auto* handler = emitter->AddComponent<EH_GameObjectAttachedToPosition>();
    handler->autoRegister = true;
    handler->mode2D = true;
    handler->prefab = Engine::Template::Find("TestPistolProjectile");
    emitter->SetActive(true);
    return {emitter, ps};
}

// Secondary projectiles take damage, knock-back and lives from the stat totals of the weapon (the
// owner's totals plus the weapon's own), not from the weapon's damage field; a skill's projectile,
// which has no weapon, passes on its own damage and one life.
TEST_F(ProjectileWeaponTest, SecondaryProjectilesTakeTheirWeaponsStatTotals) {
    Character* strong =
        Actor("Strong", "Player", {0, -10}, {{"Damage", 40}, {"ForceBackRange", 3}, {"LivesProjectile", 2}});
    ProjectileWeapon* pistol = Pistol();
    pistol->Init(strong, nullptr);
    pistol->SetDamage(10);
    Pistol();  // make sure the bullet's template is registered and pooled
    struct Case {
        const char* what;
        bool onProjectile;
        bool withWeapon;
        double damage;
        float knockBack;
        double lives;
    };
    for (Case c :
         {Case{"projectile of a weapon", true, true, 40, 3, 2},
          Case{"skill projectile", true, false, 25, -1, 1}, Case{"sub-weapon", false, true, 40, 3, 2}}) {
        std::vector<Engine::GameObject*> secondary;
        pistol->OnSpawnProjectileEvent.RemoveAllListeners();
        pistol->OnSpawnProjectileEvent.AddListener([&](Engine::GameObject* o) { secondary.push_back(o); });
        Engine::GameObject* host = Engine::GameObject::Create("host");
        host->SetActive(false);
        Secondary s = MakeEmitter(*host);
        ProjectileSpawner* onProjectile = nullptr;
        SubWeaponSpawner* onWeapon = nullptr;
        Projectile* parent = nullptr;
        if (c.onProjectile) {
            parent = host->AddComponent<Projectile>();
            onProjectile = host->AddComponent<ProjectileSpawner>();
            onProjectile->spawner = s.ps;
        } else {
            // Added the way a template builds it: on the switched-off object, woken when it is on.
            pistol->gameObject().SetActive(false);
            onWeapon = pistol->gameObject().AddComponent<SubWeaponSpawner>();
            s.emitter->SetParent(&pistol->gameObject(), false);
            onWeapon->spawner = s.ps;
            pistol->gameObject().SetActive(true);
        }
        host->SetActive(true);
        std::vector<Engine::GameObject*> armed;
        s.emitter->GetComponent<EH_GameObjectAttachedToPosition>()->OnSpawnObject.AddListener(
            [&](Engine::GameObject* o, int) { armed.push_back(o); });
        if (onWeapon) {
            onWeapon->Spawn();
        } else {
            parent->SetDamage(25);
            parent->ParticleID = -1;
            parent->Init(strong, c.withWeapon ? pistol : nullptr, nullptr);
            onProjectile->Spawn();
        }
        Frames(2);
        ASSERT_EQ(armed.size(), 2u) << c.what;
        for (Engine::GameObject* o : armed) {
            auto* p = o->GetComponent<Projectile>();
            EXPECT_EQ(p->CacheDamageValue(), c.damage) << c.what;
            if (c.knockBack >= 0) {
                EXPECT_EQ(p->CacheDamageAble().at(0)->DamageCausedKnockbackForce, c.knockBack) << c.what;
            }
            EXPECT_EQ(o->GetComponent<Health>()->CurrentHealth(), c.lives) << c.what;
            EXPECT_EQ(p->owner(), strong) << c.what;
            EXPECT_EQ(p->weaponOwner(), c.withWeapon ? pistol : nullptr) << c.what;
            EXPECT_EQ(p->Spawner(), onProjectile ? static_cast<Engine::EngineObject*>(onProjectile)
                                                 : static_cast<Engine::EngineObject*>(onWeapon));
        }
        // Only a projectile weapon's own listeners hear of them.
        EXPECT_EQ(secondary.size(), c.withWeapon ? 2u : 0u) << c.what;
        // Ending itself, a secondary projectile ends its particle too.
        armed[0]->GetComponent<Projectile>()->DestroyObject();
        Frames(2);
        EXPECT_EQ(s.ps->particleCount(), 1) << c.what;
        if (onWeapon) Engine::GameObject::Destroy(onWeapon);
        Engine::GameObject::Destroy(s.emitter);
        Engine::GameObject::Destroy(host);
        Frames(1);
    }
}

}  // namespace
