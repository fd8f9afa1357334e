/*
 * Turns the screens' ad requests into calls to the ad network, and the network's events back into
 * callbacks, analytics events and pacing state. A request leaves its callback in a queue through
 * Store, and the handler of the outcome takes it out through Resolve. OnEnable has to subscribe
 * before AdversitiseInit starts the network, because isInit, the first interstitial load and the
 * A/B group are set when the start-up event arrives. gameState ties a show to its later events:
 * the handlers report, and reset counters for, the placement of the latest show.
 */
#include "services/QMXAdsManager.h"

#include <cmath>
#include <cstdio>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "platform/AdNetwork.h"
#include "services/QMXCloudManager.h"
#include "services/QMXIAPManager.h"

using Platform::AdNetwork;

namespace {

// Used only to look up the reward name that decides the A/B group; the callback queues are keyed
// by defaultAdPlacement instead.
const char* const RewardVideoPlacement = "QMXRewardVideo";
const char* const LastTimeShowRewards = "last_time_show_rewards";
const char* const LastTimeShowInter = "last_time_show_inter";
const char* const IsEnableInterAds = "is_enable_inter_ads";
// Both writes and parses the stored times. A changed pattern would make times already stored
// unreadable, so ReadStoredTime would fall back to the earliest time and the spacing checks would
// pass.
const char* const TimePattern = "dd/MM/yyyy HH:mm:ss";
// Has to equal the placement text the callers pass: with other text the step rules do not apply
// and no counter is reset.
const char* const GameWin = "game_win";
const char* const GameLose = "game_lose";

const char* BoolText(bool value) {
    return value ? "True" : "False";
}

// Whether the player bought ad removal (the store grants it into the save store).
bool BoughtNoAds() {
    return Engine::SaveStore::Load("unlock_no_ads", false);
}

// The frame rate as the ad events report it, at least two digits. The frame-rate counter keeps
// the game's reading; until it is wired here the last frame's rate stands in.
std::string FpsText() {
    // A frame of 0.125 s gives "08" and a delta of 0 gives "00". The cap of 300 keeps the
    // conversion to int in range for tiny deltas and the text within its buffer.
    float delta = Engine::Time::unscaledDeltaTime();
    int fps = delta > 0 ? int(std::min(300.0f, 1.0f / delta)) : 0;
    char text[8];
    std::snprintf(text, sizeof text, "%02d", fps);
    return text;
}

// A stored local time; text that does not parse counts as the earliest representable time.
Engine::DateTime ReadStoredTime(const char* key) {
    Engine::DateTime at;
    // The fallback lets a first check pass, since the earliest time plus the spacing still lies
    // before now.
    if (!Engine::DateTime::TryParseExact(Engine::Preferences::GetString(key, ""), TimePattern, at))
        at = Engine::DateTime::MinValue();
    return at;
}

// The parameters are names and values in turn, which the cloud manager pairs by position, so
// leaving out one value would shift the pairs after it. Without a cloud manager the event is
// dropped.
void LogEvent(const std::string& name, const std::vector<std::string>& parameters) {
    if (QMXCloudManager* cloud = QMXCloudManager::Instance()) cloud->LogEvent(name, parameters);
}

// Remote values, with the built-in defaults when no cloud manager exists.
int TimeSpanInterAds() {
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    return cloud ? cloud->_time_span_inter_ads : 45;
}
int InterLevelThreshold() {
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    return cloud ? cloud->_enable_inter_ad_when_pass_level : 5;
}
int StepShowInterWin() {
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    return cloud ? cloud->_step_show_inter_win : 5;
}
int StepShowInterLose() {
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    return cloud ? cloud->_step_show_inter_lose : 1;
}

// The store manager's view of ad removal; the save store's flag when there is no store manager.
bool ShowingAds() {
    if (QMXIAPManager* iap = QMXIAPManager::InstanceRaw()) return iap->ShowingAds();
    return !BoughtNoAds();
}

GRV::Scripts::Core::VariablesAndEventsRegister* Register() {
    return GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
}

// Raises a counter and returns its new value; a missing counter gives 0, and the event that
// carries the count then reports 0.
int AddOne(Engine::IntVariable* counter) {
    if (!counter) return 0;
    counter->SetValue(counter->Value() + 1);
    return counter->Value();
}

}  // namespace

void QMXAdsManager::Awake() {
    // A later instance leaves here, so it is neither reachable through Instance() nor kept across
    // scene loads by this call.
    if (instance_) return;
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(&gameObject());
}

