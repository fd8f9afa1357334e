#pragma once
// The game's connection to the ad-mediation network: its start, rewarded videos, interstitials and
// the bottom banner.
//
// Rewarded videos: every screen asks through the hub (QMXManager::ShowVideoRewards). At most one
// request waits for a result at a time, under defaultAdPlacement; a newer request replaces it and
// the replaced caller never hears back. The network's reward gives SUCCESS, a failed show SKIPPED;
// a video closed before its reward gives nothing. No request times out. A caller that passes its
// component is not called once that component is gone.
//
// Interstitials are paced by CheckInterstitialValid: one must be loaded, ad removal not bought, the
// remote spacing passed since the last one closed, the remote level gate open, and for the end
// screens' placements "game_win" / "game_lose" every n-th screen only (the counters are in memory).
//
// The banner is shown at most once per run of the application: loading it and hiding it both stop
// further requests, and a player who bought ad removal never gets one.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace Platform {
struct AdPlacement;
}

class QMXAdsManager : public Engine::Component {
public:
    // The result a screen gets for an ad it asked for. Only SUCCESS and SKIPPED are ever reported.
    enum class ShowAdsStatus { SUCCESS = 0, SKIPPED = 1, TIME_OUT = 2 };
    using Callback = std::function<void(ShowAdsStatus)>;

    // The first instance created; a later one does not replace it.
    static QMXAdsManager* Instance() { return instance_.Get(); }

    // While true, a banner request may load a banner.
    bool ContinueingCheckToLoadBanner() const { return continueingCheckToLoadBanner_; }
    void SetContinueingCheckToLoadBanner(bool value) { continueingCheckToLoadBanner_ = value; }

    std::string gameState;  // placement of the latest rewarded or interstitial show
    bool TestMode = false;  // rewarded requests store their callback and show nothing
    bool isInit = false;    // the network reported its start-up
    bool isLoadingInterstitial = false;
    int countInterstitialWin = 0;  // won end screens since the last "game_win" interstitial
    int countInterstitialLose = 0;
    bool rewardedVideoAvailability = false;
    static inline bool isBTesting = false;  // the player is in A/B group B
    bool isLoadedBannerAd = false;
    std::string appKey;  // the network's application key, from configuration
    std::string defaultAdPlacement = "Default";

    // The local clock the spacing rules read (tests set it).
    std::function<Engine::DateTime()> localNow = [] { return Engine::DateTime::Now(); };

    // Starts the network after the end of the frame; its start-up is reported later.
    Engine::Routine AdversitiseInit();

    // --- rewarded videos ---
    // Asks the network, remembers the answer in rewardedVideoAvailability and returns it.
    static bool IsRewardAdsReady(const std::string& id);
    // The rewarded request. With isCheckTime the preference "last_time_show_rewards" must lie in
    // the past. A request that finds no video calls nothing. With an owner, the callback is dropped
    // once the owner is gone.
    void ShowVideoRewards(Callback callback, bool isCheckTime, const std::string& gameState,
                          const Engine::Component* owner = nullptr);
    void ShowRewardAds(const std::string& id, Callback callback, const std::string& gameState,
                       const Engine::Component* owner = nullptr);
    void OnRewardAdsCompleted(const std::string& key);
    void OnRewardAdsFailed(const std::string& key);
    // The ad-removal shortcut: SUCCESS before it returns, nothing shown, nothing counted.
    void OnRewardAdsCompletedBoughtNoAdsPackage(Callback callback, const Engine::Component* owner = nullptr);
    void FakeSuccess() { OnRewardAdsCompleted(defaultAdPlacement); }
    bool HasPendingRewardCallback() const {
        return _queueCallBackResultRewardAds.count(defaultAdPlacement) > 0;
    }

    // --- interstitials ---
    bool CheckInterstitialValid(int currentPlayerLevel, const std::string& gameState);
    bool IsInterstitialReady() const;
    // Checks again and shows, or asks for a load; a refused show never calls its callback.
    void ShowInterstitialAd(Callback callback, int currentLevel, const std::string& gameState);
    void LoadInterstitial();
    void SetCountWinAds() { ++countInterstitialWin; }
    void SetCountLoseAds() { ++countInterstitialLose; }
    void ResetCountWin() { countInterstitialWin = 0; }
    void ResetCountLose() { countInterstitialLose = 0; }
    void OnInsterstitalCompleted(const std::string& key);
    void OnIntertitalFailed(const std::string& key);

    // --- banner ---
    // Loads the banner unless banner requests have stopped or ad removal was bought. The level is
    // the caller's day; the hub has already gated on it.
    void CheckToLoadBanner(int currentPlayerLevel);
    void LoadBanner();
    // Hides the banner and stops further banner requests for this run of the application.
    void HideBanner();
    void DisplayBanner();
    void DestroyBanner();
    bool IsLevelValidToShowBanner(int) const { return false; }

    // Removes the network's event handlers (all but the start-up one); the hub calls it too when it
    // is disabled.
    void UnsubscribeNetworkEvents();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pending {
        Callback callback;
        Engine::Ref<Engine::Component> owner;
        bool hasOwner = false;
    };
    using Queue = std::map<std::string, Pending>;

    void OnInitializationCompleted();
    void OnApplicationPause(bool paused);
    void OnRewardedVideoAdOpened();
    void OnRewardedVideoAdClosed();
    void OnRewardedVideoAvailabilityChanged(bool available);
    void OnRewardedVideoAdRewarded(const Platform::AdPlacement& placement);
    void OnRewardedVideoAdShowFailed(int code, const std::string& description);
    void OnInterstitialAdReady();
    void OnInterstitialAdLoadFailed(int code, const std::string& description);
    void OnInterstitialAdShowSucceeded();
    void OnInterstitialAdShowFailed(int code, const std::string& description);
    void OnInterstitialAdClosed();
    void OnBannerLoaded();
    void OnBannerLoadFailed(int code, const std::string& description);
    void SetShowingBannerBackdrop(bool showing);
    static void Resolve(Queue& queue, const std::string& key, ShowAdsStatus status);
    void Store(Queue& queue, Callback callback, const Engine::Component* owner);
    template <class List, class Fn>
    void Subscribe(List& list, Fn fn);

    bool continueingCheckToLoadBanner_ = true;
    Queue _queueCallBackResultRewardAds;
    Queue _queueCallBackResultInterstitial;
    Engine::CallbackList<>::Id initHandler_ = 0;
    // Removers of the handlers subscribed on enable.
    std::vector<std::function<void()>> unsubscribers_;
    Engine::CallbackList<bool>::Id pauseHandler_ = 0;

    static inline Engine::Ref<QMXAdsManager> instance_;
};
