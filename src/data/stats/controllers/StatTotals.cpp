/*
 * Totals the contributors in a list that share a stat id. One pass takes the base value from the
 * first own stat controller, and a second adds flat amounts and percentages of that base.
 */
#include "data/stats/controllers/StatTotals.h"

#include "data/stats/BoosterStat.h"
#include "data/stats/BoosterWeaponStat.h"
#include "data/stats/IStatController.h"
#include "data/stats/IWeaponStatController.h"

namespace GRV::Scripts::Core {

namespace {

bool IsOwnStat(const IBaseStatController& c, StatOwnerKind kind) {
    return kind == StatOwnerKind::Character ? dynamic_cast<const IStatController*>(&c) != nullptr
                                            : dynamic_cast<const IWeaponStatController*>(&c) != nullptr;
}

// Whether the contributor counts as a percentage of the base value.
bool IsPercent(const IBaseStatController& c, StatOwnerKind kind) {
    if (auto* booster = dynamic_cast<const BoosterStat*>(&c)) return booster->percent;
    if (kind == StatOwnerKind::Weapon)
        if (auto* booster = dynamic_cast<const BoosterWeaponStat*>(&c)) return booster->percent;
    return false;
}

}  // namespace

double SumSameStat(const std::vector<std::shared_ptr<IBaseStatController>>& contributors,
                   const IBaseStatController& self, StatOwnerKind kind) {
    const std::string& id = self.StatID();
    const IBaseStatController* base = nullptr;
    for (auto& c : contributors)
        if (c && IsOwnStat(*c, kind) && c->StatID() == id) {
            base = c.get();
            break;
        }
    // Without an own stat in the list the base is 0, so percentage contributors add nothing.
    const double baseValue = base ? base->CurrentStatValue() : 0.0;

    double sum = 0;
    for (auto& c : contributors) {
        // self is left out here and added once at the end, which also counts it when it is not in
        // the list.
        if (!c || c.get() == &self || c->StatID() != id) continue;
        // Percentages do not compound: on a base of 40, two boosters of 25 percent add 10 each.
        sum += IsPercent(*c, kind) ? c->CurrentStatValue() / 100.0 * baseValue : c->CurrentStatValue();
    }
    return sum + self.CurrentStatValue();
}

}  // namespace GRV::Scripts::Core
