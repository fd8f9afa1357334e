#pragma once
// A weapon's own stat controller. Its total is the owner's capped total of the same stat id plus
// the weapon's own contributors. Prototypes sit on weapon stat definitions
// (`WeaponStatItem.statController`); each weapon gets a clone, filled by InitData.

#include <memory>

#include "data/stats/IBaseStatController.h"

namespace GRV::Scripts::Core {

class Character;
class Weapon;
struct WeaponStatConfig;
struct WeaponStatInstance;

class IWeaponStatController : public IBaseStatController {
public:
    virtual Character* mainCharacter() const = 0;
    virtual void SetMainCharacter(Character* character) = 0;
    virtual Weapon* MainWeapon() const = 0;
    virtual void SetMainWeapon(Weapon* weapon) = 0;
    virtual const std::shared_ptr<WeaponStatInstance>& dataStatInstance() const = 0;
    virtual void SetDataStatInstance(std::shared_ptr<WeaponStatInstance> instance) = 0;
    virtual const WeaponStatConfig* statConfig() const = 0;
    virtual void SetStatConfig(const WeaponStatConfig* config) = 0;

    virtual void InitData(Character* controller, Weapon* weapon,
                          std::shared_ptr<WeaponStatInstance> dataInstance,
                          const WeaponStatConfig* config) = 0;
    virtual std::unique_ptr<IWeaponStatController> Clone() const = 0;
};

}  // namespace GRV::Scripts::Core
