#pragma once
// Local stand-in for the ad-mediation network, as far as the game uses it yet: start-up and the
// bottom banner slot. A banner "shown" here is only recorded and written to the trace as "banner"
// (in the window it will be drawn as a strip at the bottom of the screen).
//
// Events arrive on the main thread, like the real network's.

#include <optional>
#include <string>

#include "engine/CallbackList.h"

namespace Platform {

enum class BannerSize { Smart };
enum class BannerPosition { Bottom };

class AdNetwork {
public:
    // Starts the network; onInitializationCompleted is raised one frame later.
    static void Init(const std::string& appKey);
    static bool IsInitialized();

    // Loads a banner into the slot and shows it; onBannerLoaded is raised when it is up.
    static void LoadBanner(BannerSize size, BannerPosition position);
    static void HideBanner();
    static bool IsBannerShown();
    // How many banners were loaded since start-up.
    static int BannerLoadCount();

    // The reward name of a rewarded placement, none when the network has no such placement.
    static std::optional<std::string> RewardNameOfPlacement(const std::string& placement);
    // Configures a placement (tests; the network's own configuration).
    static void SetPlacementRewardName(const std::string& placement, std::optional<std::string> rewardName);

    static void Reset();

    static Engine::CallbackList<> onInitializationCompleted;
    static Engine::CallbackList<> onBannerLoaded;
    static Engine::CallbackList<int, const std::string&> onBannerLoadFailed;
};

}  // namespace Platform
