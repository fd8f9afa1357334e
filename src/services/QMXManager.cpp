#include "services/QMXManager.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Serialization.h"
#include "engine/Template.h"
#include "platform/AttributionService.h"
#include "services/QMXAdsManager.h"
#include "services/QMXAttribution.h"
#include "services/QMXCloudManager.h"
#include "services/QMXCounterFps.h"
#include "services/QMXIAPManager.h"
#include "services/QmxLogEventData.h"
#include "services/QmxLogEventDataVariables.h"

namespace {

using GRV::Scripts::Core::VariablesAndEventsRegister;

// The register, loaded here when nothing has loaded it yet: the hub listens to it from its first
// enable on, and the services read it through its global instance.
VariablesAndEventsRegister* Register() {
    if (VariablesAndEventsRegister* loaded = VariablesAndEventsRegister::Instance()) return loaded;
    const char* name = VariablesAndEventsRegister::StaticTypeName;
    return Engine::Assets::Exists(name) ? Engine::Assets::Load<VariablesAndEventsRegister>(name) : nullptr;
}

// The hub's settings in the global managers' data (assets/templates/QMXManager.json when present).
struct HubSettings {
    bool enableDebug = true;
    std::string appKey;  // the ad network's application key
    std::vector<QMXAttribution::AttributionEvent> AttributionEvents;

    template <class V>
    void Fields(V& v) {
        v("enableDebug", enableDebug);
        v("appKey", appKey);
        v("AttributionEvents", AttributionEvents);
    }
};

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

    Engine::Log::Info("QMX Manager AdversitiseInit 2");
    if (QMXIAPManager* iap = iapManager.Get()) co_await iap->InitIap();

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
    VariablesAndEventsRegister* variables = Register();
    if (!variables) return;
    logRequests_ = variables->logCloudEventString.Get();
    if (logRequests_) logRequestListener_ = logRequests_->AddListener([this] { OnReceiveLogStringEvent(); });
    purchaseRequests_ = variables->iapCurrentDataSoVariable.Get();
    if (purchaseRequests_)
        purchaseRequestListener_ = purchaseRequests_->AddListener([this] { OnBuyPackage(); });
}

void QMXManager::Start() {
    // The device's screen-sleep time-out is the window's: the window keeps the screen awake itself.
    Engine::Log::SetEnabled(enableDebug);
}

void QMXManager::OnDisable() {
    if (QMXAdsManager* ads = adsManager.Get()) ads->UnsubscribeNetworkEvents();
    if (logRequests_ && logRequestListener_) logRequests_->RemoveListener(logRequestListener_);
    if (purchaseRequests_ && purchaseRequestListener_)
        purchaseRequests_->RemoveListener(purchaseRequestListener_);
    logRequests_ = nullptr;
    logRequestListener_ = 0;
    purchaseRequests_ = nullptr;
    purchaseRequestListener_ = 0;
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

void QMXManager::OnBuyPackage() {
    if (QMXIAPManager* iap = iapManager.Get()) iap->BuyPackage();
}

void QMXManager::ShowVideoRewards(QMXAdsManager::Callback callback, bool isCheckTime,
                                  const std::string& gameState, const Engine::Component* owner) {
    QMXAdsManager* ads = adsManager.Get();
    if (!ads) {
        Engine::Log::Warning("QMX Manager: no ad manager, so no rewarded video for ", gameState);
        return;
    }
    if (Engine::SaveStore::Load("unlock_no_ads", false))
        ads->OnRewardAdsCompletedBoughtNoAdsPackage(std::move(callback), owner);
    else
        ads->ShowVideoRewards(std::move(callback), isCheckTime, gameState, owner);
}

bool QMXManager::CheckInterstitialValid(int currentLevel) {
    QMXAdsManager* ads = adsManager.Get();
    return ads && ads->CheckInterstitialValid(currentLevel, "");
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

// The services part of the global managers' resource object: the hub with the services it starts
// as children, wired before any of them wakes (templates are built switched off), and the
// attribution settings and the frame-rate counter beside them.
ENGINE_TEMPLATE("QMXManager", [](Engine::GameObject& root, const Engine::TemplateData& data) {
    HubSettings settings;
    data.Read(settings);
    auto* hub = root.AddComponent<QMXManager>();
    hub->enableDebug = settings.enableDebug;
    hub->cloudManager = Engine::GameObject::Create("QMXCloudManager", &root)->AddComponent<QMXCloudManager>();
    QMXAdsManager* ads = Engine::GameObject::Create("QMXAdsManager", &root)->AddComponent<QMXAdsManager>();
    ads->appKey = settings.appKey;
    hub->adsManager = ads;
    // The store manager is a global of its own: one made earlier is the one the hub uses.
    QMXIAPManager* iap = QMXIAPManager::InstanceRaw();
    if (!iap) {
        iap = Engine::GameObject::Create("QMXIAPManager", &root)->AddComponent<QMXIAPManager>();
        for (auto [field, name] :
             {std::pair{&iap->onBoughtNoAds, "onBoughtNoAds"}, {&iap->onBoughtVipPack, "onBoughtVipPack"}})
            if (Engine::Assets::Exists(name)) *field = Engine::Assets::Load<Engine::SharedEvent>(name);
    }
    hub->iapManager = iap;
    // The notifications start by themselves; they come with the other global managers.
    if (const Engine::Template* notifications = Engine::Template::Find("OfflineNotification"))
        notifications->Instantiate(&root);
    hub->attributionManager =
        Engine::GameObject::Create("AttributionService", &root)->AddComponent<Platform::AttributionService>();
    auto* attributionSettings =
        Engine::GameObject::Create("QMXAttribution", &root)->AddComponent<QMXAttribution>();
    attributionSettings->AttributionEvents = settings.AttributionEvents;
    Engine::GameObject::Create("QMXCounterFps", &root)->AddComponent<QMXCounterFps>();
});
