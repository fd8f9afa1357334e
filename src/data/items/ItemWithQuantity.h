#pragma once
// An item definition with a whole quantity: drop lists, rewards and wheel slices.

#include "data/items/BaseItem.h"

namespace GRV::Scripts::Core {

struct ItemWithQuantity {
    Engine::AssetRef<BaseItem> item;
    int quantity = 0;

    template <class V>
    void Fields(V& v) {
        v("item", item);
        v("quantity", quantity);
    }
};

}  // namespace GRV::Scripts::Core
