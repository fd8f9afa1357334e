#pragma once
// The equipment items and weapons the shop offers.

#include <vector>

#include "data/items/EquipmentItem.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

class EquipmentItemCollection : public ZentrikEngine::Core::GlobalConfig<EquipmentItemCollection> {
    ENGINE_SERIALIZABLE(EquipmentItemCollection)
public:
    std::vector<Engine::AssetRef<EquipmentItem>> items;

    template <class V>
    void Fields(V& v) {
        v("items", items);
    }
};

}  // namespace GRV::Scripts::Core
