/*
 * Shows the story zones as chapter rows, keeps their locks and the "new" marker up to date, and
 * leads a pressed row into a new or a continued run. BoxStoryMode loads the saved unlock flags
 * into the register, listens to them and builds the row data from the level catalogue. A pressed
 * ItemStory publishes its zone, then either opens the character selection or asks whether to
 * continue the saved run. Box and rows share their state through the register's variables, so
 * those must be written before the events that open the next screen are raised.
 */
#include "screens/home/BoxStoryMode.h"

#include <algorithm>

#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Trace.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/game_util/GRVUltis.h"
#include "run/spawning/LevelDataContainer.h"

namespace Quorvale::Scripts::UI::StoryMode {

using Engine::Localization;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using namespace Quorvale::Scripts::SoScript::SaveData;

namespace {

VariablesAndEventsRegister* Reg() {
    return VariablesAndEventsRegister::Instance();
}

// The unlock flag of zone index 1 to 4 ("UnlockZone2" to "UnlockZone5"); nullptr for others.
Engine::BoolVariable* UnlockFlag(VariablesAndEventsRegister& reg, int zoneIndex) {
    switch (zoneIndex) {
        case 1:
            return reg.isUnlockZone2.Get();
        case 2:
            return reg.isUnlockZone3.Get();
        case 3:
            return reg.isUnlockZone4.Get();
        case 4:
            return reg.isUnlockZone5.Get();
        default:
            return nullptr;
    }
}

// The first-visit flag and key of a zone; indices other than 1 to 4 use zone 0's.
std::pair<Engine::BoolVariable*, const SaveKey<bool>*> FirstVisit(VariablesAndEventsRegister& reg,
                                                                  int zoneIndex) {
    switch (zoneIndex) {
        case 1:
            return {reg.isFirstUnlockZone2.Get(), &SaveKeys::FirstUnlockZone2};
        case 2:
            return {reg.isFirstUnlockZone3.Get(), &SaveKeys::FirstUnlockZone3};
        case 3:
            return {reg.isFirstUnlockZone4.Get(), &SaveKeys::FirstUnlockZone4};
        case 4:
            return {reg.isFirstUnlockZone5.Get(), &SaveKeys::FirstUnlockZone5};
        default:
            return {reg.isFirstUnlockZone1.Get(), &SaveKeys::FirstUnlockZone1};
    }
}

}  // namespace

// ---------------- the box ----------------

void BoxStoryMode::OnEnable() {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg) return;
    const SaveKey<bool>* unlockKeys[] = {&SaveKeys::UnlockZone2, &SaveKeys::UnlockZone3,
                                         &SaveKeys::UnlockZone4, &SaveKeys::UnlockZone5};
    // Position i holds the key of zone index i + 1, so position 0, UnlockZone2, belongs to index
    // 1. The flags are loaded before the listeners below are attached, so these writes do not call
    // this box's own UnlockZone.
    for (int i = 0; i < 4; ++i)
        if (Engine::BoolVariable* flag = UnlockFlag(*reg, i + 1)) flag->SetValue(unlockKeys[i]->Get());

    // Each listener leaves a matching removal in detach_, which OnDisable runs.
    for (Engine::BoolVariable* flag :
         {reg->isFirstUnlockZone1.Get(), reg->isFirstUnlockZone2.Get(), reg->isFirstUnlockZone3.Get(),
          reg->isFirstUnlockZone4.Get(), reg->isFirstUnlockZone5.Get()}) {
        if (!flag) continue;
        auto id = flag->AddListener([this](const bool& value) { ShowTextNewListener(value); });
        detach_.push_back([flag, id] { flag->RemoveListener(id); });
    }
    for (int zone = 1; zone <= 4; ++zone) {
        Engine::BoolVariable* flag = UnlockFlag(*reg, zone);
        if (!flag) continue;
        // The zone is captured by value, so each listener unlocks its own chapter after the loop
        // has moved on.
        auto id = flag->AddListener([this, zone] { UnlockZone(zone); });
        detach_.push_back([flag, id] { flag->RemoveListener(id); });
    }
    // Has to follow the loading of the flags above, because InitData derives the locks from them.
    InitData();
    ShowTextUnlockNewZone();
    if (storyModeBackground.RuntimeKeyIsValid()) {
        // The callback gets its own Ref to the image and tests it, since the load may finish after
        // this method has returned.
        Engine::Ref<Engine::Image> image = imgStoryBackground;
        GRV::Scripts::Core::GRVUltis::LoadAsyncAssets<SoScript::SpriteAsset>(
            storyModeBackground, [image](SoScript::SpriteAsset* sprite) {
                if (sprite && image) image->sprite = sprite->sprite.ToShapeSprite();
            });
    }
}