// Adds the handler and stores a closure that removes it again. The closure hides the list's type,
// so events with different signatures share one vector; it holds the list by reference, so the
// list has to outlive it.
template <class List, class Fn>
void QMXAdsManager::Subscribe(List& list, Fn fn) {
    auto id = list.AddListener(std::move(fn));
    unsubscribers_.push_back([&list, id] { list.RemoveListener(id); });
}

void QMXAdsManager::OnEnable() {
    // The handlers capture this reference rather than a bare pointer and test it on each event, so
    // an event that arrives after the component is gone does nothing.
    Engine::Ref<QMXAdsManager> self(this);
    // The start-up handler stays subscribed once added: the network reports its start only once.
    if (!initHandler_)
        initHandler_ = AdNetwork::onInitializationCompleted.AddListener([self] {
            if (self) self->OnInitializationCompleted();
        });
    // A non-empty list means the handlers are already in place. Without this test a second enable
    // would add them twice, and every event would be counted and logged twice. The pause handler
    // below relies on the same test.
    if (!unsubscribers_.empty()) return;
    Subscribe(AdNetwork::onInterstitialAdReady, [self] {
        if (self) self->OnInterstitialAdReady();
    });
    Subscribe(AdNetwork::onInterstitialAdLoadFailed, [self](int code, const std::string& why) {
        if (self) self->OnInterstitialAdLoadFailed(code, why);
    });
    Subscribe(AdNetwork::onInterstitialAdShowSucceeded, [self] {
        if (self) self->OnInterstitialAdShowSucceeded();
    });
    Subscribe(AdNetwork::onInterstitialAdShowFailed, [self](int code, const std::string& why) {
        if (self) self->OnInterstitialAdShowFailed(code, why);
    });
    Subscribe(AdNetwork::onInterstitialAdClicked,
              [] { Engine::Log::Info("QMX: OnInterstitialAdClickedEvent"); });
    Subscribe(AdNetwork::onInterstitialAdOpened,
              [] { Engine::Log::Info("QMX: OnInterstitialAdOpenedEvent"); });
    Subscribe(AdNetwork::onInterstitialAdClosed, [self] {
        if (self) self->OnInterstitialAdClosed();
    });
    Subscribe(AdNetwork::onRewardedVideoAdOpened, [self] {
        if (self) self->OnRewardedVideoAdOpened();
    });
    Subscribe(AdNetwork::onRewardedVideoAdClosed, [self] {
        if (self) self->OnRewardedVideoAdClosed();
    });
    Subscribe(AdNetwork::onRewardedVideoAvailabilityChanged, [self](bool available) {
        if (self) self->OnRewardedVideoAvailabilityChanged(available);
    });
    Subscribe(AdNetwork::onRewardedVideoAdStarted,
              [] { Engine::Log::Info("QMX: OnRewardedVideoAdStartedEvent"); });
    Subscribe(AdNetwork::onRewardedVideoAdEnded,
              [] { Engine::Log::Info("QMX: OnRewardedVideoAdEndedEvent"); });
    Subscribe(AdNetwork::onRewardedVideoAdRewarded, [self](const Platform::AdPlacement& placement) {
        if (self) self->OnRewardedVideoAdRewarded(placement);
    });
    Subscribe(AdNetwork::onRewardedVideoAdShowFailed, [self](int code, const std::string& why) {
        if (self) self->OnRewardedVideoAdShowFailed(code, why);
    });
    Subscribe(AdNetwork::onRewardedVideoAdClicked, [] {});
    Subscribe(AdNetwork::onBannerLoaded, [self] {
        if (self) self->OnBannerLoaded();
    });
    Subscribe(AdNetwork::onBannerLoadFailed, [self](int code, const std::string& why) {
        if (self) self->OnBannerLoadFailed(code, why);
    });
    Subscribe(AdNetwork::onBannerAdClicked, [] { Engine::Log::Info("QMX: BannerOnAdClickedEvent"); });
    Subscribe(AdNetwork::onBannerAdLeftApplication,
              [] { Engine::Log::Info("QMX: BannerOnAdLeftApplicationEvent"); });
    pauseHandler_ = Engine::Application::onApplicationPause().AddListener([self](bool paused) {
        if (self) self->OnApplicationPause(paused);
    });
}

void QMXAdsManager::OnDisable() {
    UnsubscribeNetworkEvents();
}

