#pragma once
// The saved state of one weapon in an inventory slot: its level, the price paid for it, its place in
// the shop's slot list, its weapon stat records and, for a trial weapon, the days it has left.

#include <memory>
#include <string>
#include <vector>

#include "data/inventory/IExtendData.h"
#include "data/save/SavedFieldChecks.h"
#include "data/stats/WeaponStatInstance.h"

namespace GRV::Scripts::Core {

class WeaponItem;

class WeaponInstance : public IExtendData, public ISellItem {
    ENGINE_SERIALIZABLE(WeaponInstance)
public:
    std::string weaponID;
    int levelWeapon = 1;
    int priceHistory = 0;
    int indexSlot = 0;
    std::vector<std::shared_ptr<WeaponStatInstance>> statWeaponInstances;
    int dayLeft = 999;  // days a trial weapon remains; the run counts it down

    int IndexSlot() const override { return indexSlot; }
    void SetIndexSlot(int value) override { indexSlot = value; }
    int Level() const override { return levelWeapon; }
    void SetLevel(int value) override { levelWeapon = value; }
    int Price() const override { return priceHistory; }
    void SetPrice(int value) override { priceHistory = value; }

    // The weapon's definition, looked up by id each time; nullptr when the catalogue has none.
    const ::GRV::Scripts::Core::WeaponItem* WeaponItem() const;

    template <class V>
    void Fields(V& v) {
        v("weaponID", weaponID);
        Quorvale::Scripts::SoScript::SaveData::LevelField(
            v, "levelWeapon", levelWeapon, Quorvale::Scripts::SoScript::SaveData::WeaponLevelCap());
        Quorvale::Scripts::SoScript::SaveData::QuantityField(v, "priceHistory", priceHistory);
        v("indexSlot", indexSlot);
        v("statWeaponInstances", statWeaponInstances);
        v("dayLeft", dayLeft);
    }
};

}  // namespace GRV::Scripts::Core
