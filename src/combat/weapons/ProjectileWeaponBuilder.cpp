/*
 * Turns template data into a working ranged weapon: an emitter, the projectile model its particles
 * carry, optional steering, and the weapon that fires it. Data is read into one settings struct,
 * repaired in place with a report for each bad value, and only then used, so the building steps
 * rely on ranges that Repair has enforced. The check runs the same read and repair without
 * building. Model settings live in a table shared by template name, which lets a later build
 * refresh a template that is already registered.
 */
#include "combat/weapons/ProjectileWeaponBuilder.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "combat/particles/CT_LivedTime.h"
#include "combat/particles/CT_TravelDistance.h"
#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/particles/EH_HomingTarget.h"
#include "combat/particles/EH_HomingTargetPoint.h"
#include "combat/particles/EH_JumpTarget.h"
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

using Dovrelle::Emberline::EventTrigger;
using Dovrelle::Emberline::EventTriggerMode;
using Dovrelle::Emberline::EventTriggerType;
using Dovrelle::Emberline::ParticleConditionalInfo;
using Dovrelle::Emberline::ParticleEventDispatcher;
using Dovrelle::Emberline::Examples::EH_GameObjectAttachedToPosition;

// The settings of every projectile model by template name; the model's builder reads the latest.
std::map<std::string, std::shared_ptr<ProjectileWeaponData>>& Models() {
    // A local static is built on first use, so the table is ready even if a weapon is built during
    // start-up of other statics.
    static std::map<std::string, std::shared_ptr<ProjectileWeaponData>> models;
    return models;
}

// Whether an authored trigger of this type may take this mode (Frame and Custom ignore theirs).
bool ModeFits(EventTriggerType type, EventTriggerMode mode) {
    // Time lived only grows, so it may repeat by increment but not by decrement, and remaining
    // lifetime is the reverse; size and speed can go both ways. A type that matches no case
    // reaches the false at the end.
    switch (type) {
        case EventTriggerType::TimeLived:
        case EventTriggerType::DistanceTraveled:
            return mode == EventTriggerMode::OneShot || mode == EventTriggerMode::RepeatByIncrement;
        case EventTriggerType::RemainingLifetime:
            return mode == EventTriggerMode::OneShot || mode == EventTriggerMode::RepeatByDecrement;
        case EventTriggerType::Size:
        case EventTriggerType::Speed:
        case EventTriggerType::DistanceTo:
            return mode != EventTriggerMode::None;
        case EventTriggerType::Frame:
        case EventTriggerType::Custom:
            return true;
    }
    return false;
}

std::string ModeText(EventTriggerMode mode) {
    const int n = int(mode);
    using Names = Engine::EnumNames<EventTriggerMode>;
    // A value outside the name table is written as its number, so the bounds test must stay ahead
    // of the index.
    return n >= 0 && n < Names::count ? Names::names[n] : std::to_string(n);
}

// Whether the data asks for the component behind a handler name. The names must stay in step with
// those BuildSteering binds: one accepted here but unknown there would be dropped without a
// report. Two names lead to the same homing-point component, one to steer and one to lock the
// point.
bool HandlerPresent(const ProjectileWeaponData& d, const std::string& name) {
    if (name == "EH_HomingTarget") return d.homingTarget.has_value();
    if (name == "EH_HomingTargetPoint" || name == "EH_HomingTargetPoint.LockPoint")
        return d.homingTargetPoint.has_value();
    if (name == "EH_JumpTarget") return d.jumpTarget.has_value();
    return name == "UpdateRotation2D";  // the spawner every projectile weapon has
}

// The same test for evaluators. BuildSteering treats any name other than CT_LivedTime as
// CT_TravelDistance, so a new evaluator accepted here needs its own branch there.
bool EvaluatorPresent(const ProjectileWeaponData& d, const std::string& name) {
    if (name == "CT_LivedTime") return d.livedTime.has_value();
    if (name == "CT_TravelDistance") return d.travelDistance.has_value();
    return false;
}

