#pragma once
// The live actors of a run, hero and enemies, as one shared list asset: the run manager adds each
// actor it creates or revives and removes it at its death; the radar and the skills that act on
// every enemy read it. Entries are the actors' scene objects, valid while listed.

#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

class WorldEntitiesCollection : public Engine::SharedCollection<Engine::GameObject> {
    ENGINE_SERIALIZABLE(WorldEntitiesCollection)
};

// The actors of world off ownLayer whose own place lies strictly within radius of centre in the
// plane, in the collection's order, into out (emptied first). Found through a physics query around
// centre, so only actors with a collider are seen, and the cost follows what stands in the circle,
// not the size of the collection. Allocates nothing once warm.
void ActorsAround(const WorldEntitiesCollection& world, Engine::Vector2 centre, float radius, int ownLayer,
                  std::vector<Engine::GameObject*>& out);

}  // namespace GRV::Scripts::Core
