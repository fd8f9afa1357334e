#pragma once
// A weapon that hurts along rays: its damage objects are ray-cast damagers (DamageOnRaycast), each
// of which hits as many actors per ray as the weapon's "LivesProjectile" total allows, nearest
// first. OnHitTarget plays where a ray meets the actor it hurt.
//
// The beam a player sees is a line from each ray's origin to where it stopped (its last allowed
// hit, or its full length), drawn while its damage object is on.

#include <string>
#include <vector>

#include "combat/weapons/Weapon.h"
#include "engine/Handle.h"

namespace Engine {
class GameObject;
class LineRenderer;
class TemplateData;
}  // namespace Engine

namespace GRV::Scripts::Core {

class DamageOnRaycast;

class LaserWeapon : public Weapon {
public:
    FeedbackAction OnHitTarget;

    // A ray damager and the line that draws it.
    struct Beam {
        Engine::Ref<DamageOnRaycast> ray;
        Engine::Ref<Engine::LineRenderer> line;
    };
    std::vector<Beam> beams;

    void OnImpactTarget(Character* target, IDamageBehavior* damageObject) override;
    void SetLivesProjectile(int lives) override;
    void RefreshData() override;

protected:
    void LateUpdate() override;
};

// Builds a laser weapon on root from template data: the fields of WeaponTemplateData (`sprite` is
// the mark shown at each hit point), then `lengthRaycast` (world units a ray reaches, 12),
// `intervalDamage` (seconds between two rays while the beam is on, 0.1), `singleDamage` (bool,
// true: each actor is hurt once per attack), `raycastCount` (actors one ray may hit before the
// lives stat sets it, 1), `beamWidth` (world units, 0.15) and `beamColor` (colour, a light red).
// The hierarchy is root (LaserWeapon, radar, aiming part) > "Beam" (DamageOnRaycast, line) and
// "HitMark" (sprite, hidden until a ray hits).
void BuildLaserWeapon(Engine::GameObject& root, const Engine::TemplateData& data);
// The load-time check of the same data (see CheckMeleeWeapon).
bool CheckLaserWeapon(const Engine::TemplateData& data, const std::string& file);

}  // namespace GRV::Scripts::Core
