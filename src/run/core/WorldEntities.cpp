#include "run/core/WorldEntities.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(WorldEntitiesCollection);

namespace {

// The physics world sees shapes where they were at the last step; an actor that moved since may sit
// up to a frame's walk away from its shape, so the query reaches this much further and the plane
// distance of each actor's own place decides.
constexpr float QuerySlack = 1;

}  // namespace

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
