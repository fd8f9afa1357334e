/*
 * Fills and settles the end-of-run screen, taking the result, mode, zone and day from shared
 * register variables. Half a second after enabling, OnShowData writes the texts, builds the reward
 * rows and stores zone progress. The rows wait in _listRewardEndGame until OnDisable grants them
 * through SaveData, which leaves time for a rewarded ad to multiply them first. Separately, the
 * arrival of the opening tween leads either to an interstitial ad or straight to the buttons, and
 * showing the buttons in story mode also checks for newly opened features.
 */
#include "screens/run/end/BoxWinLose.h"

#include <nlohmann/json.hpp>
#include <regex>

#include "audio/AudioGroupConstrant.h"
#include "audio/QMXSoundManager.h"
#include "data/GameManager.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/TextFormat.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/game_util/GRVUltisConstant.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::GameConfig;
using GRV::Scripts::Core::GameManager;
using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::RewardType;
using GRV::Scripts::Core::VariablesAndEventsRegister;
using Quorvale::Scripts::SoScript::SaveData::BestDayInZone;
using Quorvale::Scripts::SoScript::SaveData::CharacterInventorySave;
using Quorvale::Scripts::SoScript::SaveData::ClearZoneStoryModeData;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;
using Constant = GRVUltis::Constant;

namespace {

VariablesAndEventsRegister* Register() {
    return VariablesAndEventsRegister::Instance();
}

// This reader and those below fall back to a fixed value when the register or its variable is
// missing: no result, story mode, day 1, zone 0, or null. Callers therefore need a null check for
// the hero and the main data alone.
GameState State() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->gameState ? reg->gameState->Value() : GameState::None;
}
PlayMode Mode() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->modeGame ? reg->modeGame->Value() : PlayMode::Story;
}
int Day() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->currentLevel ? reg->currentLevel->Value() : 1;
}
int Zone() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->currentZoneLevel ? reg->currentZoneLevel->Value() : 0;
}
std::shared_ptr<GRV::Scripts::Core::CharacterInstanceSave> RunHero() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->userDataVariable ? reg->userDataVariable->Value() : nullptr;
}
std::shared_ptr<Quorvale::Scripts::SoScript::SaveData::MainGameData> MainData() {
    VariablesAndEventsRegister* reg = Register();
    return reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// Looks among the common items first and the currencies second, so one call serves both gems and
// cards. An unknown id gives no icon, and the reward row is still built.
std::optional<Quorvale::Scripts::SoScript::ItemIcon> CommonIcon(const std::string& id) {
    const auto* item = GRVUltis::GetItem(id, CategoryItem::Common);
    if (!item) item = GRVUltis::GetItem(id, CategoryItem::Currency);
    return item ? item->Icon() : std::nullopt;
}

// Upgrade cards of a day row: a real number drawn from x to y, both ends included, truncated.
int DrawCards(const GRV::Scripts::Core::RewardInfo& row) {
    // The cut to int drops the fraction: with x = 3 and y = 6, a draw of 5.8 gives 5 cards.
    return int(Engine::Random::Range(row.randomPieces.x, row.randomPieces.y));
}

// Rows are held by shared pointer. The list view receives a copy of the vector but points at the
// same rows, so a quantity changed later is changed for both.
RewardEndGameEntry Row(RewardType type, int quantity,
                       std::optional<Quorvale::Scripts::SoScript::ItemIcon> icon) {
    auto row = std::make_shared<RewardEndGame>();
    row->rewardType = type;
    row->quantity = quantity;
    row->icon = std::move(icon);
    return row;
}

// Returns null for a value outside the three known results. The callers use it as that range test,
// since a status cast from a number need not match an enumerator.
const char* StatusName(QMXAdsManager::ShowAdsStatus status) {
    switch (status) {
        case QMXAdsManager::ShowAdsStatus::SUCCESS:
            return "SUCCESS";
        case QMXAdsManager::ShowAdsStatus::SKIPPED:
            return "SKIPPED";
        case QMXAdsManager::ShowAdsStatus::TIME_OUT:
            return "TIME_OUT";
    }
    return nullptr;
}

}  // namespace

// ---------------- opening and closing ----------------

