#pragma once
// The game's connection to the ad-mediation network: its start, and the bottom banner.
//
// The banner is shown at most once per run of the application: loading it and hiding it both stop
// further requests, and a player who bought ad removal never gets one.

#include <functional>
#include <string>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class QMXAdsManager : public Engine::Component {
public:
    // The result a screen gets for an ad it asked for.
    enum class ShowAdsStatus { SUCCESS = 0, SKIPPED = 1, TIME_OUT = 2 };

    // The first instance created; a later one does not replace it.
    static QMXAdsManager* Instance() { return instance_.Get(); }

    // While true, a banner request may load a banner.
    bool ContinueingCheckToLoadBanner() const { return continueingCheckToLoadBanner_; }
    void SetContinueingCheckToLoadBanner(bool value) { continueingCheckToLoadBanner_ = value; }

    bool isInit = false;  // the network reported its start-up
    bool isLoadedBannerAd = false;
    static inline bool isBTesting = false;  // the player is in A/B group B
    std::string appKey;                     // the network's application key, from configuration
    std::string defaultAdPlacement = "Default";

    // Starts the network after the end of the frame; its start-up is reported later.
    Engine::Routine AdversitiseInit();

    // Loads the banner unless banner requests have stopped or ad removal was bought. The level is
    // the caller's day; the hub has already gated on it.
    void CheckToLoadBanner(int currentPlayerLevel);
    void LoadBanner();
    // Hides the banner and stops further banner requests for this run of the application.
    void HideBanner();

    // Rewarded videos and interstitials, as far as the service hub's facade calls them: the stand-in
    // network has no videos or interstitials yet, so none is ever ready.
    static bool IsRewardAdsReady(const std::string& id = "Default");
    void ShowVideoRewards(std::function<void(ShowAdsStatus)> callback, bool isCheckTime,
                          const std::string& gameState);
    // For a player who bought ad removal: the callback gets SUCCESS before this returns.
    void OnRewardAdsCompletedBoughtNoAdsPackage(std::function<void(ShowAdsStatus)> callback);
    bool CheckInterstitialValid(int currentPlayerLevel, const std::string& gameState);

    // Removes the network's event handlers (all but the start-up one); the hub calls it too when it
    // is disabled.
    void UnsubscribeNetworkEvents();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInitializationCompleted();
    void OnBannerLoaded();
    void OnBannerLoadFailed(int code, const std::string& description);
    void SetShowingBannerBackdrop(bool showing);

    bool continueingCheckToLoadBanner_ = true;
    Engine::CallbackList<>::Id initHandler_ = 0;
    Engine::CallbackList<>::Id bannerLoadedHandler_ = 0;
    Engine::CallbackList<int, const std::string&>::Id bannerFailedHandler_ = 0;

    static inline Engine::Ref<QMXAdsManager> instance_;
};