// The steering settings and the authored triggers: numbers out of range go back to their defaults;
// a trigger the emitter could not run is left out. Each with file and field.
void RepairSteering(const std::string& file, ProjectileWeaponData& d) {
    auto report = [&](const std::string& field, const std::string& message) {
        Engine::DataIssues::Report({file, 0, field, message});
    };
    auto atLeast0 = [&](const std::string& field, float& value, float fallback) {
        // Zero is kept. A NaN fails this comparison as well, so it is replaced like a negative
        // number.
        if (value >= 0) return;
        report(field, "must not be negative; the default is used");
        value = fallback;
    };
    // Absent blocks are skipped, never created: their absence is what keeps the component off the
    // emitter and makes HandlerPresent refuse triggers that name it.
    if (d.homingTarget) {
        const HomingTargetData defaults;
        atLeast0("homingTarget.angleChangingSpeed", d.homingTarget->angleChangingSpeed,
                 defaults.angleChangingSpeed);
        atLeast0("homingTarget.minSpeed", d.homingTarget->minSpeed, defaults.minSpeed);
        atLeast0("homingTarget.customHomingSpeedValue", d.homingTarget->customHomingSpeedValue,
                 defaults.customHomingSpeedValue);
    }
    if (d.homingTargetPoint) {
        const HomingTargetPointData defaults;
        atLeast0("homingTargetPoint.angleChangingSpeed", d.homingTargetPoint->angleChangingSpeed,
                 defaults.angleChangingSpeed);
        atLeast0("homingTargetPoint.minSpeed", d.homingTargetPoint->minSpeed, defaults.minSpeed);
    }
    // Zero is refused here, unlike in the fields above, where it may stand.
    if (d.jumpTarget && d.jumpTarget->timeJump <= 0) {
        report("jumpTarget.timeJump", "must be above 0; the default is used");
        d.jumpTarget->timeJump = JumpTargetData{}.timeJump;
    }
    if (d.travelDistance) atLeast0("travelDistance.distanceCheck", d.travelDistance->distanceCheck, 0);

    std::vector<ParticleTriggerData> kept;
    for (size_t i = 0; i < d.particleTriggers.size(); ++i) {
        ParticleTriggerData& t = d.particleTriggers[i];
        // Positions are those of the authored list, so a trigger left out does not shift the later
        // ones: with the first of three refused, the third is still reported as
        // particleTriggers[2].
        const std::string at = "particleTriggers[" + std::to_string(i) + "]";
        bool ok = true;
        // Marks the trigger and lets the checks go on, so one load reports several faults of the
        // same trigger instead of one at a time.
        auto refuse = [&](const std::string& field, const std::string& message) {
            report(at + "." + field, message + "; the trigger is left out");
            ok = false;
        };
        // Tested before the mode, so a DistanceTo trigger gets one message about its type and none
        // about a mode that would not help it.
        if (t.type == EventTriggerType::DistanceTo)
            refuse("type", "DistanceTo has no point to measure against in a weapon's data");
        else if (!ModeFits(t.type, t.mode))
            refuse("mode", "a trigger of this type does not take mode " + ModeText(t.mode));
        if (t.toleranceFloat < 0) refuse("toleranceFloat", "must not be negative");
        // BuildSteering casts the limit to unsigned, where -1 would become 4294967295, so
        // negatives have to stop here.
        if (t.triggerLimit < 0) refuse("triggerLimit", "must not be negative");
        // Only the step that the mode uses is tested: a decrement of 0 does not matter to
        // RepeatByIncrement. Frame and Custom triggers ignore their mode, so they are let off both
        // step tests.
        if (t.mode == EventTriggerMode::RepeatByIncrement && t.type != EventTriggerType::Frame &&
            t.type != EventTriggerType::Custom && t.increment <= 0)
            refuse("increment", "must be above 0 for RepeatByIncrement");
        if (t.mode == EventTriggerMode::RepeatByDecrement && t.type != EventTriggerType::Frame &&
            t.type != EventTriggerType::Custom && t.decrement <= 0)
            refuse("decrement", "must be above 0 for RepeatByDecrement");
        if (t.type == EventTriggerType::Custom) {
            if (t.customEvaluator.empty())
                refuse("customEvaluator", "a Custom trigger needs an evaluator");
            else if (!EvaluatorPresent(d, t.customEvaluator))
                refuse("customEvaluator", "'" + t.customEvaluator +
                                              "' is not an evaluator this weapon carries (CT_LivedTime with "
                                              "\"livedTime\", CT_TravelDistance with \"travelDistance\")");
        } else if (!t.customEvaluator.empty()) {
            // Refused rather than ignored, so that a trigger with the wrong type does not run
            // without the evaluator its data names.
            refuse("customEvaluator", "only a Custom trigger has an evaluator");
        }
        if (t.eventHandlers.empty()) refuse("eventHandlers", "names no handler");
        for (size_t h = 0; h < t.eventHandlers.size(); ++h)
            if (!HandlerPresent(d, t.eventHandlers[h]))
                refuse("eventHandlers[" + std::to_string(h) + "]",
                       "'" + t.eventHandlers[h] + "' is not a handler this weapon carries");
        // The move empties the old entry, which is not read again: the whole list is replaced
        // after the loop. Accepted triggers keep their authored order.
        if (ok) kept.push_back(std::move(t));
    }
    d.particleTriggers = std::move(kept);
}

