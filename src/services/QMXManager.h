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

class QMXAdsManager;
class QMXCloudManager;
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
    Engine::Ref<Platform::AttributionService> attributionManager;

    // Asks the ad manager for the bottom banner when remote configuration enables it and the day
    // has reached the remote banner level.
    void CheckToLoadBanner(int currentLevel);
    void HideBanner();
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
};
