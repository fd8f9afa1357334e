#pragma once
// The pack catalogue of the shop screens: it only describes and displays packs. What a purchase
// grants is decided by the store service by product id.

#include <optional>
#include <string>
#include <vector>

#include "data/items/CharacterItem.h"
#include "data/items/ItemIcon.h"
#include "framework/core/GlobalConfig.h"
#include "framework/util/LocalizeString.h"

namespace Quorvale::Scripts::SoScript::IAP {

// A pack's contents; the flags only choose what a shop row shows.
struct RewardIap {
    int gemReward = 0;
    std::optional<ItemIcon> imgGem;
    bool isRewardCharacter = false;
    int numberOfItem = 0;
    std::optional<ItemIcon> imgRandomCharacter;
    Engine::AssetRef<GRV::Scripts::Core::CharacterItem> characterItem;
    bool isRewardCharacterPieces = false;
    int numberOfPieces = 0;  // upgrade cards
    std::optional<ItemIcon> imgRandomPieces;
    bool isRewardNoAds = false;
    std::optional<ItemIcon> imgNoAds;

    template <class V>
    void Fields(V& v) {
        v("gemReward", gemReward);
        v("imgGem", imgGem);
        v("isRewardCharacter", isRewardCharacter);
        v("numberOfItem", numberOfItem);
        v("imgRandomCharacter", imgRandomCharacter);
        v("characterItem", characterItem);
        v("isRewardCharacterPieces", isRewardCharacterPieces);
        v("numberOfPieces", numberOfPieces);
        v("imgRandomPieces", imgRandomPieces);
        v("isRewardNoAds", isRewardNoAds);
        v("imgNoAds", imgNoAds);
    }
};

// One pack.
struct IapInfo {
    std::string packageId;  // the store product id
    std::string packageIdIos;
    bool isVipPack = false;    // hidden from the shop once bought
    bool isNoAdsOnly = false;  // sold by the no-ads popup only
    LocalizeString packageTitle;
    bool isPromotion = false;
    std::string promotionValue;
    std::string promotionPrice;
    std::string currentPrice;
    RewardIap reward;
    std::string packageDescription;
    bool isFreePack = false;  // paid by watching videos
    int numberOfVideo = 0;
    std::optional<ItemIcon> imgVideo;
    std::optional<ItemIcon> backGround;
    std::optional<ItemIcon> backGroundButton;

    // The catalogue's label for the pack.
    const std::string& LabelText() const { return packageId; }

    template <class V>
    void Fields(V& v) {
        v("packageId", packageId);
        v("packageIdIos", packageIdIos);
        v("isVipPack", isVipPack);
        v("isNoAdsOnly", isNoAdsOnly);
        v("packageTitle", packageTitle);
        v("isPromotion", isPromotion);
        v("promotionValue", promotionValue);
        v("promotionPrice", promotionPrice);
        v("currentPrice", currentPrice);
        v("reward", reward);
        v("packageDescription", packageDescription);
        v("isFreePack", isFreePack);
        v("numberOfVideo", numberOfVideo);
        v("imgVideo", imgVideo);
        v("backGround", backGround);
        v("backGroundButton", backGroundButton);
    }
};

class IapContainer : public ZentrikEngine::Core::GlobalConfig<IapContainer> {
    ENGINE_SERIALIZABLE(IapContainer)
public:
    std::vector<IapInfo> listIap;  // in shop order

    // The first pack with that product id, or nullptr. Walks the list: called once per purchase.
    const IapInfo* GetIapInfoWithPackageId(const std::string& packageId) const;

    template <class V>
    void Fields(V& v) {
        v("listIap", listIap);
    }
};

}  // namespace Quorvale::Scripts::SoScript::IAP