// Clearing the list matters as much as running it: a leftover entry would be run again on the next
// disable, with an id already removed.
void BoxStoryMode::OnDisable() {
    for (auto& detach : detach_) detach();
    detach_.clear();
}

void BoxStoryMode::InitData() {
    VariablesAndEventsRegister* reg = Reg();
    std::vector<StoryModeData> list;
    if (const GRV::Scripts::Core::LevelDataContainer* levels =
            GRV::Scripts::Core::LevelDataContainer::Instance())
        for (const auto& zone : levels->zoneData) {
            StoryModeData data;
            data.storyId = zone.zoneId;
            data.storyName = zone.zoneName;
            data.zoneBackground = zone.zoneBackground;
            data.storyChapter = "Chapter";
            data.unlockDes = "Complete chapter {0} to unlock!";
            // A first value only: everything but zone 0 starts locked, and the loop below replaces
            // it for the zones that have a flag.
            data.isLock = zone.zoneId != 0;
            list.push_back(std::move(data));
        }
    // With zone 2's flag set, the row with storyId 2 becomes open. A storyId above 4, or one whose
    // flag is missing, keeps the lock given above.
    for (StoryModeData& data : list)
        if (data.storyId > 0 && data.storyId <= 4 && reg)
            if (Engine::BoolVariable* flag = UnlockFlag(*reg, data.storyId)) data.isLock = !flag->Value();
    SetDataSource(std::move(list));
}

// Changes a copy of the rows and hands it back through SetDataSource, so the stored row data
// carries the new lock state as well as the button. An index without a row changes nothing.
void BoxStoryMode::UnlockZone(int zoneIndex) {
    std::vector<StoryModeData> list = DataSource();
    for (StoryModeData& data : list)
        if (data.storyId == zoneIndex) {
            data.isLock = false;
            if (ItemStory* row = ItemFor(data)) row->UnlockZone(true);
        }
    SetDataSource(std::move(list));
}

void BoxStoryMode::ShowNewObj(bool isShow) {
    if (txtNewObj) txtNewObj->SetActive(isShow);
}

// A missing flag counts as not visited. This method can only turn the marker on; when all five
// zones have been visited it leaves the object as it is.
void BoxStoryMode::ShowTextUnlockNewZone() {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg) return;
    bool allVisited = true;
    for (Engine::BoolVariable* flag :
         {reg->isFirstUnlockZone1.Get(), reg->isFirstUnlockZone2.Get(), reg->isFirstUnlockZone3.Get(),
          reg->isFirstUnlockZone4.Get(), reg->isFirstUnlockZone5.Get()})
        allVisited = allVisited && flag && flag->Value();
    if (!allVisited) ShowNewObj(true);
}

// The flag means "already visited", hence the negation: a flag turning true hides the marker.
void BoxStoryMode::ShowTextNewListener(bool dataShow) {
    ShowNewObj(!dataShow);
}

void BoxStoryMode::SetContinue(bool isActive) {
    if (objContinue) objContinue->SetActive(isActive);
}

// Toggles between the main screen and the story layer. The old state is read before the flip
// because it decides which way to go, and the rows are sorted again both ways.
void BoxStoryMode::ShowStoryMode() {
    const bool wasOpen = _isShowStory;
    _isShowStory = !_isShowStory;
    if (wasOpen) {
        if (mainStory) mainStory->SetActive(true);
        if (footerMain) footerMain->SetActive(true);
        if (layerStory) layerStory->close();
    } else {
        if (footerMain) footerMain->SetActive(false);
        if (layerStory) layerStory->show();
    }
    resortItem();
}

