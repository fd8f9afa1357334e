#pragma once
// One inventory slot: an item address (text id and category), a quantity and the optional saved
// state of a weapon or equipment item. Slots are shared by reference: events, shop rows and the
// actor's use-item controllers point at the very slot object.

#include <memory>
#include <string>

#include "data/inventory/IExtendData.h"
#include "data/items/CategoryItem.h"
#include "data/save/SavedFieldChecks.h"

namespace GRV::Scripts::Core {

struct SlotInventory {
    std::string item;
    CategoryItem cateGory = CategoryItem::Common;
    int quantity = 0;
    std::shared_ptr<IExtendData> dataExtend;  // a WeaponInstance, an ItemInstance or nothing

    bool Empty = false;  // run time only: placeholder rows of slot lists

    template <class V>
    void Fields(V& v) {
        v("item", item);
        Quorvale::Scripts::SoScript::SaveData::CheckedEnumField(v, "cateGory", cateGory);
        Quorvale::Scripts::SoScript::SaveData::QuantityField(v, "quantity", quantity);
        v("dataExtend", dataExtend);
    }
};

}  // namespace GRV::Scripts::Core
