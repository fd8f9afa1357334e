#pragma once
// The saved levels of one stat of a character (part of the save format: fields in this order).

#include <string>
#include <vector>

#include "data/save/SavedFieldChecks.h"

namespace GRV::Scripts::Core {

class StatItem;

struct StatInstance {
    // One level-up card taken: x = the stat level before the raise, y = the card's rank.
    struct Vector2Int {
        int x = 0;
        int y = 0;
        bool operator==(const Vector2Int&) const = default;
        template <class V>
        void Fields(V& v) {
            v("x", x);
            v("y", y);
        }
    };

    std::string StatID;
    int levelStat = 1;
    std::vector<Vector2Int> historyUpLevel;

    StatInstance() = default;
    StatInstance(std::string id, int level) : StatID(std::move(id)), levelStat(level) {}

    // The definition of StatID in the stat catalogue; nullptr when there is none.
    StatItem* StatInfo() const;

    template <class V>
    void Fields(V& v) {
        v("StatID", StatID);
        Quorvale::Scripts::SoScript::SaveData::LevelField(v, "levelStat", levelStat);
        v("historyUpLevel", historyUpLevel);
    }
};

}  // namespace GRV::Scripts::Core
