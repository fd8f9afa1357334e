/*
 * Attaches a stat to a weapon, initialising the controller that already serves it or else a new
 * clone of the prototype.
 */
#include "data/stats/WeaponStatItem.h"

#include <typeinfo>

#include "combat/weapons/Weapon.h"
#include "data/stats/WeaponStatInstance.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(WeaponStatItem);

void WeaponStatItem::InitData(Character* controller, Weapon* weapon,
                              std::shared_ptr<WeaponStatInstance> dataInstance,
                              const WeaponStatConfig* config) const {
    if (!weapon || !statController || !dataInstance) return;
    for (const auto& entry : weapon->statsInstance) {
        auto* existing = dynamic_cast<IWeaponStatController*>(entry.get());
        // The exact dynamic class is compared, so a controller of a derived class with the same id
        // is not reused.
        if (existing && typeid(*existing) == typeid(*statController) && existing->dataStatInstance() &&
            existing->StatID() == dataInstance->StatID) {
            existing->InitData(controller, weapon, std::move(dataInstance), config);
            return;
        }
    }
    std::shared_ptr<IWeaponStatController> clone = statController->Clone();
    if (!clone) return;
    // Appended before InitData, so that a total taken during its refresh finds the clone as the
    // base for percentages.
    weapon->statsInstance.push_back(clone);
    clone->InitData(controller, weapon, std::move(dataInstance), config);
}

}  // namespace GRV::Scripts::Core
