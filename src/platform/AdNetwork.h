#pragma once
// Local stand-in for the ad-mediation network: start-up, rewarded videos, interstitials and the
// bottom banner slot. What it answers is scripted by ad_network.json in the data folder, read over
// the defaults of assets/ad_network.json when the network starts (AdNetworkScript below):
// whether a video is available and whether a view is watched to the reward, skipped or fails;
// whether an interstitial loads and whether it shows or fails; the reward names of placements.
//
// In the window a video or an interstitial is a full-screen card (StandInCard) that the player
// closes: a video's reward is earned once its countdown has run out, closing it earlier skips it.
// Headless, the scripted outcome arrives after the scripted number of real seconds. Every show,
// result and banner change is written to the trace as "ad_network", "rewarded", "interstitial" or
// "banner".
//
// Events arrive on the main thread, like the real network's, and never from inside the call that
// asked for them, except that a refused show fails at once.

#include <map>
#include <optional>
#include <string>

#include "engine/CallbackList.h"

namespace Platform {

enum class BannerSize { Smart };
enum class BannerPosition { Bottom };

// The network's placement record handed with a granted reward.
struct AdPlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName;
    int rewardAmount = 0;
};

struct AdNetworkScript {
    bool rewardedAvailable = true;
    std::string rewardedResult = "watched";  // "watched", "skipped" or "failed"
    float videoSeconds = 2;                  // real seconds of a view (the card's countdown)
    std::string rewardName = "Reward";
    int rewardAmount = 1;
    bool interstitialLoads = true;
    std::string interstitialResult = "shown";  // "shown" or "failed"
    float interstitialSeconds = 1;
    float loadSeconds = 0.5f;
    bool bannerLoads = true;
    // Rewarded placements of the network's configuration and their reward names.
    std::map<std::string, std::string> placements;

    template <class V>
    void Fields(V& v) {
        v("rewardedAvailable", rewardedAvailable);
        v("rewardedResult", rewardedResult);
        v("videoSeconds", videoSeconds);
        v("rewardName", rewardName);
        v("rewardAmount", rewardAmount);
        v("interstitialLoads", interstitialLoads);
        v("interstitialResult", interstitialResult);
        v("interstitialSeconds", interstitialSeconds);
        v("loadSeconds", loadSeconds);
        v("bannerLoads", bannerLoads);
        v("placements", placements);
    }
};

class AdNetwork {
public:
    // Starts the network: reads the script, then raises onInitializationCompleted one frame later
    // followed by the first availability notice.
    static void Init(const std::string& appKey);
    static bool IsInitialized();
    static void SetAdaptersDebug(bool on);
    static void ShouldTrackNetworkState(bool on);
    static void OnApplicationPause(bool paused);

    // --- rewarded videos ---
    static bool IsRewardedVideoAvailable();
    // Shows a video of the default placement; a refused show raises onRewardedVideoAdShowFailed.
    static void ShowRewardedVideo();
    // Changes availability now and raises the notice (tests; the network's own fill).
    static void SetRewardedAvailable(bool available);

    // --- interstitials ---
    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    // --- banner ---
    // Loads a banner into the slot and shows it; onBannerLoaded is raised when it is up.
    static void LoadBanner(BannerSize size, BannerPosition position);
    static void DisplayBanner();
    static void HideBanner();
    static void DestroyBanner();
    static bool IsBannerShown();
    // How many banners were loaded since start-up.
    static int BannerLoadCount();

    // The reward name of a rewarded placement, none when the network has no such placement.
    static std::optional<std::string> RewardNameOfPlacement(const std::string& placement);
    // Configures a placement (tests; the network's own configuration).
    static void SetPlacementRewardName(const std::string& placement, std::optional<std::string> rewardName);

    // The script in force; tests may change it after Init.
    static AdNetworkScript& Script();
    // How many rewarded videos and interstitials were shown since start-up.
    static int RewardedShowCount();
    static int InterstitialShowCount();

    static void Reset();

    static Engine::CallbackList<> onInitializationCompleted;

    static Engine::CallbackList<> onRewardedVideoAdOpened;
    static Engine::CallbackList<> onRewardedVideoAdClosed;
    static Engine::CallbackList<bool> onRewardedVideoAvailabilityChanged;
    static Engine::CallbackList<> onRewardedVideoAdStarted;
    static Engine::CallbackList<> onRewardedVideoAdEnded;
    static Engine::CallbackList<const AdPlacement&> onRewardedVideoAdRewarded;
    static Engine::CallbackList<int, const std::string&> onRewardedVideoAdShowFailed;
    static Engine::CallbackList<> onRewardedVideoAdClicked;

    static Engine::CallbackList<> onInterstitialAdReady;
    static Engine::CallbackList<int, const std::string&> onInterstitialAdLoadFailed;
    static Engine::CallbackList<> onInterstitialAdShowSucceeded;
    static Engine::CallbackList<int, const std::string&> onInterstitialAdShowFailed;
    static Engine::CallbackList<> onInterstitialAdClicked;
    static Engine::CallbackList<> onInterstitialAdOpened;
    static Engine::CallbackList<> onInterstitialAdClosed;

    static Engine::CallbackList<> onBannerLoaded;
    static Engine::CallbackList<int, const std::string&> onBannerLoadFailed;
    static Engine::CallbackList<> onBannerAdClicked;
    static Engine::CallbackList<> onBannerAdLeftApplication;
};

}  // namespace Platform
