/*
 * Freezes the run while the pause box is open and connects its controls to shared variables.
 * Opening sets the Pause state, then fills the toggles and the stat list from their current
 * values. The toggles write back only through the Change methods, which SaveSetting calls
 * together. The run goes on through CloseBox, or is left through a confirmation dialog whose Yes
 * raises the leave event.
 */
#include "screens/run/pause/BoxPauseGame.h"

#include <memory>

#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterCollection.h"
#include "data/items/CharacterItem.h"
#include "engine/Localization.h"
#include "framework/util/StringUtils.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;

void BoxPauseGame::OnEnable() {
    if (auto* reg = VariablesAndEventsRegister::Instance()) reg->gameState->SetValue(GameState::Pause);
    InitData();
    InitBoxStats();
}

// The toggles are set without notifying, so showing the stored values does not set off their
// change handlers. A toggle or switch that is not assigned is skipped.
void BoxPauseGame::InitData() {
    if (toggleSound && sfx) toggleSound->SetIsOnWithoutNotify(sfx->Value());
    if (toggleMusic && music) toggleMusic->SetIsOnWithoutNotify(music->Value());
    if (toggleVibrate && vibrate) toggleVibrate->SetIsOnWithoutNotify(vibrate->Value());
}

void BoxPauseGame::CloseBox() {
    if (auto* reg = VariablesAndEventsRegister::Instance()) reg->gameState->SetValue(GameState::Playing);
}

void BoxPauseGame::ChangeSoundValue() {
    if (toggleSound && sfx) sfx->SetValue(toggleSound->isOn());
}

void BoxPauseGame::ChangeMusicValue() {
    if (toggleMusic && music) music->SetValue(toggleMusic->isOn());
}

void BoxPauseGame::ChangeVibrateValue() {
    if (toggleVibrate && vibrate) vibrate->SetValue(toggleVibrate->isOn());
}

void BoxPauseGame::SaveSetting() {
    ChangeSoundValue();
    ChangeMusicValue();
    ChangeVibrateValue();
}

void BoxPauseGame::InitBoxStats() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    std::shared_ptr<GRV::Scripts::Core::CharacterInstanceSave> record =
        reg && reg->userDataVariable ? reg->userDataVariable->Value() : nullptr;
    if (!record || !boxStats) return;
    // The register's catalogue is preferred; the global instance is used only when the register
    // has none.
    const GRV::Scripts::Core::CharacterCollection* catalogue =
        reg->characterCollection ? reg->characterCollection.Get()
                                 : GRV::Scripts::Core::CharacterCollection::Instance();
    const GRV::Scripts::Core::CharacterItem* definition =
        catalogue ? catalogue->GetCharacterData(record->characterID) : nullptr;
    if (!definition || definition->stats.empty()) return;
    auto* core = GRV::Scripts::Core::GameCoreManager::Instance();
    // Without a run manager or a hero the list is still built, only with no boosters.
    boxStats->SetDataSource(GRV::Scripts::Core::BoxStats::BuildStatInfos(
        *definition, *record, core ? core->MainPlayer() : nullptr));
}

void BoxPauseGame::ConfirmGotoHome() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->dialogNotificationDataSoVariable) return;
    Popup::DialogConfirmData confirm;
    confirm.textNo = Engine::Localization::Translate("name/txt_button_no");
    confirm.textYes = Engine::Localization::Translate("name/txt_button_yes");
    Engine::Ref<BoxPauseGame> self(this);
    Engine::SharedEvent* leave = newGameEvent;
    // The event is captured by itself, so Yes can raise it even if this box has gone by then; only
    // closing the panel needs the box.
    confirm.CallBackYes = [self, leave] {
        if (leave) leave->Raise();
        if (self && self->boxGamePause) self->boxGamePause->close();
    };
    auto dialog = std::make_shared<Popup::DialogNotificationDataSo>();
    // Every mode other than Story gets the endless wording.
    dialog->content = Engine::Localization::Translate(reg->modeGame->Value() == PlayMode::Story
                                                          ? "des/txt_confirm_quit_storymode"
                                                          : "des/txt_confirm_quit_endless_mode");
    dialog->dialogCanvasType = Popup::DialogCanvasType::Confirm;
    dialog->confirmData = std::move(confirm);
    reg->dialogNotificationDataSoVariable->SetValue(dialog);
}

void BoxPauseGame::Hack() {
    if (!countDown) return;
    // With 60 on the timer and "15" typed, the timer becomes 45. A missing text field counts as an
    // empty string.
    const int seconds = StringUtils::toInt(timeDecrease ? timeDecrease->text() : std::string());
    countDown->SetValue(countDown->Value() - float(seconds));
}

}  // namespace Quorvale::Scripts::UI
