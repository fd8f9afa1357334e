#pragma once
// The service hub: the one door from the game to the outside services.
//
// It starts the services one after the other (remote configuration and analytics, the ad network,
// the store, a pause of 1 s, install attribution), relays the analytics requests that screens post
// on the register's logCloudEventString, and is the facade screens call for the banner. On its
// first frame it switches the application's diagnostic log on or off from enableDebug.
//
// Its service references are set when the hub is built (the "QMXManager" template wires them); a
// missing one makes its step of the chain, and the calls that need it, do nothing.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "framework/core/Singleton.h"
#include "services/QMXAdsManager.h"

class QMXCloudManager;
class QMXIAPManager;
namespace Platform {
class AttributionService;
}
namespace ZentrikEngine::QMXManager {
class QmxLogEventDataVariables;
}

class QMXManager : public ZentrikEngine::Core::PersistentSingleton<QMXManager> {
public:
    bool enableDebug = true;  // applied once, on the hub's first frame
    Engine::Ref<QMXAdsManager> adsManager;
    Engine::Ref<QMXCloudManager> cloudManager;
    Engine::Ref<QMXIAPManager> iapManager;
    Engine::Ref<Platform::AttributionService> attributionManager;

    // Asks the ad manager for the bottom banner when remote configuration enables it and the day
    // has reached the remote banner level.
    void CheckToLoadBanner(int currentLevel);
    void HideBanner();

    // The rewarded request of every screen: SUCCESS at once when ad removal was bought, otherwise
    // the ad manager's request. A screen that passes itself as owner is not called once it is gone.
    void ShowVideoRewards(QMXAdsManager::Callback callback, bool isCheckTime, const std::string& gameState,
                          const Engine::Component* owner = nullptr);
    // The interstitial rules without a placement (so neither end-screen counter is tested).
    bool CheckInterstitialValid(int currentLevel);
    static bool IsRewardAdsReady(const std::string& id) { return QMXAdsManager::IsRewardAdsReady(id); }
    // Listener of the purchase request variable: the store manager reads the request itself.
    void OnBuyPackage();
    void LogEvent(const std::string& eventName, const std::vector<std::string>& parameters);

    // Relays the analytics request currently held by logCloudEventString.
    void OnReceiveLogStringEvent();

    // Whether this hub started the start-up chain, and whether the chain has ended.
    bool startedChain() const { return startedChain_; }
    bool chainEnded() const { return chainEnded_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    Engine::Routine CloudInit();

    bool startedChain_ = false;
    bool chainEnded_ = false;
    ZentrikEngine::QMXManager::QmxLogEventDataVariables* logRequests_ = nullptr;
    uint32_t logRequestListener_ = 0;
    uint32_t purchaseRequestListener_ = 0;
};
