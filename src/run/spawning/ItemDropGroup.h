#pragma once
// The drop tables of a wave entry: each group rolls its chance, then picks at most one of its
// items by weight, with a quantity from quantityFrom up to (not including) quantityTo.

#include <vector>

#include "data/items/BaseItem.h"
#include "data/items/ItemWithQuantity.h"

namespace GRV::Scripts::Core {

struct ItemDropConfig {
    Engine::AssetRef<BaseItem> item;
    int quantityFrom = 0;
    int quantityTo = 0;  // exclusive
    float weight = 1;

    template <class V>
    void Fields(V& v) {
        v("item", item);
        v("quantityFrom", quantityFrom);
        v("quantityTo", quantityTo);
        v("weight", weight);
    }
};

struct ItemDropGroup {
    std::vector<ItemDropConfig> items;
    float chance = 1;  // 0..1

    // Appends this group's roll (nothing, or one item) to drops.
    void Roll(std::vector<ItemWithQuantity>& drops) const;

    template <class V>
    void Fields(V& v) {
        v("items", items);
        v("chance", chance);
    }
};

}  // namespace GRV::Scripts::Core
