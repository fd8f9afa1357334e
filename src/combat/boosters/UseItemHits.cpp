/*
 * Decides whether a controller may react to a hit, settling the id-less case before it has a
 * filter build its list.
 */
#include "combat/boosters/UseItemHits.h"

#include <algorithm>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/boosters/IUseItemFilter.h"
#include "data/items/BaseItem.h"
#include "engine/GameObject.h"
#include "framework/util/GameObjectExtensions.h"

namespace GRV::Scripts::Core {

const std::string& UseItemName(const IBaseUseItemController& controller) {
    // Static, because the function returns a reference that has to outlive the call.
    static const std::string none = "(no item)";
    return controller.MainItem() ? controller.MainItem()->ID : none;
}

bool PassesUseItemFilter(const IBaseUseItemController& controller, const Engine::GameObject* damageObject) {
    if (controller.ID().empty()) return true;
    if (!damageObject) return false;
    const IUseItemFilter* filter = GameObjectExtensions::GetInterface<IUseItemFilter>(*damageObject);
    if (!filter) return false;
    const auto allowed = filter->FilterControllers();
    // Matched by address rather than by id, so controllers that share an id on two weapons stay
    // apart.
    return std::any_of(allowed.begin(), allowed.end(), [&](const auto& c) { return c.get() == &controller; });
}

}  // namespace GRV::Scripts::Core
