#include "services/QMXManager.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "platform/AttributionService.h"
#include "services/QMXAdsManager.h"
#include "services/QMXCloudManager.h"
#include "services/QmxLogEventData.h"

namespace {

using GRV::Scripts::Core::VariablesAndEventsRegister;

// The register, loaded here when nothing has loaded it yet: the hub listens to it from its first
// enable on, and the services read it through its global instance.
VariablesAndEventsRegister* Register() {
    if (VariablesAndEventsRegister* loaded = VariablesAndEventsRegister::Instance()) return loaded;
    const char* name = VariablesAndEventsRegister::StaticTypeName;
    return Engine::Assets::Exists(name) ? Engine::Assets::Load<VariablesAndEventsRegister>(name) : nullptr;
}

ZentrikEngine::QMXManager::QmxLogEventDataVariables* LogRequestVariable() {
    VariablesAndEventsRegister* variables = Register();
    return variables ? variables->logCloudEventString.Get() : nullptr;
}

}  // namespace

void QMXManager::Awake() {
    PersistentSingleton::Awake();
    if (InstanceRaw() != this) return;  // a duplicate: it is going, and starts nothing
    Engine::Log::Info("QMX Manager Awake 0");
    startedChain_ = true;
    // Started here, before the first enable, so the chain's first steps run inside the creation.
    Engine::Routines::Start(CloudInit(), this);
}

Engine::Routine QMXManager::CloudInit() {
    Engine::Log::Info("QMX Manager CloudInit");
    if (QMXCloudManager* cloud = cloudManager.Get()) co_await cloud->CloudInit();

    Engine::Log::Info("QMX Manager AdversitiseInit 1");
    if (QMXAdsManager* ads = adsManager.Get()) co_await ads->AdversitiseInit();

    // The store is started here once the store manager exists.
    Engine::Log::Info("QMX Manager AdversitiseInit 2");

    Engine::Log::Info("QMX Manager IAP 3");
    co_await Engine::WaitForSeconds(1);

    Engine::Log::Info("QMX Manager 4");
    if (Platform::AttributionService* attribution = attributionManager.Get())
        co_await attribution->StartService();

    Engine::Log::Info("QMX Manager 5: services started");
    chainEnded_ = true;
}

void QMXManager::OnEnable() {
    Engine::Log::Info("QMX Manager OnEnable");
    logRequests_ = LogRequestVariable();
    if (logRequests_) logRequestListener_ = logRequests_->AddListener([this] { OnReceiveLogStringEvent(); });
}

void QMXManager::Start() {
    // The device's screen-sleep time-out is the window's: the window keeps the screen awake itself.
    Engine::Log::SetEnabled(enableDebug);
}

void QMXManager::OnDisable() {
    if (QMXAdsManager* ads = adsManager.Get()) ads->UnsubscribeNetworkEvents();
    if (logRequests_ && logRequestListener_) logRequests_->RemoveListener(logRequestListener_);
    logRequests_ = nullptr;
    logRequestListener_ = 0;
}

void QMXManager::OnReceiveLogStringEvent() {
    if (!logRequests_) return;
    const std::shared_ptr<ZentrikEngine::QMXManager::QmxLogEventData>& request = logRequests_->Value();
    // No poster sends a request without an event; such a request sends nothing at all.
    if (!request || request->CloudLogEventData.empty()) return;
    const auto& [eventName, parameters] = *request->CloudLogEventData.begin();
    if (QMXCloudManager* cloud = cloudManager.Get()) cloud->LogEvent(eventName, parameters);
    if (request->isLogAttribution)
        if (Platform::AttributionService* attribution = attributionManager.Get())
            attribution->SendEvent(request->attributionEventKey, request->AttributionLogEventData);
}

void QMXManager::CheckToLoadBanner(int currentLevel) {
    QMXCloudManager* cloud = cloudManager.Get();
    QMXAdsManager* ads = adsManager.Get();
    if (!cloud || !ads) return;
    if (cloud->_enableBanner && currentLevel >= cloud->_levelShowBanner) ads->CheckToLoadBanner(currentLevel);
}

void QMXManager::HideBanner() {
    if (QMXAdsManager* ads = adsManager.Get()) ads->HideBanner();
}

void QMXManager::LogEvent(const std::string& eventName, const std::vector<std::string>& parameters) {
    if (QMXCloudManager* cloud = cloudManager.Get()) cloud->LogEvent(eventName, parameters);
}

// The hub as the global managers' resource object carries it: the hub with its services as
// children, wired before any of them wakes (templates are built switched off).
ENGINE_TEMPLATE("QMXManager", [](Engine::GameObject& root, const Engine::TemplateData& data) {
    auto* hub = root.AddComponent<QMXManager>();
    data.Field("enableDebug", hub->enableDebug);
    hub->cloudManager = Engine::GameObject::Create("QMXCloudManager", &root)->AddComponent<QMXCloudManager>();
    QMXAdsManager* ads = Engine::GameObject::Create("QMXAdsManager", &root)->AddComponent<QMXAdsManager>();
    data.Field("appKey", ads->appKey);
    hub->adsManager = ads;
    hub->attributionManager =
        Engine::GameObject::Create("QMXAttribution", &root)->AddComponent<Platform::AttributionService>();
});
