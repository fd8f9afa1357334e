#pragma once
// The rank labels of the item cards: one entry per weapon category, and one marked as not a weapon
// for equipment. The label's localization key is "name/txt_rank_" + textDescription in lower case.

#include <string>
#include <vector>

#include "data/items/WeaponCategory.h"
#include "engine/Asset.h"
#include "engine/Math.h"

namespace Quorvale::Scripts::UI::InfoItems {

struct WeaponItemCategoryDataSo {
    bool isWeapon = true;
    GRV::Scripts::Core::WeaponCategory weaponCategory = GRV::Scripts::Core::WeaponCategory::Melee;
    std::string textDescription;
    Engine::Color textColor = Engine::Color::white();

    template <class V>
    void Fields(V& v) {
        v("isWeapon", isWeapon);
        v("weaponCategory", weaponCategory);
        v("textDescription", textDescription);
        v("textColor", textColor);
    }
};

// The authored list of those entries, in order.
class WeaponItemCategoryDataSoCollection : public Engine::Asset {
    ENGINE_SERIALIZABLE(WeaponItemCategoryDataSoCollection)
public:
    std::vector<WeaponItemCategoryDataSo> items;

    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    size_t Count() const { return items.size(); }

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

}  // namespace Quorvale::Scripts::UI::InfoItems
