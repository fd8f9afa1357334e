#pragma once
// One stat of a character, booster or class as its definition configures it: a base value and an
// optional level rule.

#include <memory>
#include <string>

#include "data/stats/IMathUpLevel.h"

namespace GRV::Scripts::Core {

class StatItem;
struct StatInstance;

struct StatConfig {
    std::string StatID;
    double baseUnit = 0;
    // A run-time multiplier, set only on booster copies; applied once to every value.
    double Factor = 1;
    std::shared_ptr<IMathUpLevel> mathLevel;  // none: the base at every level
    // The largest base value at which level-up cards still offer the stat; 0 or less: no limit.
    double maxUnit = 0;
    bool highlight = false;  // a display flag

    // The definition of StatID, looked up once in the stat catalogue and cached; nullptr when the
    // catalogue has none (callers must not use the stat then).
    StatItem* statItem() const;

    // The value at a level, times Factor.
    double GetValueAtLevel(int level) const;
    // The value at the character's level with the stat's level-up raises, times Factor (once).
    double GetValueAtLevel(const StatInstance& stat, int levelCharacter) const;

    template <class V>
    void Fields(V& v) {
        v("StatID", StatID);
        v("baseUnit", baseUnit);
        v("Factor", Factor);
        v("mathLevel", mathLevel);
        v("maxUnit", maxUnit);
        v("highlight", highlight);
    }

private:
    mutable StatItem* _statItem = nullptr;  // cache, never saved
};

}  // namespace GRV::Scripts::Core
