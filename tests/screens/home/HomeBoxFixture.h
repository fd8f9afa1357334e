#pragma once
// A home box on the global managers as the game starts them: the register, the app data manager,
// the service hub with its ad network, and the dialog canvas, on a booted headless application with
// a fresh data folder. Boxes are instantiated from their templates and driven through their buttons.

#include <string>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "engine/ui/EventSystem.h"
#include "screens/run/dialog/BoxNotification.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"
#include "services/ServicesFixture.h"

namespace Testing {

class HomeBoxFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        Engine::Log::BeginCapture();
        reg = Engine::Assets::Load<GRV::Scripts::Core::VariablesAndEventsRegister>(
            "VariablesAndEventsRegister");
        Engine::Log::EndCapture();
        ASSERT_NE(reg, nullptr);
        StartServices();
        Engine::Template::Find("GlobalCanvasDialog")->Instantiate();
        Frames(1);
        dialog = Quorvale::Scripts::UI::Popup::GlobalCanvasDialog::InstanceRaw();
        ASSERT_NE(dialog, nullptr);
    }
    void TearDown() override {
        ServicesFixture::TearDown();
        Engine::Assets::UnloadAll();
    }

    Engine::GameObject* Open(const std::string& templateName) {
        Engine::GameObject* box = Engine::Template::Find(templateName)->Instantiate();
        Frames(1);
        return box;
    }
    static bool Press(const std::string& element) {
        bool found = Engine::EventSystem::ClickElement(element);
        Frames(1);
        return found;
    }
    bool DialogOpen() const { return dialog->dialogElement->gameObject().activeSelf(); }
    Quorvale::Scripts::UI::Popup::BoxNotification& Box() const { return *dialog->boxNotification(); }
    Quorvale::Scripts::SoScript::SaveData::MainGameData& Main() const {
        return *reg->mainGameSaveData->Value();
    }
    bool Owns(const std::string& characterId) const {
        for (const auto& owned : Main().listCharacter)
            if (owned.characterId == characterId) return true;
        return false;
    }
    int Pieces(const std::string& piecesId) const {
        for (const auto& record : Main().listCharacterPieces)
            if (record.characterPiecesId == piecesId) return record.piecesQuantity;
        return 0;
    }

    GRV::Scripts::Core::VariablesAndEventsRegister* reg = nullptr;
    Quorvale::Scripts::UI::Popup::GlobalCanvasDialog* dialog = nullptr;
};

}  // namespace Testing
