/*
 * Carries the shared weapon template numbers from loaded data onto a weapon object, with two
 * separate guards on their ranges. The Report functions only record bad values as data issues and
 * leave the data as it is; the Check functions log a warning and overwrite the value with a
 * fallback. The Apply functions copy numbers without looking at them, so out-of-range data has to
 * be corrected before they run.
 */
#include "combat/weapons/WeaponTemplateData.h"

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/Weapon.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

// The test asks whether the value lies inside the range, so a NaN, which fails both comparisons,
// also ends up replaced by the fallback.
void CheckTemplateValue(const Engine::GameObject& root, const char* field, float& value, float min, float max,
                        float fallback) {
    if (value >= min && value <= max) return;
    Engine::Log::Warning("weapon template '", root.name(), "': ", field, " is ", value, ", outside ", min,
                         " to ", max, "; ", fallback, " is used");
    value = fallback;
}

void CheckWeaponTemplateData(const Engine::GameObject& root, WeaponTemplateData& data) {
    const WeaponTemplateData defaults;
    constexpr float most = 1e6f;
    CheckTemplateValue(root, "reloadTime", data.reloadTime, 0, most, defaults.reloadTime);
    CheckTemplateValue(root, "usingTime", data.usingTime, 0, most, 0);
    CheckTemplateValue(root, "rangeAttack", data.rangeAttack, 0, most, defaults.rangeAttack);
    // CheckTemplateValue changes a float through a reference, so the two double fields are checked
    // as float copies and then written back.
    float damage = float(data.damage), knockBack = float(data.knockBackPower);
    CheckTemplateValue(root, "damage", damage, 0, most, float(defaults.damage));
    CheckTemplateValue(root, "knockBackPower", knockBack, 0, most, 0);
    data.damage = damage;
    data.knockBackPower = knockBack;
    CheckTemplateValue(root, "sprite.size.x", data.sprite.size.x, 0.01f, 100, 1);
    CheckTemplateValue(root, "sprite.size.y", data.sprite.size.y, 0.01f, 100, 1);
}

void ReportTemplateValue(const std::string& file, const char* field, double value, double min, double max) {
    if (value >= min && value <= max) return;
    Engine::DataIssues::Report(
        {file, 0, field,
         "is " + std::to_string(value) + ", outside " + std::to_string(min) + " to " + std::to_string(max)});
}

bool ReportWeaponTemplateData(const WeaponTemplateData& data, const std::string& file) {
    // The issue list is shared by all reports, so success means that it did not grow during this
    // call; issues recorded earlier do not make this data fail.
    const size_t before = Engine::DataIssues::All().size();
    constexpr double most = 1e6;
    // Zero is refused here as well, and the negated comparison also catches NaN.
    if (!(data.reloadTime > 0))
        Engine::DataIssues::Report({file, 0, "reloadTime", "the reload time must be above 0 seconds"});
    ReportTemplateValue(file, "usingTime", data.usingTime, 0, most);
    ReportTemplateValue(file, "rangeAttack", data.rangeAttack, 0, most);
    ReportTemplateValue(file, "damage", data.damage, 0, most);
    ReportTemplateValue(file, "knockBackPower", data.knockBackPower, 0, most);
    ReportTemplateValue(file, "sprite", data.sprite.size.x, 0.01, 100);
    ReportTemplateValue(file, "sprite", data.sprite.size.y, 0.01, 100);
    return Engine::DataIssues::All().size() == before;
}

void ApplyWeaponTemplateData(Weapon& weapon, const WeaponTemplateData& data) {
    weapon.mode = data.mode;
    weapon.reloadTime = data.reloadTime;
    weapon.usingTime = data.usingTime;
    weapon.rangeAttack = data.rangeAttack;
    weapon.CurrentDamage = data.damage;
    Engine::GameObject& root = weapon.gameObject();
    auto* radar = root.AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    // The radar looks further than the weapon reaches: a rangeAttack of 3 gives a radius of 4.5.
    // Without a register the radar is still added, but its entities are left unset.
    radar->rangeRadius = data.rangeAttack * 1.5f;
    if (auto* shared = VariablesAndEventsRegister::Instance()) radar->entities = shared->worldEntities.Get();
    auto* aim = root.AddComponent<RotateToTarget>();
    aim->flipToRotate = data.flipToRotate;
}

void ApplyDamageTemplateData(IDamageBehavior& damage, const WeaponTemplateData& data) {
    // The cast drops the fraction, so a damage of 10.9 becomes 10, while the knock-back keeps its
    // fraction.
    damage.DamageCaused = int(data.damage);
    damage.DamageCausedKnockbackForce = float(data.knockBackPower);
}

void AddTriggerBody(Engine::GameObject& object) {
    auto* body = object.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
}

}  // namespace GRV::Scripts::Core
