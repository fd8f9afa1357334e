#pragma once
// The item-card request: a screen makes a new one, sets it on the register's
// informationItemDataSoVariable and then raises onShowBoxInfo; the information box reads it when it
// opens. With a slot of the run inventory the card also offers selling the item.

#include <memory>

#include "data/inventory/SlotInventory.h"
#include "data/items/EquipmentItem.h"
#include "engine/SharedVariable.h"

namespace Quorvale::Scripts::UI::InfoItems {

struct InformationItemDataSo {
    Engine::AssetRef<GRV::Scripts::Core::EquipmentItem> boxInfoItem;  // weapons are equipment items
    std::shared_ptr<GRV::Scripts::Core::SlotInventory> currentSlot;   // none for a catalogue view
};

// Holds the last request posted, or none. Set at run time only.
class InformationItemDataSoVariable : public Engine::SharedVariable<std::shared_ptr<InformationItemDataSo>> {
    ENGINE_SERIALIZABLE(InformationItemDataSoVariable)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Quorvale::Scripts::UI::InfoItems