// Adds the steering handlers and evaluators the data asks for to the emitter (after its dispatcher,
// which their set-up looks for) and gives the dispatcher the authored triggers, bound to them.
void BuildSteering(Engine::GameObject& emitter, ParticleEventDispatcher& dispatcher,
                   EH_GameObjectAttachedToPosition& spawner, const ProjectileWeaponData& d) {
    // A handle stays empty when the data lacks its block. RepairSteering has already left out the
    // triggers that would need one.
    Engine::Ref<EH_HomingTarget> homing;
    Engine::Ref<EH_HomingTargetPoint> homingPoint;
    Engine::Ref<EH_JumpTarget> jump;
    Engine::Ref<CT_LivedTime> livedTime;
    Engine::Ref<CT_TravelDistance> travelDistance;
    Engine::Ref<EH_GameObjectAttachedToPosition> spawnerRef = &spawner;
    if (d.homingTarget) {
        auto* h = emitter.AddComponent<EH_HomingTarget>();
        h->offsetTarget = d.homingTarget->offsetTarget;
        h->angleChangingSpeed = d.homingTarget->angleChangingSpeed;
        h->minSpeed = d.homingTarget->minSpeed;
        h->killParticleOnReachTarget = d.homingTarget->killParticleOnReachTarget;
        h->limitAngle = d.homingTarget->limitAngle;
        h->customHomingSpeed = d.homingTarget->customHomingSpeed;
        h->customHomingSpeedValue = d.homingTarget->customHomingSpeedValue;
        homing = h;
    }
    if (d.homingTargetPoint) {
        auto* h = emitter.AddComponent<EH_HomingTargetPoint>();
        h->offsetTarget = d.homingTargetPoint->offsetTarget;
        h->angleChangingSpeed = d.homingTargetPoint->angleChangingSpeed;
        h->minSpeed = d.homingTargetPoint->minSpeed;
        h->killParticleOnReachTarget = d.homingTargetPoint->killParticleOnReachTarget;
        homingPoint = h;
    }
    if (d.jumpTarget) {
        auto* h = emitter.AddComponent<EH_JumpTarget>();
        h->timeJump = d.jumpTarget->timeJump;
        h->killParticleOnReachTarget = d.jumpTarget->killParticleOnReachTarget;
        h->autoRegister = true;
        jump = h;
    }
    if (d.livedTime) {
        auto* c = emitter.AddComponent<CT_LivedTime>();
        c->compareMethod = d.livedTime->compareMethod;
        c->valueCompare = d.livedTime->valueCompare;
        livedTime = c;
    }
    if (d.travelDistance) {
        auto* c = emitter.AddComponent<CT_TravelDistance>();
        c->singleTrigger = d.travelDistance->singleTrigger;
        c->distanceCheck = d.travelDistance->distanceCheck;
        c->autoRegister = true;
        travelDistance = c;
    }

    // Comes after the components are added, because the listeners copy the handles by value: a
    // listener made earlier would hold an empty handle for good and do nothing.
    for (const ParticleTriggerData& t : d.particleTriggers) {
        auto trigger = std::make_shared<EventTrigger>(t.type, t.mode, 0, 0, uint32_t(t.triggerLimit),
                                                      t.toleranceFloat, nullptr, nullptr, t.name, 0);
        // All thresholds are copied whatever the type, so the type alone decides which one counts.
        // Their ranges are not tested by RepairSteering, apart from the step that the mode uses.
        trigger->timeLived = t.timeLived;
        trigger->distanceTraveled = t.distanceTraveled;
        trigger->size = t.size;
        trigger->remainingLifetime = t.remainingLifetime;
        trigger->speed = t.speed;
        trigger->increment = t.increment;
        trigger->decrement = t.decrement;
        trigger->repeatCountType = t.repeatCountType;
        // Only Custom triggers get an evaluator list, with a single listener in it. Each listener
        // tests its handle at every call, so a component destroyed earlier is passed over.
        if (t.type == EventTriggerType::Custom) {
            trigger->customEvaluator = std::make_unique<Dovrelle::Emberline::CustomTriggerEvent>();
            if (t.customEvaluator == "CT_LivedTime")
                trigger->customEvaluator->AddListener(
                    [livedTime](Dovrelle::Emberline::CustomTriggerInfo& info) {
                        if (CT_LivedTime* c = livedTime.Get()) c->EvaluateTrigger(info);
                    });
            else
                trigger->customEvaluator->AddListener(
                    [travelDistance](Dovrelle::Emberline::CustomTriggerInfo& info) {
                        if (CT_TravelDistance* c = travelDistance.Get()) c->EvaluateTrigger(info);
                    });
        }
        // One listener is added per name, in authored order, so a name listed twice is bound twice
        // and runs twice per event.
        for (const std::string& name : t.eventHandlers) {
            if (name == "EH_HomingTarget")
                trigger->eventHandlers->AddListener([homing](ParticleConditionalInfo& info) {
                    if (EH_HomingTarget* h = homing.Get()) h->MoveToTarget(info);
                });
            else if (name == "EH_HomingTargetPoint")
                trigger->eventHandlers->AddListener([homingPoint](ParticleConditionalInfo& info) {
                    if (EH_HomingTargetPoint* h = homingPoint.Get()) h->MoveToTarget(info);
                });
            else if (name == "EH_HomingTargetPoint.LockPoint")
                trigger->eventHandlers->AddListener([homingPoint](ParticleConditionalInfo&) {
                    // The same component as the name above with another action, so data can lock
                    // the point on one trigger and steer towards it on another.
                    if (EH_HomingTargetPoint* h = homingPoint.Get()) h->LockPoint();
                });
            else if (name == "EH_JumpTarget")
                trigger->eventHandlers->AddListener([jump](ParticleConditionalInfo& info) {
                    if (EH_JumpTarget* h = jump.Get()) h->MoveToTarget(info);
                });
            else if (name == "UpdateRotation2D")
                trigger->eventHandlers->AddListener([spawnerRef](ParticleConditionalInfo& info) {
                    if (EH_GameObjectAttachedToPosition* s = spawnerRef.Get()) s->UpdateRotation2D(info);
                });
        }
        dispatcher.globalTriggers.push_back(std::move(trigger));
    }
}

