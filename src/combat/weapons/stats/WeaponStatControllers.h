#pragma once
// The controllers of a weapon's own stats, one class per kind of stat. Each is a prototype on a
// weapon stat definition (`WeaponStatItem.statController`), cloned per weapon; when the weapon's
// data is refreshed it pushes its total into the weapon through the weapon's virtual setters, so a
// weapon kind decides what a number means for it (a melee weapon scales its blade by its range, a
// laser gives its rays the lives count).
//
// The kinds that push nothing are still needed: their totals are read by stat id
// (GRVUltis::GetStatValue) by the damage formula, the boosters and the bindings.

#include "data/stats/controllers/BaseWeaponStatController.h"

namespace GRV::Scripts::Core {

#define GRV_WEAPON_STAT_CONTROLLER(Name)                 \
    class Name : public BaseWeaponStatController<Name> { \
        ENGINE_SERIALIZABLE(Name)                        \
    }
#define GRV_PUSHING_WEAPON_STAT_CONTROLLER(Name)         \
    class Name : public BaseWeaponStatController<Name> { \
        ENGINE_SERIALIZABLE(Name)                        \
    public:                                              \
        void OnRefreshData() override;                   \
    }

GRV_WEAPON_STAT_CONTROLLER(CommonWeaponStatController);
GRV_WEAPON_STAT_CONTROLLER(WeaponRangeDamageStatController);
GRV_WEAPON_STAT_CONTROLLER(WeaponCriticalStatController);
GRV_WEAPON_STAT_CONTROLLER(WeaponCriticalDamageStatController);
GRV_WEAPON_STAT_CONTROLLER(WeaponScaleStatController);
// SetDamage(total).
GRV_PUSHING_WEAPON_STAT_CONTROLLER(WeaponDamageStatController);
// SetRange(total), then the radar on the weapon's own object sees 1.5 x the range.
GRV_PUSHING_WEAPON_STAT_CONTROLLER(WeaponRangeAttackStatController);
// SetKnockBackPower(total).
GRV_PUSHING_WEAPON_STAT_CONTROLLER(WeaponForceBackStatController);
// SetLivesProjectile(total truncated to an integer): 2.9 lives are 2.
GRV_PUSHING_WEAPON_STAT_CONTROLLER(WeaponLivesStatController);
// SpeedProjectile(total).
GRV_PUSHING_WEAPON_STAT_CONTROLLER(WeaponSpeedProjectileStatController);

#undef GRV_WEAPON_STAT_CONTROLLER
#undef GRV_PUSHING_WEAPON_STAT_CONTROLLER

// Attacks per second. The owner's value of the same stat is a percentage bonus on the weapon's own
// speed: a bonus of 50 on a weapon speed of 2 gives 3 attacks a second (a reload of 1/3 s). A total
// of 0 or less reaches the weapon as such, and the weapon then cannot attack.
class WeaponSpeedAttackStatController : public BaseWeaponStatController<WeaponSpeedAttackStatController> {
    ENGINE_SERIALIZABLE(WeaponSpeedAttackStatController)
public:
    double GetAllValueSameStat() const override;
    void OnRefreshData() override;
};

}  // namespace GRV::Scripts::Core
