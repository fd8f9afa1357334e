/*
 * Swings a blade and builds the object tree it swings in. The builder nests a blade under a pivot
 * under a range object, then gives the weapon handles to the box, the tween and the range object.
 * During an attack the early hook turns the box on, the attack hook fits the tween to the using
 * time and plays it with knock-back on, and the stop hook turns knock-back and box off again. The
 * check and the builder hold the blade's own fields to the same limits, so a limit changed in one
 * must be changed in the other.
 */
#include "combat/weapons/MeleeWeapon.h"

#include "combat/weapons/WeaponTemplateData.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/TweenPlayer.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "run/damage/DamageOnTouch.h"

namespace GRV::Scripts::Core {

using Knockback = IDamageBehavior::KnockbackStyles;

void MeleeWeapon::SetRange(float range) {
    rangeAttack = range;
    // The scale is assigned, not multiplied, so repeated calls do not add up: a blade 1 long ends
    // 1.5 units from the pivot at range 1.5, and 2 units at a later range of 2.
    if (Engine::GameObject* scaled = rangeObject.Get()) scaled->transform().SetLocalScale({range, range});
}

void MeleeWeapon::EarlyAttack() {
    Weapon::EarlyAttack();
    if (Engine::Collider2D* box = hitBox.Get()) {
        box->SetEnabled(true);
        box->SetIsTrigger(true);
    }
}

void MeleeWeapon::Attack() {
    Engine::TweenPlayer* tween = tweenAnim.Get();
    // Must run before the duration is copied: a using time of 0.5 with a reload of 0.3 becomes
    // 0.3, and the tween gets 0.3 too. A weapon without a tween keeps its using time.
    if (tween && forceUsingTimeBaseOnReload && reloadTime < usingTime) usingTime = reloadTime;
    if (tween) tween->duration = usingTime;
    for (IDamageBehavior* damage : CacheDamageAble()) damage->DamageCausedKnockbackType = Knockback::AddForce;
    Weapon::Attack();
    if (tween) {
        // Takes the pivot back to the start angle, from wherever the last swing left it, before
        // playing.
        tween->Sample(0);
        tween->Play();
    }
}

void MeleeWeapon::StopAttack() {
    Weapon::StopAttack();
    for (IDamageBehavior* damage : CacheDamageAble())
        damage->DamageCausedKnockbackType = Knockback::NoKnockback;
    if (Engine::Collider2D* box = hitBox.Get()) {
        box->SetEnabled(false);
        box->SetIsTrigger(false);
    }
}

namespace {

struct MeleeTemplateData {
    bool forceUsingTimeBaseOnReload = true;
    float swingAngle = 120;
    float intervalDamage = 0.1f;
    bool singleDamage = true;

    template <class V>
    void Fields(V& v) {
        v("forceUsingTimeBaseOnReload", forceUsingTimeBaseOnReload);
        v("swingAngle", swingAngle);
        v("intervalDamage", intervalDamage);
        v("singleDamage", singleDamage);
    }
};

}  // namespace

bool CheckMeleeWeapon(const Engine::TemplateData& data, const std::string& file) {
    const size_t before = Engine::DataIssues::All().size();
    WeaponTemplateData common;
    common.sprite.size = {1, 0.2f};
    data.Read(common);
    ReportWeaponTemplateData(common, file);
    MeleeTemplateData own;
    data.Read(own);
    ReportTemplateValue(file, "swingAngle", own.swingAngle, 0, 360);
    ReportTemplateValue(file, "intervalDamage", own.intervalDamage, 0, 1e6);
    // The issue list is shared by all checks and may already hold entries, so only its growth
    // tells whether this file is at fault.
    return Engine::DataIssues::All().size() == before;
}

void BuildMeleeWeapon(Engine::GameObject& root, const Engine::TemplateData& data) {
    WeaponTemplateData common;
    common.usingTime = 0.3f;
    common.rangeAttack = 1.5f;
    common.sprite.size = {1, 0.2f};
    common.sprite.color = {0.85f, 0.9f, 1, 1};
    data.Read(common);
    CheckWeaponTemplateData(root, common);
    MeleeTemplateData own;
    data.Read(own);
    CheckTemplateValue(root, "swingAngle", own.swingAngle, 0, 360, 120);
    CheckTemplateValue(root, "intervalDamage", own.intervalDamage, 0, 1e6f, 0.1f);

    auto* weapon = root.AddComponent<MeleeWeapon>();
    ApplyWeaponTemplateData(*weapon, common);
    weapon->forceUsingTimeBaseOnReload = own.forceUsingTimeBaseOnReload;

    Engine::GameObject* range = Engine::GameObject::Create("Range", &root);
    Engine::GameObject* pivot = Engine::GameObject::Create("Pivot", range);
    Engine::GameObject* blade = Engine::GameObject::Create("Blade", pivot);
    // Half the length along x puts the blade's near end on the pivot: a size of 1 by 0.2 is
    // centred at 0.5 and spans 0 to 1.
    blade->transform().SetLocalPosition({common.sprite.size.x / 2, 0});
    AddTriggerBody(*blade);
    auto* box = blade->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(common.sprite.size);
    box->SetIsTrigger(false);
    box->SetEnabled(false);
    auto* touch = blade->AddComponent<DamageOnTouch>();
    ApplyDamageTemplateData(*touch, common);
    touch->intervalDamage = own.intervalDamage;
    touch->singleDamage = own.singleDamage;
    touch->DamageCausedKnockbackType = IDamageBehavior::KnockbackStyles::NoKnockback;
    auto* renderer = blade->AddComponent<Engine::SpriteRenderer>();
    renderer->sprite = common.sprite;
    renderer->sortingOrder = common.sortingOrder;

    // The blade rests at the end of the swing's arc and sweeps across the aim during an attack.
    auto* tween = pivot->AddComponent<Engine::TweenPlayer>();
    tween->duration = common.usingTime;
    auto* swing = tween->AddTrack<Engine::TweenFunctionTrack<float>>();
    Engine::Ref<Engine::GameObject> swung = pivot;
    swing->set = [swung](float degrees) {
        if (Engine::GameObject* p = swung.Get()) p->transform().SetLocalRotation(degrees);
    };
    // Half to each side of the aim: 120 degrees runs from 60 to -60.
    swing->from = own.swingAngle / 2;
    swing->to = -own.swingAngle / 2;
    swing->ease = Engine::Ease::OutQuad;
    pivot->transform().SetLocalRotation(swing->from);

    weapon->hitBox = box;
    weapon->tweenAnim = tween;
    weapon->rangeObject = range;
    // Has to follow the rangeObject assignment; before it, the range would be stored and the
    // object left unscaled.
    weapon->SetRange(common.rangeAttack);
}

}  // namespace GRV::Scripts::Core
