#pragma once
// A trigger on a weapon or a projectile: whenever its weapon's data is refreshed, or a weapon sets
// up the projectile carrying it, it tells the controllers of that weapon whose id is
// useItemControllerID that triggerID fired here. Cost: one walk of the owner's controller list.

#include <string>

#include "combat/projectiles/IUpdateData.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class Projectile;
class Weapon;

class TriggerUseItemController : public Engine::Component, public IUpdateData {
public:
    // All set in the template.
    std::string triggerID;
    std::string useItemControllerID;
    Engine::Ref<Projectile> _projectTile;
    Engine::Ref<Weapon> _weapon;

    // The weapon is _weapon, else the projectile's weapon; nothing without one or its owner.
    void UpdateData() override;
};

}  // namespace GRV::Scripts::Core
