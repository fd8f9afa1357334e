#pragma once
// A pickup lying on the field: an item and a quantity. It is pushed out when it is dropped, waits
// until an actor claims it (PullToCharacter), then flies to that actor at speedCollect world units
// per second of real time and is added to the actor's run inventory. Flight and arrival run on
// unscaled time, so a pickup keeps flying and is collected while the run is frozen (level-up box,
// shop); a lifetime component on the object, and the warning 3 s before it ends, follow scaled time.
//
// The push tween is built once per pickup and restarted for every reuse; a pickup costs no
// allocation per frame. While enabled the object is in itemCollection, which the drop handler and
// the run manager read.

#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Pool.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "engine/Tween.h"
#include "run/actors/FeedbackAction.h"

namespace GRV::Scripts::Core {

class BaseItem;
class Character;

class PickAbleItem : public Engine::Component, public Engine::IPoolable {
public:
    // Seconds of the push out, on unscaled time.
    static constexpr float PushDuration = 0.5f;
    // Seconds before the end of its lifetime at which the pickup warns that it goes.
    static constexpr float DisappearWarning = 3;

    const BaseItem* item = nullptr;
    int quantity = 0;
    float speedCollect = 15;  // world units per second of real time
    Engine::GameObjectCollection* itemCollection = nullptr;
    FeedbackAction OnCollectFeedback;
    Engine::Ref<Character> Owner;  // the actor that claimed it, or none
    // Invoked after the pickup is collected; cleared when it returns to its pool.
    std::function<void()> OnCompleteEvent;
    // Invoked instead when the pickup leaves the field without arriving (its lifetime ran out, or
    // the run ended), so that whoever waits for its arrival is not left waiting; cleared then.
    std::function<void()> OnLostEvent;
    Engine::Ref<Engine::Pool> cachePool;  // the pool it came from, or none
    Engine::TweenHandle tweenForce;       // the reusable push
    FeedbackAction OnDisappearFeedbacks;

    void SetData(const BaseItem* newItem, int newQuantity) {
        item = newItem;
        quantity = newQuantity;
    }
    // False while the pickup is being pushed out.
    bool readyToPull() const { return readyToPull_; }
    void SetReadyToPull(bool value) { readyToPull_ = value; }
    // The share of quantity granted on arrival; back to 1 whenever the pickup is enabled.
    float FactorReceive() const { return factorReceive; }
    void SetFactorReceive(float value) { factorReceive = value; }
    // Counts the pickup's spawns: a pickup seen again with the same serial has stayed on the field.
    uint32_t SpawnSerial() const { return spawnSerial; }

    // Claims the pickup for owner unless it already has one.
    void PullToCharacter(Character* owner);
    // Pushes the pickup by offset (world units) over PushDuration; it cannot be pulled meanwhile.
    void AddForce(Engine::Vector2 offset);
    // Back to its pool; a pickup that did not come from one is destroyed.
    void Despawn();

    void OnSpawned() override;
    void OnDespawned() override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void BuildPush();
    void Arrive(Character& owner);
    Engine::Routine WarnBeforeLifetimeEnds(float seconds);

    float factorReceive = 1;
    bool readyToPull_ = false;
    bool arrived = false;
    uint32_t spawnSerial = 0;
};

}  // namespace GRV::Scripts::Core
