#pragma once
// A flat contributor to a weapon stat; as BoosterStat, over a weapon stat configuration.

#include <memory>

#include "data/stats/IBaseStatController.h"
#include "data/stats/WeaponStatConfig.h"

namespace GRV::Scripts::Core {

class BoosterWeaponStat : public IBaseStatController {
    ENGINE_SERIALIZABLE(BoosterWeaponStat)
public:
    WeaponStatConfig stat;
    bool percent = false;
    int Level = 1;

    const std::string& StatID() const override;
    double CurrentStatValue() const override { return stat.GetValueAtLevel(Level); }
    double GetAllValueSameStat() const override { return 0; }
    void OnRefreshData() override {}

    // A level-1 copy over the same stat configuration.
    std::shared_ptr<BoosterWeaponStat> Clone() const;

    template <class V>
    void Fields(V& v) {
        v("stat", stat);
        v("percent", percent);
        v("Level", Level);
    }
};

}  // namespace GRV::Scripts::Core