// May run twice in a row, from the hub and from OnDisable: the emptied list and the zeroed id
// leave the second call nothing to do. Emptying the list is also what lets the next OnEnable
// subscribe again.
void QMXAdsManager::UnsubscribeNetworkEvents() {
    for (auto& unsubscribe : unsubscribers_) unsubscribe();
    unsubscribers_.clear();
    if (pauseHandler_) Engine::Application::onApplicationPause().RemoveListener(pauseHandler_);
    pauseHandler_ = 0;
}

void QMXAdsManager::OnApplicationPause(bool paused) {
    Engine::Log::Info("QMX: OnApplicationPause = ", BoolText(paused));
    AdNetwork::OnApplicationPause(paused);
}

Engine::Routine QMXAdsManager::AdversitiseInit() {
    Engine::Log::Info("QMX Manager AdversitiseInit 1");
    Engine::Ref<QMXAdsManager> self(this);
    co_await Engine::WaitForEndOfFrame();
    // The component may have been destroyed during the wait, so no member is read before this
    // test.
    if (!self) co_return;
    AdNetwork::SetAdaptersDebug(false);
    Engine::Log::Info("QMX AdsManager: starting the ad network");
    AdNetwork::Init(self->appKey);
    AdNetwork::ShouldTrackNetworkState(true);
}

// Runs once the network reports its start. Until then isInit is false and LoadBanner ignores
// requests.
void QMXAdsManager::OnInitializationCompleted() {
    Engine::Log::Info("QMX: AdsManager InitializationCompleted");
    isInit = true;
    LoadInterstitial();
    auto rewardName = AdNetwork::RewardNameOfPlacement(RewardVideoPlacement);
    // Has to be set before the fetch below, because the cloud manager looks for keys ending in
    // "_B" only while this is true. A placement without a reward name counts as not in group B.
    isBTesting = rewardName && *rewardName == "B";
    // A fetch now reads the values of the player's group.
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    // A cloud manager that is not ready yet is left alone; it starts a fetch itself when its
    // dependency check succeeds.
    if (cloud && cloud->inited) cloud->FetchDataAsync();
}

// --- rewarded videos ---

bool QMXAdsManager::IsRewardAdsReady(const std::string&) {
    bool available = AdNetwork::IsRewardedVideoAvailable();
    if (QMXAdsManager* self = Instance()) self->rewardedVideoAvailability = available;
    return available;
}

void QMXAdsManager::ShowVideoRewards(Callback callback, bool isCheckTime, const std::string& placement,
                                     const Engine::Component* owner) {
    if (isCheckTime) {
        Engine::DateTime last = ReadStoredTime(LastTimeShowRewards);
        Engine::DateTime now = localNow();
        const int timeDelay = 0;
        Engine::Log::Info("QMX Ads: dtLastTimeShowRewards ", last.ToString(TimePattern), " - timeDelay ",
                          timeDelay, " - Now ", now.ToString(TimePattern));
        // The comparison is strict: with a delay of 0, a stored time equal to now is refused, and
        // so is one in the future, for example after the device clock was set back.
        if (!(last.AddSeconds(timeDelay) < now) || !IsRewardAdsReady(defaultAdPlacement)) return;
        // Stored when the request is accepted, not when the video ends, so a failed show also
        // moves the time. Requests without isCheckTime leave it unchanged.
        Engine::Preferences::SetString(LastTimeShowRewards, now.ToString(TimePattern));
    } else if (!IsRewardAdsReady(defaultAdPlacement)) {
        return;
    }
    ShowRewardAds(defaultAdPlacement, std::move(callback), placement, owner);
}

void QMXAdsManager::ShowRewardAds(const std::string&, Callback callback, const std::string& placement,
                                  const Engine::Component* owner) {
    // Set before the event is logged, because this event and the later open, close and failure
    // events read the placement from here.
    gameState = placement;
    LogEvent("ad_reward_show", {"ad_reward_position", gameState, "fps", FpsText()});
    if (TestMode) {
        // No network event will follow in this mode; the callback waits until FakeSuccess or
        // another direct call to OnRewardAdsCompleted or OnRewardAdsFailed resolves it.
        Store(_queueCallBackResultRewardAds, std::move(callback), owner);
        Engine::Log::Info("Show Ads TEST MODE");
        return;
    }
    if (AdNetwork::IsRewardedVideoAvailable()) {
        Engine::Log::Info("Show Ads Real MODE");
        // Stored before the show starts, so that a result reported during the call already finds
        // its callback.
        Store(_queueCallBackResultRewardAds, std::move(callback), owner);
        AdNetwork::ShowRewardedVideo();
    }
}