// Values out of range go back to their defaults, each reported with file and field.
void Repair(const std::string& file, ProjectileWeaponData& d) {
    // Fallbacks come from a default-built struct, so a default changed there is picked up here
    // without further edits.
    const ProjectileWeaponData defaults;
    // Value and fallback are generic so that one helper serves whole numbers, fractions and sizes.
    // The test is worked out by the caller, before the value is overwritten.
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
    // The burst values are repaired before the builder derives a duration from them. At least one
    // cycle and an interval above 0 keep that duration from falling below 0.02 seconds.
    check(d.burstCount < 1, "burstCount", "must be at least 1", d.burstCount, defaults.burstCount);
    check(d.burstCycles < 1, "burstCycles", "must be at least 1", d.burstCycles, defaults.burstCycles);
    check(d.burstInterval <= 0, "burstInterval", "must be above 0", d.burstInterval, defaults.burstInterval);
    check(d.spread < 0 || d.spread > 180, "spread", "must be between 0 and 180 degrees", d.spread,
          defaults.spread);
    check(d.shapeRadius < 0, "shapeRadius", "must not be negative", d.shapeRadius, defaults.shapeRadius);
    check(d.duration <= 0, "duration", "must be above 0", d.duration, defaults.duration);
    check(d.particleLifetime <= 0, "particleLifetime", "must be above 0", d.particleLifetime,
          defaults.particleLifetime);
    // One bad side replaces the whole size: 0.4 by 0 does not keep its 0.4.
    check(d.projectileSize.x <= 0 || d.projectileSize.y <= 0, "projectileSize", "must be above 0 both ways",
          d.projectileSize, defaults.projectileSize);
    check(d.livesProjectile < 1, "livesProjectile", "must be at least 1", d.livesProjectile,
          defaults.livesProjectile);
    check(d.selfDamage < 0, "selfDamage", "must not be negative", d.selfDamage, defaults.selfDamage);
    check(d.projectileLifeTime <= 0, "projectileLifeTime", "must be above 0", d.projectileLifeTime,
          defaults.projectileLifeTime);
    RepairSteering(file, d);
}

