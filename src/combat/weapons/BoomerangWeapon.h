#pragma once
// A weapon that throws its hit box out, holds it at the far point and brings it back. The flight
// reaches the target's distance (moveToTarget) or the weapon's range; without a using time of its
// own a throw lasts as long as the way out and back at speedMove, cut to the reload time less
// 0.1 s when that is shorter (and when the speed is 0 or less, which would make it endless). A
// Semi weapon keeps the computed time as its using time.
//
// The flight steps at the end of every frame, in three phases: out over half of the moving time,
// the hold (holdingTime of the whole throw), and back over the other half. A free-space throw flies
// detached from the weapon, in world space, on unscaled time, so it keeps going while the run is
// frozen; otherwise the moving part stays under its parent on scaled time and rests at the parent
// once back. Unless twoSideMode, the hit box stops hurting when the way out ends.
//
// While a target is near but the weapon may not attack yet, the moving part winds up backward.

#include <string>

#include "combat/weapons/Weapon.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Engine {
class Collider2D;
class GameObject;
class TemplateData;
}  // namespace Engine

namespace GRV::Scripts::Core {

class BoomerangWeapon : public Weapon {
public:
    bool twoSideMode = false;
    bool freeSpace = false;
    bool moveToTarget = false;
    Engine::Ref<Engine::GameObject> movement;  // unset: the hit box's object
    Engine::Ref<Engine::Collider2D> hitBox;
    float holdingTime = 0;  // share (0 to 1) of a throw spent at the far point
    float speedMove = 0;    // world units per second
    FeedbackAction OnComeBackFeedBack;

    void SpeedProjectile(float speed) override;
    void SetDamage(double damage) override;
    void StopWeaponRequest() override;
    void OnDespawned() override;

    Engine::GameObject* Movement() const { return movement.Get(); }
    bool IsAttacking() const { return isAttacking; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    // A part left in flight at the scene root goes with the weapon.
    void OnDestroy() override;
    void Attack() override;

private:
    Engine::Routine Attacking(Engine::Vector2 target, float timeMove, float holdingDuration);
    // The first-frame step; an attack in the first frame takes it early.
    void TakeParts();
    // The moving part back under its remembered parent at local 0 with no rotation.
    void ResetMovement();
    void DisableDamages();

    Engine::Ref<RotateToTarget> rotate;
    bool partsTaken = false;
    bool isAttacking = false;
    Engine::Ref<Engine::GameObject> parrentMovement;
    Engine::Vector2 cacheScaleMovement = Engine::Vector2::one();
    Engine::RoutineHandle attacking;
};

// Builds a boomerang weapon on root from template data: the fields of WeaponTemplateData
// (`sprite` is the thrown part; its width is the hit circle's diameter), then `twoSideMode` (bool,
// true), `freeSpace` (bool, false), `moveToTarget` (bool, false), `holdingTime` (0 to 1, 0.2) and
// `speedMove` (world units per second, 8; the projectile-speed stat replaces it), and for a weapon
// with a custom attack (a special weapon's) `customAttackScale` (how many times its size the
// thrown part grows where it rests and back; 0, none) and `customAttackTime` (seconds, 1), and
// `thunderStrike` (a template name; empty, none): a sub-weapon ("Thunder", a SubWeaponSpawner's
// emitter) that fires one of it where the weapon stands, and a "SkillThunder" feedback whose tween
// swells the thrown part. The hierarchy is root (BoomerangWeapon, radar, aiming part, the custom
// attack's tween player, the sub-weapon spawner) > "Movement" (kinematic trigger circle,
// DamageOnTouch, sprite), "SkillThunder", "Thunder".
void BuildBoomerangWeapon(Engine::GameObject& root, const Engine::TemplateData& data);
// The load-time check of the same data (see CheckMeleeWeapon).
bool CheckBoomerangWeapon(const Engine::TemplateData& data, const std::string& file);

}  // namespace GRV::Scripts::Core
