#pragma once
// The seasonal event's shop table, paid in seasonal hats: rows selling gems, upgrade cards or the
// event character, and one row granting hats for a rewarded video.

#include <cstdint>
#include <optional>
#include <vector>

#include "data/items/CharacterItem.h"
#include "data/items/ItemIcon.h"
#include "framework/core/GlobalConfig.h"
#include "screens/run/dialog/RewardType.h"

namespace Quorvale::Scripts::SoScript::Noel {

struct NoelEventItemData {
    bool isWatchVideo = false;  // the video row: a video grants priceReward hats
    int64_t priceValue = 0;     // in hats
    int64_t priceReward = 0;
    bool isCharacterReward = false;
    GRV::Scripts::Core::RewardType rewardType = GRV::Scripts::Core::RewardType::Currency;
    std::optional<ItemIcon> iconType;
    int currentWatchVideoInDay = 0;  // run time only: written into the video row by the screen

    template <class V>
    void Fields(V& v) {
        v("isWatchVideo", isWatchVideo);
        v("priceValue", priceValue);
        v("priceReward", priceReward);
        v("isCharacterReward", isCharacterReward);
        v("rewardType", rewardType);
        v("iconType", iconType);
    }
};

class NoelEventDataContainer : public ZentrikEngine::Core::GlobalConfig<NoelEventDataContainer> {
    ENGINE_SERIALIZABLE(NoelEventDataContainer)
public:
    std::vector<NoelEventItemData> listNoelItem;  // in display order
    int freeVideoWatchInDay = 0;
    Engine::AssetRef<GRV::Scripts::Core::CharacterItem> characterReward;

    template <class V>
    void Fields(V& v) {
        v("listNoelItem", listNoelItem);
        v("freeVideoWatchInDay", freeVideoWatchInDay);
        v("characterReward", characterReward);
    }
};

}  // namespace Quorvale::Scripts::SoScript::Noel
