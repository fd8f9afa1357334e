#pragma once
// The hit filter of a projectile: of its owner's use-item controllers, those bound to the weapon
// that fired it whose id is empty or one of filterID. An empty filterID passes the id-less ones only.
// Cost: one walk of the owner's controller list per read.

#include <string>
#include <vector>

#include "combat/boosters/IUseItemFilter.h"
#include "engine/Component.h"

namespace GRV::Scripts::Core {

class ProjectileUseItemFilter : public Engine::Component, public IUseItemFilter {
public:
    std::vector<std::string> filterID;  // set in the template

    // In the owner's list order; none without a projectile, an owner or a weapon.
    std::vector<std::shared_ptr<IBaseUseItemController>> FilterControllers() const override;
};

}  // namespace GRV::Scripts::Core
