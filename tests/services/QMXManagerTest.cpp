/*
 * Runs the service hub through its start-up chain and checks the services behind it. MakeHub
 * builds the hub, and simulated time then lets the chain finish before a test looks at the
 * managers, asks for banners or videos, or posts requests. A posted request goes from a shared
 * variable through the hub to the analytics and attribution logs, or to the purchase service, and
 * Lines reads those logs back. Remote settings a test needs in a file are written before the hub
 * is built.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "platform/AdNetwork.h"
#include "platform/AttributionService.h"
#include "platform/RemoteConfigService.h"
#include "screens/home/IapCurrentDataSo.h"
#include "services/QMXAdsManager.h"
#include "services/QMXAttribution.h"
#include "services/QMXCloudManager.h"
#include "services/QMXCounterFps.h"
#include "services/QMXIAPManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"
#include "support/EngineFixture.h"

using Platform::AdNetwork;
using ZentrikEngine::QMXManager::QmxLogEventData;

namespace {

class QMXManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        // These are static members, so a value left by one test would carry over to the next one
        // in the same process.
        QMXCloudManager::FetchDataSuccess = false;
        QMXCloudManager::_enable_story = true;
        QMXAdsManager::isBTesting = false;
        Boot({});
    }
    void TearDown() override {
        // One test switches the whole log off, and the tests that search captured log lines need
        // it on.
        Engine::Log::SetEnabled(true);
        EngineFixture::TearDown();
    }

    // The lines of a service log, only those of one event when a name is given (the ad network
    // logs its own events beside the posted ones).
    std::vector<nlohmann::json> Lines(const char* file, const char* event = nullptr) const {
        std::vector<nlohmann::json> lines;
        // A log that does not exist gives an empty list, since the stream fails to open and the
        // loop does not run. A line that is not valid JSON makes parse throw, which fails the
        // test.
        std::ifstream in(dataDir_.path() / file);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (!event || j["event"] == event) lines.push_back(std::move(j));
        }
        return lines;
    }

    static QMXManager* MakeHub() {
        // The chain advances with frames, so a caller runs some before it checks the services. The
        // test that needs a second hub instantiates it directly to get hold of the copy itself.
        Engine::Template::Find("QMXManager")->Instantiate();
        return QMXManager::InstanceRaw();
    }
};

TEST_F(QMXManagerTest, TheChainStartsEveryServiceInOrder) {
    Engine::Log::BeginCapture();
    QMXManager* hub = MakeHub();
    Seconds(2);
    std::string log = Engine::Log::EndCapture();
    ASSERT_TRUE(hub->chainEnded());
    std::vector<std::string> steps = {"QMX Manager Awake 0",
                                      "QMX Manager CloudInit",
                                      "QMX Manager CloudInit 1",
                                      "QMX Manager AdversitiseInit 1",
                                      "QMX Manager AdversitiseInit 2",
                                      "QMX Manager IAP 3",
                                      "QMX Manager 4"};
    size_t at = 0;
    for (const std::string& step : steps) {
        // Each search begins where the previous step was found, which checks the order as well as
        // the presence. The newline in the pattern keeps CloudInit from matching CloudInit 1.
        size_t found = log.find("info: " + step + "\n", at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in:\n" << log;
        at = found;
    }
    EXPECT_TRUE(hub->cloudManager->inited);
    EXPECT_TRUE(hub->adsManager->isInit);
    EXPECT_TRUE(hub->attributionManager->started());
    // The globals built beside the hub.
    EXPECT_NE(QMXAttribution::Instance(), nullptr);
    EXPECT_NE(QMXCounterFps::InstanceRaw(), nullptr);
    EXPECT_NE(QMXIAPManager::InstanceRaw(), nullptr);
}

TEST_F(QMXManagerTest, ASecondHubDestroysItselfAndStartsNoSecondChain) {
    Engine::Log::BeginCapture();
    QMXManager* first = MakeHub();
    Engine::GameObject* second = Engine::Template::Find("QMXManager")->Instantiate();
    // This reference turns false once the object is destroyed, whereas the plain pointer would be
    // left dangling.
    Engine::Ref<Engine::GameObject> secondRef(second);
    Frames(1);
    std::string log = Engine::Log::EndCapture();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(QMXManager::Instance(), first);
    size_t awakes = 0;
    // Searching on from one character past each hit counts all occurrences; a single one means
    // that the second hub did not log the first step of a chain.
    for (size_t p = log.find("QMX Manager Awake 0"); p != std::string::npos;
         p = log.find("QMX Manager Awake 0", p + 1))
        ++awakes;
    EXPECT_EQ(awakes, 1u);

    // The first hub survives a scene load, and a scene carrying another copy changes nothing.
    Engine::SceneManager::RegisterScene(
        "HubCopy", [](Engine::Scene&) { Engine::Template::Find("QMXManager")->Instantiate(); });
    Engine::SceneManager::LoadSceneAsync("HubCopy");
    Frames(2);
    EXPECT_EQ(QMXManager::Instance(), first);
    EXPECT_EQ(Engine::SceneManager::FindObjectsOfType<QMXManager>().size(), 1u);
}

TEST_F(QMXManagerTest, TheBannerIsAskedForFromTheRemoteBannerLevelOn) {
    // The file must exist before the chain fetches its settings. The temporary stream closes at
    // the end of the statement, so the content is complete when the hub is built.
    std::ofstream(dataDir_.path() / "remote_config.json")
        << R"({"type": "RemoteConfigValues", "values": {"enable_banner": "true", "level_enable_banner": "3"}})";
    QMXManager* hub = MakeHub();
    Seconds(2);
    ASSERT_TRUE(hub->adsManager->isInit);
    ASSERT_TRUE(hub->cloudManager->EnableBanner());

    // Level 2 is below the remote 3, so nothing is loaded, but the check stays open for a later
    // call.
    hub->CheckToLoadBanner(2);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 0);
    EXPECT_TRUE(hub->adsManager->ContinueingCheckToLoadBanner());

    // The limit is inclusive: level 3 itself loads the banner.
    hub->CheckToLoadBanner(3);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 1);
    EXPECT_TRUE(AdNetwork::IsBannerShown());
    EXPECT_TRUE(hub->adsManager->isLoadedBannerAd);

    // Shown once per run of the application: neither a later day nor a hidden banner loads again.
    hub->CheckToLoadBanner(4);
    hub->HideBanner();
    EXPECT_FALSE(AdNetwork::IsBannerShown());
    hub->CheckToLoadBanner(5);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 1);
}

TEST_F(QMXManagerTest, NoBannerOnceAdRemovalWasBought) {
    Engine::SaveStore::Save("unlock_no_ads", true);
    QMXManager* hub = MakeHub();
    Seconds(2);
    // With the switch on and the level reached, the saved purchase is what keeps the banner away.
    // It also ends the checking for good, where a level that is too low only postpones it.
    hub->cloudManager->_enableBanner = true;
    hub->cloudManager->_levelShowBanner = 1;
    hub->CheckToLoadBanner(1);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 0);
    EXPECT_FALSE(hub->adsManager->ContinueingCheckToLoadBanner());
}

TEST_F(QMXManagerTest, TheBannerSwitchOffMeansNoBannerAtAnyLevel) {
    QMXManager* hub = MakeHub();
    Seconds(2);
    hub->cloudManager->_enableBanner = false;
    hub->cloudManager->_levelShowBanner = 1;
    // Level 10 is well past the limit of 1, which leaves the switch to hold the banner back.
    hub->CheckToLoadBanner(10);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 0);
}

TEST_F(QMXManagerTest, WithDebugOffNoDiagnosticLineIsWrittenAfterTheFirstFrame) {
    QMXManager* hub = MakeHub();
    // Must be cleared before the first frame, which is when the hub acts on it.
    hub->enableDebug = false;
    // Capture starts after the hub is built, so lines logged during its creation do not count.
    testing::internal::CaptureStderr();
    Frames(1);   // the hub's first frame switches the log off
    Seconds(2);  // the rest of the chain writes its lines
    // Shows that the whole log is off and not just the hub's own lines.
    Engine::Log::Warning("a line from another subsystem");
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Engine::Log::Enabled());
    EXPECT_EQ(written, "");
    EXPECT_TRUE(hub->chainEnded());
}

TEST_F(QMXManagerTest, PostedRequestsReachAnalyticsAndAttributionWhenFlagged) {
    using ZentrikEngine::QMXManager::QmxLogEventData;
    QMXManager* hub = MakeHub();
    Seconds(2);
    auto* registerAsset = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    ASSERT_NE(registerAsset, nullptr);
    ASSERT_TRUE(registerAsset->logCloudEventString);
    auto post = [&](bool attribution) {
        auto request = std::make_shared<QmxLogEventData>();
        // The flat list alternates names and values, so chapter pairs with 01 and level with 07;
        // attribution takes the same data as a map.
        request->CloudLogEventData["Win"] = {"chapter", "01", "level", "07", "character", "02"};
        request->isLogAttribution = attribution;
        request->attributionEventKey = "Win";
        request->AttributionLogEventData = {{"chapter", "01"}, {"level", "07"}, {"character", "02"}};
        registerAsset->logCloudEventString->SetValue(request);
    };
    post(true);
    post(false);

    auto analytics = Lines("analytics.jsonl", "Win");
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[0]["event"], "Win");
    EXPECT_EQ(analytics[0]["params"]["character"], "02");
    auto attribution = Lines("attribution.jsonl");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["event"], "Win");
    EXPECT_EQ(attribution[0]["values"]["level"], "07");

    // A disabled hub relays nothing.
    hub->SetEnabled(false);
    post(true);
    EXPECT_EQ(Lines("analytics.jsonl", "Win").size(), 2u);
}

TEST_F(QMXManagerTest, AFailingServiceDoesNotStopTheChain) {
    // Set before the hub is built, so that the cloud step meets the failure when it runs. That
    // service stays uninitialised while the later steps still complete.
    Platform::RemoteConfigService::SimulateDependencyStatus(Platform::DependencyStatus::UnavailableOther);
    QMXManager* hub = MakeHub();
    Seconds(2);
    EXPECT_FALSE(hub->cloudManager->inited);
    EXPECT_TRUE(hub->chainEnded());
    EXPECT_TRUE(hub->adsManager->isInit);
    EXPECT_TRUE(hub->attributionManager->started());
}

TEST_F(QMXManagerTest, AdRemovalAnswersARewardedRequestAtOnce) {
    QMXManager* hub = MakeHub();
    Seconds(2);
    std::vector<QMXAdsManager::ShowAdsStatus> heard;
    auto listen = [&](QMXAdsManager::ShowAdsStatus status) { heard.push_back(status); };

    // No video is ready and ad removal was not bought: the screen hears nothing.
    hub->ShowVideoRewards(listen, false, "take_all_stat");
    EXPECT_TRUE(heard.empty());

    // Saved after start-up and without a restart, so the flag has to be read when the request is
    // made.
    Engine::SaveStore::Save("unlock_no_ads", true);
    hub->ShowVideoRewards(listen, false, "take_all_stat");
    ASSERT_EQ(heard.size(), 1u);  // before ShowVideoRewards returned
    EXPECT_EQ(heard[0], QMXAdsManager::ShowAdsStatus::SUCCESS);
    bool skipLogged = false;
    for (const auto& line : Lines("analytics.jsonl")) skipLogged |= line["event"] == "ad_reward_skip";
    EXPECT_TRUE(skipLogged);
}

TEST_F(QMXManagerTest, RelaysSendNothingForAnEmptyRequestAndHandPurchasesToTheStore) {
    QMXManager* hub = MakeHub();
    Seconds(2);
    // The services log events of their own as they start; count only what the requests add.
    const size_t started = Lines("analytics.jsonl").size();
    auto* variables = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    // An empty record and a null one are both posted; neither may add a line to a log.
    variables->logCloudEventString->SetValue(std::make_shared<QmxLogEventData>());
    variables->logCloudEventString->SetValue(nullptr);
    EXPECT_EQ(Lines("analytics.jsonl").size(), started);
    EXPECT_TRUE(Lines("attribution.jsonl").empty());

    // A record without the attribution flag reaches analytics only.
    auto request = QmxLogEventData::Click("shop_click");
    // Click marks its record for attribution, as the test of the event formats shows, so the flag
    // is cleared here by hand.
    request->isLogAttribution = false;
    QmxLogEventData::Post(request);
    EXPECT_EQ(Lines("analytics.jsonl").size(), started + 1);
    EXPECT_TRUE(Lines("attribution.jsonl").empty());

    // The request only points at this local pack, so the pack has to live until the last post that
    // uses it.
    Quorvale::Scripts::SoScript::IAP::IapInfo pack;
    pack.packageId = "com.quorvale.gemx100";
    auto purchase = std::make_shared<Quorvale::Scripts::SoScript::IAP::IapCurrentDataSo>();
    purchase->CurrentIap = &pack;
    Engine::Log::BeginCapture();
    variables->iapCurrentDataSoVariable->SetValue(purchase);
    // Capture ends with no frame in between, so the purchase service must have been reached inside
    // SetValue.
    std::string log = Engine::Log::EndCapture();
    EXPECT_NE(log.find("IAP TESTING: Started Checking Conditions To Buy :com.quorvale.gemx100"),
              std::string::npos)
        << log;

    hub->SetEnabled(false);
    Engine::Log::BeginCapture();
    variables->iapCurrentDataSoVariable->SetValue(purchase);
    EXPECT_EQ(Engine::Log::EndCapture().find("Conditions To Buy"), std::string::npos);
}

// The event table's records as the posting screens build them, relayed by a running hub.
TEST_F(QMXManagerTest, EveryPostedEventReachesAnalyticsAndAttributionInItsFormat) {
    using GRV::Scripts::Core::CategoryItem;
    MakeHub();
    Seconds(2);
    const size_t started = Lines("analytics.jsonl").size();
    struct Case {
        std::shared_ptr<QmxLogEventData> request;
        const char* event;
        std::map<std::string, std::string> params;
    };
    // Most numbers are padded to two digits and longer ones kept: 7 gives 07, 120 stays 120; Daily
    // leaves 3 as it is. RunDay with a true last argument reports chapter 99 in place of 3. Talent
    // rank 0 is Common, 1 Rare and 7 Legendary. A weapon's name is sent from its underscore on, so
    // Weapon_Bow gives _Bow and Bow gives an empty value, while the Character category gives one
    // empty pair. Achievement names lose their outer spaces, and the two inner ones become two
    // underscores.
    const Case cases[] = {
        {QmxLogEventData::RunDay("Start", 1, 7, 2, false),
         "Start",
         {{"chapter", "01"}, {"level", "07"}, {"character", "02"}}},
        {QmxLogEventData::RunDay("Win", 3, 120, 12, true),
         "Win",
         {{"chapter", "99"}, {"level", "120"}, {"character", "12"}}},
        {QmxLogEventData::Revival(3, 4), "Revival", {{"chapter", "03"}, {"level", "04"}}},
        {QmxLogEventData::Tutorial(6), "Tutorial", {{"Step", "06"}}},
        {QmxLogEventData::PowerUpTalent(3, 0),
         "PowerUpTalent",
         {{"talent", "03"}, {"talent_rank", "Common"}}},
        {QmxLogEventData::PowerUpTalent(11, 1), "PowerUpTalent", {{"talent", "11"}, {"talent_rank", "Rare"}}},
        {QmxLogEventData::PowerUpTalent(0, 7),
         "PowerUpTalent",
         {{"talent", "00"}, {"talent_rank", "Legendary"}}},
        {QmxLogEventData::PowerUpWeapon(CategoryItem::Weapon, "Weapon_Bow"),
         "PowerUpWeapon",
         {{"weapon", "_Bow"}}},
        {QmxLogEventData::PowerUpWeapon(CategoryItem::ItemEquip, "Item_Ring"),
         "PowerUpWeapon",
         {{"item", "_Ring"}}},
        {QmxLogEventData::PowerUpWeapon(CategoryItem::Weapon, "Bow"), "PowerUpWeapon", {{"weapon", ""}}},
        {QmxLogEventData::PowerUpWeapon(CategoryItem::Character, "Character01"), "PowerUpWeapon", {{"", ""}}},
        {QmxLogEventData::ModeStart(true, 0), "EndlessStart", {{"chapter", "00"}}},
        {QmxLogEventData::ModeStart(false, 2), "StoryStart", {{"chapter", "02"}}},
        {QmxLogEventData::CharacterEvent("UnlockChar", 5), "UnlockChar", {{"character", "05"}}},
        {QmxLogEventData::Daily(3), "Daily", {{"day", "3"}}},
        {QmxLogEventData::LuckySpin(12), "LuckySpin", {{"time", "12"}}},
        {QmxLogEventData::AchievementDone("Kill_Boss_3"),
         "AchievementDone",
         {{"achievement", "Kill_Boss_3"}}},
        {QmxLogEventData::AchievementClaim("  a  b  "), "AchievementClaim", {{"achievement", "a__b"}}},
        {QmxLogEventData::Click("lucky_spin_click"), "lucky_spin_click", {}},
    };
    for (const Case& c : cases) QmxLogEventData::Post(c.request);
    // Kept out of the table because its parameters differ between the two logs, while a case has
    // one set for both.
    QmxLogEventData::Post(
        QmxLogEventData::ShopBuy(QMXIAPManager::ReturnPackageName("com.quorvale.gemx2000")));

    auto analytics = Lines("analytics.jsonl");
    // Drops the start-up events so that line i belongs to case i. Attribution is compared whole,
    // as start-up writes nothing there.
    analytics.erase(analytics.begin(), analytics.begin() + std::ptrdiff_t(started));
    auto attribution = Lines("attribution.jsonl");
    // The extra line is the shop purchase. Both sizes must hold before the loop indexes the two
    // lists by case number.
    ASSERT_EQ(analytics.size(), std::size(cases) + 1);
    ASSERT_EQ(attribution.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(analytics[i].dump());
        EXPECT_EQ(analytics[i]["event"], c.event);
        // Works on a copy so that the key added for analytics can be checked and removed; the
        // exact comparison then also catches a surplus parameter.
        nlohmann::json sent = analytics[i]["params"];
        EXPECT_TRUE(sent.contains("first_opened_day"));
        sent.erase("first_opened_day");
        EXPECT_EQ(sent, nlohmann::json(c.params));
        EXPECT_EQ(attribution[i]["event"], c.event);
        EXPECT_EQ(attribution[i]["values"], nlohmann::json(c.params));
    }
    const nlohmann::json& shop = analytics.back();
    EXPECT_EQ(shop["event"], "shop_buy");
    EXPECT_EQ(shop["params"].size(), 2u);  // the pack's name and first_opened_day
    // Analytics carries the pack's name as a key with an empty value, attribution as the value
    // under a fixed key.
    EXPECT_EQ(shop["params"]["shop_GemX200"], "");
    EXPECT_EQ(attribution.back()["values"], nlohmann::json({{"at_shop_buy", "shop_GemX200"}}));
}

TEST(QMXIAPManagerNames, ShortPackNamesByProductId) {
    // Ids are matched whole: gemx20 is the beginning of gemx2000 and still counts as invalid, and
    // noads.sale has a name of its own beside noads. These names end up in logged parameters such
    // as shop_GemX200, so changing one changes the events too.
    const std::pair<const char*, const char*> names[] = {
        {"com.quorvale.gemx10", "GemX10"},
        {"com.quorvale.gemx500", "GemX500"},
        {"com.quorvale.gemx2000", "GemX200"},
        {"com.quorvale.charx200", "CharX200"},
        {"com.quorvale.noads", "NoAds"},
        {"com.quorvale.noads.sale", "Limited Offer - No Ads"},
        {"com.quorvale.recommendpack", "RecommendPack"},
        {"com.quorvale.gemx20", "Invalid_Package"},
        {"", "Invalid_Package"},
    };
    for (auto [id, name] : names) EXPECT_EQ(QMXIAPManager::ReturnPackageName(id), name) << id;
}

}  // namespace