void BoxWinLose::OnEnable() {
    // The rows and texts are not ready when this returns; OnShowData waits first. Code running in
    // that first half second finds an empty reward list.
    StartCoroutine(OnShowData());
    if (Engine::TweenPlayer* tween = tweenEndGame.Get()) {
        tween->Play();
        // Remembers the tween that was listened to, so OnDisable removes the listener from that
        // same one even if tweenEndGame has been reassigned.
        listenedTween_ = tween;
        tweenListener_ = tween->onForwardArrived.AddListener([this] { OnTweenEventForward(); });
    }
    // Drawn once per opening and kept, so the factor printed on the label is the one DoubleReward
    // applies.
    _currentRandomReward = Engine::Random::Range(2, 5);
    if (txtRandomReward)
        txtRandomReward->SetText(Engine::TextFormat::Format(
            "x{0} {1}", _currentRandomReward, Engine::Localization::Translate("name/txt_reward_endgame")));
}

void BoxWinLose::OnDisable() {
    ClearTextData();
    // The one place where the rows are granted. It must come before the clear below, and clearing
    // keeps a second close from granting them again. If the screen closes before the rows are
    // built, the list is empty and SaveData returns at once.
    SaveData(_listRewardEndGame);
    _listRewardEndGame.clear();
    // Reward hides this object after one use; it is restored here for the next opening.
    SetActive(objReward, true);
    SetActive(panelConfetti, false);
    if (Engine::TweenPlayer* tween = listenedTween_.Get())
        tween->onForwardArrived.RemoveListener(tweenListener_);
    listenedTween_ = {};
    // Withdraws the character announced by OnTweenEventForward, so it does not carry over to the
    // next run's end.
    if (VariablesAndEventsRegister* reg = Register(); reg && reg->showUnlockCharacterInGame)
        reg->showUnlockCharacterInGame->SetValue({});
}

// Waits in real time, so it also runs while the game's simulation is stopped. ShowWinLoseImage
// comes last and writes the main data to the save; the reward rows are not part of that write,
// because they are granted on closing.
Engine::Routine BoxWinLose::OnShowData() {
    co_await Engine::WaitForSecondsRealtime(0.5f);
    SetTextTitleOnly();
    CalculateScore();
    SetDayData();
    switch (Mode()) {
        case PlayMode::Story:
            CalculateRewardStoryMode();
            break;
        case PlayMode::Endless:
            CalculateRewardEndLessMode();
            break;
        default:
            break;  // co-op earns nothing here
    }
    ShowWinLoseImage();
}

// ---------------- texts ----------------

void BoxWinLose::SetTextTitleOnly() {
    // The count used when the configuration has no entry for this zone and day.
    int count = Engine::Random::Range(100, 10000);
    if (const GameConfig* config = GameConfig::Instance()) {
        const int zone = Zone(), day = Day();
        for (const auto& entry : config->listConfig) {
            if (entry.zoneId != zone) continue;
            for (const auto& info : entry.configZone)
                if (info.level == day) {
                    // The range bounds are cut to whole numbers before the draw.
                    count = Engine::Random::Range(int(info.rangRandom.x), int(info.rangRandom.y));
                    break;
                }
            // The first entry with the zone's id settles the search, even if none of its days
            // matched; the earlier random count then stands.
            break;
        }
    }
    if (txtTitleOnly)
        txtTitleOnly->SetText(GetDescription(Engine::Localization::Translate("name/txt_only_title"), count));
}

// Puts the count in place of each "[number]" and leaves other bracketed words as they are. With
// count 250, "Only [number] of [x]" becomes "Only 250 of [x]".
std::string BoxWinLose::GetDescription(const std::string& text, int count) {
    static const std::regex bracketed(R"(\[(.*?)\])");
    std::vector<std::pair<size_t, size_t>> matches;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), bracketed); it != std::sregex_iterator();
         ++it)
        matches.emplace_back(size_t(it->position()), size_t(it->length()));
    // From the last match to the first, so earlier positions stay valid.
    std::string out = text;
    const std::string number = std::to_string(count);
    // In "[number] of [number]" the matches start at 0 and 12. Replacing the one at 12 first
    // leaves 0 correct; replacing the first one with "250" would shift the second to 7 and make
    // its stored position wrong.
    for (auto it = matches.rbegin(); it != matches.rend(); ++it)
        if (out.compare(it->first, it->second, "[number]") == 0) out.replace(it->first, it->second, number);
    return out;
}

