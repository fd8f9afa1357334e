#pragma once
// The saved state of one equipment item in an inventory slot.

#include <string>

#include "data/inventory/IExtendData.h"
#include "data/save/SavedFieldChecks.h"

namespace GRV::Scripts::Core {

class ItemInstance : public IExtendData, public ISellItem {
    ENGINE_SERIALIZABLE(ItemInstance)
public:
    std::string weaponID;  // the equipment item's id (the field name is the save format's)
    int levelItem = 1;
    int priceHistory = 0;
    int indexSlot = 0;

    int IndexSlot() const override { return indexSlot; }
    void SetIndexSlot(int value) override { indexSlot = value; }
    int Level() const override { return levelItem; }
    void SetLevel(int value) override { levelItem = value; }
    int Price() const override { return priceHistory; }
    void SetPrice(int value) override { priceHistory = value; }

    template <class V>
    void Fields(V& v) {
        v("weaponID", weaponID);
        Quorvale::Scripts::SoScript::SaveData::LevelField(v, "levelItem", levelItem);
        Quorvale::Scripts::SoScript::SaveData::QuantityField(v, "priceHistory", priceHistory);
        v("indexSlot", indexSlot);
    }
};

}  // namespace GRV::Scripts::Core