// ---------------- a row ----------------

void ItemStory::OnEnable() {
    // Each listener has one id field, so subscribing twice would overwrite the first id and that
    // listener could no longer be removed.
    if (listening_) return;
    listening_ = true;
    if (onCloseChooseCharacter)
        closeListener_ = onCloseChooseCharacter->AddListener([this] { OnCloseChooseCharacter(); });
    languageListener_ = Localization::onLanguageChanged.AddListener([this] { UpdateData(); });
    // The language may have changed while the row was disabled and not listening, so the texts are
    // built again here.
    UpdateData();
}

void ItemStory::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    if (onCloseChooseCharacter) onCloseChooseCharacter->RemoveListener(closeListener_);
    Localization::onLanguageChanged.RemoveListener(languageListener_);
}

// Stores the data first, as UpdateData reads _data, and then sets the lock views. The object name
// counts from 1, so storyId 0 becomes "Chapter1".
void ItemStory::setData(const StoryModeData& data) {
    BaseItem::setData(data);
    gameObject().SetName("Chapter" + std::to_string(data.storyId + 1));
    if (_button) _button->SetInteractable(!data.isLock);
    if (objUnlock) objUnlock->SetActive(data.isLock);
    UpdateData();
    if (data.zoneBackground.RuntimeKeyIsValid()) {
        Engine::Ref<Engine::Image> image = imgBackground;
        GRV::Scripts::Core::GRVUltis::LoadAsyncAssets<SoScript::SpriteAsset>(
            data.zoneBackground, [image](SoScript::SpriteAsset* sprite) {
                if (sprite && image) image->sprite = sprite->sprite.ToShapeSprite();
            });
    }
}

void ItemStory::UpdateData() {
    // Zone names are authored as text keys; a plain name shows as it is.
    if (txtNameChapter)
        txtNameChapter->SetText(Localization::HasKey(_data.storyName)
                                    ? Localization::Translate(_data.storyName)
                                    : _data.storyName);
    // The number here is the chapter to complete, the one before this row's. The row with storyId
    // 2 is displayed as chapter 3 and asks for chapter 2, which equals its storyId.
    if (txtUnlockZone)
        txtUnlockZone->SetText(
            Engine::TextFormat::Format(Localization::Translate("name/txt_unlock_chapter"), _data.storyId));
    if (txtChapter)
        txtChapter->SetText(Engine::TextFormat::Format("{0} {1}", Localization::Translate("name/txt_chapter"),
                                                       _data.storyId + 1));
}

void ItemStory::UnlockZone(bool isUnlock) {
    if (_button) _button->SetInteractable(isUnlock);
}

// The row button's action. The zone is published before anything opens, so that the next screen
// finds it in the register. The button then stays off until OnCloseChooseCharacter restores it.
void ItemStory::SetCurrentZoneData() {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg) return;
    reg->currentZoneLevel->SetValue(_data.storyId);
    CurrentSelectZoneToContinue();
    if (_button) _button->SetInteractable(false);
    // Runs on the first visit only. The key is written before the flag changes, so the flag's
    // listeners, among them the box's marker, run when the visit is already saved.
    auto [flag, key] = FirstVisit(*reg, _data.storyId);
    if (flag && !flag->Value()) {
        key->Set(true);
        flag->SetValue(true);
    }
}