void BoxWinLose::CalculateScore() {
    VariablesAndEventsRegister* reg = Register();
    const int kills = reg && reg->totalEnemyKill ? reg->totalEnemyKill->Value() : 0;
    const int64_t score = GRVUltis::CalculateScore(Day(), kills);
    if (txtScore)
        txtScore->SetText(Engine::TextFormat::Format(
            "{0}\n{1}", Engine::Localization::Translate("name/txt_score_end_game"), score));
    if (txtEnemyKill)
        txtEnemyKill->SetText(Engine::TextFormat::Format(
            "{0}\n{1}", Engine::Localization::Translate("name/txt_enemy_kill"), kills));
    CheckBestScore(score);
}

void BoxWinLose::CheckBestScore(int64_t score) {
    // Only a strictly higher score is a record. With 1200 stored, another 1200 hides the mark,
    // while 1201 shows it and is saved.
    if (SaveKeys::BestScore.Get() >= score) {
        SetActive(objHighScore, false);
        return;
    }
    SetActive(objHighScore, true);
    SaveKeys::BestScore.Set(score);
}

void BoxWinLose::SetDayData() {
    if (txtDay)
        txtDay->SetText(
            Engine::TextFormat::Format("{0} {1}", Engine::Localization::Translate("name/txt_day"), Day()));
}

void BoxWinLose::ClearTextData() {
    if (txtDay) txtDay->SetText("");
}

// ---------------- rewards ----------------

void BoxWinLose::CalculateRewardStoryMode() {
    const int day = Day();
    const auto* table = GRV::Scripts::Core::RewardGameDataContainer::Instance();
    const GRV::Scripts::Core::RewardZoneInfo* zone = table ? table->GetRewardByZoneID(Zone()) : nullptr;
    const GRV::Scripts::Core::RewardInfo* row = nullptr;
    if (zone)
        for (const auto& candidate : zone->infoReward)
            if (candidate.index == day) {
                row = &candidate;
                break;
            }
    _listRewardEndGame.clear();
    GameManager* manager = GameManager::InstanceRaw();
    if (row) {
        _listRewardEndGame.push_back(Row(RewardType::Currency, row->gemReward, CommonIcon(Constant::GEM_ID)));
        // Must be read before the flag is cleared further down, or the first run would draw random
        // cards like any other.
        const bool firstPlay = manager ? manager->GetFirstTimePlay() : SaveKeys::FirstTimePlay.Get();
        _listRewardEndGame.push_back(Row(RewardType::UpgradeCard, firstPlay ? 5 : DrawCards(*row),
                                         CommonIcon(Constant::UPGRADE_CARD_ID)));
    }
    // Only the very first story end screen of a profile gets the fixed five cards.
    if (manager)
        manager->SaveFirstTimePlay();
    else
        SaveKeys::FirstTimePlay.Set(false);

    // The character is offered only on a win, and only when the run ended on exactly the zone's
    // reward day; reaching a later day does not count.
    if (zone && zone->characterItem && day == zone->levelRewardCharacter() && State() == GameState::YouWon) {
        const std::string& id = zone->characterItem->ID;
        bool owned = false;
        if (auto main = MainData())
            for (const CharacterInventorySave& character : main->listCharacter)
                if (character.characterId == id) owned = true;
        if (!owned) {
            // Announced here, but the character joins the owned list later, when SaveData handles
            // this row on closing. The ownership check above keeps an owned character from being
            // announced again.
            Engine::EventBus::Trigger(Quorvale::Scripts::UI::Popup::UnlockCharacterEvent{id, false});
            auto character = Row(RewardType::Character, 1, std::nullopt);
            character->itemCharacter = zone->characterItem;
            _listRewardEndGame.push_back(character);
        }
    }

    VariablesAndEventsRegister* reg = Register();
    auto inventory = reg && reg->mainInventory ? reg->mainInventory->Value() : nullptr;
    if (inventory)
        for (const auto& slot : inventory->slots) {
            // Only the first slot holding this item is used, and the search ends there even if its
            // quantity is zero. Empty slots are skipped.
            if (!slot || slot->item != Constant::NOEL_HAT_ID) continue;
            if (slot->quantity > 0) {
                const auto* item = GRVUltis::GetItem(*slot);
                _listRewardEndGame.push_back(
                    Row(RewardType::NoelHat, slot->quantity, item ? item->Icon() : std::nullopt));
            }
            break;
        }
    // Hands over a copy of the vector; the member list remains the one that is multiplied and
    // granted.
    if (boxRewardItem) boxRewardItem->SetData(_listRewardEndGame);
}

