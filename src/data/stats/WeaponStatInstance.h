#pragma once
// The saved level of one stat of a weapon (part of the save format).

#include <string>

#include "data/save/SavedFieldChecks.h"

namespace GRV::Scripts::Core {

class WeaponStatItem;

struct WeaponStatInstance {
    std::string StatID;
    int levelStat = 1;

    WeaponStatInstance() = default;
    WeaponStatInstance(std::string id, int level) : StatID(std::move(id)), levelStat(level) {}

    // The definition of StatID in the weapon stat catalogue; nullptr when there is none.
    WeaponStatItem* StatInfo() const;

    template <class V>
    void Fields(V& v) {
        v("StatID", StatID);
        Quorvale::Scripts::SoScript::SaveData::LevelField(v, "levelStat", levelStat);
    }
};

}  // namespace GRV::Scripts::Core
