/*
 * Registers the weapon stat controllers and carries refreshed totals into the weapon. Each
 * OnRefreshData fetches MainWeapon, takes its total from GetAllValueSameStat and passes it to a
 * setter; with no weapon it does nothing. Attack speed also overrides how that total is formed, so
 * its refresh pushes the owner's bonus already applied.
 */
#include "combat/weapons/stats/WeaponStatControllers.h"

#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/Weapon.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(CommonWeaponStatController);
ENGINE_REGISTER_TYPE(WeaponRangeDamageStatController);
ENGINE_REGISTER_TYPE(WeaponCriticalStatController);
ENGINE_REGISTER_TYPE(WeaponCriticalDamageStatController);
ENGINE_REGISTER_TYPE(WeaponScaleStatController);
ENGINE_REGISTER_TYPE(WeaponDamageStatController);
ENGINE_REGISTER_TYPE(WeaponRangeAttackStatController);
ENGINE_REGISTER_TYPE(WeaponForceBackStatController);
ENGINE_REGISTER_TYPE(WeaponLivesStatController);
ENGINE_REGISTER_TYPE(WeaponSpeedProjectileStatController);
ENGINE_REGISTER_TYPE(WeaponSpeedAttackStatController);

void WeaponDamageStatController::OnRefreshData() {
    if (Weapon* weapon = MainWeapon()) weapon->SetDamage(GetAllValueSameStat());
}

void WeaponRangeAttackStatController::OnRefreshData() {
    Weapon* weapon = MainWeapon();
    if (!weapon) return;
    const float range = float(GetAllValueSameStat());
    weapon->SetRange(range);
    // Computed from the local total, not read back from the weapon: a total of 4 gives a radius of
    // 6. A weapon without a radar still gets its range.
    if (auto* radar = weapon->Radar()) radar->rangeRadius = range * 1.5f;
}

void WeaponForceBackStatController::OnRefreshData() {
    if (Weapon* weapon = MainWeapon()) weapon->SetKnockBackPower(float(GetAllValueSameStat()));
}

void WeaponLivesStatController::OnRefreshData() {
    if (Weapon* weapon = MainWeapon()) weapon->SetLivesProjectile(int(GetAllValueSameStat()));
}

void WeaponSpeedProjectileStatController::OnRefreshData() {
    if (Weapon* weapon = MainWeapon()) weapon->SpeedProjectile(float(GetAllValueSameStat()));
}

double WeaponSpeedAttackStatController::GetAllValueSameStat() const {
    // An owner value of 0 leaves the weapon's own speed as it is, and -100 brings the result to 0.
    return (GetAllValueMainCharacterStat() / 100 + 1) * GetAllValueSelfStat();
}

void WeaponSpeedAttackStatController::OnRefreshData() {
    if (Weapon* weapon = MainWeapon()) weapon->SpeedAttack(float(GetAllValueSameStat()));
}

}  // namespace GRV::Scripts::Core
