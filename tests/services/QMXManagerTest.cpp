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
#include "services/QMXAdsManager.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"
#include "services/QmxLogEventData.h"
#include "support/EngineFixture.h"

using Platform::AdNetwork;

namespace {

class QMXManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        QMXCloudManager::FetchDataSuccess = false;
        QMXCloudManager::_enable_story = true;
        QMXAdsManager::isBTesting = false;
        Boot({});
    }
    void TearDown() override {
        Engine::Log::SetEnabled(true);
        EngineFixture::TearDown();
    }

    // The lines of a service log, only those of one event when a name is given (the ad network
    // logs its own events beside the posted ones).
    std::vector<nlohmann::json> Lines(const char* file, const char* event = nullptr) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir_.path() / file);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (!event || j["event"] == event) lines.push_back(std::move(j));
        }
        return lines;
    }

    static QMXManager* MakeHub() {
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
        size_t found = log.find("info: " + step + "\n", at);
        ASSERT_NE(found, std::string::npos) << step << " missing or out of order in:\n" << log;
        at = found;
    }
    EXPECT_TRUE(hub->cloudManager->inited);
    EXPECT_TRUE(hub->adsManager->isInit);
    EXPECT_TRUE(hub->attributionManager->started());
}

TEST_F(QMXManagerTest, ASecondHubDestroysItselfAndStartsNoSecondChain) {
    Engine::Log::BeginCapture();
    QMXManager* first = MakeHub();
    Engine::GameObject* second = Engine::Template::Find("QMXManager")->Instantiate();
    Engine::Ref<Engine::GameObject> secondRef(second);
    Frames(1);
    std::string log = Engine::Log::EndCapture();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(QMXManager::Instance(), first);
    size_t awakes = 0;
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
    QMXManager* hub = MakeHub();
    Seconds(2);
    ASSERT_TRUE(hub->adsManager->isInit);
    hub->cloudManager->_enableBanner = true;
    hub->cloudManager->_levelShowBanner = 3;

    hub->CheckToLoadBanner(2);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 0);
    EXPECT_TRUE(hub->adsManager->ContinueingCheckToLoadBanner());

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
    hub->CheckToLoadBanner(10);
    EXPECT_EQ(AdNetwork::BannerLoadCount(), 0);
}

TEST_F(QMXManagerTest, WithDebugOffNoDiagnosticLineIsWrittenAfterTheFirstFrame) {
    QMXManager* hub = MakeHub();
    hub->enableDebug = false;
    testing::internal::CaptureStderr();
    Frames(1);   // the hub's first frame switches the log off
    Seconds(2);  // the rest of the chain writes its lines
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

}  // namespace
