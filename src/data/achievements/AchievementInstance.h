#pragma once
// The saved progress of one level of one achievement, kept in the main saved record.

#include <string>

#include "data/save/SavedFieldChecks.h"

namespace GRV::Scripts::Core {

struct AchievementInstance {
    std::string achievementID;
    double current = 0;  // progress toward the level's target
    int level = 1;       // which level of the achievement this record tracks
    bool isClaimed = false;
    bool isNotify = false;

    template <class V>
    void Fields(V& v) {
        v("achievementID", achievementID);
        v("current", current);
        Quorvale::Scripts::SoScript::SaveData::LevelField(v, "level", level);
        v("isClaimed", isClaimed);
        v("isNotify", isNotify);
    }
};

}  // namespace GRV::Scripts::Core
