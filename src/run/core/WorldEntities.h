#pragma once
// The live actors of a run, hero and enemies, as one shared list asset: the run manager adds each
// actor it creates or revives and removes it at its death; the radar and the skills that act on
// every enemy read it. Entries are the actors' scene objects, valid while listed.

#include "engine/GameObject.h"
#include "engine/SharedVariable.h"

namespace GRV::Scripts::Core {

class WorldEntitiesCollection : public Engine::SharedCollection<Engine::GameObject> {
    ENGINE_SERIALIZABLE(WorldEntitiesCollection)
};

}  // namespace GRV::Scripts::Core
