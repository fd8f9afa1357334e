#include "services/QMXAdsManager.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "platform/AdNetwork.h"
#include "services/QMXCloudManager.h"

using Platform::AdNetwork;

namespace {

const char* const RewardVideoPlacement = "QMXRewardVideo";

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Whether the player bought ad removal (the store grants it into the save store).
bool BoughtNoAds() {
    return Engine::SaveStore::Load("unlock_no_ads", false);
}

}  // namespace

void QMXAdsManager::Awake() {
    if (instance_) return;
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

void QMXAdsManager::OnEnable() {
    Engine::Ref<QMXAdsManager> self(this);
    // The start-up handler stays subscribed once added: the network reports its start only once.
    if (!initHandler_)
        initHandler_ = AdNetwork::onInitializationCompleted.AddListener([self] {
            if (self) self->OnInitializationCompleted();
        });
    if (!bannerLoadedHandler_)
        bannerLoadedHandler_ = AdNetwork::onBannerLoaded.AddListener([self] {
            if (self) self->OnBannerLoaded();
        });
    if (!bannerFailedHandler_)
        bannerFailedHandler_ =
            AdNetwork::onBannerLoadFailed.AddListener([self](int code, const std::string& why) {
                if (self) self->OnBannerLoadFailed(code, why);
            });
}

void QMXAdsManager::OnDisable() {
    UnsubscribeNetworkEvents();
}

void QMXAdsManager::UnsubscribeNetworkEvents() {
    if (bannerLoadedHandler_) AdNetwork::onBannerLoaded.RemoveListener(bannerLoadedHandler_);
    if (bannerFailedHandler_) AdNetwork::onBannerLoadFailed.RemoveListener(bannerFailedHandler_);
    bannerLoadedHandler_ = 0;
    bannerFailedHandler_ = 0;
}

Engine::Routine QMXAdsManager::AdversitiseInit() {
    Engine::Log::Info("QMX Manager AdversitiseInit 1");
    Engine::Ref<QMXAdsManager> self(this);
    co_await Engine::WaitForEndOfFrame();
    if (!self) co_return;
    Engine::Log::Info("QMX AdsManager: starting the ad network");
    AdNetwork::Init(self->appKey);
}

void QMXAdsManager::OnInitializationCompleted() {
    Engine::Log::Info("QMX: AdsManager InitializationCompleted");
    isInit = true;
    auto rewardName = AdNetwork::RewardNameOfPlacement(RewardVideoPlacement);
    isBTesting = rewardName && *rewardName == "B";
    // A fetch now reads the values of the player's group.
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    if (cloud && cloud->inited) cloud->FetchDataAsync();
}

void QMXAdsManager::CheckToLoadBanner(int) {
    Engine::Log::Info("ContinueingCheckToLoadBanner: ", BoolText(continueingCheckToLoadBanner_));
    if (!continueingCheckToLoadBanner_) return;
    bool boughtNoAds = BoughtNoAds();
    Engine::Log::Info("bought no ads: ", BoolText(boughtNoAds));
    if (boughtNoAds)
        continueingCheckToLoadBanner_ = false;
    else
        LoadBanner();
}

void QMXAdsManager::LoadBanner() {
    Engine::Log::Info("QMX: Load Banner");
    if (!isInit || isLoadedBannerAd) return;
    SetShowingBannerBackdrop(true);
    AdNetwork::LoadBanner(Platform::BannerSize::Smart, Platform::BannerPosition::Bottom);
}

void QMXAdsManager::HideBanner() {
    continueingCheckToLoadBanner_ = false;
    SetShowingBannerBackdrop(false);
    AdNetwork::HideBanner();
}

bool QMXAdsManager::IsRewardAdsReady(const std::string&) {
    return false;
}

void QMXAdsManager::ShowVideoRewards(std::function<void(ShowAdsStatus)>, bool isCheckTime,
                                     const std::string&) {
    if (!isCheckTime && !IsRewardAdsReady()) return;
}

void QMXAdsManager::OnRewardAdsCompletedBoughtNoAdsPackage(std::function<void(ShowAdsStatus)> callback) {
    if (QMXCloudManager* cloud = QMXCloudManager::Instance()) cloud->LogEvent("ad_reward_skip", {});
    Engine::Log::Info("QMX: bought no ads, the reward is granted without a video");
    if (callback) callback(ShowAdsStatus::SUCCESS);
}

bool QMXAdsManager::CheckInterstitialValid(int, const std::string&) {
    return false;
}

void QMXAdsManager::OnBannerLoaded() {
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    Engine::Log::Info("QMX: Banner loaded, enable_banner: ", BoolText(cloud && cloud->EnableBanner()));
    isLoadedBannerAd = true;
    continueingCheckToLoadBanner_ = false;
}

void QMXAdsManager::OnBannerLoadFailed(int code, const std::string& description) {
    Engine::Log::Info("QMX: Banner load failed, code ", code, ": ", description);
    isLoadedBannerAd = false;
}

void QMXAdsManager::SetShowingBannerBackdrop(bool showing) {
    auto* variables = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    if (variables && variables->showingBannerBgVariable)
        variables->showingBannerBgVariable->SetValue(showing);
}