void QMXAdsManager::Store(Queue& queue, Callback callback, const Engine::Component* owner) {
    Pending pending;
    pending.callback = std::move(callback);
    // Remembered separately because an empty owner reference alone could mean either that no owner
    // was given or that the owner has since gone; only the second drops the callback.
    pending.hasOwner = owner != nullptr;
    pending.owner = const_cast<Engine::Component*>(owner);
    // Resolve has to be called with the same key, so changing defaultAdPlacement while a request
    // waits would leave its callback unfound.
    queue[defaultAdPlacement] = std::move(pending);
}

// Takes the waiting request out of the queue and reports the status to it. An unknown key does
// nothing, so a second result for the same request does not call back twice.
void QMXAdsManager::Resolve(Queue& queue, const std::string& key, ShowAdsStatus status) {
    auto it = queue.find(key);
    if (it == queue.end()) return;
    Pending pending = std::move(it->second);
    queue.erase(it);  // before the call: the callback may ask for the next ad
    if (!pending.callback) return;
    if (pending.hasOwner && !pending.owner) {
        Engine::Log::Info("QMX: the screen that asked for the ad is gone; its result is dropped");
        return;
    }
    pending.callback(status);
}

void QMXAdsManager::OnRewardAdsCompleted(const std::string& key) {
    Resolve(_queueCallBackResultRewardAds, key, ShowAdsStatus::SUCCESS);
}

void QMXAdsManager::OnRewardAdsFailed(const std::string& key) {
    Resolve(_queueCallBackResultRewardAds, key, ShowAdsStatus::SKIPPED);
}

// Goes through the queue like a real video, so the owner test applies here too. A rewarded request
// that was still waiting is replaced.
void QMXAdsManager::OnRewardAdsCompletedBoughtNoAdsPackage(Callback callback,
                                                           const Engine::Component* owner) {
    LogEvent("ad_reward_skip", {});
    Engine::Log::Info("QMX: ad removal bought, the reward is given without a video");
    Store(_queueCallBackResultRewardAds, std::move(callback), owner);
    OnRewardAdsCompleted(defaultAdPlacement);
}

void QMXAdsManager::OnRewardedVideoAdOpened() {
    auto* variables = Register();
    int count = AddOne(variables ? variables->videoRewardAdsCount.Get() : nullptr);
    LogEvent("ad_reward_show_success", {"ad_reward_position", gameState, "fps", FpsText(),
                                        "session_reward_counter", std::to_string(count)});
}

// Only logs. The callback stays in the queue, so a reward reported after the close still reaches
// the caller.
void QMXAdsManager::OnRewardedVideoAdClosed() {
    LogEvent("ad_reward_close", {"ad_reward_position", gameState, "fps", FpsText()});
}

// The placement is only logged; the reward goes to whichever request is waiting under
// defaultAdPlacement.
void QMXAdsManager::OnRewardedVideoAdRewarded(const Platform::AdPlacement& placement) {
    Engine::Log::Info("QMX: OnRewardedVideoAdRewardedEvent amount = ", placement.rewardAmount,
                      " name = ", placement.rewardName);
    OnRewardAdsCompleted(defaultAdPlacement);
}

void QMXAdsManager::OnRewardedVideoAdShowFailed(int code, const std::string& description) {
    Engine::Log::Info("QMX: OnRewardedVideoAdShowFailedEvent code ", code, " description ", description);
    LogEvent("ad_reward_show_failed", {"ad_reward_position", gameState, "fps", FpsText(),
                                       " ad_reward_show_failed_reason", description});
    OnRewardAdsFailed(defaultAdPlacement);
}

void QMXAdsManager::OnRewardedVideoAvailabilityChanged(bool available) {
    Engine::Log::Info("QMX OnRewardedAvailabilityChanged - ", BoolText(available));
    rewardedVideoAvailability = available;
    LogEvent(available ? "ad_reward_load_success" : "ad_reward_load_failed", {"fps", FpsText()});
}

// --- interstitials ---

bool QMXAdsManager::IsInterstitialReady() const {
    return AdNetwork::IsInterstitialReady();
}

