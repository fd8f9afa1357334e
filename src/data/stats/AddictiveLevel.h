#pragma once
// A level rule that adds: each level from a step's `fromLevel` up to the level before the next step
// adds that step's value. With the default step {2, 1} the value at level L is base + (L - 1).

#include <vector>

#include "data/stats/ConfigUnitLevel.h"
#include "data/stats/IMathUpLevel.h"

namespace GRV::Scripts::Core {

class AddictiveLevel : public IMathUpLevel {
    ENGINE_SERIALIZABLE(AddictiveLevel)
public:
    std::vector<ConfigUnitLevel> extraEachLevel{ConfigUnitLevel(2, 1.0)};  // ascending fromLevel

    AddictiveLevel() = default;
    explicit AddictiveLevel(std::vector<ConfigUnitLevel> steps) : extraEachLevel(std::move(steps)) {}

    double GetValueAtLevel(double baseUnit, int level) const override;
    // "+" and the value of the last step reached by the level (0 when none).
    std::string GetStringExtraAtLevel(double baseUnit, int level) const override;

    template <class V>
    void Fields(V& v) {
        v("extraEachLevel", extraEachLevel);
    }
};

}  // namespace GRV::Scripts::Core
