/*
 * Runs the remote configuration from start to finish: a dependency check, two chained fetches and
 * the reading of the fetched texts into typed settings, plus the analytics events the same manager
 * sends. Each case writes its override or script file first, then boots, creates the manager and
 * starts CloudInit, since the service takes up the files on the way. Getters give built-in
 * defaults until a fetch succeeds. Fetched values are kept on disk and some flags are static, so
 * cases that boot again inside one test must clear both.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "platform/RemoteConfigService.h"
#include "services/QMXAdsManager.h"
#include "services/QMXCloudManager.h"
#include "support/EngineFixture.h"

using Platform::RemoteConfigService;

namespace {

class QMXCloudManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // These three are static and outlive the manager, so without the reset a test would begin
        // with what the one before it fetched. Nothing is booted here; each test boots after
        // writing its files.
        QMXCloudManager::FetchDataSuccess = false;
        QMXCloudManager::_enable_story = true;
        QMXAdsManager::isBTesting = false;
    }
    void TearDown() override {
        // Cleared on the way out as well, because suites that do not reset the group themselves
        // would read it.
        QMXAdsManager::isBTesting = false;
        EngineFixture::TearDown();
    }

    // Boots with these remote values in the data folder's override file.
    void BootWithOverrides(const nlohmann::json& values) {
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before the boot below.
        std::ofstream(dataDir_.path() / "remote_config.json")
            << nlohmann::json{{"type", "RemoteConfigValues"}, {"values", values}}.dump();
        BootManager();
    }
    void BootManager() {
        Boot({});
        // The manager exists from here but CloudInit has not run: its settings hold defaults and
        // inited is false.
        cloud = Engine::GameObject::Create("QMXCloudManager")->AddComponent<QMXCloudManager>();
    }
    // The start a hub gives it: the check, both chained fetches, and their answers.
    void StartAndFetch() {
        host().StartCoroutine(cloud->CloudInit());
        // Has to cover the check and both fetches. The asserts after it leave only this helper, so
        // a slow fetch is reported here while the calling test carries on.
        Seconds(1.5f);
        ASSERT_TRUE(cloud->inited);
        // Counts fetches that have ended, failed ones included, and so reads 2 even where every
        // fetch fails.
        ASSERT_EQ(cloud->indexFecth, 2);
    }
    Engine::Component& host() { return *cloud; }

    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        // A file that was never written simply yields no lines, so an empty result means that no
        // event was sent.
        std::ifstream in(dataDir_.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    QMXCloudManager* cloud = nullptr;
};

TEST_F(QMXCloudManagerTest, BuiltInDefaultsHoldUntilAFetchAndGettersAreEmptyBeforeInit) {
    BootManager();
    EXPECT_EQ(cloud->GetEnableInterAdWhenPassLevel(), 5);
    EXPECT_EQ(cloud->GetStepShowInterWin(), 5);
    EXPECT_EQ(cloud->GetStepShowInterLose(), 1);
    EXPECT_EQ(cloud->GetTimeSpanInterAds(), 45);
    EXPECT_EQ(cloud->GetEnableOfflineNotify(), 0);
    EXPECT_FALSE(cloud->GetEnableShopIap());
    EXPECT_TRUE(QMXCloudManager::IsEnableStory());
    EXPECT_FALSE(cloud->EnableBanner());
    EXPECT_EQ(cloud->LevelEnableBanner(), 1);
    EXPECT_EQ(cloud->GetCountInterShowPromotion(), 2);
    EXPECT_EQ(cloud->GetTimeCountPromotion(), 172800);

    // The getters by key do not know the defaults: this key reads 0 although its setting above
    // gives 45. They are of use only after init.
    EXPECT_EQ(cloud->GetIntValue("time_span_inter_ads"), 0);
    EXPECT_EQ(cloud->GetStringValue("enable_banner"), "");
    EXPECT_FALSE(cloud->GetBooleanValue("enable_story"));
}

TEST_F(QMXCloudManagerTest, TwoChainedFetchesReadTheShippedValues) {
    BootWithOverrides({{"time_span_inter_ads", "60"}});
    StartAndFetch();
    EXPECT_TRUE(QMXCloudManager::FetchDataSuccess);
    EXPECT_EQ(cloud->GetTimeSpanInterAds(), 60);           // the override
    EXPECT_EQ(cloud->GetEnableInterAdWhenPassLevel(), 5);  // assets/remote_config.json
    EXPECT_TRUE(QMXCloudManager::IsEnableStory());
    // No more fetches than the two chained ones.
    Seconds(1);
    // One more second would have been enough for a third fetch to begin and end, so the chain
    // stops at two.
    EXPECT_EQ(cloud->indexFecth, 2);
}

TEST_F(QMXCloudManagerTest, OnlyTheExactTextTrueEnablesTheBanner) {
    struct Case {
        const char* text;
        bool on;
    };
    for (Case c : {Case{"true", true}, Case{"True", false}, Case{"TRUE", false}, Case{"1", false},
                   Case{" true", false}}) {
        SCOPED_TRACE(c.text);
        // The level goes along in each case. Reading 3 afterwards proves the fetch arrived, so a
        // banner that is off comes from its text and not from the default.
        BootWithOverrides({{"enable_banner", c.text}, {"level_enable_banner", "3"}});
        StartAndFetch();
        EXPECT_EQ(cloud->EnableBanner(), c.on);
        EXPECT_EQ(cloud->LevelEnableBanner(), 3);
        TearDown();
        // The fetched values stay on disk across the teardown, and the next case would start from
        // this one's. The data folder itself is kept, so the file has to be removed by hand, after
        // the shutdown and before the next boot.
        std::filesystem::remove(dataDir_.path() / "remote_config_active.json");
        SetUp();
    }
}

TEST_F(QMXCloudManagerTest, GroupBReadsTheBKeyOnlyWhenTheServiceKnowsIt) {
    struct Case {
        bool groupB;
        bool hasBKey;
        int spacing;
    };
    // Both conditions are needed for 90. A player outside the group reads the plain key even when
    // the other exists, and a group member without it falls back to the plain 45.
    for (Case c : {Case{true, true, 90}, Case{false, true, 45}, Case{true, false, 45}}) {
        SCOPED_TRACE(testing::Message() << "group B " << c.groupB << ", _B key " << c.hasBKey);
        nlohmann::json values = {{"time_span_inter_ads", "45"}};
        if (c.hasBKey) values["time_span_inter_ads_B"] = "90";
        BootWithOverrides(values);
        // Must be set before the fetch, because the key is chosen when the values are read and not
        // when the getter is called.
        QMXAdsManager::isBTesting = c.groupB;
        StartAndFetch();
        EXPECT_EQ(cloud->GetTimeSpanInterAds(), c.spacing);
        TearDown();
        std::filesystem::remove(dataDir_.path() / "remote_config_active.json");
        SetUp();
    }
}

TEST_F(QMXCloudManagerTest, IntegerValuesThatAreNotWholeNumbersReadZero) {
    // Blanks around a number are accepted, so " 30 " reads 30. A fraction, a word and 99999999999,
    // which is beyond a 32-bit integer, all read 0.
    BootWithOverrides({{"step_show_inter_win", "2.5"},
                       {"step_show_inter_lose", "many"},
                       {"time_span_inter_ads", " 30 "},
                       {"count_inter_show_promotion", "99999999999"},
                       {"slow", "0.75"}});
    StartAndFetch();
    // The result is 0 and not the built-in 5: a key that is present but unreadable replaces the
    // default, while a key that is absent keeps it.
    EXPECT_EQ(cloud->GetStepShowInterWin(), 0);
    EXPECT_EQ(cloud->GetStepShowInterLose(), 0);
    EXPECT_EQ(cloud->GetTimeSpanInterAds(), 30);
    EXPECT_EQ(cloud->GetCountInterShowPromotion(), 0);
    EXPECT_FLOAT_EQ(cloud->GetFloatValue("slow"), 0.75f);
    EXPECT_EQ(cloud->GetFloatValue("missing"), 0.0f);
}

TEST_F(QMXCloudManagerTest, AFailedDependencyCheckKeepsTheDefaultsAndDropsEvents) {
    BootManager();
    RemoteConfigService::SimulateDependencyStatus(Platform::DependencyStatus::UnavailableMissing);
    host().StartCoroutine(cloud->CloudInit());
    Seconds(1.5f);
    EXPECT_FALSE(cloud->inited);
    // The failed check stops the chain before its first fetch, and with init never done the event
    // below is dropped.
    EXPECT_EQ(cloud->indexFecth, 0);
    EXPECT_EQ(cloud->GetEnableInterAdWhenPassLevel(), 5);
    cloud->LogEvent("Start", {"chapter", "01"});
    EXPECT_TRUE(AnalyticsLines().empty());
}

TEST_F(QMXCloudManagerTest, AFailedOrPendingFetchChangesNothingAndRetriesOnce) {
    BootWithOverrides({{"time_span_inter_ads", "60"}});
    RemoteConfigService::SimulateFetchResult(Platform::LastFetchStatus::Failure,
                                             Platform::FetchFailureReason::Error);
    Engine::Log::BeginCapture();
    StartAndFetch();
    std::string log = Engine::Log::EndCapture();
    // Both fetches have ended, yet the flag stays false: it stands for fetched values and not for
    // a finished attempt. The override of 60 is not read either.
    EXPECT_FALSE(QMXCloudManager::FetchDataSuccess);
    EXPECT_EQ(cloud->GetTimeSpanInterAds(), 45);
    EXPECT_NE(log.find("Fetch failed for unknown reason"), std::string::npos);
}

TEST_F(QMXCloudManagerTest, AnEventBeforeInitIsDroppedAndAfterInitCarriesTheFirstOpenDay) {
    BootManager();
    // Dropped for good and not held back: after init the file contains one line, from the second
    // call.
    cloud->LogEvent("Start", {"chapter", "01", "level", "07"});
    EXPECT_TRUE(AnalyticsLines().empty());

    StartAndFetch();
    // Stored after init and still found in the event, so the day is read when an event is logged.
    Engine::SaveStore::Save("first_opened_day", "03/02/2024");
    cloud->LogEvent("Start", {"chapter", "01", "level", "07"});
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "Start");
    EXPECT_EQ(lines[0]["params"]["chapter"], "01");
    EXPECT_EQ(lines[0]["params"]["level"], "07");
    EXPECT_EQ(lines[0]["params"]["first_opened_day"], "03/02/2024");
}

TEST_F(QMXCloudManagerTest, EventNamesAreTrimmedWithInnerBlanksUnderscored) {
    struct Case {
        const char* given;
        const char* sent;
    };
    // The ends are trimmed first, then each inner blank, tab or line break becomes one underscore.
    // Two blanks in a row therefore give two underscores, and a closing line break leaves none.
    for (Case c : {Case{"  Win  ", "Win"}, Case{" Achievement Done ", "Achievement_Done"},
                   Case{"\tKill  All Bosses \n", "Kill__All_Bosses"},
                   Case{"Kill\tAll\nBosses\r", "Kill_All_Bosses"}, Case{"plain", "plain"}})
        EXPECT_EQ(QMXCloudManager::NormalizeEventName(c.given), c.sent) << '"' << c.given << '"';

    BootManager();
    StartAndFetch();
    cloud->LogEvent(" shop buy ", {"shop_GemX200"});
    auto lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "shop_buy");
    // A name without a value is sent with an empty value.
    EXPECT_EQ(lines[0]["params"]["shop_GemX200"], "");
}

TEST_F(QMXCloudManagerTest, KeysAbsentFromTheFetchedSetKeepTheirDefaults) {
    // A shipped set that names only two keys.
    Testing::TempDir assets;
    std::ofstream(assets.path() / "remote_config.json")
        << R"({"type": "RemoteConfigValues", "values": {"time_span_inter_ads": "30", "enable_story": "0"}})";
    Engine::AppOptions options;
    options.assetDir = assets.path().string();
    // A later boot without an asset folder keeps the last one set, so the usual one is put back.
    struct RestoreRoot {
        // Remembers the folder before the boot below changes it. Being declared after the
        // temporary folder, this is destroyed first, so the root is back before that folder goes,
        // also when an assert ends the test early.
        std::filesystem::path root = Engine::Assets::Root();
        ~RestoreRoot() { Engine::Assets::SetRoot(root); }
    } restoreRoot;
    Boot(options);
    cloud = Engine::GameObject::Create("QMXCloudManager")->AddComponent<QMXCloudManager>();
    StartAndFetch();
    ASSERT_TRUE(QMXCloudManager::FetchDataSuccess);
    EXPECT_EQ(cloud->GetTimeSpanInterAds(), 30);
    // The text "0" turns off a setting that SetUp left on, so this is the fetched value and not a
    // default.
    EXPECT_FALSE(QMXCloudManager::IsEnableStory());
    EXPECT_EQ(cloud->GetEnableInterAdWhenPassLevel(), 5);
    EXPECT_EQ(cloud->GetStepShowInterWin(), 5);
    EXPECT_EQ(cloud->GetStepShowInterLose(), 1);
    EXPECT_EQ(cloud->LevelEnableBanner(), 1);
    EXPECT_EQ(cloud->GetCountInterShowPromotion(), 2);
    EXPECT_EQ(cloud->GetTimeCountPromotion(), 172800);
}

TEST_F(QMXCloudManagerTest, TheFirstFetchOfAFreshInstallReadsTheValuesItActivated) {
    BootWithOverrides({{"enable_story", "0"}, {"time_span_inter_ads", "60"}});
    // Steps frame by frame instead of using StartAndFetch, which would run past the moment in
    // question. The cap of 120 frames keeps a fetch that never succeeds from hanging the test.
    host().StartCoroutine(cloud->CloudInit());
    // The moment the splash loader sees the fetched flag, the fetched values are already read.
    int frames = 0;
    while (!QMXCloudManager::FetchDataSuccess && frames++ < 120) Frames(1);
    ASSERT_TRUE(QMXCloudManager::FetchDataSuccess);
    // Only the first fetch has ended, so the values below cannot come from the second.
    EXPECT_EQ(cloud->indexFecth, 1);
    EXPECT_FALSE(QMXCloudManager::IsEnableStory());
    EXPECT_EQ(cloud->GetTimeSpanInterAds(), 60);
}

TEST_F(QMXCloudManagerTest, ValuesReadAsTheirTypes) {
    BootWithOverrides({{"flag", "True"}, {"half", "2.5"}, {"count", "-3"}});
    StartAndFetch();
    // "True" counts as true here although the banner setting accepts only "true"; the two are read
    // by different rules.
    EXPECT_TRUE(cloud->GetBooleanValue("flag"));
    EXPECT_EQ(cloud->GetStringValue("flag"), "True");
    // The same text gives 0 as an integer and 2.5 as a float: an integer read rejects a fraction
    // and does not cut it down to 2.
    EXPECT_EQ(cloud->GetIntValue("half"), 0);
    EXPECT_FLOAT_EQ(cloud->GetFloatValue("half"), 2.5f);
    EXPECT_EQ(cloud->GetIntValue("count"), -3);
    EXPECT_EQ(cloud->GetIntValue("absent"), 0);
    EXPECT_EQ(cloud->GetStringValue("absent"), "");
    EXPECT_FALSE(cloud->GetBooleanValue("absent"));
    EXPECT_EQ(cloud->GetIntValue(""), 0);
}

// Each way a fetch can end, scripted by the data folder's file as a tester would: what it logs,
// whether it changes a value, and that exactly one more fetch follows the first.
TEST_F(QMXCloudManagerTest, ScriptedFetchOutcomesLogTheirTextAndOnlySuccessChangesValues) {
    struct Case {
        const char* first;
        const char* second;
        const char* logged;
        int spacing;
    };
    for (Case c : {Case{"Error", "Error", "Fetch failed for unknown reason", 45},
                   Case{"Throttled", "Throttled", "Fetch throttled until ", 45},
                   Case{"Pending", "Pending", "Latest Fetch call still pending.", 45},
                   Case{"Error", "Success", "Fetch failed for unknown reason", 60},
                   Case{"Success", "Success", "_levelShowBanner: 4", 60}}) {
        SCOPED_TRACE(testing::Message() << c.first << ", then " << c.second);
        // Must exist before the boot. The outcomes are used in order, one for each fetch, and the
        // short latency lets both end within the wait in StartAndFetch.
        std::ofstream(dataDir_.path() / "remote_config_service.json")
            << nlohmann::json{{"fetchResults", {c.first, c.second}}, {"fetchLatency", 0.1}}.dump();
        Engine::Log::BeginCapture();
        BootWithOverrides(
            {{"time_span_inter_ads", "60"}, {"enable_banner", "true"}, {"level_enable_banner", "4"}});
        StartAndFetch();
        // The time for a third fetch, which must not come whatever the first two gave.
        Seconds(1);
        std::string log = Engine::Log::EndCapture();
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        // An error followed by a success still gives 60, so the second fetch can make up for the
        // first.
        EXPECT_EQ(cloud->GetTimeSpanInterAds(), c.spacing);
        EXPECT_EQ(cloud->indexFecth, 2);
        // The spacing tells which cases had a success, because 60 comes from the overrides and 45
        // is the default.
        EXPECT_EQ(QMXCloudManager::FetchDataSuccess, c.spacing == 60);
        if (c.spacing == 60) {
            EXPECT_NE(log.find("_enableBanner: True"), std::string::npos) << log;
        }
        TearDown();
        std::filesystem::remove(dataDir_.path() / "remote_config_active.json");
        SetUp();
    }
}

TEST_F(QMXCloudManagerTest, AnUnknownFetchStatusIsLoggedAndChangesNothing) {
    BootWithOverrides({{"time_span_inter_ads", "60"}});
    // A value outside the enumeration's names, to reach the branch for statuses the manager does
    // not know.
    RemoteConfigService::SimulateFetchResult(static_cast<Platform::LastFetchStatus>(7));
    Engine::Log::BeginCapture();
    // Started by hand, because StartAndFetch asserts two finished fetches and this run finishes
    // none.
    host().StartCoroutine(cloud->CloudInit());
    Seconds(1.5f);
    std::string log = Engine::Log::EndCapture();
    EXPECT_TRUE(cloud->inited);
    EXPECT_EQ(cloud->indexFecth, 0);  // not a finished fetch: no second one follows
    EXPECT_EQ(cloud->GetTimeSpanInterAds(), 45);
    EXPECT_NE(log.find("LastFetchStatus out of range"), std::string::npos) << log;
}

TEST_F(QMXCloudManagerTest, AScriptedDependencyFailureOrABadScriptIsReported) {
    std::ofstream(dataDir_.path() / "remote_config_service.json")
        << R"({"dependencyStatus": "UnavailableMissing"})";
    Engine::Log::BeginCapture();
    BootManager();
    host().StartCoroutine(cloud->CloudInit());
    Seconds(1);
    std::string log = Engine::Log::EndCapture();
    EXPECT_FALSE(cloud->inited);
    EXPECT_NE(log.find("UnavailableMissing"), std::string::npos) << log;
    // Each pass of the loop below sets up and tears down for itself, so the first run has to be
    // shut down here. The framework tears down once more after the last pass, so TearDown has to
    // bear being called twice in a row.
    TearDown();

    // A script that is not JSON, and one naming an unknown outcome: both reported, and the service
    // answers as it does without a script.
    for (const char* text : {"{not json", R"({"fetchResults": ["Sometimes"]})"}) {
        SCOPED_TRACE(text);
        SetUp();
        std::ofstream(dataDir_.path() / "remote_config_service.json") << text;
        BootManager();
        StartAndFetch();
        EXPECT_TRUE(QMXCloudManager::FetchDataSuccess);
        bool named = false;
        // Issues from other files may be in the list too, so the script's name is searched for in
        // all of them.
        for (const auto& issue : Engine::DataIssues::All())
            named |= issue.file.find("remote_config_service.json") != std::string::npos;
        EXPECT_TRUE(named);
        TearDown();
    }
}

TEST_F(QMXCloudManagerTest, LoggingWritesItsTexts) {
    BootManager();
    StartAndFetch();
    Engine::Log::BeginCapture();
    cloud->LogEvent(" Win ", {"chapter", "01"});
    std::string log = Engine::Log::EndCapture();
    // The name is logged already trimmed, as it is sent.
    EXPECT_NE(log.find("Log event start: Win\n"), std::string::npos);
    // The first open day is added after the caller's own parameters. The search stops at its
    // equals sign, so the day itself does not matter.
    EXPECT_NE(log.find("Log event success : Win + params:chapter=01, first_opened_day="), std::string::npos)
        << log;
}

}  // namespace