// Besides answering, this changes state: it asks for a load when no ad is ready, and it may save
// the level gate. The gate is reached only after the ready, ad-removal and spacing tests have
// passed, so an earlier refusal leaves it as it was.
bool QMXAdsManager::CheckInterstitialValid(int level, const std::string& placement) {
    if (!AdNetwork::IsInterstitialReady()) {
        AdNetwork::LoadInterstitial();
        return false;
    }

    bool showingAds = ShowingAds();
    Engine::Log::Info("QMX CheckInterstitialValid 1: ", BoolText(showingAds));
    if (!showingAds) return false;

    Engine::DateTime last = ReadStoredTime(LastTimeShowInter);
    Engine::DateTime now = localNow();
    int span = TimeSpanInterAds();
    // With a span of 45 and a last close at 12:00:00, a check at 12:00:45 is refused and one at
    // 12:00:46 passes.
    bool spaced = last.AddSeconds(span) < now;
    Engine::Log::Info("QMX CheckInterstitialValid 2: last ", last.ToString(TimePattern), " span ", span,
                      " now ", now.ToString(TimePattern));
    Engine::Log::Info("QMX CheckInterstitialValid 3: ", BoolText(spaced));
    if (!spaced) return false;

    int threshold = InterLevelThreshold();
    // The first check to get this far decides the gate and saves it. With threshold 5, level 5
    // saves false and refuses, while level 6 saves true. After a saved false, reaching level 5
    // opens it; once true it stays open, even if the remote threshold rises later.
    if (!Engine::SaveStore::KeyExists(IsEnableInterAds)) {
        bool open = level > threshold;
        Engine::SaveStore::Save(IsEnableInterAds, open);
        Engine::Log::Info("QMX CheckInterstitialValid 4: first check, level ", level, " gate ",
                          BoolText(open));
        if (!open) return false;
    } else if (Engine::SaveStore::Load(IsEnableInterAds, false) || level >= threshold) {
        Engine::SaveStore::Save(IsEnableInterAds, true);
    } else {
        return false;
    }

    // With a win step of 5, four counted wins refuse and the fifth lets the ad through. Other
    // placements skip both tests.
    if (placement == GameWin && countInterstitialWin < StepShowInterWin()) return false;
    if (placement == GameLose && countInterstitialLose < StepShowInterLose()) return false;
    Engine::Log::Info("QMX CheckInterstitialValid: RETURN TRUE");
    return true;
}

void QMXAdsManager::ShowInterstitialAd(Callback callback, int currentLevel, const std::string& placement) {
    if (CheckInterstitialValid(currentLevel, placement) && AdNetwork::IsInterstitialReady()) {
        gameState = placement;
        LogEvent("ad_interstitial_show", {"ad_inter_position", gameState, "fps", FpsText()});
        // No owner is passed, so the callback runs even if the screen that asked has gone;
        // whatever it captures has to outlive the ad.
        if (callback) Store(_queueCallBackResultInterstitial, std::move(callback), nullptr);
        AdNetwork::ShowInterstitial();
        return;
    }
    Engine::Log::Info("QMX ShowInterstitialAd -1");
    // A refused show still prepares the next one; the call returns at once when an ad is already
    // loaded.
    LoadInterstitial();
}

void QMXAdsManager::LoadInterstitial() {
    if (AdNetwork::IsInterstitialReady()) return;
    Engine::Log::Info("QMX LoadInterstitial");
    LogEvent("ad_interstitial_load", {"fps", FpsText()});
    AdNetwork::LoadInterstitial();
}

void QMXAdsManager::OnInsterstitalCompleted(const std::string& key) {
    Resolve(_queueCallBackResultInterstitial, key, ShowAdsStatus::SUCCESS);
}

void QMXAdsManager::OnIntertitalFailed(const std::string& key) {
    Resolve(_queueCallBackResultInterstitial, key, ShowAdsStatus::SKIPPED);
}

void QMXAdsManager::OnInterstitialAdReady() {
    LogEvent("ad_interstitial_load_success", {"fps", FpsText()});
    isLoadingInterstitial = false;
}

// Does not retry by itself. The next load comes from a later check, a refused show or a closed ad.
void QMXAdsManager::OnInterstitialAdLoadFailed(int code, const std::string& description) {
    Engine::Log::Info("QMX: OnInterstitialAdLoadFailed code ", code, " description ", description);
    LogEvent("ad_interstitial_load_failed", {"fps", FpsText(), "ad_inter_load_failed_reason", description,
                                             "error_code", std::to_string(code)});
    isLoadingInterstitial = false;
}

