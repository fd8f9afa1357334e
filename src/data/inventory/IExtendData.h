#pragma once
// Extra saved state carried by an inventory slot: a weapon's or an equipment item's instance.
// Saved with its concrete type name; a save file may only restore WeaponInstance and ItemInstance
// (each puts itself on the save store's allow-list).

#include "engine/Serialization.h"

namespace GRV::Scripts::Core {

class IExtendData : public Engine::Serializable {
public:
    // The position of the item in the shop's slot list.
    virtual int IndexSlot() const = 0;
    virtual void SetIndexSlot(int value) = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int value) = 0;
};

// An item the in-run shop can sell back; the price it was bought at.
class ISellItem {
public:
    virtual ~ISellItem() = default;
    virtual int Price() const = 0;
    virtual void SetPrice(int value) = 0;
};

}  // namespace GRV::Scripts::Core
