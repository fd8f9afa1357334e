#pragma once
// The home screens on a booted headless engine with a save file written beforehand, the register's
// shared variables back where a fresh application has them, and the trace collected. Buttons are
// pressed through the pointer as a player presses them.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "services/QMXCloudManager.h"
#include "support/EngineFixture.h"

namespace Testing {

class HomeFixture : public EngineFixture {
protected:
    using PlayMode = Quorvale::Scripts::SoScript::SaveData::PlayMode;

    void SetUp() override {
        EngineFixture::SetUp();
        // The splash's choice of the first run depends on the profile's first-play dialogue.
        storyDialoguesSeen_ = false;
        reg = Engine::Assets::Load<GRV::Scripts::Core::VariablesAndEventsRegister>(
            "VariablesAndEventsRegister");
        ASSERT_NE(reg, nullptr);
        // Shared variables and the fetch flag keep their values for the whole process.
        reg->gameState->SetValueRaw(GRV::Scripts::Core::GameState::None);
        reg->modeGame->SetValueRaw(PlayMode::Story);
        reg->currentZoneLevel->SetValueRaw(0);
        reg->canContinue->SetValueRaw(false);
        reg->canRevive->SetValueRaw(true);
        for (Engine::BoolVariable* flag :
             {reg->isUnlockZone2.Get(), reg->isUnlockZone3.Get(), reg->isUnlockZone4.Get(),
              reg->isUnlockZone5.Get(), reg->isFirstUnlockZone1.Get(), reg->isFirstUnlockZone2.Get(),
              reg->isFirstUnlockZone3.Get(), reg->isFirstUnlockZone4.Get(), reg->isFirstUnlockZone5.Get()})
            flag->SetValueRaw(false);
        reg->noticeUnlockNewWeaponVariable->SetValueRaw(std::nullopt);
        reg->dialogNotificationDataSoVariable->SetValueRaw(nullptr);
        QMXCloudManager::FetchDataSuccess = false;
        trace.clear();
        Engine::Trace::SetListener([this](const nlohmann::json& line) { trace.push_back(line); });
    }

    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Trace::SetListener(nullptr);
    }

    // The save file the application finds at its start.
    void WriteSave(const nlohmann::json& keys) { std::ofstream(DataPath() / "save.json") << keys.dump(); }
    // The data folder of the next boot: the fixture's own unless a case gave one.
    std::filesystem::path DataPath() const { return dataPath.empty() ? dataDir_.path() : dataPath; }

    // Boots into the scene and runs a few frames (its managers wake and take their first frame).
    void Open(const std::string& scene, int frames = 3) {
        Engine::AppOptions options;
        options.scene = scene;
        options.dataDir = DataPath().string();
        Boot(options);
        Frames(frames);
    }
    // A past first play: the home scene, not the tutorial run; unless keys say otherwise the daily
    // reward's first opening is behind it too, so no box covers the home screen.
    void OpenHome(nlohmann::json keys = nlohmann::json::object()) {
        keys["FirstTimePlay"] = false;
        if (!keys.contains("FirstTimeReceiveDailyReward")) keys["FirstTimeReceiveDailyReward"] = true;
        WriteSave(keys);
        Open("Home");
    }
    // Back home (a run's home button): the home scene built afresh.
    void ReopenHome() {
        Engine::SceneManager::LoadSceneAsync("Home", Engine::LoadSceneMode::Single);
        Frames(10);
    }

    bool Press(const std::string& element) {
        const bool found = Engine::EventSystem::ClickElement(element);
        Frames(1);
        return found;
    }

    // The first trace line of that event, or null.
    const nlohmann::json* Traced(const std::string& event) const {
        for (const auto& line : trace)
            if (line.value("event", "") == event) return &line;
        return nullptr;
    }
    bool SceneLoaded(const std::string& name) const {
        Engine::Scene* scene = Engine::SceneManager::GetSceneByName(name);
        return scene && scene->isLoaded();
    }
    // The first object of that name in the loaded scenes, depth first.
    static Engine::GameObject* Named(const std::string& name) {
        for (Engine::GameObject* root : Engine::SceneManager::AllRootObjects())
            if (Engine::GameObject* found = NamedUnder(*root, name)) return found;
        return nullptr;
    }
    static Engine::GameObject* NamedUnder(Engine::GameObject& object, const std::string& name) {
        if (object.name() == name) return &object;
        for (size_t i = 0; i < object.childCount(); ++i)
            if (Engine::GameObject* found = NamedUnder(*object.GetChild(i), name)) return found;
        return nullptr;
    }
    static bool Shown(const std::string& name) {
        Engine::GameObject* object = Named(name);
        return object && object->activeInHierarchy();
    }
    // Shown, and its button takes a press.
    static bool Usable(const std::string& name) {
        Engine::GameObject* object = Named(name);
        auto* button = object ? object->GetComponent<Engine::Button>() : nullptr;
        return object && object->activeInHierarchy() && button && button->IsInteractable();
    }
    std::shared_ptr<Quorvale::Scripts::UI::Popup::DialogNotificationDataSo> Dialog() const {
        return reg->dialogNotificationDataSoVariable->Value();
    }

    GRV::Scripts::Core::VariablesAndEventsRegister* reg = nullptr;
    std::vector<nlohmann::json> trace;
    std::filesystem::path dataPath;
};

}  // namespace Testing