void QMXAdsManager::OnInterstitialAdShowSucceeded() {
    auto* variables = Register();
    int count = AddOne(variables ? variables->interstitialAdsCount.Get() : nullptr);
    LogEvent("ad_interstitial_show_success", {"ad_inter_position", gameState, "fps", FpsText(),
                                              "session_inter_counter", std::to_string(count)});
    // Only the counter of the placement just shown starts again, and only on a successful show, so
    // a failed one keeps the screens counted so far.
    if (gameState == GameLose) countInterstitialLose = 0;
    if (gameState == GameWin) countInterstitialWin = 0;
}

// Neither the counters nor the stored time change, so the next check is not held back by an ad
// that never appeared.
void QMXAdsManager::OnInterstitialAdShowFailed(int code, const std::string& description) {
    Engine::Log::Info("QMX: OnInterstitialAdShowFailed code ", code, " description ", description);
    LogEvent("ad_interstitial_show_failed", {"ad_inter_position", gameState, "fps", FpsText()});
    OnIntertitalFailed(defaultAdPlacement);
}

// The caller gets its SUCCESS here, at the close, and not when the ad appears.
void QMXAdsManager::OnInterstitialAdClosed() {
    LogEvent("ad_interstitial_close", {"ad_inter_position", gameState});
    Engine::Log::Info("OnInterstitialAdClosedEvent");
    LoadInterstitial();
    OnInsterstitalCompleted(defaultAdPlacement);
    // Spacing counts from the close, so the ad's own length does not use it up: shown at 12:00:00
    // and closed at 12:00:30 with a span of 45, the next is refused up to 12:01:15.
    Engine::Preferences::SetString(LastTimeShowInter, localNow().ToString(TimePattern));
}

// --- banner ---

void QMXAdsManager::CheckToLoadBanner(int) {
    Engine::Log::Info("ContinueingCheckToLoadBanner: ", BoolText(continueingCheckToLoadBanner_));
    if (!continueingCheckToLoadBanner_) return;
    bool boughtNoAds = BoughtNoAds();
    Engine::Log::Info("bought no ads: ", BoolText(boughtNoAds));
    // A purchase ends the requests for good, while LoadBanner leaves the flag set until a banner
    // has really loaded, so a failed load can be asked for again.
    if (boughtNoAds)
        continueingCheckToLoadBanner_ = false;
    else
        LoadBanner();
}

void QMXAdsManager::LoadBanner() {
    Engine::Log::Info("QMX: Load Banner");
    // A request made before the network has started is dropped, not queued; the caller has to ask
    // again later.
    if (!isInit || isLoadedBannerAd) return;
    SetShowingBannerBackdrop(true);
    AdNetwork::LoadBanner(Platform::BannerSize::Smart, Platform::BannerPosition::Bottom);
}

void QMXAdsManager::HideBanner() {
    continueingCheckToLoadBanner_ = false;
    SetShowingBannerBackdrop(false);
    AdNetwork::HideBanner();
}

void QMXAdsManager::DisplayBanner() {
    AdNetwork::DisplayBanner();
}

// Clearing the flag lets a direct LoadBanner call load a new banner. CheckToLoadBanner stays
// blocked after a loaded banner unless its own flag is set again.
void QMXAdsManager::DestroyBanner() {
    AdNetwork::DestroyBanner();
    isLoadedBannerAd = false;
}

void QMXAdsManager::OnBannerLoaded() {
    QMXCloudManager* cloud = QMXCloudManager::Instance();
    // EnableBanner() is only logged here; its value does not hide the banner that has loaded.
    Engine::Log::Info("QMX: Banner loaded, enable_banner: ", BoolText(cloud && cloud->EnableBanner()));
    isLoadedBannerAd = true;
    continueingCheckToLoadBanner_ = false;
}

void QMXAdsManager::OnBannerLoadFailed(int code, const std::string& description) {
    Engine::Log::Info("QMX: Banner load failed, code ", code, ": ", description);
    isLoadedBannerAd = false;
}

// Publishes the state through a shared variable instead of touching the backdrop itself; without
// the register or the variable nothing happens.
void QMXAdsManager::SetShowingBannerBackdrop(bool showing) {
    auto* variables = Register();
    if (variables && variables->showingBannerBgVariable)
        variables->showingBannerBgVariable->SetValue(showing);
}
