#include "data/stats/StatItem.h"

#include <typeinfo>

#include "data/stats/StatInstance.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(StatItem);

void StatItem::InitData(Character* controller, std::shared_ptr<StatInstance> dataInstance,
                        const StatConfig* config) const {
    if (!controller || !statController || !dataInstance) return;
    // Matched on the stat being set up: the prototype itself has no record and so no id of its own.
    for (const auto& entry : controller->statsInstance) {
        auto* existing = dynamic_cast<IStatController*>(entry.get());
        if (existing && typeid(*existing) == typeid(*statController) && existing->dataStatInstance() &&
            existing->StatID() == dataInstance->StatID) {
            existing->InitData(controller, std::move(dataInstance), config);
            return;
        }
    }
    std::shared_ptr<IStatController> clone = statController->Clone();
    if (!clone) return;
    controller->statsInstance.push_back(clone);
    clone->InitData(controller, std::move(dataInstance), config);
}

}  // namespace GRV::Scripts::Core
