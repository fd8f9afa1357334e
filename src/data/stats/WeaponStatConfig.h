#pragma once
// One stat of a weapon as the weapon definition configures it, and the stat sets of the weapon's
// higher levels.

#include <memory>
#include <string>
#include <vector>

#include "data/stats/IMathUpLevel.h"

namespace GRV::Scripts::Core {

class WeaponStatItem;

struct WeaponStatConfig {
    std::string StatID;
    double baseUnit = 0;
    std::shared_ptr<IMathUpLevel> mathLevelUp;  // none: the base at every level

    // The definition of StatID in the weapon stat catalogue, cached; nullptr when there is none.
    WeaponStatItem* statItem() const;

    double GetValueAtLevel(int level) const {
        return mathLevelUp ? mathLevelUp->GetValueAtLevel(baseUnit, level) : baseUnit;
    }

    template <class V>
    void Fields(V& v) {
        v("StatID", StatID);
        v("baseUnit", baseUnit);
        v("mathLevelUp", mathLevelUp);
    }

private:
    mutable WeaponStatItem* _statItem = nullptr;  // cache, never saved
};

struct WeaponStatConfigGroup {
    std::vector<WeaponStatConfig> stats;

    template <class V>
    void Fields(V& v) {
        v("stats", stats);
    }
};

}  // namespace GRV::Scripts::Core
