/*
 * Keeps the list of weapons an actor holds, and derives their places and fire state from it. The
 * list's size picks the layout, so AddWeapon and RemoveWeapon change the list first and then call
 * LayOut, which can move weapons that were already held. Points does the lookup for both LayOut
 * and Flip, filling a shared scratch vector whose contents last only until the next lookup.
 * Enabling, disabling and state changes refresh the base class's cached authorisation before they
 * start or stop the weapons.
 */
#include "run/actors/CharacterHandleWeapon.h"

#include <algorithm>
#include <string>

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/RotateToTarget.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "run/spawning/FormationPoint.h"

namespace GRV::Scripts::Core {

namespace {

// Only the sign of the point's horizontal scale counts: a scale of -0.5 gives side -1, while 0 or
// 2 gives 1.
void SetSide(Weapon& weapon, const FormationPoint& point) {
    const float side = point.transform().localScale().x >= 0 ? 1.0f : -1.0f;
    for (RotateToTarget* part : weapon.RotateToTargets()) part->defaultSide = side;
}

struct LayoutPoint {
    Engine::Vector2 position;
    float side = 1;
    template <class V>
    void Fields(V& v) {
        v("position", position);
        v("side", side);
    }
};

struct Layout {
    std::vector<LayoutPoint> points;
    template <class V>
    void Fields(V& v) {
        v("points", points);
    }
};

struct Layouts {
    std::vector<Layout> layouts;
    template <class V>
    void Fields(V& v) {
        v("layouts", layouts);
    }
};

ENGINE_TEMPLATE("WeaponLayouts", [](Engine::GameObject& root, const Engine::TemplateData& data) {
    Layouts record;
    data.Read(record);
    for (size_t n = 0; n < record.layouts.size(); ++n) {
        // Names count from 1, so layouts[0] becomes "layout1", the one for a single weapon.
        // UseLayouts goes by child order and not by name, so creation order must follow the data.
        Engine::GameObject* layout = Engine::GameObject::Create("layout" + std::to_string(n + 1), &root);
        for (const LayoutPoint& p : record.layouts[n].points) {
            Engine::GameObject* point = Engine::GameObject::Create("point", layout);
            point->AddComponent<FormationPoint>();
            point->transform().SetLocalPosition(p.position);
            // The side is stored as the sign of the scale, which is where SetSide reads it back; a
            // side of 0 counts as right.
            point->transform().SetLocalScale({p.side < 0 ? -1.0f : 1.0f, 1});
        }
    }
});

}  // namespace

void CharacterHandleWeapon::UseLayouts(Engine::GameObject& layouts) {
    slotWeapon.clear();
    for (size_t i = 0; i < layouts.childCount(); ++i) slotWeapon.emplace_back(layouts.GetChild(i));
}

void CharacterHandleWeapon::Points(size_t count, bool includeInactive,
                                   std::vector<FormationPoint*>& out) const {
    out.clear();
    // Three weapons use slotWeapon[2]. With only two layouts the result stays empty, and the
    // callers then leave the weapons where they are.
    if (count == 0 || slotWeapon.size() < count) return;
    Engine::GameObject* layout = slotWeapon[count - 1].Get();
    if (!layout) return;
    for (size_t i = 0; i < layout->childCount(); ++i)
        layout->GetChild(i)->GetComponentsInChildren(out, includeInactive);
}

void CharacterHandleWeapon::LayOut() {
    Points(currentHandleWeapons.size(), true, points);
    for (size_t i = 0; i < currentHandleWeapons.size() && i < points.size(); ++i) {
        Weapon* weapon = currentHandleWeapons[i].Get();
        // An empty reference keeps its index, so the weapons after it still match their own
        // points.
        if (!weapon) continue;
        SetSide(*weapon, *points[i]);
        weapon->transform().SetPosition(points[i]->transform().position());
    }
}

void CharacterHandleWeapon::AddWeapon(Weapon* weapon) {
    if (!weapon) return;
    if (std::any_of(currentHandleWeapons.begin(), currentHandleWeapons.end(),
                    [weapon](const Engine::Ref<Weapon>& w) { return w.Get() == weapon; }))
        return;
    // Parenting and the list entry come before LayOut, which counts the new weapon. Listeners are
    // told once it is in place, and it starts last.
    weapon->gameObject().SetParent(&gameObject());
    currentHandleWeapons.push_back(weapon);
    LayOut();
    _onEquipWeaponEvent.Invoke(weapon);
    // A weapon added while the ability is blocked stays idle; AttackStart picks it up when
    // authorisation returns, provided it has autoActive.
    if (AbilityAuthorized() && weapon->autoActive) weapon->StartWeaponRequest();
}

void CharacterHandleWeapon::RemoveWeapon(Weapon* weapon) {
    if (!weapon) return;
    auto it = std::find_if(currentHandleWeapons.begin(), currentHandleWeapons.end(),
                           [weapon](const Engine::Ref<Weapon>& w) { return w.Get() == weapon; });
    if (it == currentHandleWeapons.end()) return;
    // Listeners hear of the removal while the weapon is stopped but still in the list. Erasing
    // comes after, so that going from three weapons to two lays out the remaining pair on
    // slotWeapon[1].
    weapon->StopWeaponRequest();
    _onUnEquipWeaponEvent.Invoke(weapon);
    currentHandleWeapons.erase(it);
    if (!currentHandleWeapons.empty()) LayOut();
}

void CharacterHandleWeapon::AttackStart() {
    for (const auto& ref : currentHandleWeapons)
        if (Weapon* w = ref.Get(); w && w->autoActive) w->StartWeaponRequest();
}

// Unlike AttackStart this ignores autoActive, so weapons started by other means stop too.
void CharacterHandleWeapon::AttackStop() {
    for (const auto& ref : currentHandleWeapons)
        if (Weapon* w = ref.Get()) w->StopWeaponRequest();
}

void CharacterHandleWeapon::Flip(FacingCharacter facing) {
    if (!flipPositionWeapon || currentHandleWeapons.empty()) return;
    // The same points as placement counts, inactive ones included, so the indexes match.
    Points(currentHandleWeapons.size(), true, points);
    const float side = facing == FacingCharacter::LEFT ? -1.0f : 1.0f;
    for (size_t i = 0; i < currentHandleWeapons.size() && i < points.size(); ++i) {
        Weapon* weapon = currentHandleWeapons[i].Get();
        if (!weapon) continue;
        SetSide(*weapon, *points[i]);
        // Mirrors from the point's own local position, which is never changed here, so repeated
        // flips do not add up: a point at (2, 1) puts the weapon at (-2, 1) for LEFT and back at
        // (2, 1) for RIGHT.
        Engine::Vector2 local = points[i]->transform().localPosition();
        local.x *= side;
        weapon->transform().SetLocalPosition(local);
    }
}

void CharacterHandleWeapon::EnableAbility() {
    CharacterAbility::EnableAbility();
    if (AbilityAuthorized()) AttackStart();
}

void CharacterHandleWeapon::DisableAbility() {
    CharacterAbility::DisableAbility();
    AttackStop();
}

void CharacterHandleWeapon::OnChangeState() {
    CharacterAbility::OnChangeState();
    if (AbilityAuthorized())
        AttackStart();
    else
        AttackStop();
}

void CharacterHandleWeapon::OnDespawned() {
    for (size_t i = currentHandleWeapons.size(); i-- > 0;)
        if (Weapon* w = currentHandleWeapons[i].Get()) w->DespawnWeapon();
    // The list is dropped as a whole and not through RemoveWeapon, so this method itself neither
    // lays out again nor invokes the unequip event.
    currentHandleWeapons.clear();
}

void CharacterHandleWeapon::RefreshData() {
    // Weapons that have no Data yet are passed over.
    for (const auto& ref : currentHandleWeapons)
        if (Weapon* w = ref.Get(); w && w->Data) w->RefreshData();
}

}  // namespace GRV::Scripts::Core
