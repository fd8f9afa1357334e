/*
 * Resolves a weapon, then that weapon's owner, and passes one event to the owner's matching
 * controllers; a missing weapon or owner ends it quietly.
 */
#include "combat/boosters/TriggerUseItemController.h"

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/boosters/TriggerUseItemControllerEvent.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/Weapon.h"
#include "engine/GameObject.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

void TriggerUseItemController::UpdateData() {
    Weapon* weapon = _weapon.Get();
    // With both references set, _weapon wins and the projectile is not consulted.
    if (!weapon)
        if (Projectile* projectile = _projectTile.Get()) weapon = projectile->weaponOwner();
    Character* owner = weapon ? weapon->Owner() : nullptr;
    if (!owner) return;
    // gameObject() is the object carrying this component, which on a projectile is not the
    // weapon's object compared below.
    const TriggerUseItemControllerEvent trigger{triggerID, &gameObject()};
    // A copy of the list: a controller that answers may change its owner's list.
    for (const auto& controller : owner->GetAllUseItemController())
        if (controller && controller->InstanceObject() == &weapon->gameObject() &&
            controller->ID() == useItemControllerID)
            controller->TriggerUseItemController(trigger);
}

}  // namespace GRV::Scripts::Core