// Endless runs use the table of zone 0, whatever zone is current. They give gems and cards alone
// and leave the first-play flag untouched.
void BoxWinLose::CalculateRewardEndLessMode() {
    const int day = Day();
    const auto* table = GRV::Scripts::Core::RewardGameDataContainer::Instance();
    const GRV::Scripts::Core::RewardZoneInfo* zone = table ? table->GetRewardEndlessByZoneID(0) : nullptr;
    _listRewardEndGame.clear();
    const GRV::Scripts::Core::RewardInfo* row = nullptr;
    if (zone && !zone->infoReward.empty()) {
        // Days below the row count are looked up by index, and later ones all use the last row.
        // With 30 rows, day 12 takes the row whose index is 12, while days 30 and 45 both take the
        // last. A lower day without a matching index earns nothing.
        if (day < int(zone->infoReward.size())) {
            for (const auto& candidate : zone->infoReward)
                if (candidate.index == day) {
                    row = &candidate;
                    break;
                }
        } else {
            row = &zone->infoReward.back();
        }
    }
    if (row) {
        _listRewardEndGame.push_back(Row(RewardType::Currency, row->gemReward, CommonIcon(Constant::GEM_ID)));
        _listRewardEndGame.push_back(
            Row(RewardType::UpgradeCard, DrawCards(*row), CommonIcon(Constant::UPGRADE_CARD_ID)));
    }
    if (boxRewardItem) boxRewardItem->SetData(_listRewardEndGame);
}

// A state other than a loss or a win leaves the images and the music alone. Zone progress is saved
// in each case, provided the main data exists.
void BoxWinLose::ShowWinLoseImage() {
    const GameState state = State();
    if (state == GameState::Lose) {
        SetActive(objWin, false);
        SetActive(objLose, true);
        SetActive(panelConfetti, false);
        QMX::Audio::QMXSoundManager::FastPlaySound(AudioGroupConstrant::music_lose, false, nullptr, "");
    } else if (state == GameState::YouWon) {
        SetActive(objWin, true);
        SetActive(objLose, false);
        SetActive(panelConfetti, true);
        QMX::Audio::QMXSoundManager::FastPlaySound(AudioGroupConstrant::music_win, false, nullptr, "");
    }
    if (auto main = MainData()) SaveZoneData(*main);
}

// Offers the rewarded ad once per opening: the button goes away whether the ad was shown, was not
// ready or had no manager to show it. The rows change only later, if the callback reports success.
void BoxWinLose::Reward() {
    if (!QMXAdsManager::IsRewardAdsReady("Default")) {
        PostDialog("des/txt_no_video_available");
    } else if (QMXManager* hub = QMXManager::InstanceRaw()) {
        // The result can arrive after this screen is gone, so the callback holds a checked
        // reference instead of a bare this.
        Engine::Ref<BoxWinLose> self(this);
        hub->ShowVideoRewards(
            [self](ShowAdsStatus status) {
                if (self) self->OnCallbackRewardAds(status);
            },
            false, "double_reward", this);
    }
    SetActive(objReward, false);
}

void BoxWinLose::OnCallbackRewardAds(ShowAdsStatus status) {
    if (!StatusName(status)) {
        Engine::Log::Error("BoxWinLose: ad result out of range: status = ", int(status));
        return;
    }
    // Success alone earns the factor; a skipped or timed-out ad gets the failure message, and the
    // rows keep their plain quantities.
    if (status == ShowAdsStatus::SUCCESS)
        DoubleReward();
    else
        PostDialog("des/txt_watch_video_failure");
}

