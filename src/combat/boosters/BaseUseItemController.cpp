/*
 * Binds a controller to its character, item and slot and runs the clock of a timed one. Init fills
 * the bindings and then starts CurrentTime from Duration, UpdateController wears it down, and
 * CopyBaseInto hands the tuning on to a clone.
 */
#include "combat/boosters/BaseUseItemController.h"

#include "data/inventory/SlotInventory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

void BaseUseItemControllerCore::SetInstanceObject(Engine::GameObject* object) {
    instanceObject.Reset(object);
}

Character* BaseUseItemControllerCore::Owner() const {
    return owner.Get();
}

void BaseUseItemControllerCore::SetOwner(Character* value) {
    owner.Reset(value);
}

int BaseUseItemControllerCore::Level() const {
    return slot && slot->dataExtend ? slot->dataExtend->Level() : 1;
}

float BaseUseItemControllerCore::Duration() const {
    if (levelMathDuration && slot && slot->dataExtend)
        return float(levelMathDuration->GetValueAtLevel(duration, Level()));
    return duration;
}

void BaseUseItemControllerCore::UpdateController() {
    // The last step may go below zero: 0.01 s left less a 0.016 s frame gives -0.006, which
    // isComplete accepts. A Custom controller's clock is left alone.
    if (durationType == DurationType::Time && CurrentTime > 0) CurrentTime -= Engine::Time::deltaTime();
}

void BaseUseItemControllerCore::Init(Character* ownerCharacter, const BaseItem* item,
                                     std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slotInventory) {
    SetSlotInventory(std::move(slotInventory));
    SetMainItem(item);
    SetOwner(ownerCharacter);
    // Duration reads the level through the slot, so the slot must be bound before this.
    CurrentTime = Duration();
    SetIsActive(true);
}

void BaseUseItemControllerCore::CopyBaseInto(BaseUseItemControllerCore& clone) const {
    clone.id = id;
    clone.oneShotItem = oneShotItem;
    clone._isSingleton = _isSingleton;
    clone.duration = Duration();
    clone.durationType = durationType;
    clone.levelMathDuration = levelMathDuration;
}

}  // namespace GRV::Scripts::Core
