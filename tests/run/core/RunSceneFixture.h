#pragma once
// The run scene booted headless with a fresh save, the register's run variables back at the start
// of a story run, and the trace's state changes collected.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Trace.h"
#include "run/core/GameCoreManager.h"
#include "run/spawning/LevelDataContainer.h"
#include "services/QMXCloudManager.h"
#include "support/EngineFixture.h"

namespace Testing {

class RunSceneFixture : public EngineFixture {
protected:
    using GameState = GRV::Scripts::Core::GameState;

    void SetUp() override {
        EngineFixture::SetUp();
        reg = Engine::Assets::Load<GRV::Scripts::Core::VariablesAndEventsRegister>(
            "VariablesAndEventsRegister");
        ASSERT_NE(reg, nullptr);
        // The short test zone: three story days of a few seconds with no waves, and the same for
        // endless mode.
        auto* levels = Engine::Assets::Load<GRV::Scripts::Core::LevelDataContainer>(TestLevels);
        ASSERT_NE(levels, nullptr);
        levels->MakeCurrent();
        // Shared variables keep their values for the whole process: start every run from the same place.
        reg->gameState->SetValueRaw(GameState::None);
        reg->modeGame->SetValueRaw(Quorvale::Scripts::SoScript::SaveData::PlayMode::Story);
        reg->currentZoneLevel->SetValueRaw(0);
        reg->canRevive->SetValueRaw(true);
        reg->canContinue->SetValueRaw(false);
        reg->isShowInterstitialAdsWin->SetValueRaw(false);
        reg->worldEntities->Clear();
        interstitialListener = reg->isShowInterstitialAdsWin->AddListener(
            [this](const bool& value) { interstitialNotices.push_back(value); });
        QMXCloudManager::_enable_story = true;
        Engine::Trace::SetListener([this](const nlohmann::json& line) {
            if (line.value("event", "") == "state") states.push_back(line);
        });
    }

    void TearDown() override {
        if (auto* authored =
                Engine::Assets::Load<GRV::Scripts::Core::LevelDataContainer>("LevelDataContainer"))
            authored->MakeCurrent();
        reg->isShowInterstitialAdsWin->RemoveListener(interstitialListener);
        EngineFixture::TearDown();
        Engine::Trace::SetListener(nullptr);
    }

    static constexpr const char* TestLevels = "TestLevelDataContainer";

    // Boots into the run scene and runs its first frame (the run start).
    void StartRun() {
        Engine::AppOptions options;
        options.scene = "SampleScene";
        Boot(options);
        Frames(1);
        core = GRV::Scripts::Core::GameCoreManager::Instance();
        ASSERT_NE(core, nullptr);
        ASSERT_NE(core->MainPlayer(), nullptr);
    }

    GameState State() const { return reg->gameState->Value(); }
    void SetState(GameState state) { reg->gameState->SetValue(state); }

    // The names of the states entered, in order.
    std::vector<std::string> StateNames() const {
        std::vector<std::string> names;
        for (auto& s : states) names.push_back(s["state"]);
        return names;
    }

    GRV::Scripts::Core::VariablesAndEventsRegister* reg = nullptr;
    GRV::Scripts::Core::GameCoreManager* core = nullptr;
    std::vector<nlohmann::json> states;
    // Every value set on isShowInterstitialAdsWin, in order.
    std::vector<bool> interstitialNotices;
    Engine::BoolVariable::ListenerId interstitialListener = 0;
};

}  // namespace Testing
