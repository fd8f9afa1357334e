/*
 * Turns one block of template data into a contact weapon's objects, and vets the same data without
 * building any. Building and vetting both read into a fresh model, so they start from the same
 * defaults. Build copies the values into the components as they are and refuses nothing; only
 * Check reports bad ones.
 */
#include "combat/weapons/ContactWeaponModel.h"

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/Weapon.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Serialization.h"
#include "engine/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "run/core/WorldEntities.h"
#include "run/damage/DamageOnTouch.h"

namespace GRV::Scripts::Core {

void ContactWeaponModel::Build(Engine::GameObject& root, const Engine::TemplateData& data) {
    ContactWeaponModel model;
    data.Read(model);

    auto* weapon = root.AddComponent<Weapon>();
    weapon->reloadTime = model.reloadTime;
    weapon->usingTime = model.usingTime;
    weapon->delayActive = model.delayActive;
    weapon->rangeAttack = model.rangeAttack;
    weapon->CurrentDamage = model.damage;

    auto* radar = root.AddComponent<ZentrikEngine::RPG::AIFindTargetInRange>();
    radar->rangeRadius = model.rangeRadius;
    radar->enemyAI = model.enemyAI;
    radar->limitTargetFind = model.limitTargetFind;
    // With no register instance the radar's entities stay as the component starts them, and the
    // build goes on.
    if (auto* variables = VariablesAndEventsRegister::Instance())
        radar->entities = variables->worldEntities.Get();

    Engine::GameObject* aim = Engine::GameObject::Create("aim", &root);
    auto* rotate = aim->AddComponent<RotateToTarget>();
    rotate->flipToRotate = model.flipToRotate;
    rotate->speedRotate = model.speedRotate;

    Engine::GameObject* body = Engine::GameObject::Create("body", aim);
    body->AddComponent<Engine::SpriteRenderer>()->sprite = model.body.ToShapeSprite();

    Engine::GameObject* hit = Engine::GameObject::Create("hit", aim);
    // A box is centred on its object, so the object sits half a length past the near end: with
    // hitBoxStart 0.5 and a length of 3 the centre is at 2 and the box spans 0.5 to 3.5.
    hit->transform().SetLocalPosition({model.hitBoxStart + model.hitBox.x / 2, 0});
    auto* box = hit->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(model.hitBox);
    box->SetIsTrigger(true);
    box->SetDensity(0);  // a shape of the holder's body that adds no mass to it
    auto* touch = hit->AddComponent<DamageOnTouch>();
    // Truncated to a whole number, so 10.9 gives 10 here while the weapon keeps 10.9.
    touch->DamageCaused = int(model.damage);
    touch->DamageCausedKnockbackForce = model.knockBack;
    touch->intervalDamage = model.intervalDamage;
    // Starts off, so touching the weapon hurts nobody before an attack switches it on.
    touch->SetEnabled(false);
}

bool ContactWeaponModel::Check(const Engine::TemplateData& data, const std::string& file) {
    // The issue list is shared and keeps earlier entries, so the verdict compares counts from
    // before and after instead of asking for an empty list.
    const size_t before = Engine::DataIssues::All().size();
    ContactWeaponModel model;
    data.Read(model);
    auto refuse = [&file](const char* field, const char* why) {
        Engine::DataIssues::Report({file, 0, field, why});
    };
    // Written as a negated test so that NaN, which fails every comparison, is refused too.
    if (!(model.hitBox.x > 0 && model.hitBox.y > 0))
        refuse("hitBox", "the hit box needs a length and a width above 0");
    if (!(model.reloadTime > 0)) refuse("reloadTime", "the reload time must be above 0 seconds");
    if (!(model.usingTime >= 0)) refuse("usingTime", "the using time cannot be negative");
    if (!(model.body.size > 0)) refuse("body", "the body's size must be above 0");
    if (!(model.rangeAttack >= 0 && model.rangeRadius >= 0))
        refuse("rangeAttack", "a range cannot be negative");
    return Engine::DataIssues::All().size() == before;
}

}  // namespace GRV::Scripts::Core