void ItemStory::CurrentSelectZoneToContinue() {
    VariablesAndEventsRegister* reg = Reg();
    const int storyId = _data.storyId;
    // Captures the register pointer by value because the dialog's "no" callback keeps a copy and
    // calls it after this method has returned.
    auto openSelection = [reg] {
        reg->modeGame->SetValue(PlayMode::Story);
        if (reg->showBoxChooseCharacter) reg->showBoxChooseCharacter->Raise();
    };
    // The question is asked only if three things hold: this was the last story zone played, a save
    // of it exists, and canContinue is set. Otherwise the press goes straight to the character
    // selection.
    if (SaveKeys::SaveCurrentZoneStoryPlay.Get() != storyId) return openSelection();
    const int day = SaveKeys::LastLevelPlay.Get();
    std::shared_ptr<MainGameData> main = reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
    std::shared_ptr<ZoneInstanceSave> zone = main ? main->GetListZoneSave(PlayMode::Story, storyId) : nullptr;
    if (!zone || !reg->canContinue || !reg->canContinue->Value()) return openSelection();

    Popup::DialogConfirmData confirm;
    confirm.textYes = Localization::Translate("name/txt_continue");
    confirm.textNo = Localization::Translate("name/txt_newGame");
    // The callback holds the zone save through a shared pointer, so the run stays available until
    // the player answers. The day is the one read when the dialog was built, the same that its
    // text names.
    confirm.CallBackYes = [reg, zone, day] {
        reg->modeGame->SetValue(PlayMode::Story);
        reg->userDataVariable->SetValue(zone->characterInstanceSave);
        std::shared_ptr<GRV::Scripts::Core::Inventory> inventory =
            zone->characterInstanceSave ? zone->characterInstanceSave->inventory : nullptr;
        // The inventory before the coins: the app data manager mirrors a coin change into the
        // inventory published at that moment, so no other saved run is touched.
        if (inventory) {
            reg->mainInventory->SetValue(inventory);
            reg->currentCoin->SetValue(inventory->GetQuantity(GRV::Scripts::Core::GRVUltis::Constant::COIN_ID,
                                                              GRV::Scripts::Core::CategoryItem::Currency));
        }
        // Everything the run needs is published before goGameEvent is raised, so its listeners
        // find the mode, the character and the day in place.
        reg->currentLevel->SetValue(day);
        if (reg->goGameEvent) reg->goGameEvent->Raise();
    };
    // Starting anew drops the saved run. main cannot be null here, because the zone save was
    // obtained from it.
    confirm.CallBackNo = [reg, main, zone, openSelection] {
        openSelection();
        auto& zones = main->listZoneSave;
        // Compares pointers, so only this save leaves the list and those of other zones and modes
        // stay.
        zones.erase(std::remove(zones.begin(), zones.end(), zone), zones.end());
        // With this cleared, the next press on the row opens the selection without asking.
        reg->canContinue->SetValue(false);
        reg->canRevive->SetValue(true);
        // The revive is made available again for the new run and also written to its key, so that
        // the saved value agrees with the register.
        SaveKeys::PlayerRevive.Set(reg->canRevive->Value());
    };
    auto request = std::make_shared<Popup::DialogNotificationDataSo>();
    // The chapter is displayed counting from 1: storyId 1 and day 7 put the chapter word with 2
    // and the day word with 7 in the brackets.
    request->content = Engine::TextFormat::Format("{0}({1} {2}: {3} {4})",
                                                  Localization::Translate("name/txt_confirm_continue"),
                                                  Localization::Translate("name/txt_chapter"), storyId + 1,
                                                  Localization::Translate("name/txt_day"), day);
    request->dialogCanvasType = Popup::DialogCanvasType::Confirm;
    request->confirmData = confirm;
    // Published last, once the text and both callbacks are set, because setting the variable is
    // what hands the request over.
    reg->dialogNotificationDataSoVariable->SetValue(request);
}

// Undoes the disabling done by SetCurrentZoneData. Every enabled row with this event hears it, not
// only the pressed one, so locked rows have to be switched off again below.
void ItemStory::OnCloseChooseCharacter() {
    if (_button) _button->SetInteractable(true);
    const int zone = _data.storyId;
    // Zone 0 has no unlock flag and is open from the start.
    if (zone == 0) return;
    VariablesAndEventsRegister* reg = Reg();
    if (zone < 0 || zone > 4) {
        // Only zones 1 to 4 have unlock flags: a further zone of the catalogue stays locked.
        Engine::Log::Error("ItemStory: the zone index ", zone,
                           " has no unlock flag; its chapter stays locked");
        if (_button) _button->SetInteractable(false);
        return;
    }
    // The register's current flag decides, not the row's isLock, so a zone unlocked in the
    // meantime becomes playable. If the flag is missing, the button stays enabled.
    if (reg && _button)
        if (Engine::BoolVariable* flag = UnlockFlag(*reg, zone)) _button->SetInteractable(flag->Value());
}

}  // namespace Quorvale::Scripts::UI::StoryMode
