#pragma once
// The contract of a use-item controller: a plain object that gives an item its effect while an actor
// holds or uses it. Prototypes sit on item definitions (`BaseItem.useItemControllers`), chosen by
// "type" in data; GRVUltis::UseItem clones them onto the user, whose actor starts, updates and ends
// the clones.

#include <memory>
#include <string>

#include "engine/Serialization.h"

namespace Engine {
class GameObject;
}

namespace GRV::Scripts::Core {

class BaseItem;
class Character;
struct SlotInventory;
struct TriggerUseItemControllerEvent;

class IBaseUseItemController : public Engine::Serializable {
public:
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool value) = 0;
    virtual const std::string& ID() const = 0;
    // The scene object the controller is bound to: the weapon object of a weapon item, else none.
    virtual Engine::GameObject* InstanceObject() const = 0;
    virtual void SetInstanceObject(Engine::GameObject* object) = 0;
    virtual Character* Owner() const = 0;
    virtual void SetOwner(Character* owner) = 0;
    // The definition whose prototype this is a clone of.
    virtual const BaseItem* MainItem() const = 0;
    virtual void SetMainItem(const BaseItem* item) = 0;
    // The inventory slot the item came from; may be empty.
    virtual const std::shared_ptr<::GRV::Scripts::Core::SlotInventory>& SlotInventory() const = 0;
    virtual void SetSlotInventory(std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) = 0;
    virtual void TriggerUseItemController(const TriggerUseItemControllerEvent& trigger) = 0;
    virtual bool NeedUpdate() const = 0;
    virtual bool isComplete() const = 0;
    virtual bool isSingleton() const = 0;
    virtual void OnStart() = 0;
    virtual void OnDestroy() = 0;
    virtual void UpdateController() = 0;
    virtual void RefreshData() = 0;
    virtual std::shared_ptr<IBaseUseItemController> Clone() const = 0;
    virtual void Init(Character* owner, const BaseItem* mainItem,
                      std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) = 0;
};

}  // namespace GRV::Scripts::Core
