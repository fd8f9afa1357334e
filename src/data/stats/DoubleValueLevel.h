#pragma once
// A levelled number of a skill, status effect, achievement or reward table: a base and an optional
// level rule.

#include <memory>

#include "data/stats/IMathUpLevel.h"

namespace GRV::Scripts::Core {

struct DoubleValueLevel {
    double baseUnit = 0;
    std::shared_ptr<IMathUpLevel> mathLevelUp;  // none: the base at every level

    double GetValueLevel(int level) const {
        return mathLevelUp ? mathLevelUp->GetValueAtLevel(baseUnit, level) : baseUnit;
    }

    template <class V>
    void Fields(V& v) {
        v("baseUnit", baseUnit);
        v("mathLevelUp", mathLevelUp);
    }
};

}  // namespace GRV::Scripts::Core
