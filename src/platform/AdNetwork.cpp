/*
 * Simulates an ad network in memory: calls check and change one shared State, raise callbacks and
 * start routines that deliver the later outcomes. Init has to come first, because loads and shows
 * are refused or dropped until CompleteStartUp marks the network initialized. Each routine carries
 * the generation it was started with and gives up after a wait if Reset has moved that number on.
 * The loading and showing flags keep a second load or view from overlapping the first.
 */
#include "platform/AdNetwork.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "platform/ScriptFile.h"
#include "platform/StandInCard.h"

namespace Platform {

Engine::CallbackList<> AdNetwork::onInitializationCompleted;
Engine::CallbackList<> AdNetwork::onRewardedVideoAdOpened;
Engine::CallbackList<> AdNetwork::onRewardedVideoAdClosed;
Engine::CallbackList<bool> AdNetwork::onRewardedVideoAvailabilityChanged;
Engine::CallbackList<> AdNetwork::onRewardedVideoAdStarted;
Engine::CallbackList<> AdNetwork::onRewardedVideoAdEnded;
Engine::CallbackList<const AdPlacement&> AdNetwork::onRewardedVideoAdRewarded;
Engine::CallbackList<int, const std::string&> AdNetwork::onRewardedVideoAdShowFailed;
Engine::CallbackList<> AdNetwork::onRewardedVideoAdClicked;
Engine::CallbackList<> AdNetwork::onInterstitialAdReady;
Engine::CallbackList<int, const std::string&> AdNetwork::onInterstitialAdLoadFailed;
Engine::CallbackList<> AdNetwork::onInterstitialAdShowSucceeded;
Engine::CallbackList<int, const std::string&> AdNetwork::onInterstitialAdShowFailed;
Engine::CallbackList<> AdNetwork::onInterstitialAdClicked;
Engine::CallbackList<> AdNetwork::onInterstitialAdOpened;
Engine::CallbackList<> AdNetwork::onInterstitialAdClosed;
Engine::CallbackList<> AdNetwork::onBannerLoaded;
Engine::CallbackList<int, const std::string&> AdNetwork::onBannerLoadFailed;
Engine::CallbackList<> AdNetwork::onBannerAdClicked;
Engine::CallbackList<> AdNetwork::onBannerAdLeftApplication;

namespace {

struct State {
    bool initialized = false;
    // True from Init until CompleteStartUp runs, so a second Init in between is ignored.
    bool starting = false;
    AdNetworkScript script;
    // The value in force; the script's field is copied here when start-up completes.
    bool rewardedAvailable = false;
    bool showingVideo = false;
    bool interstitialLoaded = false;
    bool interstitialLoading = false;
    bool showingInterstitial = false;
    bool bannerShown = false;
    // Counts successful loads; DisplayBanner takes zero to mean there is nothing to show.
    int bannerLoads = 0;
    int rewardedShows = 0;
    int interstitialShows = 0;
    // Bumped by Reset: a routine of an earlier start-up finds it changed and does nothing.
    int generation = 0;
    // An entry without a value is a placement that is configured but has no reward name.
    std::map<std::string, std::optional<std::string>> placements;
};

State& S() {
    static State state;
    // A local static, so the quit listener is added once, on the first call; the comma expression
    // only supplies a value to initialise it with.
    static const bool hooked = (Engine::Application::onQuit().AddListener([] { AdNetwork::Reset(); }), true);
    (void)hooked;
    return state;
}

Engine::Routine CompleteStartUp(int generation) {
    co_await Engine::NextFrame();
    State& s = S();
    if (s.generation != generation) co_return;
    // The flags change before the callbacks, so a listener can already load an interstitial or
    // show a video from inside onInitializationCompleted.
    s.starting = false;
    s.initialized = true;
    s.rewardedAvailable = s.script.rewardedAvailable;
    Engine::Trace::Event("ad_network", {{"action", "initialized"}});
    AdNetwork::onInitializationCompleted.Invoke();
    // Reads the field again, so a change made by a listener of the line above is the one reported.
    AdNetwork::onRewardedVideoAvailabilityChanged.Invoke(s.rewardedAvailable);
}

// A view that was watched to its end: the reward comes before the close, as most networks do.
void FinishVideo(bool rewarded) {
    State& s = S();
    // Cleared before the callbacks; otherwise a listener that asks for the next video on reward or
    // close would be ignored.
    s.showingVideo = false;
    if (rewarded) {
        AdNetwork::onRewardedVideoAdEnded.Invoke();
        Engine::Trace::Event("rewarded", {{"action", "rewarded"}, {"reward", s.script.rewardName}});
        AdNetwork::onRewardedVideoAdRewarded.Invoke(
            {"DefaultRewardedVideo", s.script.rewardName, s.script.rewardAmount});
    }
    Engine::Trace::Event("rewarded", {{"action", "closed"}, {"rewarded", rewarded}});
    AdNetwork::onRewardedVideoAdClosed.Invoke();
}

Engine::Routine PlayVideoHeadless(int generation, bool rewarded) {
    co_await Engine::WaitForSecondsRealtime(S().script.videoSeconds);
    if (S().generation != generation) co_return;
    FinishVideo(rewarded);
}

std::string Countdown(float left) {
    if (left <= 0) return "Reward earned. Close the video to collect it.";
    // Rounds up, so 1.2 seconds left reads 2 while exactly 2 stays 2.
    return Engine::Concat("Reward in ", int(left + 0.999f), " s. Closing now skips the reward.");
}

// In the window: the card counts down; closing it after the countdown earns the reward.
Engine::Routine PlayVideoCard(int generation) {
    // Owned by both the button's handler and this routine, so a click that comes after the routine
    // has ended still writes to a live flag.
    auto closed = std::make_shared<bool>(false);
    float left = S().script.videoSeconds;
    Engine::Ref<Engine::GameObject> card =
        StandInCard::Show("RewardedVideoCard", "Rewarded video", Countdown(left),
                          {{"AdCardClose", "Close", [closed] { *closed = true; }}});
    while (!*closed) {
        co_await Engine::NextFrame();
        if (S().generation != generation) co_return;
        if (!card) break;  // gone with the application
        // Once left is at or below zero the text stays as it is and the card waits for the player.
        if (left > 0) {
            left -= Engine::Time::unscaledDeltaTime();
            StandInCard::SetBody(card, Countdown(left));
        }
    }
    StandInCard::Close(card);
    // A card that vanished ends like a closed one: left alone decides on the reward.
    FinishVideo(left <= 0);
}

Engine::Routine LoadInterstitialAfter(int generation) {
    co_await Engine::WaitForSecondsRealtime(S().script.loadSeconds);
    State& s = S();
    if (s.generation != generation) co_return;
    // Cleared before the callbacks, so a listener of a failed load may call LoadInterstitial again
    // at once.
    s.interstitialLoading = false;
    if (s.script.interstitialLoads) {
        s.interstitialLoaded = true;
        Engine::Trace::Event("interstitial", {{"action", "loaded"}});
        AdNetwork::onInterstitialAdReady.Invoke();
    } else {
        Engine::Trace::Event("interstitial", {{"action", "load_failed"}});
        AdNetwork::onInterstitialAdLoadFailed.Invoke(509, "No ads to show");
    }
}

void CloseInterstitial() {
    S().showingInterstitial = false;
    Engine::Trace::Event("interstitial", {{"action", "closed"}});
    AdNetwork::onInterstitialAdClosed.Invoke();
}

Engine::Routine PlayInterstitial(int generation) {
    // Both ways of ending, the closed card and the elapsed time, meet in CloseInterstitial; a
    // routine outdated by Reset leaves before it.
    if (StandInCard::PresentCards()) {
        auto closed = std::make_shared<bool>(false);
        Engine::Ref<Engine::GameObject> card =
            StandInCard::Show("InterstitialCard", "Interstitial ad", "Close the ad to go back to the game.",
                              {{"AdCardClose", "Close", [closed] { *closed = true; }}});
        while (!*closed && card) {
            co_await Engine::NextFrame();
            if (S().generation != generation) co_return;
        }
        StandInCard::Close(card);
    } else {
        co_await Engine::WaitForSecondsRealtime(S().script.interstitialSeconds);
        if (S().generation != generation) co_return;
    }
    CloseInterstitial();
}

}  // namespace

void AdNetwork::Init(const std::string& appKey) {
    State& s = S();
    if (s.initialized || s.starting) return;
    s.starting = true;
    s.script = ReadScript<AdNetworkScript>("ad_network.json");
    // Names set through SetPlacementRewardName before start-up win over those in the script.
    for (auto& [placement, rewardName] : s.script.placements)
        if (!s.placements.count(placement)) s.placements[placement] = rewardName;
    // The key is configuration, not a secret, but there is no need to repeat it in the log.
    Engine::Log::Debug("ad network: starting with an application key of ", appKey.size(), " characters");
    Engine::Routines::Start(CompleteStartUp(s.generation));
}

bool AdNetwork::IsInitialized() {
    return S().initialized;
}

void AdNetwork::SetAdaptersDebug(bool) {}
void AdNetwork::ShouldTrackNetworkState(bool) {}

void AdNetwork::OnApplicationPause(bool paused) {
    Engine::Trace::Event("ad_network", {{"action", paused ? "paused" : "resumed"}});
}

bool AdNetwork::IsRewardedVideoAvailable() {
    const State& s = S();
    return s.initialized && s.rewardedAvailable;
}

void AdNetwork::SetRewardedAvailable(bool available) {
    State& s = S();
    s.script.rewardedAvailable = available;
    // Between Init and the end of start-up only the script changes here; CompleteStartUp then
    // copies the value and raises the notice.
    if (!s.initialized) return;
    s.rewardedAvailable = available;
    // Raised even when the value is the same as before.
    onRewardedVideoAvailabilityChanged.Invoke(available);
}

void AdNetwork::ShowRewardedVideo() {
    State& s = S();
    if (!IsRewardedVideoAvailable()) {
        onRewardedVideoAdShowFailed.Invoke(509, "No ads to show");
        return;
    }
    // Unlike the refusal above, this one raises no callback.
    if (s.showingVideo) {
        Engine::Log::Debug("ad network: a video is already on screen; the new show is ignored");
        return;
    }
    // A reference into the script: a listener of the opened or started event that edits it still
    // changes the headless outcome below.
    const std::string& result = s.script.rewardedResult;
    if (result == "failed") {
        Engine::Trace::Event("rewarded", {{"action", "show_failed"}});
        onRewardedVideoAdShowFailed.Invoke(520, "Show failed: the video could not be played");
        return;
    }
    if (result != "watched" && result != "skipped")
        Engine::Log::Warning("ad network: rewardedResult \"", result,
                             "\" is not watched, skipped or failed; watched");
    // Set before the callbacks, so a show requested from one of them is ignored instead of
    // starting a second view.
    s.showingVideo = true;
    ++s.rewardedShows;
    Engine::Trace::Event("rewarded", {{"action", "opened"}});
    onRewardedVideoAdOpened.Invoke();
    onRewardedVideoAdStarted.Invoke();
    // With cards the countdown decides, so watched and skipped in the script differ only headless.
    if (StandInCard::PresentCards())
        Engine::Routines::Start(PlayVideoCard(s.generation));
    else
        Engine::Routines::Start(PlayVideoHeadless(s.generation, result != "skipped"));
}

void AdNetwork::LoadInterstitial() {
    State& s = S();
    // A request before start-up, with an ad loaded or with a load under way is dropped without a
    // callback.
    if (!s.initialized || s.interstitialLoaded || s.interstitialLoading) return;
    s.interstitialLoading = true;
    Engine::Routines::Start(LoadInterstitialAfter(s.generation));
}

bool AdNetwork::IsInterstitialReady() {
    return S().interstitialLoaded;
}

void AdNetwork::ShowInterstitial() {
    State& s = S();
    // A refusal while another ad is on screen keeps the loaded one for a later show.
    if (!s.interstitialLoaded || s.showingInterstitial) {
        onInterstitialAdShowFailed.Invoke(509, "No interstitial loaded");
        return;
    }
    // The ad is used up even when the show fails, so LoadInterstitial has to be called before the
    // next try.
    s.interstitialLoaded = false;
    if (s.script.interstitialResult == "failed") {
        Engine::Trace::Event("interstitial", {{"action", "show_failed"}});
        onInterstitialAdShowFailed.Invoke(520, "Show failed: the ad could not be played");
        return;
    }
    s.showingInterstitial = true;
    ++s.interstitialShows;
    Engine::Trace::Event("interstitial", {{"action", "shown"}});
    onInterstitialAdOpened.Invoke();
    onInterstitialAdShowSucceeded.Invoke();
    Engine::Routines::Start(PlayInterstitial(s.generation));
}

void AdNetwork::LoadBanner(BannerSize, BannerPosition) {
    State& s = S();
    if (!s.initialized) {
        onBannerLoadFailed.Invoke(-1, "the network has not started");
        return;
    }
    if (!s.script.bannerLoads) {
        onBannerLoadFailed.Invoke(509, "No banner to show");
        return;
    }
    // The state is updated before onBannerLoaded, so a listener finds IsBannerShown true.
    s.bannerShown = true;
    ++s.bannerLoads;
    Engine::Trace::Event("banner", {{"action", "show"}, {"position", "bottom"}});
    onBannerLoaded.Invoke();
}

void AdNetwork::DisplayBanner() {
    State& s = S();
    // Needs one successful load before it; onBannerLoaded is not raised again.
    if (s.bannerLoads == 0 || s.bannerShown) return;
    s.bannerShown = true;
    Engine::Trace::Event("banner", {{"action", "show"}, {"position", "bottom"}});
}

void AdNetwork::HideBanner() {
    State& s = S();
    // Only a banner that was up is traced, so repeated hides add nothing to the trace.
    if (s.bannerShown) Engine::Trace::Event("banner", {{"action", "hide"}});
    s.bannerShown = false;
}

void AdNetwork::DestroyBanner() {
    HideBanner();
}

bool AdNetwork::IsBannerShown() {
    return S().bannerShown;
}
int AdNetwork::BannerLoadCount() {
    return S().bannerLoads;
}

std::optional<std::string> AdNetwork::RewardNameOfPlacement(const std::string& placement) {
    auto it = S().placements.find(placement);
    // An unknown placement and one configured without a name give the same empty result.
    return it == S().placements.end() ? std::nullopt : it->second;
}

void AdNetwork::SetPlacementRewardName(const std::string& placement, std::optional<std::string> rewardName) {
    S().placements[placement] = std::move(rewardName);
}

// Durations and outcomes edited here apply to later shows, but rewardedAvailable does not reach
// the value in force after start-up; SetRewardedAvailable changes both.
AdNetworkScript& AdNetwork::Script() {
    return S().script;
}
int AdNetwork::RewardedShowCount() {
    return S().rewardedShows;
}
int AdNetwork::InterstitialShowCount() {
    return S().interstitialShows;
}

void AdNetwork::Reset() {
    // Read before the state is replaced: starting again from 0 would make a waiting routine of the
    // first start-up look current.
    int generation = S().generation + 1;
    S() = State{};
    S().generation = generation;
    // Called when the application shuts down, after every listener's object is gone.
    for (auto* list : {&onInitializationCompleted, &onRewardedVideoAdOpened, &onRewardedVideoAdClosed,
                       &onRewardedVideoAdStarted, &onRewardedVideoAdEnded, &onRewardedVideoAdClicked,
                       &onInterstitialAdReady, &onInterstitialAdShowSucceeded, &onInterstitialAdClicked,
                       &onInterstitialAdOpened, &onInterstitialAdClosed, &onBannerLoaded, &onBannerAdClicked,
                       &onBannerAdLeftApplication})
        list->RemoveAllListeners();
    onRewardedVideoAvailabilityChanged.RemoveAllListeners();
    onRewardedVideoAdRewarded.RemoveAllListeners();
    for (auto* list : {&onRewardedVideoAdShowFailed, &onInterstitialAdLoadFailed, &onInterstitialAdShowFailed,
                       &onBannerLoadFailed})
        list->RemoveAllListeners();
}

}  // namespace Platform