// Multiplies the countable rows in place; a character stays at one. With factor 3, 20 gems and 5
// cards become 60 and 15. Each call multiplies again, and the rows must still be in the list, so
// it has to run before OnDisable clears them.
void BoxWinLose::DoubleReward() {
    for (const RewardEndGameEntry& row : _listRewardEndGame)
        if (row->rewardType == RewardType::Currency || row->rewardType == RewardType::UpgradeCard ||
            row->rewardType == RewardType::NoelHat)
            row->quantity *= _currentRandomReward;
    // Passes the list again so that the view takes up the new quantities.
    if (boxRewardItem) boxRewardItem->SetData(_listRewardEndGame);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("endRewardsMultiplied", {{"by", _currentRandomReward}});
}

// Adds the rows to the main data and then asks the game manager to write it. Without main data or
// rows it does nothing, not even a save.
void BoxWinLose::SaveData(const std::vector<RewardEndGameEntry>& rows) {
    auto main = MainData();
    if (!main || rows.empty()) return;
    // A profile may have no inventory yet; the item grants below need one.
    if (!main->inventory) main->inventory = std::make_shared<GRV::Scripts::Core::Inventory>();
    nlohmann::json granted = nlohmann::json::array();
    for (const RewardEndGameEntry& row : rows) {
        switch (row->rewardType) {
            case RewardType::Currency:
                main->inventory->AddItem(Constant::GEM_ID, CategoryItem::Currency, row->quantity);
                break;
            case RewardType::Character: {
                if (!row->itemCharacter) break;
                const std::string& id = row->itemCharacter->ID;
                // A character is owned once: a second entry would be a corrupt record.
                bool owned = false;
                // Checked again here, since the owned list may have changed between the building
                // of the row and the closing of the screen.
                for (const CharacterInventorySave& character : main->listCharacter)
                    if (character.characterId == id) owned = true;
                if (!owned) {
                    CharacterInventorySave character;
                    character.characterId = id;
                    character.characterLevelUpgrade = 1;
                    main->listCharacter.push_back(character);
                }
                break;
            }
            case RewardType::UpgradeCard:
                main->inventory->AddItem(Constant::UPGRADE_CARD_ID, CategoryItem::Common, row->quantity);
                break;
            case RewardType::NoelHat:
                main->inventory->AddItem(Constant::NOEL_HAT_ID, CategoryItem::Common, row->quantity);
                break;
            default:
                Engine::Log::Error("BoxWinLose: a reward row of an unknown type (", int(row->rewardType),
                                   ") is not granted");
                // Moves on to the next row, so an unknown type is kept out of the trace as well.
                continue;
        }
        if (Engine::Trace::Enabled())
            granted.push_back({{"type", Engine::EnumName(row->rewardType)}, {"quantity", row->quantity}});
    }
    if (Engine::Trace::Enabled()) {
        const nlohmann::json fields = {{"rows", granted}};
        Engine::Trace::Event("endRewardsGranted", fields);
    }
    // While the application ends the app data manager may be gone: the grants then stay unwritten.
    if (GameManager* manager = GameManager::InstanceRaw()) manager->SaveMainData();
}

// ---------------- the screen played in ----------------

void BoxWinLose::OnTweenEventForward() {
    const GameState state = State();
    const std::string placement = state == GameState::Lose     ? "game_lose"
                                  : state == GameState::YouWon ? "game_win"
                                                               : "";
    QMXManager* hub = QMXManager::InstanceRaw();
    QMXAdsManager* ads = hub ? hub->adsManager.Get() : nullptr;
    if (ads) {
        // The win or loss is counted whether or not an ad follows.
        if (placement == "game_win") ads->SetCountWinAds();
        if (placement == "game_lose") ads->SetCountLoseAds();
    }
    const int day = Day();
    // Each part must hold: an ad manager, a valid day and placement, and an ad that is ready.
    // Failing one of them goes straight to the buttons, so the player is not left without a way
    // on.
    if (ads && ads->CheckInterstitialValid(day, placement) && ads->IsInterstitialReady()) {
        Engine::Log::Info("Show intertital ads");
        Engine::Ref<BoxWinLose> self(this);
        ads->ShowInterstitialAd(
            [self](ShowAdsStatus status) {
                if (self) self->CallBackInterstitialAdsResult(status);
            },
            day, placement);
    } else {
        ShowPanelButton();
    }
    // Publishes the first character row for other code to show. It finds one only if OnShowData
    // has already built the rows, so the tween has to arrive after that half-second wait.
    for (const RewardEndGameEntry& row : _listRewardEndGame) {
        if (row->rewardType != RewardType::Character) continue;
        if (VariablesAndEventsRegister* reg = Register(); reg && reg->showUnlockCharacterInGame) {
            Quorvale::Scripts::SoScript::SaveData::RewardEndGameData won;
            won.characterRewardEndGame = row->itemCharacter;
            reg->showUnlockCharacterInGame->SetValue(won);
        }
        break;
    }
}

