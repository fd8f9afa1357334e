#pragma once
// An active skill that carries a weapon of its own for as long as the skill exists: made when the
// skill starts (from the pool "Weapon", added to the owner's weapon holder with its definition's
// stats at weapon level 1) and fired while the skill is active. The weapon never starts or attacks
// by itself (autoActive off): a Semi weapon is armed at start and attacks once per activation, a
// Burst weapon runs its own cycle from activation to completion. The lock-on aims it at the radar's
// target. The weapon stays with the owner after each completion and serves the next execution.

#include <memory>

#include "combat/skills/BaseSkillActiveController.h"
#include "data/items/WeaponItem.h"
#include "engine/Asset.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class Weapon;

class BaseActiveWeaponSkillCore : public BaseSkillActiveControllerCore {
public:
    Engine::AssetRef<WeaponItem> weaponData;  // the weapon's definition, by asset name
    bool attackRequestOnActive = true;
    Engine::Ref<Weapon> weaponInstance;  // run state

    void OnStart() override;
    void OnActiveSkill() override;
    void LockTarget() override;
    void OnComplete() override;

    template <class V>
    void Fields(V& v) {
        BaseSkillActiveControllerCore::Fields(v);
        v("weaponData", weaponData);
        v("attackRequestOnActive", attackRequestOnActive);
    }

protected:
    void CopyTuning(BaseActiveWeaponSkillCore& clone) const;
};

template <class T>
using BaseActiveWeaponSkill = BaseSkillController<T, BaseActiveWeaponSkillCore>;

class ActiveWeaponSkill : public BaseActiveWeaponSkill<ActiveWeaponSkill> {
    ENGINE_SERIALIZABLE(ActiveWeaponSkill)
};

}  // namespace GRV::Scripts::Core