// Builds one projectile from the settings. Each value is copied into a component, so a later
// change of the settings reaches projectiles built afterwards and not those that already exist.
void BuildProjectileModel(Engine::GameObject& root, const ProjectileWeaponData& d) {
    auto* body = root.AddComponent<Engine::Rigidbody2D>();
    // Kinematic, so gravity and pushes leave the body alone; the particle it is attached to
    // decides where it goes.
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    // Half the longer side, so the circle covers the sprite's full length: 0.4 by 0.2 gives a
    // radius of 0.2, which reaches past the sprite on its short side.
    circle->SetRadius(std::max(d.projectileSize.x, d.projectileSize.y) * 0.5f);
    circle->SetIsTrigger(true);
    auto* look = root.AddComponent<Engine::SpriteRenderer>();
    look->sprite.shape = d.projectileShape;
    look->sprite.size = d.projectileSize;
    look->sprite.color = d.projectileColor;
    look->sortingOrder = 5;
    auto* health = root.AddComponent<Health>();
    // Lives are held as health: livesProjectile of 3 makes a projectile that starts with 3 out of
    // 3. Both fields are set together so that the start value never exceeds the maximum.
    health->MaxHealth = health->InitialHealth = d.livesProjectile;
    auto* touch = root.AddComponent<DamageOnTouch>();
    touch->DamageTakenDamageable = d.selfDamage;
    touch->DamageCausedKnockbackForce = d.knockBack;
    root.AddComponent<Projectile>()->lifeTime = d.projectileLifeTime;
}

// The model's template, registered on the first build; later builds refresh its settings.
const Engine::Template* ModelTemplate(const std::string& weaponName, const ProjectileWeaponData& d) {
    // The weapon's name alone makes the key: a weapon named Bow gets BowProjectile, and two
    // weapons of one name share a model and its latest settings.
    const std::string name = weaponName + "Projectile";
    std::shared_ptr<ProjectileWeaponData>& shared = Models()[name];
    // The settings object is created once and afterwards overwritten in place. Putting a new
    // object in the table instead would leave the registered builder reading the old one.
    if (!shared) shared = std::make_shared<ProjectileWeaponData>();
    *shared = d;
    // A second build of the same weapon stops here: the template is already registered, and its
    // builder will read the settings just written.
    if (const Engine::Template* found = Engine::Template::Find(name)) return found;
    std::shared_ptr<ProjectileWeaponData> settings = shared;
    return Engine::Template::Register(name,
                                      [settings](Engine::GameObject& root, const Engine::TemplateData&) {
                                          // The builder holds its own share of the settings, so
                                          // they live as long as it does, whatever happens to the
                                          // table.
                                          BuildProjectileModel(root, *settings);
                                      });
}

}  // namespace