void BoxWinLose::CallBackInterstitialAdsResult(ShowAdsStatus status) {
    if (status == ShowAdsStatus::SUCCESS || status == ShowAdsStatus::SKIPPED) {
        ShowPanelButton();
        return;
    }
    if (!StatusName(status)) Engine::Log::Error("BoxWinLose: ad result out of range: status = ", int(status));
}

void BoxWinLose::ShowPanelButton() {
    if (Engine::CanvasGroup* group = panelButton.Get()) {
        // All three settings are needed: alpha makes the panel visible, and the other two let it
        // receive and act on touches.
        group->alpha = 1;
        group->blocksRaycasts = true;
        group->interactable = true;
    }
    if (Mode() == PlayMode::Story) CheckShowUnlockFeature();
}

// Takes a localization key, not finished text. A new request object is made for each message, and
// without the variable the message is dropped.
void BoxWinLose::PostDialog(const std::string& key) {
    VariablesAndEventsRegister* reg = Register();
    if (!reg || !reg->dialogNotificationDataSoVariable) return;
    auto request = std::make_shared<Quorvale::Scripts::UI::Popup::DialogNotificationDataSo>();
    request->content = Engine::Localization::Translate(key);
    reg->dialogNotificationDataSoVariable->SetValue(request);
}

// ---------------- zone progress ----------------

void BoxWinLose::SaveZoneData(MainGameData& mainData) {
    const int zone = Zone();
    std::shared_ptr<ZoneInstanceSave> record;
    for (const auto& candidate : mainData.listZoneSave)
        if (candidate && candidate->currentZoneIndex == zone) {
            record = candidate;
            break;
        }
    if (record) {
        SaveBestDayOfZone(*record);
        if (State() == GameState::YouWon) SaveClearZone(*record);
    } else {
        SaveNewInstanceZone(mainData);
    }
    if (GameManager* manager = GameManager::InstanceRaw()) manager->SaveMainData();
}

// Keeps one best day per character and only ever raises it: with 7 stored, day 9 becomes the new
// best and day 5 changes nothing. Endless runs do not count. The character is the one stored in
// the zone record, not the run's hero.
void BoxWinLose::SaveBestDayOfZone(ZoneInstanceSave& zoneSave) {
    if (Mode() == PlayMode::Endless || !zoneSave.characterInstanceSave) return;
    const int day = Day();
    const std::string& id = zoneSave.characterInstanceSave->characterID;
    for (BestDayInZone& best : zoneSave.listBestDayInZone)
        if (best.characterId == id) {
            if (best.bestOfDay < day) best.bestOfDay = day;
            return;
        }
    // This character has no entry in the zone yet, so its first day is stored as it is.
    BestDayInZone best;
    best.bestOfDay = day;
    best.characterId = id;
    zoneSave.listBestDayInZone.push_back(best);
}

// Records that the run's hero cleared the zone in story mode. A hero already listed is not added
// twice, so repeated wins leave the list unchanged.
void BoxWinLose::SaveClearZone(ZoneInstanceSave& zoneSave) {
    if (Mode() == PlayMode::Endless) return;
    auto hero = RunHero();
    if (!hero) return;
    for (const ClearZoneStoryModeData& cleared : zoneSave.listCharacterClearZone)
        if (cleared.characterId == hero->characterID) return;
    ClearZoneStoryModeData cleared;
    cleared.zoneId = Zone();
    cleared.characterId = hero->characterID;
    zoneSave.listCharacterClearZone.push_back(cleared);
}

