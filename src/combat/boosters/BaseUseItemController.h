#pragma once
// The common base of the use-item controllers: the binding to owner, item and slot, the level of the
// slot's saved state and a duration by that level, counted down on scaled time for a Time
// controller.
//
// BaseUseItemControllerCore holds the state; BaseUseItemController<T> adds the clone of the concrete
// class T. A clone copies the six tuning fields only (the duration evaluated at this object's level);
// each concrete class copies its own on top, and run-time state (time left, owner, item, slot, bound
// object) starts empty in the clone.

#include <memory>
#include <string>

#include "combat/boosters/IBaseUseItemController.h"
#include "data/stats/IMathUpLevel.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class BaseUseItemControllerCore : public IBaseUseItemController {
public:
    enum class DurationType {
        Custom = 0,  // never ends by itself: its owner or a subclass ends it
        Time = 1,    // ends when CurrentTime runs out
    };

    // Tuning, set in the item definition.
    std::string id;
    bool oneShotItem = false;   // acts once when started and is ended at once
    bool _isSingleton = false;  // a newer clone of the same item on the same owner replaces this one
    DurationType durationType = DurationType::Custom;
    float duration = 1;                               // seconds, the base life of a Time controller
    std::shared_ptr<IMathUpLevel> levelMathDuration;  // none: duration at every level

    // Run-time state.
    float CurrentTime = 0;  // seconds left of a Time controller
    int Quantity = 0;

    bool IsActive() const final { return isActive; }
    void SetIsActive(bool value) final { isActive = value; }
    const std::string& ID() const final { return id; }
    Engine::GameObject* InstanceObject() const final { return instanceObject.Get(); }
    void SetInstanceObject(Engine::GameObject* object) final;
    Character* Owner() const final;
    void SetOwner(Character* owner) final;
    const BaseItem* MainItem() const final { return mainItem; }
    void SetMainItem(const BaseItem* item) final { mainItem = item; }
    const std::shared_ptr<::GRV::Scripts::Core::SlotInventory>& SlotInventory() const final { return slot; }
    void SetSlotInventory(std::shared_ptr<::GRV::Scripts::Core::SlotInventory> value) final {
        slot = std::move(value);
    }
    bool isSingleton() const final { return _isSingleton; }

    // The Level of the slot's saved state, else 1.
    int Level() const;
    // levelMathDuration at Level over duration when the rule and the slot's saved state exist, else
    // duration.
    float Duration() const;

    // Answers true; nothing asks.
    virtual bool RemoveAfterUse() { return true; }
    void TriggerUseItemController(const TriggerUseItemControllerEvent& trigger) override {}
    bool NeedUpdate() const override { return !oneShotItem; }
    // A Time controller is complete once its time is used up. Time left of exactly 0 counts as used
    // up: the countdown stops at 0, so a zero duration, or a countdown landing on 0, would otherwise
    // keep the controller (an immortality, a run) going for good.
    bool isComplete() const override { return durationType == DurationType::Time && CurrentTime <= 0; }
    void OnStart() override {}
    void OnDestroy() override {}
    // A Time controller's countdown by the frame's scaled delta time, while time is left.
    void UpdateController() override;
    void RefreshData() override {}
    // Slot, item and owner in that order, then the time left by the slot's level; active from then on.
    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override;

    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("oneShotItem", oneShotItem);
        v("_isSingleton", _isSingleton);
        v("durationType", durationType);
        v("duration", duration);
        v("levelMathDuration", levelMathDuration);
    }

protected:
    void CopyBaseInto(BaseUseItemControllerCore& clone) const;

private:
    bool isActive = false;
    Engine::Ref<Engine::GameObject> instanceObject;
    Engine::Ref<Character> owner;
    const BaseItem* mainItem = nullptr;
    std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot;
};

template <class T>
class BaseUseItemController : public BaseUseItemControllerCore {
public:
    std::shared_ptr<IBaseUseItemController> Clone() const override { return CloneBase(); }

protected:
    // A fresh T with the base's tuning copied; a class with tuning of its own copies it on top.
    std::shared_ptr<T> CloneBase() const {
        auto clone = std::make_shared<T>();
        CopyBaseInto(*clone);
        return clone;
    }
};

}  // namespace GRV::Scripts::Core

ENGINE_ENUM_NAMES(GRV::Scripts::Core::BaseUseItemControllerCore::DurationType, "Custom", "Time");
