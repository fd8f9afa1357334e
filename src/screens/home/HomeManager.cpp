/*
 * Runs the home screen from the shared register and the save keys. Awake sets the mode, OnEnable
 * attaches the listeners and fills texts, offers and badges, Start publishes the visit flags and
 * grants pending unlocks, and Update waits for the daily cool-down. An endless start either
 * publishes the saved run and raises goGameEvent, or sets the mode and opens the character
 * selection, whose new-game event leads to NewGame. The gem counter and the banner backdrop at the
 * end are separate components that follow one register variable each.
 */
#include "screens/home/HomeManager.h"

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/save/SaveKeys.h"
#include "engine/DateTime.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/StringUtils.h"
#include "screens/home/BoxStoryMode.h"
#include "screens/run/dialog/GlobalCanvasDialog.h"
#include "services/QMXCloudManager.h"
#include "services/QMXManager.h"

namespace GRV::Scripts::Core {

using namespace Quorvale::Scripts::SoScript::SaveData;
using Engine::Localization;
using Quorvale::Scripts::UI::Popup::DialogCanvasType;
using Quorvale::Scripts::UI::Popup::DialogConfirmData;
using Quorvale::Scripts::UI::Popup::DialogNotificationDataSo;

namespace {

const std::string& CoinId() {
    return GRVUltis::Constant::COIN_ID;
}

// The request is handed over by setting a register variable; without the register or that variable
// it is dropped silently.
void PostDialog(VariablesAndEventsRegister* reg, std::shared_ptr<DialogNotificationDataSo> request) {
    if (reg && reg->dialogNotificationDataSoVariable)
        reg->dialogNotificationDataSoVariable->SetValue(request);
}

// Without a manager instance the change stays in memory and is not stored.
void SaveMain() {
    if (GameManager* manager = GameManager::InstanceRaw()) manager->SaveMainData();
}

// Takes the first endless entry in list order and skips empty ones. A null main gives null, so
// callers can pass main.get() unchecked.
std::shared_ptr<ZoneInstanceSave> FirstEndless(const MainGameData* main) {
    if (!main) return nullptr;
    for (const auto& zone : main->listZoneSave)
        if (zone && zone->playMode == PlayMode::Endless) return zone;
    return nullptr;
}

std::string DayText(int day) {
    return Engine::TextFormat::Format("{0} {1}", Localization::Translate("name/txt_day"), day);
}

// Adds a listener to a shared variable or event and keeps its removal.
template <class Source, class Fn>
void Listen(Source* source, Fn fn, std::vector<std::function<void()>>& detach) {
    // A missing source is skipped, so an unassigned field costs only its own updates.
    if (!source) return;
    auto id = source->AddListener(std::function<void()>(std::move(fn)));
    // The removal holds the raw source pointer, so the source must still exist when OnDisable
    // runs.
    detach.push_back([source, id] { source->RemoveListener(id); });
}

}  // namespace

// Awake comes before OnEnable and Start, so the mode is Story by the time they run; the endless
// paths overwrite it later and NewGame reads it.
void HomeManager::Awake() {
    reg_ = VariablesAndEventsRegister::Instance();
    if (reg_ && reg_->modeGame) reg_->modeGame->SetValue(PlayMode::Story);
}

void HomeManager::OnEnable() {
    if (!reg_) reg_ = VariablesAndEventsRegister::Instance();
    Engine::Time::SetTimeScale(1);
    UpdateTextContinue();
    if (reg_) {
        Listen(
            mainData, [this] { UpdateView(); }, detach_);
        Listen(
            reg_->currentLevel.Get(), [this] { UpdateView(); }, detach_);
        Listen(
            reg_->currentDailyRewardClaimDataVariable.Get(), [this] { OnClaimDailyReward(); }, detach_);
    }
    Listen(
        newGameEvent, [this] { NewGame(); }, detach_);
    // Runs after the first UpdateTextContinue, which writes the endless day only where the offer
    // already shows; CheckContinue therefore sets both the alpha and that text itself.
    CheckContinue();
    CheckDailyReward();
    CheckShowNotificationLuckySpin();
    if (reg_ && reg_->canRevive) reg_->canRevive->SetValue(SaveKeys::PlayerRevive.Get());
    if (reg_)
        Listen(
            reg_->showIapButton.Get(), [this] { ShowButtonIap(); }, detach_);
    ShowButtonIap();
    // Must be read before the first Update: the initial 0 counts as never claimed and would light
    // the badge at once.
    _cacheTime = SaveKeys::SaveDailyRewardTime.Get();
    Listen(
        eventShowIap, [this] { ShowPanelIap(); }, detach_);
    if (reg_)
        Listen(
            reg_->infoClassCharacterEventDataVariable.Get(), [this] { OnShowCharacterClassInfo(); }, detach_);
    // The language event is not a pointer source as Listen expects, so its removal is put into
    // detach_ by hand and OnDisable runs it with the rest.
    auto id = Localization::onLanguageChanged.AddListener([this] { UpdateTextContinue(); });
    detach_.push_back([id] { Localization::onLanguageChanged.RemoveListener(id); });
}

// The list is cleared after the removals because OnEnable attaches everything anew; old entries
// left here would run again with ids already removed.
void HomeManager::OnDisable() {
    for (auto& detach : detach_) detach();
    detach_.clear();
}

void HomeManager::Start() {
    // CheckDailyReward may have lit this badge in OnEnable; it goes dark here, and Update lights
    // it once CheckTimeDiff holds.
    if (objEffectDaily) objEffectDaily->SetActive(false);
    if (!reg_) return;
    // The two arrays are paired by position: entry i must mean the same zone in both. A null flag
    // is skipped without shifting the rest.
    const SaveKey<bool>* firstVisit[] = {&SaveKeys::FirstUnlockZone1, &SaveKeys::FirstUnlockZone2,
                                         &SaveKeys::FirstUnlockZone3, &SaveKeys::FirstUnlockZone4,
                                         &SaveKeys::FirstUnlockZone5};
    Engine::BoolVariable* flags[] = {reg_->isFirstUnlockZone1.Get(), reg_->isFirstUnlockZone2.Get(),
                                     reg_->isFirstUnlockZone3.Get(), reg_->isFirstUnlockZone4.Get(),
                                     reg_->isFirstUnlockZone5.Get()};
    for (int i = 0; i < 5; ++i)
        if (flags[i]) flags[i]->SetValue(firstVisit[i]->Get());
    // A missing variable counts as locked, so the object then shows.
    if (objUnlock)
        objUnlock->SetActive(
            !(reg_->isUnlockFeatureModeEndless && reg_->isUnlockFeatureModeEndless->Value()));
    // Both grants use reg_ unchecked and rely on the early return above.
    CheckUnlockZone5();
    CheckUnlockCharacterPassZone3();
}

// _showEffectDaily is a latch: the badge is switched on once per wait and not on each frame.
// OnClaimDailyReward clears it to arm the next wait.
void HomeManager::Update() {
    if (CheckTimeDiff() && !_showEffectDaily) {
        _showEffectDaily = true;
        if (objEffectDaily) objEffectDaily->SetActive(true);
    }
}

bool HomeManager::CheckTimeDiff() const {
    if (_cacheTime == 0) return true;
    const GameConfig* config = GameConfig::Instance();
    // Without a configuration the wait is one day, in seconds.
    const int64_t cooldown = config ? config->dailyTimeCountDownClaimReward : 86400;
    // Ticks become whole seconds and the fraction is dropped. With a cool-down of 86400, a claim
    // 86399.9 seconds old gives 86399 and is not due yet; at 86400 it is.
    const int64_t elapsed = (Engine::DateTime::Now().Ticks() - _cacheTime) / Engine::TimeSpan::TicksPerSecond;
    return elapsed - cooldown >= 0;
}

// ---------------- progress rewards ----------------

void HomeManager::CheckUnlockZone5() {
    auto main = reg_->mainGameSaveData ? reg_->mainGameSaveData->Value() : nullptr;
    if (!main || main->listZoneSave.empty()) return;
    // Zone numbers count from 0 here, so 3 is the fourth zone. A save entry alone is not enough:
    // its clear list must hold a character.
    std::shared_ptr<ZoneInstanceSave> fourth = main->GetListZoneSave(PlayMode::Story, 3);
    if (!fourth || fourth->listCharacterClearZone.empty()) return;
    // Either key ends the method, so the grant is not repeated on later visits.
    if (SaveKeys::UnlockZone5.Get() || SaveKeys::FirstUnlockZone5.Get()) return;
    SaveKeys::UnlockZone5.Set(true);
    if (reg_->isUnlockZone5) reg_->isUnlockZone5->SetValue(true);
}

// Runs on each Start but adds the character once, because the ownership scan returns before a
// second entry is made. The grant depends on the zone 4 key, not on the clear lists.
void HomeManager::CheckUnlockCharacterPassZone3() {
    const RewardGameDataContainer* rewards = reg_->rewardGameDataContainer.Get();
    auto main = reg_->mainGameSaveData ? reg_->mainGameSaveData->Value() : nullptr;
    if (!rewards || !main) return;
    // The reward table counts zones from 0, so zoneID 2 is the third zone. The first matching row
    // wins, and the pointer stays valid because the list is not changed here.
    const RewardZoneInfo* row = nullptr;
    for (const RewardZoneInfo& entry : rewards->listReward)
        if (entry.zoneID == 2) {
            row = &entry;
            break;
        }
    if (!row || !row->characterItem || !SaveKeys::UnlockZone4.Get()) return;
    const std::string& id = row->characterItem->ID;
    for (const CharacterInventorySave& owned : main->listCharacter)
        if (owned.characterId == id) return;
    main->listCharacter.push_back({id, 1});
    SaveMain();
}

// ---------------- continue offers ----------------

void HomeManager::CheckContinue() {
    // Works from the stored data, not from the register's copy, and falls back to the manager's
    // default data when nothing is stored. With neither, both offers are off.
    std::shared_ptr<MainGameData> main;
    if (auto loaded = SaveKeys::SaveMainData.Get()) main = *loaded;
    if (!main)
        if (GameManager* manager = GameManager::InstanceRaw()) main = manager->DefaultData();
    // Hidden first, so that the early returns below leave no stale endless offer.
    if (objContinueEndless) objContinueEndless->alpha = 0;
    auto* story = continueStoryMode.Get();
    if (!main) {
        if (story) story->SetContinue(false);
        return;
    }
    // Without a saved zone the story line is hidden through its parent object, so whatever else
    // sits under that parent goes too.
    if (main->listZoneSave.empty()) {
        if (story) story->SetContinue(false);
        if (levelText && levelText->transform().parent())
            levelText->transform().parent()->gameObject().SetActive(false);
        return;
    }
    // The story offer follows this stored flag alone; the endless one below depends on a saved
    // endless zone.
    const bool canContinue = SaveKeys::CanContinue.Get();
    if (reg_ && reg_->canContinue) reg_->canContinue->SetValue(canContinue);
    if (story) story->SetContinue(canContinue);
    std::shared_ptr<ZoneInstanceSave> endless = FirstEndless(main.get());
    if (!endless) {
        if (objContinueEndless) objContinueEndless->alpha = 0;
        return;
    }
    if (objContinueEndless) objContinueEndless->alpha = 1;
    if (txtLevelEndless) txtLevelEndless->SetText(DayText(endless->currentLevelInZone));
}

void HomeManager::UpdateView() {
    UpdateTextContinue();
}

void HomeManager::UpdateTextContinue() {
    // The saved zone counts from 0 and the text from 1: zone 2 with day 7 is shown as chapter 3,
    // day 7.
    if (levelText)
        levelText->SetText(Engine::TextFormat::Format(
            "{0} {1}: {2}: {3}", Localization::Translate("name/txt_chapter"),
            SaveKeys::SaveCurrentZoneStoryPlay.Get() + 1, Localization::Translate("name/txt_day"),
            SaveKeys::LastLevelPlay.Get()));
    auto main = reg_ && reg_->mainGameSaveData ? reg_->mainGameSaveData->Value() : nullptr;
    std::shared_ptr<ZoneInstanceSave> endless = FirstEndless(main.get());
    // CheckContinue assigns alpha exactly 0 or 1, so the equality test holds. The text is left
    // alone while the offer is hidden.
    if (endless && objContinueEndless && objContinueEndless->alpha == 1 && txtLevelEndless)
        txtLevelEndless->SetText(DayText(endless->currentLevelInZone));
}

// ---------------- badges ----------------

void HomeManager::CheckDailyReward() {
    if (objEffectDaily) objEffectDaily->SetActive(false);
    // A missing key counts as 0. Values up to 7 keep the button usable, and 8 switches it off.
    const bool daysLeft = SaveKeys::DailyReward.Get().value_or(0) < 8;
    if (btnDailyReward) btnDailyReward->SetInteractable(daysLeft);
    if (objEffectDaily) objEffectDaily->SetActive(daysLeft);
    GameManager* manager = GameManager::InstanceRaw();
    const bool received =
        manager ? manager->GetFirstTimeReceiveDailyReward() : SaveKeys::FirstTimeReceiveDailyReward.Get();
    const bool firstPlay = manager ? manager->GetFirstTimePlay() : SaveKeys::FirstTimePlay.Get();
    // The panel opens by itself only while both flags are false. The flag is recorded before the
    // panel shows, so that a later enable does not open it again.
    if (!received && !firstPlay) {
        if (manager)
            manager->SaveFirstTimeReceiveDailyReward();
        else
            SaveKeys::FirstTimeReceiveDailyReward.Set(true);
        if (panelDailyReward) panelDailyReward->show();
    }
}

void HomeManager::CheckShowNotificationLuckySpin() {
    const GameConfig* config = GameConfig::Instance();
    // The day's total is free plus watched spins, for example 2 + 8 = 10. A missing count is read
    // as the full total, so an unused wheel shows its badge, while a stored 0 hides it.
    const int perDay = config ? config->spinSetting.rollFreeInDay + config->spinSetting.rollWatchInDay : 10;
    if (objEffectLuckySpin)
        objEffectLuckySpin->SetActive(SaveKeys::RollCountToday.Get().value_or(perDay) > 0);
}

void HomeManager::OnClaimDailyReward() {
    auto claim = reg_ && reg_->currentDailyRewardClaimDataVariable
                     ? reg_->currentDailyRewardClaimDataVariable->Value()
                     : nullptr;
    // The variable may hold no claim; such a change is ignored.
    if (!claim) return;
    // A character reward also locks the button; the other kinds leave it as it is.
    if (claim->rewardType == RewardType::Character) {
        if (btnDailyReward) btnDailyReward->SetInteractable(false);
        if (objEffectDaily) objEffectDaily->SetActive(false);
    }
    // Clearing the latch and rereading the claim time belong together: measured from an older
    // claim, the cool-down could count as passed and Update would light the badge again.
    _showEffectDaily = false;
    if (objEffectDaily) objEffectDaily->SetActive(false);
    _cacheTime = SaveKeys::SaveDailyRewardTime.Get();
}

void HomeManager::ShowButtonIap() {
    if (objPanelShop) objPanelShop->SetActive(false);
}

void HomeManager::ShowPanelIap() {
    if (reg_ && reg_->showIapButton && reg_->showIapButton->Value() && panelShopIap) panelShopIap->show();
}

void HomeManager::OnShowCharacterClassInfo() {
    if (panelInfoClassCharacter) panelInfoClassCharacter->show();
}

// ---------------- feature gates ----------------

void HomeManager::ShowNotificationUnlockFeature(FeatureUnlock feature) {
    // The method is static, so it fetches the configuration and the register itself and needs no
    // home controller.
    const GameConfig* config = GameConfig::Instance();
    const UnlockFeatureConfig* rule = nullptr;
    if (config)
        for (const UnlockFeatureConfig& entry : config->listUnlockFeature)
            if (entry.featureId == feature) {
                rule = &entry;
                break;
            }
    if (!rule) {
        // The game configuration holds one rule per feature; without it there is no place to name.
        Engine::Log::Error("HomeManager: GameConfig.listUnlockFeature has no rule for the feature ",
                           int(feature), "; no notice is shown");
        return;
    }
    auto request = std::make_shared<DialogNotificationDataSo>();
    request->dialogCanvasType = DialogCanvasType::Normal;
    // The rule's zone counts from 0 and its day is used as it stands: a rule of (1, 10) names zone
    // 2, day 10.
    request->content = Engine::TextFormat::Format(Localization::Translate("name/txt_unlock_feature_notice"),
                                                  rule->ruleUnlock.x + 1, rule->ruleUnlock.y);
    PostDialog(VariablesAndEventsRegister::Instance(), request);
}

void HomeManager::ShowInventory() {
    // A missing variable is treated as a locked feature, here and in the three gates below, so the
    // player gets the notice.
    if (reg_ && reg_->isUnlockFeatureAchievement && reg_->isUnlockFeatureAchievement->Value()) {
        if (achievementEvent) achievementEvent->Raise();
    } else {
        ShowNotificationUnlockFeature(FeatureUnlock::Achievement);
    }
}

void HomeManager::ShowLuckySpin() {
    if (reg_ && reg_->isUnlockFeatureLuckySpin && reg_->isUnlockFeatureLuckySpin->Value()) {
        if (panelLuckySpin) panelLuckySpin->Raise();
        // Logged only when the feature is unlocked; a tap on the locked wheel gives just the
        // notice.
        PostClickEvent("lucky_spin_click");
    } else {
        ShowNotificationUnlockFeature(FeatureUnlock::LuckySpin);
    }
}

void HomeManager::PlayEndlessMode() {
    if (reg_ && reg_->isUnlockFeatureModeEndless && reg_->isUnlockFeatureModeEndless->Value())
        CheckContinueEndless();
    else
        ShowNotificationUnlockFeature(FeatureUnlock::ModeEndless);
}

void HomeManager::ShowLeaderBoard() {
    if (reg_ && reg_->isUnlockFeatureLeaderBoard && reg_->isUnlockFeatureLeaderBoard->Value()) {
        if (panelLeaderBoard) panelLeaderBoard->Raise();
    } else {
        ShowNotificationUnlockFeature(FeatureUnlock::LeaderBoard);
    }
}

// ---------------- analytics ----------------

void HomeManager::PostClickEvent(const std::string& eventName) {
    if (!reg_ || !reg_->logCloudEventString) return;
    auto data = std::make_shared<ZentrikEngine::QMXManager::QmxLogEventData>();
    // The event is entered without parameters; its name serves as the attribution key as well.
    data->CloudLogEventData[eventName] = {};
    data->isLogAttribution = true;
    data->attributionEventKey = eventName;
    reg_->logCloudEventString->SetValue(data);
}

void HomeManager::LogCloudEventShopClick() {
    PostClickEvent("shop_click");
}

// Goes straight to the cloud manager, without the attribution data that PostClickEvent adds.
void HomeManager::LogCloudDailyRewardClicked() {
    if (QMXManager* hub = QMXManager::InstanceRaw())
        if (hub->cloudManager) hub->cloudManager->LogEvent("daily_reward_click", {});
}

// ---------------- endless mode and the start of a run ----------------

void HomeManager::CheckContinueEndless() {
    if (!reg_) return;
    auto main = reg_->mainGameSaveData ? reg_->mainGameSaveData->Value() : nullptr;
    std::shared_ptr<ZoneInstanceSave> endless =
        main && !main->listZoneSave.empty() ? FirstEndless(main.get()) : nullptr;
    VariablesAndEventsRegister* reg = reg_;
    if (!endless) {
        // The mode has to be set before the selection opens, since NewGame reads it to decide what
        // to store.
        reg->modeGame->SetValue(PlayMode::Endless);
        if (reg->showBoxChooseCharacter) reg->showBoxChooseCharacter->Raise();
        return;
    }
    const int day = endless->currentLevelInZone;
    // Published before the player answers; if a new run is started instead, NewGame sets the day
    // back to 1.
    reg->currentLevel->SetValue(day);
    DialogConfirmData confirm;
    confirm.textYes = Localization::Translate("name/txt_continue");
    confirm.textNo = Localization::Translate("name/txt_newGame");
    // Both callbacks capture the register and shared pointers, not this component, so an answer
    // does not need the home controller to exist, and the saved data stays alive until then.
    confirm.CallBackYes = [reg, endless] {
        reg->modeGame->SetValue(PlayMode::Endless);
        std::shared_ptr<Inventory> inventory =
            endless->characterInstanceSave ? endless->characterInstanceSave->inventory : nullptr;
        // The saved run's inventory is published before its coins: the app data manager mirrors a
        // coin change into the inventory published at that moment.
        if (inventory) {
            reg->mainInventory->SetValue(inventory);
            reg->currentCoin->SetValue(inventory->GetQuantity(CoinId(), CategoryItem::Currency));
        }
        // If the save has no inventory, the published inventory and coins stay as they were; the
        // character data is replaced either way.
        reg->userDataVariable->SetValue(endless->characterInstanceSave);
        // Raised last, so that its listeners find the mode and the run's data already published.
        if (reg->goGameEvent) reg->goGameEvent->Raise();
    };
    confirm.CallBackNo = [reg, main] {
        reg->modeGame->SetValue(PlayMode::Endless);
        if (reg->showBoxChooseCharacter) reg->showBoxChooseCharacter->Raise();
        main->RemoveEndlessZoneSave();
    };
    auto request = std::make_shared<DialogNotificationDataSo>();
    request->dialogCanvasType = DialogCanvasType::Confirm;
    request->content =
        Engine::TextFormat::Format("{0} ({1} {2})", Localization::Translate("name/txt_confirm_continue"),
                                   Localization::Translate("name/txt_day"), day);
    request->confirmData = confirm;
    PostDialog(reg, request);
}

void HomeManager::NewGame() {
    if (!reg_) return;
    reg_->currentLevel->SetValue(1);
    GameManager* manager = GameManager::InstanceRaw();
    if (manager) manager->SaveMainData();
    const PlayMode mode = reg_->modeGame->Value();
    // Only these two modes store the chosen character and zone. An empty record is skipped, which
    // leaves the one stored before.
    if (mode == PlayMode::Story || mode == PlayMode::Endless) {
        if (auto record = reg_->userDataVariable->Value()) SaveKeys::SelectData.Set(record);
        SaveKeys::SaveCurrentZonePlay.Set(reg_->currentZoneLevel->Value());
    }
    if (manager) manager->SaveLevel();
    Engine::Trace::Event("newGame", {{"mode", int(mode)}, {"zone", reg_->currentZoneLevel->Value()}});
    // Loading comes last because the scene change ends this component; the saves must be done by
    // then.
    if (auto* dialog = Quorvale::Scripts::UI::Popup::GlobalCanvasDialog::InstanceRaw())
        dialog->GoGame();
    else
        Engine::Log::Error("HomeManager: no dialog canvas to load the run scene");
}

// ---------------- debug actions ----------------

void HomeManager::HackGem() {
    auto main = reg_ && reg_->mainGameSaveData ? reg_->mainGameSaveData->Value() : nullptr;
    if (!main) return;
    main->inventory->AddItem(GRVUltis::Constant::GEM_ID, CategoryItem::Currency, 1000);
    SaveMain();
    // The inventory is the source and currentGem a copy of it: 250 gems become 1250 there, and
    // publishing the total refreshes BoxGem.
    if (reg_->currentGem)
        reg_->currentGem->SetValue(
            main->inventory->GetQuantity(GRVUltis::Constant::GEM_ID, CategoryItem::Currency));
}

void HomeManager::HackNoelHat() {
    auto main = reg_ && reg_->mainGameSaveData ? reg_->mainGameSaveData->Value() : nullptr;
    if (!main) return;
    main->inventory->AddItem(GRVUltis::Constant::NOEL_HAT_ID, CategoryItem::Common, 100000);
    SaveMain();
}

void HomeManager::HackUnlockAllCharacter() {
    auto main = reg_ && reg_->mainGameSaveData ? reg_->mainGameSaveData->Value() : nullptr;
    if (!main) return;
    // Adds only characters not yet owned, so a second call makes no duplicates.
    for (const CharacterItem* character : GameManager::PlayableCharacters()) {
        bool owned = false;
        for (const CharacterInventorySave& entry : main->listCharacter)
            owned = owned || entry.characterId == character->ID;
        if (!owned) main->listCharacter.push_back({character->ID, 1});
    }
    SaveMain();
}

// The keys keep the unlocks across sessions, while the register flags set below pass them on to
// the running one.
void HomeManager::HackUnlockAllZone() {
    for (const SaveKey<bool>* key :
         {&SaveKeys::UnlockZone2, &SaveKeys::UnlockZone3, &SaveKeys::UnlockZone4, &SaveKeys::UnlockZone5,
          &SaveKeys::FirstUnlockZone1, &SaveKeys::FirstUnlockZone2, &SaveKeys::FirstUnlockZone3,
          &SaveKeys::FirstUnlockZone4, &SaveKeys::FirstUnlockZone5})
        key->Set(true);
    if (!reg_) return;
    for (Engine::BoolVariable* flag : {reg_->isUnlockZone2.Get(), reg_->isUnlockZone3.Get(),
                                       reg_->isUnlockZone4.Get(), reg_->isUnlockZone5.Get()})
        if (flag) flag->SetValue(true);
}

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::UI {

void BoxGem::OnEnable() {
    auto* reg = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    if (!reg || !reg->currentGem) return;
    // Remembered so that OnDisable removes the listener from the same variable it was added to.
    listened_ = reg->currentGem.Get();
    listener_ = listened_->AddListener([this](const int64_t& gems) { Show(gems); });
    // Shows the present amount at once, without waiting for the next change.
    Show(listened_->Value());
}

void BoxGem::OnDisable() {
    if (listened_) listened_->RemoveListener(listener_);
    // Null means nothing is attached, so if the next OnEnable returns early, OnDisable has nothing
    // to remove.
    listened_ = nullptr;
}

void BoxGem::Show(int64_t gems) {
    if (txtGemValue) txtGemValue->SetText(StringUtils::convertMoneyAndAddText(gems));
}

void BoxShowBackGroundBanner::OnEnable() {
    auto* reg = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    // Without the register or the variable nothing is attached, and the backdrop keeps the state
    // it had.
    if (!reg || !reg->showingBannerBgVariable) return;
    listened_ = reg->showingBannerBgVariable.Get();
    listener_ = listened_->AddListener([this](const bool& showing) {
        if (objShowBackgroundBanner) objShowBackgroundBanner->SetActive(showing);
    });
}

void BoxShowBackGroundBanner::OnDisable() {
    if (listened_) listened_->RemoveListener(listener_);
    listened_ = nullptr;
}

}  // namespace Quorvale::Scripts::UI
