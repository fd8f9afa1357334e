/*
 * Computes levelled values from a base and a list of steps, by adding or by compounding, and
 * formats the raise shown for a level.
 */
#include <algorithm>
#include <charconv>

#include "data/stats/AddictiveLevel.h"
#include "data/stats/MultipleLevel.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(AddictiveLevel);
ENGINE_REGISTER_TYPE(MultipleLevel);

// The shortest form of a double fits well within 64 characters, so the conversion cannot run out
// of room.
std::string FormatLevelNumber(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// With base 10 and steps {2, 1} and {5, 3}, level 6 gives 19: levels 2 to 4 add 3, levels 5 and 6
// add 6.
double AddictiveLevel::GetValueAtLevel(double baseUnit, int level) const {
    double value = baseUnit;
    for (size_t i = 0; i < extraEachLevel.size(); ++i) {
        const ConfigUnitLevel& step = extraEachLevel[i];
        if (step.fromLevel > level) continue;
        int last =
            i + 1 == extraEachLevel.size() ? level : std::min(level, extraEachLevel[i + 1].fromLevel - 1);
        // A step that the next one starts before (unordered data) adds nothing rather than taking away.
        if (last >= step.fromLevel) value += step.value * double(last - step.fromLevel + 1);
    }
    return value;
}

std::string AddictiveLevel::GetStringExtraAtLevel(double, int level) const {
    double extra = 0;
    for (const ConfigUnitLevel& step : extraEachLevel) {
        // Stopping here relies on ascending steps.
        if (step.fromLevel > level) break;
        extra = step.value;
    }
    return "+" + FormatLevelNumber(extra);
}

// A step's rate holds until another step starts. With base 100 and steps {2, 0.1} and {4, 0.5},
// level 4 gives 110, 121, then 181.5. Steps starting below level 2 are never matched.
double MultipleLevel::GetValueAtLevel(double baseUnit, int level) const {
    if (level <= 1) return baseUnit;
    double value = baseUnit;
    double rate = 0;
    for (int i = 2; i <= level; ++i) {
        auto step = std::find_if(extraEachLevel.begin(), extraEachLevel.end(),
                                 [i](const ConfigUnitLevel& s) { return s.fromLevel == i; });
        if (step != extraEachLevel.end()) rate = step->value;
        value *= 1 + rate;
    }
    return value;
}

// The raise is the difference from the previous level; at level 1 both terms are the base, giving
// "+0".
std::string MultipleLevel::GetStringExtraAtLevel(double baseUnit, int level) const {
    return "+" + FormatLevelNumber(GetValueAtLevel(baseUnit, level) -
                                   GetValueAtLevel(baseUnit, std::max(level - 1, 1)));
}

}  // namespace GRV::Scripts::Core
