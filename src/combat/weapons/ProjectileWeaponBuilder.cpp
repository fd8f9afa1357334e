#include "combat/weapons/ProjectileWeaponBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/ParticleEventDispatcher.h"
#include "combat/projectiles/Projectile.h"
#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/RotateToTarget.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "run/damage/DamageOnTouch.h"
#include "run/damage/Health.h"

namespace GRV::Scripts::Core {

namespace {

using Dovrelle::Emberline::ParticleEventDispatcher;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

// The settings of every projectile model by template name; the model's builder reads the latest.
std::map<std::string, std::shared_ptr<ProjectileWeaponData>>& Models() {
    static std::map<std::string, std::shared_ptr<ProjectileWeaponData>> models;
    return models;
}

// Values out of range go back to their defaults, each reported with file and field.
void Repair(const std::string& file, ProjectileWeaponData& d) {
    const ProjectileWeaponData defaults;
    auto check = [&](bool bad, const char* field, const char* rule, auto& value, auto fallback) {
        if (!bad) return;
        Engine::DataIssues::Report({file, 0, field, std::string(rule) + "; the default is used"});
        value = fallback;
    };
    check(d.rangeAttack < 0, "rangeAttack", "must not be negative", d.rangeAttack, defaults.rangeAttack);
    check(d.reloadTime <= 0, "reloadTime", "must be above 0", d.reloadTime, defaults.reloadTime);
    check(d.usingTime < 0, "usingTime", "must not be negative", d.usingTime, defaults.usingTime);
    check(d.projectileSpeed < 0, "projectileSpeed", "must not be negative", d.projectileSpeed,
          defaults.projectileSpeed);
    check(d.burstCount < 1, "burstCount", "must be at least 1", d.burstCount, defaults.burstCount);
    check(d.burstCycles < 1, "burstCycles", "must be at least 1", d.burstCycles, defaults.burstCycles);
    check(d.burstInterval <= 0, "burstInterval", "must be above 0", d.burstInterval, defaults.burstInterval);
    check(d.spread < 0 || d.spread > 180, "spread", "must be between 0 and 180 degrees", d.spread,
          defaults.spread);
    check(d.shapeRadius < 0, "shapeRadius", "must not be negative", d.shapeRadius, defaults.shapeRadius);
    check(d.duration <= 0, "duration", "must be above 0", d.duration, defaults.duration);
    check(d.particleLifetime <= 0, "particleLifetime", "must be above 0", d.particleLifetime,
          defaults.particleLifetime);
    check(d.projectileSize.x <= 0 || d.projectileSize.y <= 0, "projectileSize", "must be above 0 both ways",
          d.projectileSize, defaults.projectileSize);
    check(d.livesProjectile < 1, "livesProjectile", "must be at least 1", d.livesProjectile,
          defaults.livesProjectile);
    check(d.selfDamage < 0, "selfDamage", "must not be negative", d.selfDamage, defaults.selfDamage);
    check(d.projectileLifeTime <= 0, "projectileLifeTime", "must be above 0", d.projectileLifeTime,
          defaults.projectileLifeTime);
}

void BuildProjectileModel(Engine::GameObject& root, const ProjectileWeaponData& d) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(std::max(d.projectileSize.x, d.projectileSize.y) * 0.5f);
    circle->SetIsTrigger(true);
    auto* look = root.AddComponent<Engine::SpriteRenderer>();
    look->sprite.shape = d.projectileShape;
    look->sprite.size = d.projectileSize;
    look->sprite.color = d.projectileColor;
    look->sortingOrder = 5;
    auto* health = root.AddComponent<Health>();
    health->MaxHealth = health->InitialHealth = d.livesProjectile;
    auto* touch = root.AddComponent<DamageOnTouch>();
    touch->DamageTakenDamageable = d.selfDamage;
    touch->DamageCausedKnockbackForce = d.knockBack;
    root.AddComponent<Projectile>()->lifeTime = d.projectileLifeTime;
}

// The model's template, registered on the first build; later builds refresh its settings.
const Engine::Template* ModelTemplate(const std::string& weaponName, const ProjectileWeaponData& d) {
    const std::string name = weaponName + "Projectile";
    std::shared_ptr<ProjectileWeaponData>& shared = Models()[name];
    if (!shared) shared = std::make_shared<ProjectileWeaponData>();
    *shared = d;
    if (const Engine::Template* found = Engine::Template::Find(name)) return found;
    std::shared_ptr<ProjectileWeaponData> settings = shared;
    return Engine::Template::Register(name,
                                      [settings](Engine::GameObject& root, const Engine::TemplateData&) {
                                          BuildProjectileModel(root, *settings);
                                      });
}

}  // namespace

bool CheckProjectileWeapon(const Engine::TemplateData& data, const std::string& file) {
    const size_t before = Engine::DataIssues::All().size();
    ProjectileWeaponData d;
    data.Read(d);
    Repair(file, d);
    return Engine::DataIssues::All().size() == before;
}

void BuildProjectileWeapon(Engine::GameObject& root, const Engine::TemplateData& data) {
    ProjectileWeaponData d;
    data.Read(d);
    Repair("templates/" + root.name() + ".json", d);
    // Without a duration of its own, a shot emits for as long as its bursts take.
    if (!data.Has("duration")) d.duration = float(d.burstCycles - 1) * d.burstInterval + 0.02f;

    // The emitter first: the weapon takes it on creation.
    Engine::GameObject* emitter = Engine::GameObject::Create("Emitter", &root);
    emitter->transform().SetLocalPosition(d.muzzle);
    auto* ps = emitter->AddComponent<Engine::ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = d.duration;
    ps->main.startLifetime = d.particleLifetime;
    ps->main.startSpeed = d.projectileSpeed;
    ps->main.maxParticles = 256;
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {Engine::ParticleBurst{0, float(d.burstCount), d.burstCycles, d.burstInterval, 1}};
    ps->shape.shapeType = Engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = d.spread;
    ps->shape.radius = d.shapeRadius;
    emitter->AddComponent<ParticleEventDispatcher>();
    auto* handler = emitter->AddComponent<EH_GameObjectAttachedToPosition>();
    handler->autoRegister = true;
    handler->poolSpawn = EH_GameObjectAttachedToPosition::PoolEnum::POOL_BULLET;
    handler->prefab = ModelTemplate(root.name(), d);
    handler->alignToTravel = false;  // a bullet keeps the weapon's aim and facing
    handler->mode2D = true;

    auto* look = root.AddComponent<Engine::SpriteRenderer>();
    look->sprite.shape = d.shape;
    look->sprite.size = d.size;
    look->sprite.color = d.color;
    look->sortingOrder = 6;
    auto* radar = root.AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    radar->rangeRadius = d.rangeAttack;
    auto* aim = root.AddComponent<RotateToTarget>();
    aim->flipToRotate = d.flipToRotate;

    auto* weapon = root.AddComponent<ProjectileWeapon>();
    weapon->spawner = ps;
    weapon->rangeAttack = d.rangeAttack;
    weapon->reloadTime = d.reloadTime;
    weapon->usingTime = d.usingTime;
    weapon->CurrentDamage = d.damage;
    weapon->spaceParentMode = d.spaceParentMode;
    weapon->cleanWithSpawner = d.cleanWithSpawner;
    weapon->setupStatProjectileSpeed = d.setupStatProjectileSpeed;
    weapon->livesProjectile = d.livesProjectile;
}

}  // namespace GRV::Scripts::Core
