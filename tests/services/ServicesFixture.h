#pragma once
// The global managers as the game starts them (the hub with its services, the app data manager),
// on a booted headless application with a fresh data folder, and readers of what the services
// wrote there.

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "platform/StandInCard.h"
#include "services/QMXAdsManager.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"
#include "support/EngineFixture.h"

namespace Testing {

class ServicesFixture : public EngineFixture {
protected:
    void SetUp() override {
        QMXCloudManager::FetchDataSuccess = false;
        QMXCloudManager::_enable_story = true;
        QMXAdsManager::isBTesting = false;
        Boot({});
        // Quick answers: a view of a video or an interstitial takes a tenth of a second.
        WriteDataFile("ad_network.json",
                      {{"videoSeconds", 0.1}, {"interstitialSeconds", 0.1}, {"loadSeconds", 0.1}});
    }
    void TearDown() override {
        Engine::Log::SetEnabled(true);
        Platform::StandInCard::SetPresentCards(false);
        EngineFixture::TearDown();
    }

    void WriteDataFile(const std::string& name, const nlohmann::json& content) const {
        std::ofstream(dataDir_.path() / name) << content.dump(2);
    }

    // The hub and its services, started: the chain has run and the network and store are up.
    QMXManager* StartServices() {
        GRV::Scripts::Core::GameManager::Instance();
        Engine::Template::Find("QMXManager")->Instantiate();
        Seconds(2);
        return QMXManager::InstanceRaw();
    }

    static GRV::Scripts::Core::VariablesAndEventsRegister& Register() {
        return *GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    }

    // Lines of a service log in the data folder, only those of one event when a name is given.
    std::vector<nlohmann::json> Lines(const char* file, const std::string& event = "") const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir_.path() / file);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (event.empty() || j["event"] == event) lines.push_back(std::move(j));
        }
        return lines;
    }
    // The analytics event names, in the order they were sent.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> names;
        for (const nlohmann::json& j : Lines("analytics.jsonl")) names.push_back(j["event"]);
        return names;
    }
};

}  // namespace Testing
