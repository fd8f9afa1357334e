#pragma once
// The service hub: the one door from the game to the outside services.
//
// It starts the services one after the other (remote configuration and analytics, the ad network,
// the store, a pause of 1 s, install attribution); no step waits for its service to be ready or
// looks at its result, so a service that fails to start does not stop the chain. It relays the two
// requests that screens post on the register (analytics on logCloudEventString, purchases on
// iapCurrentDataSoVariable), and is the facade screens call for rewarded videos, the banner and the
// interstitial check. On its first frame it switches the application's diagnostic log, of every
// subsystem, on or off from enableDebug.
//
// Its service references are set when the hub is built (the "QMXManager" template wires them); a
// missing one makes its step of the chain, and the calls that need it, do nothing.

#include <functional>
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
namespace Quorvale::Scripts::SoScript::IAP {
class IapCurrentDataSoVariable;
}

class QMXManager : public ZentrikEngine::Core::PersistentSingleton<QMXManager> {
public:
    bool enableDebug = true;  // applied once, on the hub's first frame
    Engine::Ref<QMXAdsManager> adsManager;
    Engine::Ref<QMXCloudManager> cloudManager;
    Engine::Ref<QMXIAPManager> iapManager;
    Engine::Ref<Platform::AttributionService> attributionManager;

    // A rewarded video for the placement gameState (used for analytics only). A player who bought ad
    // removal gets SUCCESS before this returns; otherwise the ad manager shows a video when one is
    // available, and calls nothing when none is. A screen that passes itself as owner is not called
    // once it is gone.
    void ShowVideoRewards(QMXAdsManager::Callback callback, bool isCheckTime, const std::string& gameState,
                          const Engine::Component* owner = nullptr);
    // Asks the ad manager for the bottom banner when remote configuration enables it and the day
    // has reached the remote banner level.
    void CheckToLoadBanner(int currentLevel);
    void HideBanner();
    // The ad manager's interstitial rules with no placement, so neither end-screen counter counts.
    bool CheckInterstitialValid(int currentLevel);
    static bool IsRewardAdsReady(const std::string& id) { return QMXAdsManager::IsRewardAdsReady(id); }
    void LogEvent(const std::string& eventName, const std::vector<std::string>& parameters);

    // Relays the analytics request currently held by logCloudEventString: its first event to
    // analytics, and the attribution event when the request is flagged. A request without an event
    // sends nothing.
    void OnReceiveLogStringEvent();
    // Hands the purchase request currently held by iapCurrentDataSoVariable to the store manager.
    void OnBuyPackage();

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
    Quorvale::Scripts::SoScript::IAP::IapCurrentDataSoVariable* purchaseRequests_ = nullptr;
    uint32_t purchaseRequestListener_ = 0;
};
