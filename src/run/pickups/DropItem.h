#pragma once
// An enemy's drop handler. It hears the enemy's Health as a health controller: every change of
// health records the actor that caused it, and at death that actor's collection ability gets the
// enemy's experience and the drop list is thrown onto the field as pickups. An enemy ended by Kill
// (the run manager's mass kills) has no cause, so it gives nothing.
//
// Past MergeLimit pickups on the field a currency drop adds its quantity to the first coin pickup
// instead of making another object. That coin is found through a cache that holds while it stays
// on the field, so a drop costs the same however many pickups lie there.

#include <vector>

#include "data/items/ItemWithQuantity.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/particles/ParticleSystem.h"
#include "run/damage/IHeathController.h"

namespace GRV::Scripts::Core {

class BaseItem;
class Character;
class PickAbleItem;

class DropItem : public Engine::Component, public IHeathController {
public:
    // Pickups on the field from which currency drops merge into a coin.
    static constexpr size_t MergeLimit = 100;

    std::vector<ItemWithQuantity> items;  // the drop list, set at each spawn
    float forceFrom = 1, forceToo = 3;    // range of the push distance, world units
    Engine::GameObjectCollection* itemCollection = nullptr;
    // Optional: a particle system whose particles carry the drops (OnSpawnObject receives the
    // pickup born from each); without one the pickups are spawned at the enemy.
    Engine::Ref<Engine::ParticleSystem> spawnerCoin;
    std::vector<ItemWithQuantity> queueDrop;  // drops waiting for a particle

    Character* MainCharacter();
    Character* characterCause() const { return _characterCause.Get(); }

    void OnChangeHeath(double before, double after, Character* characterCause, Weapon* weaponCause) override;
    void OnDeath() override;
    void OnRevive() override;
    // Throws the drop list, then the seasonal hat of a "Noel" enemy; limit enables the coin merge.
    void Drop(bool limit);
    // A pickup born from a particle of spawnerCoin takes the first queued drop, ready at once.
    void OnSpawnObject(Engine::GameObject& itemModel, int index);

    // The first pickup in the collection whose object name contains "Coin", or nullptr.
    static PickAbleItem* FirstCoin(Engine::GameObjectCollection& collection);

private:
    void SpawnPickup(const BaseItem& item, int quantity);

    Engine::Ref<Character> _characterCause;
    Engine::Ref<Character> _mainCharacter;
};

}  // namespace GRV::Scripts::Core
