#pragma once
// A weapon stat definition: its prototype controller.

#include <memory>

#include "data/items/BaseAbstractItem.h"
#include "data/stats/IWeaponStatController.h"

namespace GRV::Scripts::Core {

class Character;
class Weapon;
struct WeaponStatConfig;
struct WeaponStatInstance;

class WeaponStatItem : public BaseAbstractItem {
    ENGINE_SERIALIZABLE(WeaponStatItem)
public:
    std::shared_ptr<IWeaponStatController> statController;  // the prototype

    // As StatItem::InitData, on the weapon's list of stat controllers.
    void InitData(Character* controller, Weapon* weapon, std::shared_ptr<WeaponStatInstance> dataInstance,
                  const WeaponStatConfig* config) const;

    template <class V>
    void Fields(V& v) {
        BaseAbstractItem::Fields(v);
        v("statController", statController);
    }
};

}  // namespace GRV::Scripts::Core
