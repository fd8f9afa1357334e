/*
 * Fills the global asset store with item, weapon, equipment and character collections and a
 * default GameConfig, so code under test finds them as it would find loaded assets. Item makes
 * each definition an asset of its own and returns a plain pointer, and the collections then list
 * those pointers. The store owns everything, and the destructor empties it.
 */
#pragma once
// A small catalogue made in code, so that inventory, record and app-data tests see exact weights
// and characters whatever the authored catalogues hold. Made on construction, gone with the object.

#include <memory>
#include <string>

#include "data/config/GameConfig.h"
#include "data/items/BaseItem.h"
#include "data/items/CharacterCollection.h"
#include "data/items/CommonItemCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/Asset.h"

namespace Testing {

// Keep one alive at a time, and for as long as its items are in use: its end unloads what others
// have put in the store as well.
class TestCatalogue {
public:
    using CategoryItem = GRV::Scripts::Core::CategoryItem;

    TestCatalogue() {
        using namespace GRV::Scripts::Core;
        // An item's weight decides how many share a slot of capacity 1: 0.5 gives 2, 0.2 gives 5,
        // 0.1 gives 10 and 0.25 gives 4. The currencies weigh 0 and have no such limit.
        auto common = std::make_unique<CommonItemCollection>();
        common->items.push_back(Item<BaseItem>("Coin", CategoryItem::Currency, 0));
        common->items.push_back(Item<BaseItem>("Gem", CategoryItem::Currency, 0));
        common->items.push_back(Item<BaseItem>("Potion", CategoryItem::Common, 0.5f));
        common->items.push_back(Item<BaseItem>("Shard", CategoryItem::Common, 0.2f));
        common->items.push_back(Item<BaseItem>("Dust", CategoryItem::Common, 0.1f));
        common->items.push_back(Item<BaseItem>("Quarter", CategoryItem::Common, 0.25f));
        // The move hands the collection to the store and leaves common null, so its items have to
        // be in place before.
        Engine::Assets::Add(std::move(common), "TestCommonItems");

        auto weapons = std::make_unique<WeaponCollection>();
        // Made before the characters, whose default weapons point to these two.
        blade = Item<WeaponItem>("Blade", CategoryItem::Weapon, 1);
        bow = Item<WeaponItem>("Bow", CategoryItem::Weapon, 1);
        weapons->weapons = {blade, bow};
        Engine::Assets::Add(std::move(weapons), "TestWeapons");

        auto equipment = std::make_unique<EquipmentItemCollection>();
        equipment->items.push_back(Item<EquipmentItem>("Ring", CategoryItem::ItemEquip, 0.5f));
        Engine::Assets::Add(std::move(equipment), "TestEquipment");

        // An enemy first: the playable characters are the entries that are not enemies.
        auto characters = std::make_unique<CharacterCollection>();
        auto* slime = Item<EnemyCharacterItem>("Slime1", CategoryItem::EnemyCharacter, 0);
        auto* hero1 = Item<CharacterItem>("Hero1", CategoryItem::Character, 0);
        // Hero1 and Hero3 are marked as free to unlock and Hero2 is left at its default, so tests
        // have both kinds.
        hero1->freeUnlock = true;
        hero1->defaultWeapons.push_back(ListWeaponItem{0, blade});
        auto* hero2 = Item<CharacterItem>("Hero2", CategoryItem::Character, 0);
        hero2->defaultWeapons.push_back(ListWeaponItem{0, bow});
        auto* hero3 = Item<CharacterItem>("Hero3", CategoryItem::Character, 0);
        hero3->freeUnlock = true;
        characters->characters = {slime, hero1, hero2, hero3};
        Engine::Assets::Add(std::move(characters), "TestCharacters");

        // Left at its defaults, so its tables are empty and no authored number reaches a test.
        Engine::Assets::Add(std::make_unique<GameConfig>(), "TestGameConfig");
    }
    // Unloads the whole store, not just the assets added here.
    ~TestCatalogue() { Engine::Assets::UnloadAll(); }

    // Not owned: the store holds the weapons, and these pointers end with the catalogue.
    GRV::Scripts::Core::WeaponItem* blade = nullptr;
    GRV::Scripts::Core::WeaponItem* bow = nullptr;

    // An item definition added as an asset of its own.
    template <class T>
    static T* Item(const std::string& id, CategoryItem category, float weight) {
        // The asset is named after the id with "Test" in front, so Coin is found as "TestCoin".
        auto item = std::make_unique<T>();
        item->ID = id;
        item->categoryItem = category;
        // The weight is set only for types derived from BaseItem; for others the argument is
        // ignored, and the assignment is not compiled.
        if constexpr (std::is_base_of_v<GRV::Scripts::Core::BaseItem, T>) item->weightInventory = weight;
        // Casting back to T is valid because the object was created as a T just above.
        return static_cast<T*>(Engine::Assets::Add(std::move(item), "Test" + id));
    }
};

}  // namespace Testing
