#pragma once
// A pickup lying on the field: an item and a quantity that an actor claims, which then flies to it
// and is added to its run inventory. The run manager resolves the pickups left at the end of a won
// day: other items go, coins are pulled to the hero at half value.

#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Pool.h"

namespace GRV::Scripts::Core {

class BaseItem;
class Character;

class PickAbleItem : public Engine::Component {
public:
    const BaseItem* item = nullptr;
    int quantity = 0;
    Engine::Ref<Character> Owner;         // the actor that claimed it, or none
    Engine::Ref<Engine::Pool> cachePool;  // the pool it came from, or none
    // Invoked after the pickup is collected; cleared when it returns to its pool.
    std::function<void()> OnCompleteEvent;

    void SetData(const BaseItem* newItem, int newQuantity) {
        item = newItem;
        quantity = newQuantity;
    }
    // The share of quantity granted on arrival; back to 1 whenever the pickup is enabled.
    float FactorReceive() const { return factorReceive; }
    void SetFactorReceive(float value) { factorReceive = value; }

    // Claims the pickup for owner unless it already has one.
    void PullToCharacter(Character* owner);
    // Back to its pool; a pickup that did not come from one is destroyed.
    void Despawn();

protected:
    void OnEnable() override { factorReceive = 1; }
    void OnDisable() override { Owner = nullptr; }

private:
    float factorReceive = 1;
};

}  // namespace GRV::Scripts::Core
