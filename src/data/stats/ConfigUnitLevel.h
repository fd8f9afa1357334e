#pragma once
// One step of a level rule: from `fromLevel` on, each level adds (or multiplies by) `value`.

namespace GRV::Scripts::Core {

struct ConfigUnitLevel {
    int fromLevel = 0;
    double value = 0;

    ConfigUnitLevel() = default;
    ConfigUnitLevel(int from, double v) : fromLevel(from), value(v) {}

    template <class V>
    void Fields(V& v) {
        v("fromLevel", fromLevel);
        v("value", value);
    }
};

}  // namespace GRV::Scripts::Core
