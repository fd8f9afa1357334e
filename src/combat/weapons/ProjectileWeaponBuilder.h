#pragma once
// Builds a complete projectile weapon from a template's data, so a catalogue weapon is one
// registration and one data file:
//
//   ENGINE_TEMPLATE("Pistol", GRV::Scripts::Core::BuildProjectileWeapon);   // data: templates/Pistol.json
//
// The root gets the ProjectileWeapon, its radar (radius rangeAttack), an aiming part that mirrors
// the weapon toward the target's side, and a shape of its own; a child "Emitter" holds the particle
// system (a cone of burstCount particles per cycle, at projectileSpeed, spread degrees either side,
// in world space), its dispatcher and the pooled-object spawner (pool "Bullets"). The projectile
// model is the template "<name>Projectile", registered on the first build: a kinematic trigger
// circle with a shape, a Health of livesProjectile lives, a damage object that costs it selfDamage
// per hit, and a Projectile living projectileLifeTime seconds.
//
// Every field is optional (defaults below). A value out of range is reported with the template's
// file and field and replaced by its default.

#include <string>

#include "combat/weapons/SpaceMode.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "engine/render/ShapeSprite.h"

namespace GRV::Scripts::Core {

struct ProjectileWeaponData {
    // The weapon.
    float rangeAttack = 5;  // the radar's radius and the weapon's planar range
    float reloadTime = 1;   // seconds between shots until the attack-speed stat sets it
    float usingTime = 0;
    double damage = 10;  // until the damage stat sets it
    SpaceMode spaceParentMode = SpaceMode::Free;
    bool cleanWithSpawner = false;
    bool setupStatProjectileSpeed = true;
    bool flipToRotate = true;  // the aiming part mirrors instead of turning upside down
    Engine::ShapeKind shape = Engine::ShapeKind::Box;
    Engine::Vector2 size{0.6f, 0.2f};
    Engine::Color color{0.75f, 0.75f, 0.8f, 1};
    Engine::Vector2 muzzle{0.4f, 0};  // the emitter's local position
    // The emitter.
    float projectileSpeed = 10;
    int burstCount = 1;          // particles per cycle
    int burstCycles = 1;         // cycles per shot
    float burstInterval = 0.1f;  // seconds between cycles
    float spread = 0;            // degrees either side of the aim
    float shapeRadius = 0;       // the muzzle's width: particles start up to this far off the aim line
    float duration = 0.02f;      // seconds a shot emits for; unset: as long as its bursts take
    float particleLifetime = 2;  // seconds a particle (and so its projectile) flies
    // The projectile model.
    Engine::ShapeKind projectileShape = Engine::ShapeKind::Circle;
    Engine::Color projectileColor{1, 0.9f, 0.4f, 1};
    Engine::Vector2 projectileSize{0.25f, 0.25f};
    int livesProjectile = 1;
    int selfDamage = 1;  // lives a hit costs
    float knockBack = 0;
    float projectileLifeTime = 5;

    template <class V>
    void Fields(V& v) {
        v("rangeAttack", rangeAttack);
        v("reloadTime", reloadTime);
        v("usingTime", usingTime);
        v("damage", damage);
        v("spaceParentMode", spaceParentMode);
        v("cleanWithSpawner", cleanWithSpawner);
        v("setupStatProjectileSpeed", setupStatProjectileSpeed);
        v("flipToRotate", flipToRotate);
        v("shape", shape);
        v("size", size);
        v("color", color);
        v("muzzle", muzzle);
        v("projectileSpeed", projectileSpeed);
        v("burstCount", burstCount);
        v("burstCycles", burstCycles);
        v("burstInterval", burstInterval);
        v("spread", spread);
        v("shapeRadius", shapeRadius);
        v("duration", duration);
        v("particleLifetime", particleLifetime);
        v("projectileShape", projectileShape);
        v("projectileColor", projectileColor);
        v("projectileSize", projectileSize);
        v("livesProjectile", livesProjectile);
        v("selfDamage", selfDamage);
        v("knockBack", knockBack);
        v("projectileLifeTime", projectileLifeTime);
    }
};

// The template builder of a projectile weapon (see above); root is named after its template.
void BuildProjectileWeapon(Engine::GameObject& root, const Engine::TemplateData& data);
// The load-time check of the same data: each value the builder would replace is reported with file
// and field; false when there is any.
bool CheckProjectileWeapon(const Engine::TemplateData& data, const std::string& file);

}  // namespace GRV::Scripts::Core
