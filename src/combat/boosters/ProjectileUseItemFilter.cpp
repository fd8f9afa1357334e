/*
 * Narrows the owner's controllers in two steps, first by weapon and then by id, and returns shared
 * pointers to the survivors. PassesUseItemFilter reaches it through IUseItemFilter and looks for
 * its own controller in the result.
 */
#include "combat/boosters/ProjectileUseItemFilter.h"

#include <algorithm>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

std::vector<std::shared_ptr<IBaseUseItemController>> ProjectileUseItemFilter::FilterControllers() const {
    std::vector<std::shared_ptr<IBaseUseItemController>> allowed;
    auto* projectile = GetComponent<Projectile>();
    Character* owner = projectile ? projectile->owner() : nullptr;
    Weapon* weapon = projectile ? projectile->weaponOwner() : nullptr;
    if (!owner || !weapon) return allowed;
    for (const auto& controller : owner->GetAllUseItemController()) {
        // Compared by object identity, so another weapon of the same owner adds nothing to this
        // projectile's list.
        if (!controller || controller->InstanceObject() != &weapon->gameObject()) continue;
        const std::string& id = controller->ID();
        if (id.empty() || std::find(filterID.begin(), filterID.end(), id) != filterID.end())
            allowed.push_back(controller);
    }
    return allowed;
}

}  // namespace GRV::Scripts::Core
