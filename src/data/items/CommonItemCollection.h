#pragma once
// The common and currency items: coins, gems, upgrade cards and the like.

#include <vector>

#include "data/items/BaseItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class CommonItemCollection : public ZentrikEngine::Core::GlobalConfig<CommonItemCollection> {
    ENGINE_SERIALIZABLE(CommonItemCollection)
public:
    std::vector<Engine::AssetRef<BaseItem>> items;

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

}  // namespace GRV::Scripts::Core
