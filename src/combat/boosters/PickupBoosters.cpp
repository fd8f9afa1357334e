/*
 * Applies the effects of pickups and rewards to their owner, mostly at the moment a controller
 * starts. Each OnStart runs the base start first, then acts once through an event, a shared helper
 * or a component of the owner. The speed and immortality boosts also undo their effect in
 * OnDestroy, before the base teardown. Components are looked up afresh at start and end, so an
 * owner that is missing or lacks the component is skipped.
 */
#include "combat/boosters/PickupBoosters.h"

#include "combat/boosters/TryWeaponEvent.h"
#include "data/items/BaseItem.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "framework/game_util/GRVUltis.h"
#include "run/actors/Character.h"
#include "run/actors/CharacterMovement.h"
#include "run/damage/Health.h"
#include "run/pickups/PickAbleItem.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(TryWeapon);
ENGINE_REGISTER_TYPE(UnlockCharacter);
ENGINE_REGISTER_TYPE(BoosterSpeedController);
ENGINE_REGISTER_TYPE(BoosterImmortalController);
ENGINE_REGISTER_TYPE(BoosterHealHPController);
ENGINE_REGISTER_TYPE(BoosterCollectController);

void TryWeapon::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::EventBus::Trigger(TryWeaponEvent{});
}

void UnlockCharacter::OnStart() {
    BaseUseItemControllerCore::OnStart();
    GRVUltis::UnlockCharacter(characterID, true);
}

std::shared_ptr<IBaseUseItemController> UnlockCharacter::Clone() const {
    auto clone = CloneBase();
    // A field of the derived type has to be copied here by hand: left out, the clone would start
    // with its default and not the value from data.
    clone->characterID = characterID;
    return clone;
}

void BoosterSpeedController::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Character* owner = Owner();
    if (auto* movement = owner ? owner->GetComponent<CharacterMovement>() : nullptr) {
        movement->factorSpeedOnRun = factorSpeed;
        movement->Run(true);
    }
}

void BoosterSpeedController::OnDestroy() {
    Character* owner = Owner();
    if (auto* movement = owner ? owner->GetComponent<CharacterMovement>() : nullptr) {
        // Another booster may have written its own factor since OnStart, so this one's is put back
        // before the switch.
        movement->factorSpeedOnRun = factorSpeed;
        movement->Run(false);
    }
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> BoosterSpeedController::Clone() const {
    auto clone = CloneBase();
    clone->factorSpeed = factorSpeed;
    return clone;
}

void BoosterImmortalController::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Character* owner = Owner();
    if (auto* health = owner ? owner->GetComponent<Health>() : nullptr) {
        health->SetImmortal(true);
        // Set only once a Health was found, so a start that took no hold leaves nothing to
        // release.
        holding = true;
    }
}

void BoosterImmortalController::OnDestroy() {
    // Only a hold this controller took is given back: the count is shared with the boss
    // introductions and other boosters, and an extra release would end their immortality.
    Character* owner = Owner();
    if (auto* health = owner ? owner->GetComponent<Health>() : nullptr; health && holding)
        health->SetImmortal(false);
    // Cleared so that a repeated OnDestroy cannot release a second time.
    holding = false;
    BaseUseItemControllerCore::OnDestroy();
}

void BoosterImmortalController::GiveAfterRevive(Character& hero) {
    // Built directly, not cloned from an item's prototype, so its duration must be filled in here
    // before the hero receives it.
    auto immortal = std::make_shared<BoosterImmortalController>();
    immortal->durationType = DurationType::Time;
    immortal->duration = ReviveDuration;
    immortal->Init(&hero, nullptr, nullptr);
    hero.AddUseItemController(std::move(immortal));
}

void BoosterHealHPController::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Character* owner = Owner();
    // A heal is negative damage: hpHeal of 5 is passed as -5. Nothing takes it back when the
    // controller ends.
    if (auto* health = owner ? owner->GetComponent<Health>() : nullptr)
        health->CauseDamage(-hpHeal, nullptr, nullptr, nullptr, false, false);
}

std::shared_ptr<IBaseUseItemController> BoosterHealHPController::Clone() const {
    auto clone = CloneBase();
    clone->hpHeal = hpHeal;
    return clone;
}

void BoosterCollectController::OnStart() {
    BaseUseItemControllerCore::OnStart();
    Engine::GameObjectCollection* drops = itemDrop.Get();
    Character* owner = Owner();
    // Drops that appear after this single pass are not pulled.
    if (!drops || !owner) return;
    // A snapshot: a pickup that arrives at once leaves the collection on the way.
    for (Engine::GameObject* object : drops->Snapshot()) {
        auto* pickup = object ? object->GetComponent<PickAbleItem>() : nullptr;
        // The item's definition decides whether a booster may pull it; a pickup without an item
        // stays where it is.
        if (pickup && pickup->item && pickup->item->canPullFromBooster) pickup->PullToCharacter(owner);
    }
}

std::shared_ptr<IBaseUseItemController> BoosterCollectController::Clone() const {
    auto clone = CloneBase();
    clone->itemDrop = itemDrop;
    return clone;
}

}  // namespace GRV::Scripts::Core
