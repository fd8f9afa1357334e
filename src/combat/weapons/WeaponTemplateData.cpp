#include "combat/weapons/WeaponTemplateData.h"

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/Weapon.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

void ApplyWeaponTemplateData(Weapon& weapon, const WeaponTemplateData& data) {
    weapon.mode = data.mode;
    weapon.reloadTime = data.reloadTime;
    weapon.usingTime = data.usingTime;
    weapon.rangeAttack = data.rangeAttack;
    weapon.CurrentDamage = data.damage;
    Engine::GameObject& root = weapon.gameObject();
    auto* radar = root.AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    radar->rangeRadius = data.rangeAttack * 1.5f;
    if (auto* shared = VariablesAndEventsRegister::Instance()) radar->entities = shared->worldEntities.Get();
    auto* aim = root.AddComponent<RotateToTarget>();
    aim->flipToRotate = data.flipToRotate;
}

void ApplyDamageTemplateData(IDamageBehavior& damage, const WeaponTemplateData& data) {
    damage.DamageCaused = int(data.damage);
    damage.DamageCausedKnockbackForce = float(data.knockBackPower);
}

void AddTriggerBody(Engine::GameObject& object) {
    auto* body = object.AddComponent<Engine::Rigidbody2D>();
    body->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    body->SetGravityScale(0);
}

}  // namespace GRV::Scripts::Core
