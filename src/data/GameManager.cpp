/*
 * Loads the saved progress, corrects values that the catalogue or the zones cannot support, and
 * publishes the result through shared variables that the save methods later read back. Awake finds
 * the variables first and then fills them; Start evaluates the feature unlocks from the published
 * day. While enabled, two handlers mirror the coin count in both directions between the counter
 * and the run inventory, and each stops when the two already agree. Gems flow one way here, from
 * the main inventory to their counter.
 */
#include "data/GameManager.h"

#include <algorithm>
#include <climits>

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/CharacterCollection.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "framework/game_util/GRVUltis.h"
#include "run/spawning/ZoneData.h"

namespace GRV::Scripts::Core {

using namespace Quorvale::Scripts::SoScript::SaveData;
using RunRecord = ::GRV::Scripts::Core::CharacterInstanceSave;

namespace {

constexpr int kStartingCoins = 150;

const std::string& CoinId() {
    return GRVUltis::Constant::COIN_ID;
}
const std::string& GemId() {
    return GRVUltis::Constant::GEM_ID;
}

template <class T>
T* Pick(T* wired, T* fromRegister) {
    // A reference that is already set wins; the register only fills the gaps.
    return wired ? wired : fromRegister;
}

// The first rule with the feature's id is used if there are several. A missing config and a
// missing rule both give nullptr, which the unlock check treats as no rule.
const UnlockFeatureConfig* FindUnlockRule(FeatureUnlock feature) {
    const GameConfig* config = GameConfig::Instance();
    if (!config) return nullptr;
    for (auto& rule : config->listUnlockFeature)
        if (rule.featureId == feature) return &rule;
    return nullptr;
}

}  // namespace

// ---------------- creation ----------------

void GameManager::Awake() {
    // Must come first, because the base class settles which instance is kept and the test below
    // depends on that.
    PersistentSingleton<GameManager>::Awake();
    // A duplicate has destroyed itself; only the kept instance loads.
    if (InstanceRaw() != this) return;
    // Both branches below use the pointers filled in here.
    ResolveReferences();

    if (isDebug) {
        // If no record is set, the run inventory variable keeps whatever value it has.
        if (mainInventory && characterInstanceSaveVariable && characterInstanceSaveVariable->Value())
            mainInventory->SetValue(characterInstanceSaveVariable->Value()->inventory);
    } else {
        LoadProgress();
    }

    isGetInternetTime = true;
    // The base time and its start-up offset belong together and must be taken at the same moment.
    // Taken at 12:00:00 with 5 seconds since start-up, they give 12:01:00 when the start-up clock
    // reads 65.
    GlobalTime = Engine::DateTime::Now();
    timeGetGlobalTime = float(Engine::Time::realtimeSinceStartup());
    if (VariablesAndEventsRegister) {
        // Reset here and not in LoadProgress, so a later Home leaves both counts alone.
        if (auto* v = VariablesAndEventsRegister->videoRewardAdsCount.Get()) v->SetValue(0);
        if (auto* v = VariablesAndEventsRegister->interstitialAdsCount.Get()) v->SetValue(0);
    }
    LoadFirstOpenDay();
}

void GameManager::Start() {
    // Waits for Start so that the day published during Awake is available to the rules.
    LoadUnlockFeatureCondition();
}

void GameManager::ResolveReferences() {
    using Register = ::GRV::Scripts::Core::VariablesAndEventsRegister;
    // Normally loaded with the global objects before the managers are made; a manager made on its
    // own (Instance() with none alive) loads it by its asset name.
    if (!VariablesAndEventsRegister) VariablesAndEventsRegister = Register::Instance();
    if (!VariablesAndEventsRegister)
        VariablesAndEventsRegister = Engine::Assets::Load<Register>(Register::StaticTypeName);
    auto* reg = VariablesAndEventsRegister;
    if (!reg) {
        Engine::Log::Error(
            "GameManager: the register VariablesAndEventsRegister is not loaded; progress is not published");
        // Members that were set beforehand stay usable, and later code tests each pointer before
        // using it.
        return;
    }
    currentCoin = Pick(currentCoin, reg->currentCoin.Get());
    mainInventory = Pick(mainInventory, reg->mainInventory.Get());
    characterInstanceSaveVariable = Pick(characterInstanceSaveVariable, reg->userDataVariable.Get());
    mainGameDataVariable = Pick(mainGameDataVariable, reg->mainGameSaveData.Get());
}

void GameManager::LoadProgress() {
    auto* reg = VariablesAndEventsRegister;
    const int zone = SaveKeys::SaveCurrentZonePlay.Get();
    if (reg && reg->currentLevel) {
        const PlayMode mode = reg->modeGame ? reg->modeGame->Value() : PlayMode::Story;
        // Only the shared variable gets the corrected day; the stored key keeps its old value
        // until SaveLevel writes it.
        reg->currentLevel->SetValue(CheckedDay(SaveKeys::Level.Get(), mode, zone,
                                               Engine::SaveStore::FilePath().string() + " [key \"Level\"]"));
    }

    // The main record, or the new-player profile. A fresh profile is written at once, so what the
    // player starts with is on disk from the first start; a stored record that could not be read
    // is left in place (the store has kept it aside) until a screen saves over it.
    std::shared_ptr<MainGameData> main;
    if (auto loaded = SaveKeys::SaveMainData.Get()) main = *loaded;
    // Get gives no record both when the key is missing and when it cannot be read, so Exists is
    // needed to tell the two apart.
    const bool absent = !SaveKeys::SaveMainData.Exists();
    if (!main) main = DefaultData();
    // The gem count at the end of this method reads this inventory without a null test.
    if (!main->inventory) main->inventory = std::make_shared<Inventory>();
    if (mainGameDataVariable) mainGameDataVariable->SetValue(main);
    if (absent) SaveKeys::SaveMainData.Set(main);

    // Corrects the record in memory only; the capped levels reach the disk with the next
    // SaveMainData.
    CheckOwnedCharacters(*main);
    std::shared_ptr<ZoneInstanceSave> story = main->GetListZoneSave(PlayMode::Story, zone);
    std::shared_ptr<RunRecord> record;
    if (story) {
        // A story record saved without its run record continues with a fresh one rather than none.
        if (!story->characterInstanceSave)
            story->characterInstanceSave = CharacterInstanceSave(PlayableCharacters());
        record = story->characterInstanceSave;
    } else {
        // This fresh record is published for play but is not added to the main record's zone list
        // here.
        record = CharacterInstanceSave(PlayableCharacters());
    }
    if (!record->inventory) record->inventory = std::make_shared<Inventory>();
    // Runs before the record is published, so listeners see the corrected character and level.
    CheckRunRecord(
        *record, main.get(),
        Engine::SaveStore::FilePath().string() + " [key \"SaveMainData\"] zone " + std::to_string(zone));
    if (characterInstanceSaveVariable) characterInstanceSaveVariable->SetValue(record);

    // The inventory must be published before the coin count. On a reload through Home the coin
    // listener is active and compares the new count with the current run inventory; with the order
    // reversed, loading 150 coins while the old inventory holds 300 would take 150 from the old
    // inventory.
    if (mainInventory) mainInventory->SetValue(record->inventory);
    if (currentCoin) currentCoin->SetValue(record->inventory->GetQuantity(CoinId(), CategoryItem::Currency));
    if (reg && reg->currentGem)
        reg->currentGem->SetValue(main->inventory->GetQuantity(GemId(), CategoryItem::Currency));
}

int GameManager::CheckedDay(int day, PlayMode mode, int zone, const std::string& where) {
    // The upper limit stays at kMaxSavedLevel outside Story, and also in Story when no zone with
    // levels is found.
    int lowest = 1, highest = kMaxSavedLevel;
    if (mode == PlayMode::Story) {
        const ZoneData* played = GRVUltis::GetCurrentZoneByIndex(zone);
        if (!played) played = GRVUltis::GetCurrentZoneByIndex(0);
        // Leaving out an empty level list keeps highest at 1 or more, which std::clamp needs
        // because its lower bound must not exceed the upper.
        if (played && !played->levels.empty()) highest = int(played->levels.size());
    }
    // In a story zone of 10 levels a saved 12 becomes 10 and a saved 0 becomes 1; a saved 7 passes
    // unchanged and logs nothing.
    const int checked = std::clamp(day, lowest, highest);
    if (checked != day)
        Engine::Log::Warning(where, ": the day ", day, " is not one that can be played (", lowest, " to ",
                             highest, mode == PlayMode::Story ? " in this story zone" : "", "); day ",
                             checked, " is played");
    return checked;
}

bool GameManager::CheckRunRecord(RunRecord& record, const MainGameData* main, const std::string& where) {
    const CharacterItem* character = GRVUltis::GetCharacter(record.characterID);
    if (!character) {
        // Owned characters are tried in saved order, and the loop stops at the first one the
        // catalogue knows. Without a main record the search goes straight to the playable list.
        if (main)
            for (const CharacterInventorySave& owned : main->listCharacter)
                if ((character = GRVUltis::GetCharacter(owned.characterId))) break;
        if (!character) {
            std::vector<const CharacterItem*> playable = PlayableCharacters();
            if (!playable.empty()) character = playable.front();
        }
        if (!character) {
            Engine::Log::Error(where, ": no character '", record.characterID,
                               "' in the character catalogue, and no other character to play");
            // The record is left untouched in this case, including its unknown character id.
            return false;
        }
        Engine::Log::Warning(where, ": characterID: no character '", record.characterID,
                             "' in the character catalogue; the run goes on with '", character->ID,
                             "', the first owned character");
        record.characterID = character->ID;
    }
    // Checked after any replacement, so the cap is that of the character actually played. With a
    // cap of 10, a level of 14 becomes 10; a cap of 0 or less means no limit is applied.
    if (character->maxLevelWithPieces > 0 && record.levelCharacterUpgrade > character->maxLevelWithPieces) {
        Engine::Log::Warning(where, ": levelCharacterUpgrade: ", record.levelCharacterUpgrade,
                             " is above the highest of '", character->ID, "'; read as ",
                             character->maxLevelWithPieces);
        record.levelCharacterUpgrade = character->maxLevelWithPieces;
    }
    return true;
}

void GameManager::CheckOwnedCharacters(MainGameData& main) {
    for (size_t i = 0; i < main.listCharacter.size(); ++i) {
        CharacterInventorySave& owned = main.listCharacter[i];
        const CharacterItem* character = GRVUltis::GetCharacter(owned.characterId);
        // An owned character that the catalogue does not know keeps its entry and level unchanged.
        if (character && character->maxLevelWithPieces > 0 &&
            owned.characterLevelUpgrade > character->maxLevelWithPieces) {
            Engine::Log::Warning(
                Engine::SaveStore::FilePath().string(), " [key \"SaveMainData\"] listCharacter[", i,
                "].characterLevelUpgrade: ", owned.characterLevelUpgrade, " is above the highest of '",
                owned.characterId, "'; read as ", character->maxLevelWithPieces);
            owned.characterLevelUpgrade = character->maxLevelWithPieces;
        }
    }
}

void GameManager::LoadFirstOpenDay() {
    std::string stored = SaveKeys::FirstOpenDay.Get();
    // The date is written only while none is stored, so later starts keep the first one. It is
    // kept as text and read back as it stands.
    if (stored.empty()) {
        firstOpenDay = Engine::DateTime::UtcNow().ToString("dd/MM/yyyy");
        SaveKeys::FirstOpenDay.Set(firstOpenDay);
    } else {
        firstOpenDay = stored;
    }
}

void GameManager::Home() {
    // Reloading in debug mode would replace the authored run inventory with saved data.
    if (isDebug) return;
    LoadProgress();
}

// ---------------- the new-player profile ----------------

std::vector<const CharacterItem*> GameManager::PlayableCharacters() {
    // Enemies share the catalogue with playable characters and are told apart by their type. Empty
    // references are skipped, and a missing catalogue gives an empty list, so callers must not
    // assume a first entry.
    std::vector<const CharacterItem*> playable;
    if (const CharacterCollection* collection = CharacterCollection::Instance())
        for (auto& ref : collection->characters)
            if (const CharacterItem* c = ref.Get(); c && !dynamic_cast<const EnemyCharacterItem*>(c))
                playable.push_back(c);
    return playable;
}

// Inside the class this method's name hides the save type of the same name, which is why the
// RunRecord alias is used. An empty list still gives a record, with coins but no character id or
// weapon.
std::shared_ptr<RunRecord> GameManager::CharacterInstanceSave(
    const std::vector<const CharacterItem*>& characterItems) {
    // The slots below are pushed without a null test, so a new RunRecord has to come with its
    // inventory already made.
    auto record = std::make_shared<RunRecord>();
    const CharacterItem* first = characterItems.empty() ? nullptr : characterItems.front();
    if (!first)
        Engine::Log::Warning(
            "GameManager: no playable character in the catalogue; the run record names none");
    if (first) record->characterID = first->ID;
    // Added directly: no inventory rule runs on a record that no actor holds yet.
    const WeaponItem* weapon =
        first && !first->defaultWeapons.empty() ? first->defaultWeapons.front().defaultWeapon.Get() : nullptr;
    // Only the first default weapon entry is considered; if its reference is empty, later entries
    // are not tried.
    if (weapon) {
        auto instance = std::make_shared<WeaponInstance>();
        instance->weaponID = weapon->ID;
        instance->levelWeapon = 1;
        auto slot = std::make_shared<SlotInventory>();
        slot->item = weapon->ID;
        slot->cateGory = CategoryItem::Weapon;
        slot->quantity = 1;
        // The weapon's level travels in this attached instance, while the slot itself carries the
        // id, category and quantity.
        slot->dataExtend = instance;
        record->inventory->slots.push_back(slot);
    } else if (first) {
        Engine::Log::Warning("GameManager: character '", first->ID, "' has no default weapon");
    }
    auto coins = std::make_shared<SlotInventory>();
    coins->item = CoinId();
    coins->cateGory = CategoryItem::Currency;
    coins->quantity = kStartingCoins;
    record->inventory->slots.push_back(coins);
    record->levelCharacter = 1;
    record->levelCharacterUpgrade = 1;
    record->SetCurrentExp(0);
    return record;
}

std::shared_ptr<MainGameData> GameManager::DefaultData() const {
    auto data = std::make_shared<MainGameData>();
    std::vector<const CharacterItem*> playable = PlayableCharacters();
    auto zone = std::make_shared<ZoneInstanceSave>();
    // Zones count from 0 but days count from 1, so a new player starts at zone 0, day 1.
    zone->currentZoneIndex = 0;
    zone->currentLevelInZone = 1;
    zone->characterInstanceSave = CharacterInstanceSave(playable);
    zone->playMode = PlayMode::Story;
    data->listZoneSave.push_back(zone);
    for (const CharacterItem* c : playable)
        if (c->freeUnlock) data->listCharacter.push_back(CharacterInventorySave{c->ID, 1});
    return data;
}

// ---------------- saving ----------------

void GameManager::SaveMainData() {
    // With no record loaded nothing is written, so an empty variable cannot replace what is
    // stored.
    if (mainGameDataVariable && mainGameDataVariable->Value())
        SaveKeys::SaveMainData.Set(mainGameDataVariable->Value());
}

void GameManager::SaveLevel() {
    auto* reg = VariablesAndEventsRegister;
    if (!reg || !reg->currentLevel) return;
    const int day = reg->currentLevel->Value();
    SaveKeys::Level.Set(day);
    // An endless run leaves both story keys alone, so the last story day and zone are still there
    // afterwards.
    if (reg->modeGame && reg->modeGame->Value() == PlayMode::Story) {
        SaveKeys::LastLevelPlay.Set(day);
        if (reg->currentZoneLevel) SaveKeys::SaveCurrentZoneStoryPlay.Set(reg->currentZoneLevel->Value());
    }
}

void GameManager::SaveFirstTimePlay() {
    // This flag is cleared while the daily reward flag below is set, so the two getters read in
    // opposite senses.
    SaveKeys::FirstTimePlay.Set(false);
}
bool GameManager::GetFirstTimePlay() const {
    return SaveKeys::FirstTimePlay.Get();
}
void GameManager::SaveFirstTimeReceiveDailyReward() {
    SaveKeys::FirstTimeReceiveDailyReward.Set(true);
}
bool GameManager::GetFirstTimeReceiveDailyReward() const {
    return SaveKeys::FirstTimeReceiveDailyReward.Get();
}

// ---------------- feature unlocks ----------------

void GameManager::LoadUnlockFeatureCondition() {
    auto* reg = VariablesAndEventsRegister;
    const int zone = SaveKeys::SaveCurrentZonePlay.Get();
    // The published day comes first because it has been through CheckedDay; the stored key is only
    // the fallback.
    const int day = reg && reg->currentLevel ? reg->currentLevel->Value() : SaveKeys::Level.Get();

    // Unlocked when its own key already says so, else when the zone that grants it is open, else
    // (for the rule-driven features) when the saved zone is the rule's and the day is past its day.
    // A feature without a rule stays locked. A new unlock is written at once.
    auto check = [&](const SaveKey<bool>& key, const SaveKey<bool>& zoneKey,
                     std::optional<FeatureUnlock> rule) {
        // An unlock is permanent: once the key is set, neither the zone key nor the rule is looked
        // at again.
        if (key.Get()) return true;
        bool unlocked = zoneKey.Get();
        // The zone must match exactly and the day must be beyond the rule's. For a rule of zone 1,
        // day 5, day 6 in zone 1 unlocks; day 5 in zone 1 does not, nor does day 6 in zone 2.
        if (!unlocked && rule)
            if (const UnlockFeatureConfig* entry = FindUnlockRule(*rule))
                unlocked = zone == entry->ruleUnlock.x && day > entry->ruleUnlock.y;
        // Saved at once because the rule can stop matching when the player moves to another zone.
        if (unlocked) key.Set(true);
        return unlocked;
    };
    auto publish = [](auto& ref, bool value) {
        if (auto* v = ref.Get()) v->SetValue(value);
    };

    bool achievement = check(SaveKeys::UnlockAchievement, SaveKeys::UnlockZone2, FeatureUnlock::Achievement);
    // Without a rule the zone key alone can grant this feature, as with the endless mode below.
    bool luckySpin = check(SaveKeys::UnlockLuckySpin, SaveKeys::UnlockZone2, std::nullopt);
    bool endless = check(SaveKeys::UnlockModeEndless, SaveKeys::UnlockZone3, std::nullopt);
    bool leaderBoard = check(SaveKeys::UnlockLeaderBoard, SaveKeys::UnlockZone4, FeatureUnlock::LeaderBoard);
    // Comes after the checks so that new unlocks are saved even when there is no register to
    // publish them in.
    if (!reg) return;
    publish(reg->isUnlockFeatureAchievement, achievement);
    publish(reg->isUnlockFeatureLuckySpin, luckySpin);
    publish(reg->isUnlockFeatureModeEndless, endless);
    publish(reg->isUnlockFeatureLeaderBoard, leaderBoard);
}

// ---------------- the coin and gem mirror ----------------

void GameManager::OnEnable() {
    // A duplicate instance never subscribes, and a second enable cannot register the same
    // listeners twice.
    if (InstanceRaw() != this || listening_) return;
    listening_ = true;
    Engine::EventBus::AddListener<BehaviorInventoryEvent>(this);
    if (currentCoin)
        coinListener_ = currentCoin->AddListener(
            std::function<void(const int&)>([this](const int& v) { OnCoinChanged(v); }));
    if (VariablesAndEventsRegister)
        if (auto* canContinue = VariablesAndEventsRegister->canContinue.Get())
            continueListener_ = canContinue->AddListener(
                std::function<void(const bool&)>([](const bool& v) { SaveKeys::CanContinue.Set(v); }));
}

void GameManager::OnDisable() {
    // Pairs with the flag set in OnEnable, so an instance that never subscribed removes nothing.
    if (!listening_) return;
    listening_ = false;
    Engine::EventBus::RemoveListener<BehaviorInventoryEvent>(this);
    // The id kept from AddListener identifies which listener to drop, so it must not be
    // overwritten while listening.
    if (currentCoin) currentCoin->RemoveListener(coinListener_);
    if (VariablesAndEventsRegister)
        if (auto* canContinue = VariablesAndEventsRegister->canContinue.Get())
            canContinue->RemoveListener(continueListener_);
}

// Brings the run inventory to the counter's value by adding the difference. A counter of 120
// against 100 held adds 20, and a counter of 80 adds -20.
void GameManager::OnCoinChanged(int value) {
    Inventory* run = mainInventory ? mainInventory->Value().get() : nullptr;
    if (!run) return;
    const int total = run->GetQuantity(CoinId(), CategoryItem::Currency);
    // Ends the exchange with OnBusEvent: a count that came from the inventory already matches it
    // and must not be added again.
    if (value == total) return;
    // Subtracting two ints can overflow, so the difference is taken in 64 bits and then clamped to
    // the int that AddItem is given.
    const int64_t difference = int64_t(value) - int64_t(total);
    run->AddItem(CoinId(), CategoryItem::Currency, int(std::clamp<int64_t>(difference, INT_MIN, INT_MAX)));
}

void GameManager::OnBusEvent(const BehaviorInventoryEvent& record) {
    if (!record.currentSlot) return;
    const SlotInventory& slot = *record.currentSlot;
    Inventory* run = mainInventory ? mainInventory->Value().get() : nullptr;
    // The inventory is matched by identity, so coins moving in some other inventory do not touch
    // the run's counter.
    if (run && record.inventory == run && slot.item == CoinId() && slot.cateGory == CategoryItem::Currency) {
        // Counted over the whole inventory instead of taken from the changed slot, so coins spread
        // over several slots are all included.
        const int total = run->GetQuantity(CoinId(), CategoryItem::Currency);
        // Setting the counter only when it differs keeps an inventory change made by OnCoinChanged
        // from echoing back.
        if (currentCoin && currentCoin->Value() != total) currentCoin->SetValue(total);
    }
    const MainGameData* main = mainGameDataVariable ? mainGameDataVariable->Value().get() : nullptr;
    // Only the main record's inventory feeds the gem counter; gems in the run inventory are
    // ignored. Unlike coins, the count is taken directly from the changed slot.
    if (main && record.inventory == main->inventory.get() && slot.item == GemId()) {
        if (VariablesAndEventsRegister)
            if (auto* gem = VariablesAndEventsRegister->currentGem.Get()) gem->SetValue(slot.quantity);
    }
}

// The app data manager as the global managers' resource object carries it.
ENGINE_TEMPLATE("GameManager", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<GameManager>();
});

}  // namespace GRV::Scripts::Core
