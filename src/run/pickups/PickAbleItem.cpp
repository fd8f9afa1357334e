/*
 * Moves a pickup through one life on the field: thrown out, claimed, pulled to its owner,
 * collected and despawned. AddForce holds back the pull until the push tween ends, and Update then
 * flies the pickup to its Owner and hands over to Arrive. Objects may be pooled, so OnEnable and
 * OnDisable reset what belongs to a single life, and the arrived flag tells a collected pickup
 * from a lost one.
 */
#include "run/pickups/PickAbleItem.h"

#include <cmath>

#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "framework/util/LifeTimeObject.h"
#include "run/actors/Character.h"
#include "run/pickups/CharacterCollectItem.h"

namespace GRV::Scripts::Core {

void PickAbleItem::Awake() {
    BuildPush();
}

// One tween serves every throw: it is built paused, kept alive after it completes, and given new
// end points by AddForce.
void PickAbleItem::BuildPush() {
    Engine::Transform& self = transform();
    Engine::Ref<PickAbleItem> ref(this);
    tweenForce = Engine::Tween::Move(self, self.position(), PushDuration)
                     .SetEase(Engine::Ease::OutExpo)
                     .SetUnscaled()
                     .SetAutoKill(false)
                     .OnComplete([ref] {
                         if (PickAbleItem* pickup = ref.Get()) pickup->readyToPull_ = true;
                     });
    tweenForce.Pause();
}

void PickAbleItem::OnSpawned() {
    cachePool = Engine::Pool::PoolOf(&gameObject());
}

void PickAbleItem::OnDespawned() {
    // Dropped here so that the next use of a pooled object does not call the previous user's
    // callback.
    OnCompleteEvent = nullptr;
    if (OnDisappearFeedbacks) OnDisappearFeedbacks->StopFeedbacks();
}

void PickAbleItem::OnEnable() {
    factorReceive = 1;
    arrived = false;
    // Marks a new life of the same object, which lets DropItem's coin cache notice reuse.
    ++spawnSerial;
    if (itemCollection) itemCollection->Add(&gameObject());
    if (const auto* lifetime = GetComponent<LifeTimeObject>())
        StartCoroutine(WarnBeforeLifetimeEnds(lifetime->lifeTime - DisappearWarning));
}

void PickAbleItem::OnDisable() {
    if (itemCollection) itemCollection->Remove(&gameObject());
    Owner = nullptr;
    // Moved out first: the callback may start anything, a new pull of this object included.
    std::function<void()> lost = std::move(OnLostEvent);
    // A moved-from function has no guaranteed content, so it is emptied explicitly.
    OnLostEvent = nullptr;
    if (lost && !arrived) lost();
}

Engine::Routine PickAbleItem::WarnBeforeLifetimeEnds(float seconds) {
    co_await Engine::WaitForSeconds(seconds);
    if (OnDisappearFeedbacks) OnDisappearFeedbacks->PlayFeedbacks(transform().position());
}

// The first owner stays until the pickup is disabled. A claim made during the push is kept and
// takes effect when the push ends.
void PickAbleItem::PullToCharacter(Character* owner) {
    if (!Owner) Owner = owner;
}

void PickAbleItem::AddForce(Engine::Vector2 offset) {
    readyToPull_ = false;
    if (!tweenForce) BuildPush();
    const Engine::Vector2 from = transform().position();
    tweenForce.ChangeValues(from, from + offset);
    tweenForce.Restart();
}

void PickAbleItem::Update() {
    Character* owner = Owner.Get();
    if (!owner || !readyToPull_) return;
    // At 15 units per second a frame of 1/60 s gives a step of 0.25: a pickup 1 unit away moves to
    // 0.75, one 0.2 away arrives.
    const float step = speedCollect * Engine::Time::unscaledDeltaTime();
    const Engine::Vector2 here = transform().position();
    const Engine::Vector2 target = owner->transform().position();
    const Engine::Vector2 toOwner = target - here;
    // This also catches a distance of 0, which would otherwise divide by zero below.
    if (toOwner.Magnitude() <= step) {
        Arrive(*owner);
        return;
    }
    transform().SetPosition(here + toOwner * (step / toOwner.Magnitude()));
}

void PickAbleItem::Arrive(Character& owner) {
    if (OnCollectFeedback) OnCollectFeedback->PlayFeedbacks(transform().position());
    transform().SetPosition(owner.transform().position());
    // Set before collecting, so a disable caused by the collection does not raise OnLostEvent.
    arrived = true;
    // Held on the stack: collecting may despawn this object or hand it out again.
    Engine::Ref<PickAbleItem> self(this);
    if (auto* collect = owner.GetComponent<CharacterCollectItem>(); collect && item)
        collect->Collect(*item, int(factorReceive * float(quantity)));
    if (!self) return;
    // Called through a copy, since the callback may despawn the pickup and so clear the member
    // while it runs.
    if (std::function<void()> complete = OnCompleteEvent) complete();
    // If the callback has put the object to use again, OnEnable has cleared arrived and the new
    // life is left alone.
    if (self && arrived) Despawn();
}

void PickAbleItem::Despawn() {
    if (Engine::Pool* pool = cachePool.Get()) {
        OnCompleteEvent = nullptr;
        pool->Despawn(&gameObject());
    } else {
        Engine::GameObject::Destroy(&gameObject());
    }
}

}  // namespace GRV::Scripts::Core
