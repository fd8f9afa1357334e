#pragma once
// A flat contributor to a character stat, from equipment, classes and skills: the configured value
// at the booster's level, added as it is or, with `percent`, as a percentage of the stat's base
// controller value. It has no owner.

#include <memory>

#include "data/stats/IBaseStatController.h"
#include "data/stats/StatConfig.h"

namespace GRV::Scripts::Core {

class BoosterStat : public IBaseStatController {
    ENGINE_SERIALIZABLE(BoosterStat)
public:
    StatConfig stat;
    bool percent = false;
    int Level = 1;

    // The id of the stat's definition (the configured id when the catalogue has none).
    const std::string& StatID() const override;
    double CurrentStatValue() const override { return stat.GetValueAtLevel(Level); }
    double GetAllValueSameStat() const override { return 0; }
    void OnRefreshData() override {}

    // A level-1 copy with its own stat configuration (base, rule and id copied; Factor 1), so that
    // changing the copy's Factor never touches the prototype.
    std::shared_ptr<BoosterStat> Clone() const;

    template <class V>
    void Fields(V& v) {
        v("stat", stat);
        v("percent", percent);
        v("Level", Level);
    }
};

}  // namespace GRV::Scripts::Core
