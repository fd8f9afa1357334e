#pragma once
// A weapon that swings a blade: at each attack its hit box is switched on as a trigger and a tween
// swings it for the weapon's using time; its damage objects push what they hit (AddForce) only while
// the swing lasts. The using time may not exceed the reload time (forceUsingTimeBaseOnReload): the
// first attack that finds it longer shortens it for good, and that attack already swings for the
// shorter time. The range scales the range object (and the blade under it) uniformly.

#include <string>

#include "combat/weapons/Weapon.h"
#include "engine/Handle.h"

namespace Engine {
class Collider2D;
class GameObject;
class TemplateData;
class TweenPlayer;
}  // namespace Engine

namespace GRV::Scripts::Core {

class MeleeWeapon : public Weapon {
public:
    bool forceUsingTimeBaseOnReload = true;
    Engine::Ref<Engine::Collider2D> hitBox;
    Engine::Ref<Engine::TweenPlayer> tweenAnim;
    Engine::Ref<Engine::GameObject> rangeObject;

    // The base setter is not called: rangeAttack is set here, and the range object scaled.
    void SetRange(float range) override;

protected:
    void EarlyAttack() override;
    void Attack() override;
    void StopAttack() override;
};

// Builds a melee weapon on root from template data: the fields of WeaponTemplateData (the blade is
// `sprite`; its size is the blade's length along x and width at a range of 1), then
// `forceUsingTimeBaseOnReload` (bool, true), `swingAngle` (degrees the blade sweeps, centred on the
// aim, 120), `intervalDamage` (seconds between two hits of one contact, 0.1) and `singleDamage`
// (bool, true: each actor is hit once per swing). The hierarchy is root (MeleeWeapon, radar, aiming
// part) > "Range" (scaled by the range) > "Pivot" (swung by the tween) > "Blade" (trigger box,
// DamageOnTouch, sprite).
void BuildMeleeWeapon(Engine::GameObject& root, const Engine::TemplateData& data);
// The load-time check of the same data: each field the builder would replace is reported with file
// and field; false when there is any.
bool CheckMeleeWeapon(const Engine::TemplateData& data, const std::string& file);

}  // namespace GRV::Scripts::Core
