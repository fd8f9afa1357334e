#include "run/spawning/ItemDropGroup.h"

#include "engine/Random.h"

namespace GRV::Scripts::Core {

void ItemDropGroup::Roll(std::vector<ItemWithQuantity>& drops) const {
    if (Engine::Random::value() > chance) return;
    float total = 0;
    for (const ItemDropConfig& config : items) total += config.weight;
    const float draw = Engine::Random::Range(0.0f, total);
    float sum = 0;
    for (const ItemDropConfig& config : items) {
        sum += config.weight;
        if (sum <= draw) continue;
        // Range's upper end is exclusive, and gives quantityFrom when the two are equal.
        drops.push_back({config.item, Engine::Random::Range(config.quantityFrom, config.quantityTo)});
        return;
    }
}

}  // namespace GRV::Scripts::Core
