/*
 * Implements the shared part of weapon stat controllers, whose total joins two sums: the owner's
 * capped total for the same id, found through the character's list, and the contributors in the
 * weapon's own list. InitData stores its arguments before refreshing, since an overridden
 * OnRefreshData may read those totals.
 */
#include "data/stats/controllers/BaseWeaponStatController.h"

#include "combat/weapons/Weapon.h"
#include "data/stats/IStatController.h"
#include "data/stats/WeaponStatConfig.h"
#include "data/stats/WeaponStatInstance.h"
#include "data/stats/controllers/StatTotals.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

namespace {

const std::string& NoStat() {
    static const std::string none;
    return none;
}

}  // namespace

Character* WeaponStatControllerCore::mainCharacter() const {
    return mainCharacter_.Get();
}
void WeaponStatControllerCore::SetMainCharacter(Character* character) {
    mainCharacter_ = character;
}
Weapon* WeaponStatControllerCore::MainWeapon() const {
    return mainWeapon_.Get();
}
void WeaponStatControllerCore::SetMainWeapon(Weapon* weapon) {
    mainWeapon_ = weapon;
}

const std::string& WeaponStatControllerCore::StatID() const {
    return dataStatInstance_ ? dataStatInstance_->StatID : NoStat();
}

double WeaponStatControllerCore::CurrentStatValue() const {
    if (!statConfig_ || !dataStatInstance_) return 0;
    // Depends only on the record's level; the owner's upgrade level plays no part.
    return statConfig_->GetValueAtLevel(dataStatInstance_->levelStat);
}

double WeaponStatControllerCore::GetAllValueMainCharacterStat() const {
    const Character* character = mainCharacter_.Get();
    if (!character) return 0;
    const std::string& id = StatID();
    // The first match already totals the other contributors of the id, so adding further entries
    // would count them twice.
    for (auto& c : character->statsInstance)
        if (auto* own = dynamic_cast<const IStatController*>(c.get()); own && own->StatID() == id)
            return own->GetAllValueSameStat();
    return 0;
}

double WeaponStatControllerCore::GetAllValueSelfStat() const {
    const Weapon* weapon = mainWeapon_.Get();
    return weapon ? SumSameStat(weapon->statsInstance, *this, StatOwnerKind::Weapon) : CurrentStatValue();
}

double WeaponStatControllerCore::GetAllValueSameStat() const {
    // Percentages on the weapon scale the weapon's base, not the owner's total: owner 30, weapon
    // 10 and a 50 percent booster give 30 + 15 = 45.
    return GetAllValueMainCharacterStat() + GetAllValueSelfStat();
}

void WeaponStatControllerCore::InitData(Character* controller, Weapon* weapon,
                                        std::shared_ptr<WeaponStatInstance> dataInstance,
                                        const WeaponStatConfig* config) {
    mainCharacter_ = controller;
    dataStatInstance_ = std::move(dataInstance);
    statConfig_ = config;
    mainWeapon_ = weapon;
    OnRefreshData();
}

}  // namespace GRV::Scripts::Core
