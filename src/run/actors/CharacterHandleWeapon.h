#pragma once
// The weapon holder of an actor: parents its weapon objects to the actor, lays them out on the
// FormationPoints of the layout for the number held (slotWeapon entry n-1 for n weapons, its points
// in hierarchy order), starts and stops their fire cycles with the ability's authorisation, mirrors
// the layout when the actor flips and tells listeners of each weapon added or removed.
//
// The run's actors take their layouts from the template "WeaponLayouts" (data
// assets/templates/WeaponLayouts.json: {"layouts": [{"points": [{"position": [x, y], "side": 1}]}]},
// entry n-1 for n weapons, positions local to the actor, side -1 for a point facing left).

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Handle.h"
#include "engine/Pool.h"
#include "run/actors/CharacterAbility.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class FormationPoint;
class Weapon;

class CharacterHandleWeapon : public CharacterAbility, public Engine::IPoolable {
public:
    std::vector<Engine::Ref<Engine::GameObject>> slotWeapon;  // entry n-1: the layout for n weapons
    bool flipPositionWeapon = false;

    Engine::CallbackList<Weapon*>& OnEquipWeaponEvent() { return _onEquipWeaponEvent; }
    Engine::CallbackList<Weapon*>& OnUnEquipWeaponEvent() { return _onUnEquipWeaponEvent; }
    const std::vector<Engine::Ref<Weapon>>& CurrentHandleWeapons() const { return currentHandleWeapons; }

    // The children of layouts become slotWeapon, in order (the object the template
    // "WeaponLayouts" builds).
    void UseLayouts(Engine::GameObject& layouts);
    void AddWeapon(Weapon* weapon);
    void RemoveWeapon(Weapon* weapon);
    void AttackStart();
    void AttackStop();

    void Flip(FacingCharacter facing) override;
    void EnableAbility() override;
    void DisableAbility() override;
    void OnChangeState() override;

    void OnSpawned() override {}
    // Every held weapon goes back to its pool, last to first.
    void OnDespawned() override;
    virtual void RefreshData();

private:
    // The points of the layout for count weapons, or none when there is no such layout.
    void Points(size_t count, bool includeInactive, std::vector<FormationPoint*>& out) const;
    void LayOut();

    std::vector<Engine::Ref<Weapon>> currentHandleWeapons;
    Engine::CallbackList<Weapon*> _onEquipWeaponEvent, _onUnEquipWeaponEvent;
    std::vector<FormationPoint*> points;  // scratch, reused
};

}  // namespace GRV::Scripts::Core
