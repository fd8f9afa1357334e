#pragma once
// A level rule that compounds: from each step's `fromLevel` on, every level multiplies the value by
// (1 + the step's value), until the next step. With the default step {2, 1} the value doubles at
// each level.

#include <vector>

#include "data/stats/ConfigUnitLevel.h"
#include "data/stats/IMathUpLevel.h"

namespace GRV::Scripts::Core {

class MultipleLevel : public IMathUpLevel {
    ENGINE_SERIALIZABLE(MultipleLevel)
public:
    std::vector<ConfigUnitLevel> extraEachLevel{ConfigUnitLevel(2, 1.0)};  // ascending fromLevel

    MultipleLevel() = default;
    explicit MultipleLevel(std::vector<ConfigUnitLevel> steps) : extraEachLevel(std::move(steps)) {}

    double GetValueAtLevel(double baseUnit, int level) const override;
    // "+" and the raise from the previous level to this one.
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    template <class V>
    void Fields(V& v) {
        v("extraEachLevel", extraEachLevel);
    }
};

}  // namespace GRV::Scripts::Core
