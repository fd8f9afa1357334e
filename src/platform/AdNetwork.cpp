#include "platform/AdNetwork.h"

#include <map>

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Trace.h"

namespace Platform {

Engine::CallbackList<> AdNetwork::onInitializationCompleted;
Engine::CallbackList<> AdNetwork::onBannerLoaded;
Engine::CallbackList<int, const std::string&> AdNetwork::onBannerLoadFailed;

namespace {

struct State {
    bool initialized = false;
    bool starting = false;
    bool bannerShown = false;
    int bannerLoads = 0;
    std::map<std::string, std::optional<std::string>> placements;
};

State& S() {
    static State state;
    static const bool hooked = (Engine::Application::onQuit().AddListener([] { AdNetwork::Reset(); }), true);
    (void)hooked;
    return state;
}

Engine::Routine CompleteStartUp() {
    co_await Engine::NextFrame();
    S().starting = false;
    S().initialized = true;
    Engine::Trace::Event("ad_network", {{"action", "initialized"}});
    AdNetwork::onInitializationCompleted.Invoke();
}

}  // namespace

void AdNetwork::Init(const std::string& appKey) {
    State& s = S();
    if (s.initialized || s.starting) return;
    s.starting = true;
    Engine::Log::Debug("ad network: starting with application key '", appKey, "'");
    Engine::Routines::Start(CompleteStartUp());
}

bool AdNetwork::IsInitialized() {
    return S().initialized;
}

void AdNetwork::LoadBanner(BannerSize, BannerPosition) {
    State& s = S();
    if (!s.initialized) {
        onBannerLoadFailed.Invoke(-1, "the network has not started");
        return;
    }
    s.bannerShown = true;
    ++s.bannerLoads;
    Engine::Trace::Event("banner", {{"action", "show"}, {"position", "bottom"}});
    onBannerLoaded.Invoke();
}

void AdNetwork::HideBanner() {
    State& s = S();
    if (s.bannerShown) Engine::Trace::Event("banner", {{"action", "hide"}});
    s.bannerShown = false;
}

bool AdNetwork::IsBannerShown() {
    return S().bannerShown;
}
int AdNetwork::BannerLoadCount() {
    return S().bannerLoads;
}

std::optional<std::string> AdNetwork::RewardNameOfPlacement(const std::string& placement) {
    auto it = S().placements.find(placement);
    return it == S().placements.end() ? std::nullopt : it->second;
}

void AdNetwork::SetPlacementRewardName(const std::string& placement, std::optional<std::string> rewardName) {
    S().placements[placement] = std::move(rewardName);
}

void AdNetwork::Reset() {
    S() = State{};
    // Called when the application shuts down, after every listener's object is gone.
    onInitializationCompleted.RemoveAllListeners();
    onBannerLoaded.RemoveAllListeners();
    onBannerLoadFailed.RemoveAllListeners();
}

}  // namespace Platform
