#pragma once
// What one level-up raise of a rank adds to a stat (a flat amount, or a percentage for percent stats).

#include <string>

namespace GRV::Scripts::Core {

struct StatLevelUpRank {
    int statRankType = 0;
    std::string statRankName;
    double levelUpRank = 0;

    std::string LabelTextType() const { return "Type: " + statRankName; }

    template <class V>
    void Fields(V& v) {
        v("statRankType", statRankType);
        v("statRankName", statRankName);
        v("levelUpRank", levelUpRank);
    }
};

}  // namespace GRV::Scripts::Core
