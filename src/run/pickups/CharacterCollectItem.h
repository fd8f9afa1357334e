#pragma once
// The actor's collection ability: it claims the pickups around the actor, grants what arrives and
// counts the coins collected in the day, from which the end-of-day coin bonus is paid.
//
// Claims come from the physics world, never from a walk of the pickups: every frame one circle
// query of radiusCollectItem on the pickups' layer, and the trigger contacts of the actor's
// colliders. A pickup is claimed once; the first actor to claim it keeps it.

#include <cstdint>

#include "data/items/ItemWithQuantity.h"
#include "engine/CallbackList.h"
#include "engine/SharedVariable.h"
#include "engine/Template.h"
#include "run/actors/CharacterAbility.h"

namespace GRV::Scripts::Core {

class BaseItem;
class Character;

class CharacterCollectItem : public CharacterAbility {
public:
    // The physics layer of pickups (assets/config/PhysicsLayers.json).
    static constexpr int LayerPickup = 6;
    // Pickups taken from one circle query; more in the circle are claimed in the next frames.
    static constexpr int MaxClaimsPerQuery = 64;

    const Engine::Template* prefabBonusCoin = nullptr;  // floating text of the bonus
    float radiusCollectItem = 2.5f;                     // claim radius, world units
    Engine::GameObjectCollection* itemCollection = nullptr;
    bool triggerEventOnCollect = false;
    Engine::CallbackList<float> OnCollectExpEvent;  // the experience just collected
    Engine::CallbackList<const ItemWithQuantity&> OnCollectItem;
    int cacheCoinCollect = 0;  // coins collected since the day's PrePlay

    // Claims the pickups closer than radiusCollectItem that nobody has claimed.
    void EveryFrame() override;
    // Grants an item: counted among the day's coins when it is the coin, added to the run
    // inventory, then told to OnCollectItem and, when triggerEventOnCollect, on the bus.
    void Collect(const BaseItem& item, int quantity);
    // Grants experience to the actor's run record, then tells OnCollectExpEvent.
    void CollectExp(float exp);
    // Pays the day's coin bonus into the actor's run inventory: the coin bonus stat, as a
    // percentage, of the coins collected in the day, truncated, and shows it as "+n". Nothing when
    // the stat is not above 0.
    void Bonus();
    // A floating text near the actor from the pool "Common": it rises 2 units over 2 s and fades
    // out in its last 0.5 s, on real time. Nothing without a template.
    void showText(const Engine::Template* prefab, const std::string& text);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;

private:
    void Claim(Engine::GameObject& object);

    uint32_t stateListener = 0;
    bool listening = false;
};

}  // namespace GRV::Scripts::Core
