#pragma once
// The end-of-run reward tables: per zone, the character won on its last day and one reward row
// per day; the endless table's zone 0 entry serves endless runs.

#include <string>
#include <vector>

#include "data/items/CharacterItem.h"
#include "engine/Math.h"
#include "framework/core/GlobalConfig.h"

namespace GRV::Scripts::Core {

// The reward row of one day (not the dialog's reward payload of the same name).
struct RewardInfo {
    int index = 0;  // the day, from 1
    int gemReward = 0;
    Engine::Vector2 randomPieces{2, 5};  // the range of upgrade cards granted

    template <class V>
    void Fields(V& v) {
        v("index", index);
        v("gemReward", gemReward);
        v("randomPieces", randomPieces);
    }
};

struct RewardZoneInfo {
    int zoneID = 0;                                 // 0-based, as currentZoneLevel holds it
    Engine::AssetRef<CharacterItem> characterItem;  // won on the zone's last day
    std::vector<RewardInfo> infoReward;             // one row per day

    // The zone's number of days: the level count of the level catalogue's first zone whose zoneId
    // is zoneID, or -1 (matching no day) when the catalogue has no such zone.
    int levelRewardCharacter() const;
    // The entry's label in the editor's list.
    std::string LabelLevel() const;

    template <class V>
    void Fields(V& v) {
        v("zoneID", zoneID);
        v("characterItem", characterItem);
        v("infoReward", infoReward);
    }
};

class RewardGameDataContainer : public ZentrikEngine::Core::GlobalConfig<RewardGameDataContainer> {
    ENGINE_SERIALIZABLE(RewardGameDataContainer)
public:
    std::vector<RewardZoneInfo> listReward;         // story mode, one entry per zone
    std::vector<RewardZoneInfo> listRewardEndless;  // the entry of zoneID 0 serves endless runs

    // The first entry of that zone, or nullptr.
    const RewardZoneInfo* GetRewardByZoneID(int id) const;
    const RewardZoneInfo* GetRewardEndlessByZoneID(int id) const;

    template <class V>
    void Fields(V& v) {
        v("listReward", listReward);
        v("listRewardEndless", listRewardEndless);
    }
};

}  // namespace GRV::Scripts::Core
