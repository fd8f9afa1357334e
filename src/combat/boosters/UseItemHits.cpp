#include "combat/boosters/UseItemHits.h"

#include <algorithm>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/boosters/IUseItemFilter.h"
#include "data/items/BaseItem.h"
#include "engine/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/core/WorldEntities.h"

namespace GRV::Scripts::Core {

namespace {

// The physics world sees shapes where they were at the last step; an actor that moved since may sit
// up to a frame's walk away from its shape, so the query reaches this much further and the plane
// distance of each actor's own place decides.
constexpr float QuerySlack = 1;

}  // namespace

const std::string& UseItemName(const IBaseUseItemController& controller) {
    static const std::string none = "(no item)";
    return controller.MainItem() ? controller.MainItem()->ID : none;
}

bool PassesUseItemFilter(const IBaseUseItemController& controller, const Engine::GameObject* damageObject) {
    if (controller.ID().empty()) return true;
    if (!damageObject) return false;
    const IUseItemFilter* filter = GameObjectExtensions::GetInterface<IUseItemFilter>(*damageObject);
    if (!filter) return false;
    const auto allowed = filter->FilterControllers();
    return std::any_of(allowed.begin(), allowed.end(), [&](const auto& c) { return c.get() == &controller; });
}

void ActorsAround(const WorldEntitiesCollection& world, Engine::Vector2 centre, float radius, int ownLayer,
                  std::vector<Engine::GameObject*>& out) {
    out.clear();
    if (!(radius > 0)) return;
    // One buffer for every query, grown when a query fills it.
    static std::vector<Engine::Collider2D*> found(64);
    const int32_t mask =
        ownLayer >= 0 && ownLayer < 32 ? ~int32_t(1u << uint32_t(ownLayer)) : Engine::LayerMask::Everything;
    int n = 0;
    for (;;) {
        n = Engine::Physics2D::OverlapCircleNonAlloc(centre, radius + QuerySlack, found, mask);
        if (n < int(found.size())) break;
        found.resize(found.size() * 2);
    }
    for (int i = 0; i < n; ++i) {
        Engine::GameObject* object = &found[size_t(i)]->gameObject();
        if (object->layer() == ownLayer || !world.Contains(object)) continue;
        if (Engine::Vector2::Distance(object->transform().position(), centre) < radius) out.push_back(object);
    }
    // An actor with several colliders is found once.
    std::sort(out.begin(), out.end(), [&](auto* a, auto* b) { return world.OrderOf(a) < world.OrderOf(b); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
}

}  // namespace GRV::Scripts::Core
