#pragma once
// A weapon held by an actor. Its numbers come from its own stat contributors plus its owner's stats
// of the same ids.

#include <memory>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "run/actors/Character.h"
#include "run/damage/DamageEvents.h"

namespace GRV::Scripts::Core {

class IBaseStatController;
class IDamageBehavior;

class Weapon : public Engine::Component {
public:
    // The weapon's own stat controllers and weapon boosters.
    std::vector<std::shared_ptr<IBaseStatController>> statsInstance;

    // The actor holding the weapon; nullptr when none (or once it is gone).
    Character* Owner() const { return owner.Get(); }
    void SetOwner(Character* character) { owner = character; }

    // Every hit dealt through one of the weapon's damage objects, after the formula (boosters and
    // skills hook it).
    Engine::CallbackList<const GRVUltis::DamageEvent&> OnDamageEvent;
    // A damage object of the weapon touched a Health: target is its actor (or none); also called
    // when the target is already dead.
    virtual void OnImpactTarget(Character* target, IDamageBehavior* damageObject) {}

protected:
    Engine::Ref<Character> owner;
};

}  // namespace GRV::Scripts::Core
