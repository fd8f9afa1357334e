#pragma once
// What every weapon template built from data shares: the fire-cycle numbers it starts with (the
// weapon's stat controllers overwrite damage, range, speed, knock-back and lives once the weapon is
// equipped), the radar that feeds it targets and the aiming part that turns it toward them.
//
// The builders of the weapon kinds (BuildMeleeWeapon, BuildLaserWeapon, BuildBoomerangWeapon) read
// these fields first and their own after them, from the same template data.

#include <string>

#include "combat/weapons/WeaponState.h"
#include "engine/Serialization.h"
#include "engine/render/ShapeSprite.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class IDamageBehavior;
class Weapon;

struct WeaponTemplateData {
    WeaponMode mode = WeaponMode::Burst;
    float reloadTime = 1;   // seconds; replaced by 1 / the attack-speed total when equipped
    float usingTime = 0;    // seconds an attack lasts
    float rangeAttack = 3;  // world units; the radar sees 1.5 x this
    double damage = 10;
    double knockBackPower = 0;
    bool flipToRotate = false;   // the aiming part mirrors the weapon to face its target
    Engine::ShapeSprite sprite;  // the damaging part: blade, beam tip or boomerang
    int sortingOrder = 5;

    template <class V>
    void Fields(V& v) {
        v("mode", mode);
        v("reloadTime", reloadTime);
        v("usingTime", usingTime);
        v("rangeAttack", rangeAttack);
        v("damage", damage);
        v("knockBackPower", knockBackPower);
        v("flipToRotate", flipToRotate);
        v("sprite", sprite);
        v("sortingOrder", sortingOrder);
    }
};

// A number of a weapon template outside [min, max] is reported with the template and the field and
// replaced by fallback.
void CheckTemplateValue(const Engine::GameObject& root, const char* field, float& value, float min, float max,
                        float fallback);
// The shared fields checked the same way: no negative times, ranges or damage, a visible sprite.
void CheckWeaponTemplateData(const Engine::GameObject& root, WeaponTemplateData& data);

// The load-time check of the same fields: each number outside the range CheckWeaponTemplateData keeps
// is reported (DataIssues) with file and field. Returns false when anything was reported.
bool ReportWeaponTemplateData(const WeaponTemplateData& data, const std::string& file);
// One number of a weapon file checked against [min, max] at load; reported with file and field.
void ReportTemplateValue(const std::string& file, const char* field, double value, double min, double max);

// Sets the weapon's fire-cycle fields from data and adds, on the weapon's own object, the radar
// (watching the run's live actors when the register holds them) and the aiming part.
void ApplyWeaponTemplateData(Weapon& weapon, const WeaponTemplateData& data);
// The starting damage and knock-back of one damage object.
void ApplyDamageTemplateData(IDamageBehavior& damage, const WeaponTemplateData& data);
// A kinematic trigger body on the object, so its hit box moves with the weapon and never joins
// the body of the actor that holds the weapon.
void AddTriggerBody(Engine::GameObject& object);

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::WeaponMode, "Burst", "Semi");