// Runs the builder's own read and repair on a local copy that is then dropped, so whatever the
// builder would replace or leave out is reported and nothing is created. True means the shared
// issue list did not grow.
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
    // The root must already have its name: it gives the file shown in reports, such as
    // templates/Bow.json for Bow, and later the name of the projectile model.
    Repair("templates/" + root.name() + ".json", d);
    // Without a duration of its own, a shot emits for as long as its bursts take.
    if (!data.Has("duration")) d.duration = float(d.burstCycles - 1) * d.burstInterval + 0.02f;

    // The emitter first: the weapon takes it on creation.
    Engine::GameObject* emitter = Engine::GameObject::Create("Emitter", &root);
    emitter->transform().SetLocalPosition(d.muzzle);
    auto* ps = emitter->AddComponent<Engine::ParticleSystem>();
    // Neither looping nor playing by itself: particles come only when an attack fires the emitter,
    // for one duration each time.
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    // Three cycles 0.1 apart without an authored duration give 2 * 0.1 + 0.02 = 0.22 seconds, and
    // a single cycle gives 0.02. An authored duration is taken as it is, so it may be shorter than
    // the bursts.
    ps->main.duration = d.duration;
    ps->main.startLifetime = d.particleLifetime;
    ps->main.startSpeed = d.projectileSpeed;
    // A fixed cap on live particles, and each projectile rides on one. A burstCount of 30 over 10
    // cycles asks for 300, so large bursts of long-lived particles have to be planned against it.
    ps->main.maxParticles = 256;
    // World space keeps bullets on their course when the weapon moves or turns after the shot.
    ps->main.simulationSpace = Engine::ParticleSystemSimulationSpace::World;
    // With no steady rate the bursts are the only source: a burstCount of 5 over 2 cycles gives 10
    // projectiles per shot, the first 5 at time 0.
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {Engine::ParticleBurst{0, float(d.burstCount), d.burstCycles, d.burstInterval, 1}};
    ps->shape.shapeType = Engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = d.spread;
    ps->shape.radius = d.shapeRadius;
    auto* dispatcher = emitter->AddComponent<ParticleEventDispatcher>();
    auto* handler = emitter->AddComponent<EH_GameObjectAttachedToPosition>();
    handler->autoRegister = true;
    handler->poolSpawn = EH_GameObjectAttachedToPosition::PoolEnum::POOL_BULLET;
    // Called with settings that have been through Repair, so the model is not built from a size or
    // life count out of range.
    handler->prefab = ModelTemplate(root.name(), d);
    handler->alignToTravel = false;  // a bullet keeps the weapon's aim and facing
    handler->mode2D = true;
    BuildSteering(*emitter, *dispatcher, *handler, d);

    auto* look = root.AddComponent<Engine::SpriteRenderer>();
    look->sprite.shape = d.shape;
    look->sprite.size = d.size;
    look->sprite.color = d.color;
    look->sortingOrder = 6;
    auto* radar = root.AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    // The radar searches as far as the weapon reaches: the same value goes to the weapon's
    // rangeAttack below.
    radar->rangeRadius = d.rangeAttack;
    auto* aim = root.AddComponent<RotateToTarget>();
    aim->flipToRotate = d.flipToRotate;

    auto* weapon = root.AddComponent<ProjectileWeapon>();
    // The weapon's Awake reads this handle to remember the muzzle position and to listen for new
    // projectiles, so it has to be set before Awake runs.
    weapon->spawner = ps;
    weapon->rangeAttack = d.rangeAttack;
    weapon->reloadTime = d.reloadTime;
    weapon->usingTime = d.usingTime;
    weapon->CurrentDamage = d.damage;
    weapon->spaceParentMode = d.spaceParentMode;
    weapon->cleanWithSpawner = d.cleanWithSpawner;
    weapon->setupStatProjectileSpeed = d.setupStatProjectileSpeed;
    // The model's health starts from the same number, but OnSpawnObject sets the lives again from
    // this field on each spawn. A change through SetLivesProjectile therefore reaches the next
    // projectile and not those in flight.
    weapon->livesProjectile = d.livesProjectile;
}

}  // namespace GRV::Scripts::Core
