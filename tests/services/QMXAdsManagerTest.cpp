/*
 * Puts rewarded videos, interstitials and banners through the ads manager, with a scripted ad
 * network giving the outcomes. A request leaves a callback pending; the network's later signal
 * answers it, while events go to analytics.jsonl and counts to shared variables, and the tests
 * compare all of these. Interstitials first pass a chain of checks on readiness, ad removal,
 * level, spacing and end-screen counts. Results come as frames run, so most tests let a second
 * pass before looking. The services must be started before anything is asked for, and the tests
 * that start them themselves cover what happens around that moment.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Preferences.h"
#include "engine/SaveStore.h"
#include "engine/Serialization.h"
#include "engine/ui/EventSystem.h"
#include "platform/AdNetwork.h"
#include "services/QMXIAPManager.h"
#include "services/ServicesFixture.h"

using Platform::AdNetwork;
using Status = QMXAdsManager::ShowAdsStatus;

namespace {

// A screen waiting for its video.
struct Screen : Engine::Component {};

// Starts the full set of services and insists that the ads manager is initialised, since a request
// made earlier takes another course, as the banner test below shows.
class QMXAdsManagerTest : public Testing::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        hub = StartServices();
        ads = hub->adsManager.Get();
        ASSERT_TRUE(ads && ads->isInit);
    }

    // Asks for a video through the hub; the results it got land in `results`.
    void AskForVideo(std::vector<Status>& results, const std::string& placement = "revive") {
        // The callback keeps a reference to the vector, so the vector must outlive any result
        // still on its way. The false leaves out the check against the stored time of the last
        // video.
        hub->ShowVideoRewards([&results](Status s) { results.push_back(s); }, false, placement);
    }

    QMXManager* hub = nullptr;
    QMXAdsManager* ads = nullptr;
};

TEST_F(QMXAdsManagerTest, AWatchedVideoGivesSuccessOnceWithItsEventsAndCounter) {
    std::vector<Status> results;
    AskForVideo(results, "take_all_stat");
    EXPECT_TRUE(results.empty()) << "the result comes with the network's reward, not inside the request";
    Seconds(1);
    EXPECT_EQ(results, std::vector<Status>{Status::SUCCESS});
    EXPECT_EQ(Register().videoRewardAdsCount->Value(), 1);

    std::vector<std::string> events = AnalyticsEvents();
    // Gives the event's position, or the size of the list when it is missing. A missing event
    // therefore sorts last, and the closing check against the size proves that the final one of
    // the chain was really logged.
    auto at = [&](const char* name) {
        return std::find(events.begin(), events.end(), name) - events.begin();
    };
    EXPECT_LT(at("ad_reward_show"), at("ad_reward_show_success"));
    EXPECT_LT(at("ad_reward_show_success"), at("ad_reward_close"));
    EXPECT_LT(at("ad_reward_close"), long(events.size()));
    // Throws when no such line exists, which ends the test here instead of reading an empty
    // object.
    nlohmann::json success = Lines("analytics.jsonl", "ad_reward_show_success").at(0)["params"];
    EXPECT_EQ(success["ad_reward_position"], "take_all_stat");
    // Parameters are sent as text, so the counter is compared with "1" and not with the number.
    EXPECT_EQ(success["session_reward_counter"], "1");
    EXPECT_TRUE(success.contains("fps"));
    EXPECT_TRUE(success.contains("first_opened_day"));
}

TEST_F(QMXAdsManagerTest, WithNoVideoAvailableNothingIsCalledAndNothingLogged) {
    AdNetwork::SetRewardedAvailable(false);
    EXPECT_FALSE(QMXManager::IsRewardAdsReady("Default"));
    std::vector<Status> results;
    AskForVideo(results);
    Seconds(1);
    // Not even SKIPPED comes back. A caller that must react to a missing video has to ask for
    // readiness itself and cannot wait for the callback.
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Lines("analytics.jsonl", "ad_reward_show").empty());
    EXPECT_EQ(AdNetwork::RewardedShowCount(), 0);
}

TEST_F(QMXAdsManagerTest, AFailedShowGivesSkippedWithItsReason) {
    AdNetwork::Script().rewardedResult = "failed";
    std::vector<Status> results;
    AskForVideo(results);
    Seconds(1);
    EXPECT_EQ(results, std::vector<Status>{Status::SKIPPED});
    auto failed = Lines("analytics.jsonl", "ad_reward_show_failed");
    ASSERT_EQ(failed.size(), 1u);
    // The leading blank belongs to the key as it is sent; a lookup without it finds nothing.
    EXPECT_TRUE(failed[0]["params"].contains(" ad_reward_show_failed_reason"));
    // A reward arriving afterwards finds no one waiting.
    ads->FakeSuccess();
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(QMXAdsManagerTest, AVideoClosedBeforeItsRewardGivesNothingAndStaysPending) {
    // The video closes without granting. Unlike a failed show this sends no result at all, and the
    // callback stays where it is until something else uses or replaces it.
    AdNetwork::Script().rewardedResult = "skipped";
    std::vector<Status> results;
    AskForVideo(results);
    Seconds(1);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(ads->HasPendingRewardCallback());
    EXPECT_EQ(Lines("analytics.jsonl", "ad_reward_close").size(), 1u);
}

TEST_F(QMXAdsManagerTest, OfTwoRequestsOnlyTheSecondHearsBack) {
    std::vector<Status> first, second;
    AskForVideo(first);
    // There is one place for a waiting callback, and this request takes it over. The first caller
    // is dropped without a result.
    AskForVideo(second);  // while the first video is on screen
    Seconds(1);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, std::vector<Status>{Status::SUCCESS});
}

TEST_F(QMXAdsManagerTest, WithAdRemovalTheResultIsSuccessBeforeTheRequestReturns) {
    // Written straight to the save store after the services have started, so the request has to
    // read the saved value and not one remembered from startup.
    Engine::SaveStore::Save("unlock_no_ads", true);
    AdNetwork::SetRewardedAvailable(false);  // whether or not a video is ready
    std::vector<Status> results;
    AskForVideo(results);
    // Checked with no frame in between: the callback runs inside the request, so callers must be
    // ready for it before their own call returns.
    EXPECT_EQ(results, std::vector<Status>{Status::SUCCESS});
    EXPECT_EQ(Lines("analytics.jsonl", "ad_reward_skip").size(), 1u);
    EXPECT_EQ(AdNetwork::RewardedShowCount(), 0);
    // The counter is for videos really shown; a skipped one leaves only its event.
    EXPECT_EQ(Register().videoRewardAdsCount->Value(), 0);
}

TEST_F(QMXAdsManagerTest, AScreenThatIsGoneIsNotCalled) {
    Engine::GameObject* screen = Engine::GameObject::Create("RevivePanel");
    auto* owner = screen->AddComponent<Screen>();
    bool called = false;
    // The last argument names the component that waits. The callback itself cannot tell that its
    // screen is gone, so the manager goes by this owner.
    hub->ShowVideoRewards([&called](Status) { called = true; }, false, "revive", owner);
    Engine::GameObject::Destroy(screen);
    Seconds(1);
    EXPECT_FALSE(called);
    // The callback is dropped along with its owner, so it cannot answer a later reward.
    EXPECT_FALSE(ads->HasPendingRewardCallback());
}

TEST_F(QMXAdsManagerTest, WithTheTimeCheckAStoredTimeInTheFutureBlocks) {
    ads->localNow = [] { return Engine::DateTime(2026, 5, 1, 12, 0, 0); };
    std::vector<Status> results;
    // Thirty seconds after the fixed noon. A clock that was set back looks like this, and the time
    // check refuses the video without calling back.
    Engine::Preferences::SetString("last_time_show_rewards", "01/05/2026 12:00:30");
    hub->ShowVideoRewards([&](Status s) { results.push_back(s); }, true, "revive");
    Seconds(1);
    EXPECT_TRUE(results.empty());
    // A stored text that is no time does not block. The show then writes a good time over it, the
    // clock's own noon.
    Engine::Preferences::SetString("last_time_show_rewards", "not a time");
    hub->ShowVideoRewards([&](Status s) { results.push_back(s); }, true, "revive");
    Seconds(1);
    EXPECT_EQ(results, std::vector<Status>{Status::SUCCESS});
    EXPECT_EQ(Engine::Preferences::GetString("last_time_show_rewards"), "01/05/2026 12:00:00");
}

// Services started by each test itself.
class ColdServicesTest : public Testing::ServicesFixture {};

TEST_F(ColdServicesTest, ThePlayerIsInGroupBOnlyForTheExactRewardNameB) {
    struct Case {
        nlohmann::json placements;
        bool groupB;
    };
    // Only the first case qualifies: the second differs in case, the third in value and the fourth
    // has the right value under the wrong placement.
    for (const Case& c : {Case{{{"QMXRewardVideo", "B"}}, true}, Case{{{"QMXRewardVideo", "b"}}, false},
                          Case{{{"QMXRewardVideo", "A"}}, false}, Case{{{"Other", "B"}}, false}}) {
        // Written before the services start, because the group is settled during that start.
        WriteDataFile("ad_network.json", {{"placements", c.placements}});
        StartServices();
        EXPECT_EQ(QMXAdsManager::isBTesting, c.groupB) << c.placements.dump();
        // Each case needs a freshly started network. The group flag is static and outlives the
        // shutdown, so after the first case set it to true the second proves that a start also
        // writes false.
        Engine::Application::Shutdown();
        Boot({});
    }
}

TEST_F(ColdServicesTest, AMalformedScriptIsReportedByNameAndTheDefaultsHold) {
    // Cut off after the colon, so it does not parse at all. The store's file below parses but
    // holds text where a number belongs; both kinds must be reported.
    std::ofstream(dataDir_.path() / "ad_network.json") << "{\"rewardedAvailable\": ";
    WriteDataFile("store.json", {{"latency", "soon"}});
    QMXManager* hub = StartServices();
    std::string issues;
    for (const Engine::DataIssue& issue : Engine::DataIssues::All()) issues += issue.ToString() + "\n";
    EXPECT_NE(issues.find("ad_network.json"), std::string::npos) << issues;
    EXPECT_NE(issues.find("latency"), std::string::npos) << issues;
    EXPECT_TRUE(QMXAdsManager::IsRewardAdsReady("Default")) << "the shipped defaults still count";
    // The store must be initialised within this second, which shows that the unusable latency was
    // replaced by a working default.
    Seconds(1);
    EXPECT_TRUE(hub->iapManager->isInited);
}

TEST_F(ColdServicesTest, ABannerRequestBeforeTheNetworkHasStartedStaysOpen) {
    GRV::Scripts::Core::GameManager::Instance();
    // The hub is created directly instead of through StartServices, which would only return with
    // the network already running.
    Engine::Template::Find("QMXManager")->Instantiate();
    QMXAdsManager* ads = QMXAdsManager::Instance();
    ASSERT_FALSE(ads->isInit);
    ads->CheckToLoadBanner(1);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 0);
    // The request is remembered as unfinished instead of failing, and no banner has been loaded
    // for it.
    EXPECT_TRUE(ads->ContinueingCheckToLoadBanner());
    Seconds(2);
    ads->CheckToLoadBanner(1);
    // One load over both calls: the early request did not add a second banner.
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 1);
    EXPECT_TRUE(Register().showingBannerBgVariable->Value());
}

// --- interstitials ---

class InterstitialTest : public QMXAdsManagerTest {
protected:
    void SetUp() override {
        QMXAdsManagerTest::SetUp();
        ASSERT_TRUE(ads->IsInterstitialReady());
        // Reads the member at each call, so a test moves the manager's clock by assigning to it,
        // and waiting with Seconds leaves that clock where it is.
        ads->localNow = [this] { return now; };
    }
    Engine::DateTime now{2026, 5, 1, 12, 0, 0};
};

TEST_F(InterstitialTest, TheLevelGateOfAFreshInstallComparesStrictlyOnceThenAtTheThreshold) {
    hub->cloudManager->_enable_inter_ad_when_pass_level = 5;
    // With the threshold at 5 the first check asks for 5 > 5 and fails, storing the gate as
    // closed. Later checks use >=, so 4 still fails and 5 passes and stores it as open. After that
    // level 1 passes too, because the stored gate is no longer compared with a level.
    EXPECT_FALSE(ads->CheckInterstitialValid(5, ""));
    // The default given is the opposite of the expected value, so this passes only if false was
    // really stored. The load further down does the same for true.
    EXPECT_FALSE(Engine::SaveStore::Load("is_enable_inter_ads", true));
    EXPECT_FALSE(ads->CheckInterstitialValid(4, ""));
    EXPECT_TRUE(ads->CheckInterstitialValid(5, ""));
    EXPECT_TRUE(Engine::SaveStore::Load("is_enable_inter_ads", false));
    EXPECT_TRUE(ads->CheckInterstitialValid(1, "")) << "once open, the gate stays open";
}

TEST_F(InterstitialTest, SpacingBlocksUntilTheStoredTimePlusTheSpanIsPast) {
    // Opens the level gate in advance, so only the spacing can refuse.
    Engine::SaveStore::Save("is_enable_inter_ads", true);
    hub->cloudManager->_time_span_inter_ads = 45;
    struct Case {
        const char* stored;
        int secondsAfterNoon;
        bool shows;
    };
    // With 45 s of spacing after 12:00:00 the check must be later than 12:00:45: 44 and 45 s are
    // refused and 46 s passes. A stored text that cannot be read as a time does not hold anything
    // back.
    for (const Case& c :
         {Case{"01/05/2026 12:00:00", 44, false}, Case{"01/05/2026 12:00:00", 45, false},
          Case{"01/05/2026 12:00:00", 46, true}, Case{"garbage", 0, true}, Case{"", 0, true}}) {
        Engine::Preferences::SetString("last_time_show_inter", c.stored);
        now = Engine::DateTime(2026, 5, 1, 12, 0, 0).AddSeconds(c.secondsAfterNoon);
        EXPECT_EQ(ads->CheckInterstitialValid(10, ""), c.shows) << c.stored << " +" << c.secondsAfterNoon;
    }
}

TEST_F(InterstitialTest, EveryNthEndScreenMayShowAndAShowStartsTheCountAgain) {
    Engine::SaveStore::Save("is_enable_inter_ads", true);
    hub->cloudManager->_step_show_inter_win = 5;
    for (int screen = 1; screen <= 4; ++screen) {
        // Each won screen is counted before its check, so with a step of 5 the counts 1 to 4 are
        // refused and the fifth is allowed.
        ads->SetCountWinAds();
        EXPECT_FALSE(ads->CheckInterstitialValid(10, "game_win")) << "won screen " << screen;
    }
    ads->SetCountWinAds();
    EXPECT_TRUE(ads->CheckInterstitialValid(10, "game_win"));
    EXPECT_TRUE(ads->CheckInterstitialValid(10, "")) << "another placement skips the counters";

    std::vector<Status> results;
    ads->ShowInterstitialAd([&](Status s) { results.push_back(s); }, 10, "game_win");
    // Already 0 when the call returns, so the count starts again with the show and not with the
    // close. The result itself comes only later.
    EXPECT_EQ(ads->countInterstitialWin, 0);
    EXPECT_EQ(Register().interstitialAdsCount->Value(), 1);
    Seconds(1);
    EXPECT_EQ(results, std::vector<Status>{Status::SUCCESS});
    EXPECT_EQ(Engine::Preferences::GetString("last_time_show_inter"), "01/05/2026 12:00:00");
    EXPECT_EQ(Lines("analytics.jsonl", "ad_interstitial_close").size(), 1u);
    // The close asked for the next one, and the new time stamp now spaces the next check.
    EXPECT_TRUE(ads->IsInterstitialReady());
    // The clock has not moved since the show stamped its time, so the spacing refuses whatever the
    // lost-screen count would allow.
    ads->SetCountLoseAds();
    EXPECT_FALSE(ads->CheckInterstitialValid(10, "game_lose"));
}

TEST_F(InterstitialTest, InTheWindowAnInterstitialIsACardThePlayerCloses) {
    Engine::SaveStore::Save("is_enable_inter_ads", true);
    Platform::StandInCard::SetPresentCards(true);
    std::vector<Status> results;
    ads->ShowInterstitialAd([&](Status s) { results.push_back(s); }, 10, "");
    Seconds(2);
    EXPECT_TRUE(results.empty()) << "the card stays until it is closed";
    ASSERT_TRUE(Engine::EventSystem::ClickElement("AdCardClose"));
    Frames(2);
    EXPECT_EQ(results, std::vector<Status>{Status::SUCCESS});
}

TEST_F(InterstitialTest, AFailedShowGivesSkippedAndKeepsCountersAndTimeStamp) {
    Engine::SaveStore::Save("is_enable_inter_ads", true);
    hub->cloudManager->_step_show_inter_lose = 1;
    ads->SetCountLoseAds();
    AdNetwork::Script().interstitialResult = "failed";
    std::vector<Status> results;
    ads->ShowInterstitialAd([&](Status s) { results.push_back(s); }, 10, "game_lose");
    Seconds(1);
    EXPECT_EQ(results, std::vector<Status>{Status::SKIPPED});
    // The count of 1 still meets the step of 1 and no time was stored, so the next lost screen may
    // try again at once.
    EXPECT_EQ(ads->countInterstitialLose, 1);
    EXPECT_FALSE(Engine::Preferences::HasKey("last_time_show_inter"));
}

TEST_F(InterstitialTest, ARefusedShowNeverCallsItsCallback) {
    Engine::SaveStore::Save("is_enable_inter_ads", true);
    bool called = false;
    // Refused by ad removal: every check fails after the readiness step.
    hub->iapManager->UnlockNoAds();
    EXPECT_FALSE(ads->CheckInterstitialValid(10, ""));
    // The callback is left uncalled, not answered with SKIPPED. A screen that goes on only from
    // its callback must run the check first.
    ads->ShowInterstitialAd([&](Status) { called = true; }, 10, "");
    Seconds(1);
    EXPECT_FALSE(called);
    EXPECT_EQ(AdNetwork::InterstitialShowCount(), 0);
}

TEST_F(InterstitialTest, WithoutALoadedInterstitialTheCheckAsksForOneAndSaysNo) {
    Engine::SaveStore::Save("is_enable_inter_ads", true);
    // No callback is needed for a show. This one is made just to use up the loaded interstitial.
    ads->ShowInterstitialAd(nullptr, 10, "");
    // Set after the show has begun, so it can only affect the load that the close asks for.
    AdNetwork::Script().interstitialLoads = false;
    Seconds(1);  // closed; the load the close asked for fails
    ASSERT_FALSE(ads->IsInterstitialReady());
    EXPECT_EQ(Lines("analytics.jsonl", "ad_interstitial_load_failed").size(), 1u);

    // Far enough past the stored time that spacing no longer refuses; what remains is the missing
    // interstitial.
    now = now.AddSeconds(100);
    AdNetwork::Script().interstitialLoads = true;
    Seconds(1);
    EXPECT_FALSE(ads->IsInterstitialReady()) << "no timed retry";
    // The check has a side effect: finding nothing loaded, it starts a load and still answers no.
    // Only a later check can profit, so the one after a second of waiting passes.
    EXPECT_FALSE(ads->CheckInterstitialValid(10, ""));  // asks for one
    Seconds(1);
    EXPECT_TRUE(ads->CheckInterstitialValid(10, ""));
}

// --- the card a person sees in the window ---

TEST_F(QMXAdsManagerTest, TheVideoCardGrantsWhenClosedAfterItsCountdownAndSkipsWhenClosedBefore) {
    Platform::StandInCard::SetPresentCards(true);
    AdNetwork::Script().videoSeconds = 1;
    std::vector<Status> results;
    AskForVideo(results);
    // Two frames put the card up and stay far below its one-second countdown.
    Frames(2);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("AdCardClose")) << "the card is up with its close button";
    Frames(2);
    EXPECT_TRUE(results.empty()) << "closed before the countdown: no reward";

    // The first request never got an answer and is still pending; this one takes its place. That
    // is why the end shows one SUCCESS and not two.
    AskForVideo(results);
    Seconds(1.5f);
    EXPECT_TRUE(results.empty()) << "nothing until the player closes the card";
    ASSERT_TRUE(Engine::EventSystem::ClickElement("AdCardClose"));
    Frames(2);
    EXPECT_EQ(results, std::vector<Status>{Status::SUCCESS});
    EXPECT_FALSE(Engine::EventSystem::ClickElement("AdCardClose")) << "the card is gone";
}

}  // namespace