void BoxWinLose::SaveNewInstanceZone(MainGameData& mainData) {
    auto hero = RunHero();
    auto record = std::make_shared<ZoneInstanceSave>();
    record->currentZoneIndex = Zone();
    BestDayInZone best;
    best.bestOfDay = 1;
    best.characterId = hero ? hero->characterID : "";
    record->listBestDayInZone.push_back(best);
    // Shares the hero object instead of copying it, so later changes to that object show in the
    // record too. It may be null, in which case SaveBestDayOfZone skips the record.
    record->characterInstanceSave = hero;
    record->currentLevelInZone = Day();
    record->playMode = Mode();
    mainData.listZoneSave.push_back(record);
}

// ---------------- feature unlocks ----------------

void BoxWinLose::CheckShowUnlockFeature() {
    VariablesAndEventsRegister* reg = Register();
    const GameConfig* config = GameConfig::Instance();
    if (!reg || !config) return;
    const int zone = Zone(), day = Day();
    auto rule =
        [config](
            GRV::Scripts::Core::FeatureUnlock feature) -> const GRV::Scripts::Core::UnlockFeatureConfig* {
        for (const auto& entry : config->listUnlockFeature)
            if (entry.featureId == feature) return &entry;
        return nullptr;
    };
    using GRV::Scripts::Core::FeatureUnlock;
    int count = 0;
    if (reg->isUnlockFeatureAchievement && !reg->isUnlockFeatureAchievement->Value()) {
        const auto* r = rule(FeatureUnlock::Achievement);
        // The day must be past y here, while the two rules below also accept y itself: with y = 3,
        // this one opens from day 4 and the others from day 3.
        if (r && r->ruleUnlock.x == zone && day > r->ruleUnlock.y) {
            reg->isUnlockFeatureAchievement->SetValue(true);
            SaveKeys::UnlockAchievement.Set(true);
            count = 1;
        }
    }
    if (reg->isUnlockFeatureLuckySpin && !reg->isUnlockFeatureLuckySpin->Value()) {
        const auto* r = rule(FeatureUnlock::LuckySpin);
        if (r && r->ruleUnlock.x == zone && day >= r->ruleUnlock.y) {
            reg->isUnlockFeatureLuckySpin->SetValue(true);
            SaveKeys::UnlockLuckySpin.Set(true);
            ++count;
        }
    }
    // Opening this mode does not raise the count, so on its own it brings up no reveal.
    if (reg->isUnlockFeatureModeEndless && !reg->isUnlockFeatureModeEndless->Value()) {
        const auto* r = rule(FeatureUnlock::ModeEndless);
        if (r && r->ruleUnlock.x == zone && day >= r->ruleUnlock.y) {
            reg->isUnlockFeatureModeEndless->SetValue(true);
            SaveKeys::UnlockModeEndless.Set(true);
        }
    }
    if (count > 0) {
        // Reads the current flags, so a feature opened on an earlier run is included when another
        // one opens now.
        const bool achievement = reg->isUnlockFeatureAchievement && reg->isUnlockFeatureAchievement->Value();
        const bool luckySpin = reg->isUnlockFeatureLuckySpin && reg->isUnlockFeatureLuckySpin->Value();
        StartCoroutine(ShowUnlockFeature(achievement, luckySpin, false));
    }
}

// The reveal counts real time: after a loss the game's simulation is stopped, and the panel is
// meant to be seen on the end screen.
Engine::Routine BoxWinLose::ShowUnlockFeature(bool isShowAchievement, bool isShowLuckySpin, bool) {
    // Hides the entries left from an earlier reveal, since the steps below only switch entries on.
    for (const auto& entry : listShowObj) SetActive(entry, false);
    if (uiElementUnlockNewFeature) uiElementUnlockNewFeature->show();
    co_await Engine::WaitForSecondsRealtime(0.1f);
    // The order of listShowObj is fixed by this code: entry 0 is the lucky spin and entry 1 the
    // achievement. The size checks let a shorter list pass.
    if (isShowLuckySpin && listShowObj.size() > 0) SetActive(listShowObj[0], true);
    co_await Engine::WaitForSecondsRealtime(0.1f);
    if (isShowAchievement && listShowObj.size() > 1) SetActive(listShowObj[1], true);
    co_await Engine::WaitForSecondsRealtime(0.5f);
    // The layout comes last, about 0.7 s after the start (0.1 + 0.1 + 0.5), once the entries to be
    // arranged are active.
    if (layoutUnlockFeature) layoutUnlockFeature->SetLayout();
}

}  // namespace Quorvale::Scripts::UI
