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
// Steering: "homingTarget", "homingTargetPoint" and "jumpTarget" put a steering handler on the
// emitter (fed by the weapon's radar), "livedTime" and "travelDistance" a custom trigger evaluator,
// and "particleTriggers" lists the emitter's triggers, each naming its evaluator and handlers:
//
//   "homingTarget": {"angleChangingSpeed": 300},
//   "livedTime": {"compareMethod": "GreaterThan", "valueCompare": 0.08},
//   "particleTriggers": [{"type": "Custom", "mode": "Repeat", "customEvaluator": "CT_LivedTime",
//                         "eventHandlers": ["EH_HomingTarget"]}]
//
// Authored triggers follow the dispatcher's rules for them: a OneShot trigger (the default mode)
// fires once per particle whatever its type, so a trigger meant to act in every pass it holds is a
// Repeat one (RepeatInfinite unless it sets a triggerLimit with RepeatForCount).
//
// Handlers: "EH_HomingTarget", "EH_HomingTargetPoint", "EH_HomingTargetPoint.LockPoint",
// "EH_JumpTarget" and "UpdateRotation2D" (the spawner's turning of its objects). Evaluators:
// "CT_LivedTime", "CT_TravelDistance".
//
// Every field is optional (defaults below). A value out of range is reported with the template's
// file and field and replaced by its default; a trigger that names a handler or evaluator the
// weapon does not carry, or a mode its type does not take, is reported and left out.

#include <optional>
#include <string>
#include <vector>

#include "combat/particles/EventTrigger.h"
#include "combat/weapons/SpaceMode.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "engine/render/ShapeSprite.h"
#include "framework/game_util/GRVUltis.h"

namespace GRV::Scripts::Core {

// The settings of the emitter's EH_HomingTarget.
struct HomingTargetData {
    Engine::Vector3 offsetTarget;
    float angleChangingSpeed = 0;  // degrees per second
    float minSpeed = 1;
    bool killParticleOnReachTarget = false;
    float limitAngle = 720;
    bool customHomingSpeed = false;
    float customHomingSpeedValue = 10;

    template <class V>
    void Fields(V& v) {
        v("offsetTarget", offsetTarget);
        v("angleChangingSpeed", angleChangingSpeed);
        v("minSpeed", minSpeed);
        v("killParticleOnReachTarget", killParticleOnReachTarget);
        v("limitAngle", limitAngle);
        v("customHomingSpeed", customHomingSpeed);
        v("customHomingSpeedValue", customHomingSpeedValue);
    }
};

// The settings of the emitter's EH_HomingTargetPoint.
struct HomingTargetPointData {
    Engine::Vector3 offsetTarget;
    float angleChangingSpeed = 0;
    float minSpeed = 1;
    bool killParticleOnReachTarget = false;

    template <class V>
    void Fields(V& v) {
        v("offsetTarget", offsetTarget);
        v("angleChangingSpeed", angleChangingSpeed);
        v("minSpeed", minSpeed);
        v("killParticleOnReachTarget", killParticleOnReachTarget);
    }
};

// The settings of the emitter's EH_JumpTarget.
struct JumpTargetData {
    float timeJump = 1;  // seconds
    bool killParticleOnReachTarget = false;

    template <class V>
    void Fields(V& v) {
        v("timeJump", timeJump);
        v("killParticleOnReachTarget", killParticleOnReachTarget);
    }
};

struct LivedTimeData {
    GRVUltis::CompareMethod compareMethod = GRVUltis::CompareMethod::EqualTo;
    float valueCompare = 0.1f;

    template <class V>
    void Fields(V& v) {
        v("compareMethod", compareMethod);
        v("valueCompare", valueCompare);
    }
};

struct TravelDistanceData {
    bool singleTrigger = false;
    float distanceCheck = 0;

    template <class V>
    void Fields(V& v) {
        v("singleTrigger", singleTrigger);
        v("distanceCheck", distanceCheck);
    }
};

// One authored trigger of the emitter's dispatcher (a global trigger every particle gets).
struct ParticleTriggerData {
    std::string name;
    Dovrelle::Emberline::EventTriggerType type = Dovrelle::Emberline::EventTriggerType::Frame;
    Dovrelle::Emberline::EventTriggerMode mode = Dovrelle::Emberline::EventTriggerMode::OneShot;
    float timeLived = 0;
    float distanceTraveled = 0;
    float size = 0;
    float remainingLifetime = 0;
    float speed = 0;
    float toleranceFloat = 0;
    Dovrelle::Emberline::EventTriggerRepeatCount repeatCountType =
        Dovrelle::Emberline::EventTriggerRepeatCount::RepeatInfinite;
    int triggerLimit = 0;
    float increment = 0;
    float decrement = 0;
    std::string customEvaluator;             // a Custom trigger's evaluator
    std::vector<std::string> eventHandlers;  // called when it fires, in order

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("mode", mode);
        v("timeLived", timeLived);
        v("distanceTraveled", distanceTraveled);
        v("size", size);
        v("remainingLifetime", remainingLifetime);
        v("speed", speed);
        v("toleranceFloat", toleranceFloat);
        v("repeatCountType", repeatCountType);
        v("triggerLimit", triggerLimit);
        v("increment", increment);
        v("decrement", decrement);
        v("customEvaluator", customEvaluator);
        v("eventHandlers", eventHandlers);
    }
};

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
    // Steering (see above).
    std::optional<HomingTargetData> homingTarget;
    std::optional<HomingTargetPointData> homingTargetPoint;
    std::optional<JumpTargetData> jumpTarget;
    std::optional<LivedTimeData> livedTime;
    std::optional<TravelDistanceData> travelDistance;
    std::vector<ParticleTriggerData> particleTriggers;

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
        v("homingTarget", homingTarget);
        v("homingTargetPoint", homingTargetPoint);
        v("jumpTarget", jumpTarget);
        v("livedTime", livedTime);
        v("travelDistance", travelDistance);
        v("particleTriggers", particleTriggers);
    }
};

// The template builder of a projectile weapon (see above); root is named after its template.
void BuildProjectileWeapon(Engine::GameObject& root, const Engine::TemplateData& data);
// The load-time check of the same data: each value the builder would replace is reported with file
// and field; false when there is any.
bool CheckProjectileWeapon(const Engine::TemplateData& data, const std::string& file);

}  // namespace GRV::Scripts::Core
