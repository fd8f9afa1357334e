#pragma once
// A weapon held by an actor. Its numbers come from its own stat contributors plus its owner's stats
// of the same ids.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

class IBaseStatController;

class Weapon : public Engine::Component {
public:
    // The weapon's own stat controllers and weapon boosters.
    std::vector<std::shared_ptr<IBaseStatController>> statsInstance;

    // The actor holding the weapon; nullptr when none (or once it is gone).
    Character* Owner() const { return owner.Get(); }
    void SetOwner(Character* character) { owner = character; }

protected:
    Engine::Ref<Character> owner;
};

}  // namespace GRV::Scripts::Core
