/*
 * Runs a real GameManager through first starts, restarts and saves, and compares the register's
 * variables with the keys in save.json. Most tests that need stored progress write the whole save
 * file, restart on the same data folder and read back what the manager published. Each start loads
 * the assets again and creates a new manager, so catalogue pointers, the register and records
 * taken before a restart belong to the previous start. Run and Main fetch the current records
 * through the register at each call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/CharacterCollection.h"
#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/DateTime.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "framework/game_util/GRVUltis.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;
using namespace Quorvale::Scripts::SoScript::SaveData;

namespace {

// The real register, catalogues and configuration from assets/, a GameManager created in a booted
// headless app, and the save file read back from the data folder.
class GameManagerTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Start(); }
    // The assets go last, after the fixture has taken down the app that uses them. Tests change
    // loaded assets, such as the register's values and the feature rules, and unloading keeps
    // those changes from the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        Engine::Assets::UnloadAll();
    }

    // A start of the application: fresh assets, the manager created, its first frame run.
    void Start() {
        Boot({});
        // The messages logged while the register loads are captured and dropped, which keeps them
        // out of the test output.
        Engine::Log::BeginCapture();
        reg = Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
        Engine::Log::EndCapture();
        ASSERT_NE(reg, nullptr);
        manager = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The checks read the published values and the save file straight after Start, so the
        // manager must have had its frame by then.
        Frames(1);
    }
    // Quit and start again on the same data folder, as a second launch would.
    void Restart() {
        Engine::Application::Shutdown();
        // The app was shut down directly and not through the fixture, so the fixture's flag is
        // cleared by hand before Start boots again.
        booted_ = false;
        // Without this the register would keep its values in memory, and a test could pass on them
        // instead of on what was read from the save file.
        Engine::Assets::UnloadAll();
        Start();
    }

    // Gives a null value when there is no file. Asking that for a key with contains answers false,
    // and reading a missing key with [] gives null, so a check fails instead of crashing.
    nlohmann::json SaveFile() const {
        std::ifstream in(dataDir_.path() / "save.json");
        return in ? nlohmann::json::parse(in) : nlohmann::json();
    }
    // Replaces the whole file, so a key that is not passed is gone from it. The stream is a
    // temporary: the text is on disk and the file closed before the store is closed on the next
    // line.
    void WriteSaveFile(const nlohmann::json& keys) {
        std::ofstream(dataDir_.path() / "save.json") << keys.dump();
        Engine::SaveStore::Close();  // re-read on next use
    }

    // Callers that compare two results compare the shared pointers, so equal means the very same
    // record and not just equal contents.
    std::shared_ptr<CharacterInstanceSave> Run() const { return reg->userDataVariable->Value(); }
    std::shared_ptr<MainGameData> Main() const { return reg->mainGameSaveData->Value(); }

    VariablesAndEventsRegister* reg = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(GameManagerTest, AFreshInstallStartsFromTheNewPlayerProfileOnDiskAndASecondStartKeepsIt) {
    std::vector<const CharacterItem*> playable = GameManager::PlayableCharacters();
    ASSERT_FALSE(playable.empty());
    const CharacterItem& first = *playable.front();
    ASSERT_FALSE(first.defaultWeapons.empty());
    // The expected IDs come from the catalogue, so the test follows the data when the first
    // character or its weapon changes.
    const std::string weapon = first.defaultWeapons.front().defaultWeapon->ID;

    nlohmann::json file = SaveFile();
    ASSERT_TRUE(file.contains("SaveMainData")) << file.dump();
    const nlohmann::json& main = file["SaveMainData"];
    ASSERT_EQ(main["listZoneSave"].size(), 1u);
    const nlohmann::json& zone = main["listZoneSave"][0];
    EXPECT_EQ(zone["currentZoneIndex"], 0);
    EXPECT_EQ(zone["currentLevelInZone"], 1);
    EXPECT_EQ(zone["playMode"], int(PlayMode::Story));
    const nlohmann::json& record = zone["characterInstanceSave"];
    EXPECT_EQ(record["characterID"], first.ID);
    EXPECT_EQ(record["levelCharacter"], 1);
    EXPECT_EQ(record["levelCharacterUpgrade"], 1);
    const nlohmann::json& slots = record["inventory"]["slots"];
    // The order counts: the weapon is slot 0 and the coins are the last slot, which the next test
    // relies on when it sets the stored coins through back().
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0]["item"], weapon);
    EXPECT_EQ(slots[0]["dataExtend"]["type"], "WeaponInstance");
    EXPECT_EQ(slots[0]["dataExtend"]["weaponID"], weapon);
    EXPECT_EQ(slots[0]["dataExtend"]["levelWeapon"], 1);
    EXPECT_EQ(slots[1]["item"], "Coin");
    EXPECT_EQ(slots[1]["quantity"], 150);
    EXPECT_TRUE(main["inventory"]["slots"].empty()) << "no gems";
    std::vector<std::string> owned, free;
    for (auto& c : main["listCharacter"]) {
        owned.push_back(c["characterId"]);
        EXPECT_EQ(c["characterLevelUpgrade"], 1);
    }
    for (const CharacterItem* c : playable)
        if (c->freeUnlock) free.push_back(c->ID);
    // Comparing the vectors checks the order too: the owned characters are exactly those with
    // freeUnlock, in the order of the playable list.
    EXPECT_EQ(owned, free);
    EXPECT_FALSE(free.empty());

    std::string today = Engine::DateTime::UtcNow().ToString("dd/MM/yyyy");
    EXPECT_EQ(file["first_opened_day"], today);
    EXPECT_EQ(manager->firstOpenDay, today);

    // What the manager published.
    EXPECT_EQ(reg->currentLevel->Value(), 1);
    EXPECT_EQ(reg->currentCoin->Value(), 150);
    EXPECT_EQ(reg->currentGem->Value(), 0);
    EXPECT_EQ(Run()->characterID, first.ID);
    EXPECT_EQ(Run(), Main()->listZoneSave[0]->characterInstanceSave) << "the run record is the zone's";
    EXPECT_EQ(reg->mainInventory->Value(), Run()->inventory) << "the run inventory is the record's";
    EXPECT_FALSE(reg->isUnlockFeatureAchievement->Value());
    EXPECT_FALSE(reg->isUnlockFeatureLuckySpin->Value());
    EXPECT_FALSE(reg->isUnlockFeatureModeEndless->Value());
    EXPECT_FALSE(reg->isUnlockFeatureLeaderBoard->Value());

    // Nothing that points into the catalogue is used after this restart; the JSON in file is a
    // copy and can still be compared.
    Restart();
    nlohmann::json again = SaveFile();
    EXPECT_EQ(again["SaveMainData"], file["SaveMainData"]);
    EXPECT_EQ(again["first_opened_day"], file["first_opened_day"]);
    EXPECT_EQ(reg->currentCoin->Value(), 150);
}

TEST_F(GameManagerTest, StoredProgressIsLoadedAndNotRewrittenAtStart) {
    auto record = GameManager::CharacterInstanceSave(GameManager::PlayableCharacters());
    // The last slot of a new record holds its 150 coins; 77 can therefore only come from the
    // stored record.
    record->inventory->slots.back()->quantity = 77;
    auto main = manager->DefaultData();
    main->listZoneSave[0]->characterInstanceSave = record;
    main->listZoneSave[0]->currentLevelInZone = 3;
    auto gem = std::make_shared<SlotInventory>();
    gem->item = "Gem";
    gem->cateGory = CategoryItem::Currency;
    gem->quantity = 12;
    main->inventory->slots.push_back(gem);
    // Kept as JSON so that the file can be compared with it after the restart, which shows that
    // loading changed nothing in it.
    nlohmann::json stored = Engine::WriteRecord(main);
    WriteSaveFile({{"SaveMainData", stored}, {"Level", 3}, {"first_opened_day", "01/02/2025"}});

    Restart();
    EXPECT_EQ(reg->currentLevel->Value(), 3) << "the zone's last day";
    EXPECT_EQ(reg->currentCoin->Value(), 77);
    EXPECT_EQ(reg->currentGem->Value(), 12);
    EXPECT_EQ(manager->firstOpenDay, "01/02/2025");
    EXPECT_EQ(SaveFile()["SaveMainData"], stored);
    EXPECT_EQ(SaveFile()["first_opened_day"], "01/02/2025");

    // A saved zone with no story record still gives a run record of the first playable character.
    WriteSaveFile({{"SaveMainData", stored}, {"SaveCurrentZonePlay", 3}});
    Restart();
    EXPECT_EQ(Run()->characterID, GameManager::PlayableCharacters().front()->ID);
    EXPECT_EQ(reg->currentCoin->Value(), 150);
    EXPECT_NE(Run(), Main()->listZoneSave[0]->characterInstanceSave);
}

TEST_F(GameManagerTest, AnUnreadableMainRecordIsNotOverwrittenAtStart) {
    // A text stands where the list of zones belongs, so the record cannot be read as a whole.
    WriteSaveFile({{"SaveMainData", {{"listZoneSave", "not a list"}}}});
    Restart();
    EXPECT_TRUE(std::filesystem::exists(dataDir_.path() / "save.json.rejected-SaveMainData"));
    // The stored text is still under its own key as well as in the rejected file; the new-player
    // profile lives in memory only.
    EXPECT_EQ(SaveFile()["SaveMainData"]["listZoneSave"], "not a list");
    EXPECT_EQ(Main()->listZoneSave.size(), 1u) << "the game goes on from the new-player profile";
    EXPECT_EQ(reg->currentCoin->Value(), 150);
}

// The saved run record and owned characters are checked against the catalogue: upgrade levels no
// higher than the character's highest, an unknown character replaced by the first owned one.
TEST_F(GameManagerTest, SavedLevelsAndCharactersAreCheckedAgainstTheCatalogue) {
    // Starts from a valid record and spoils three fields, so that any other difference after the
    // restart would be a failure of the check itself.
    nlohmann::json main = Engine::WriteRecord(manager->DefaultData());
    nlohmann::json& run = main["listZoneSave"][0]["characterInstanceSave"];
    const std::string owned = main["listCharacter"][0]["characterId"];
    const CharacterItem* character = GRVUltis::GetCharacter(owned);
    ASSERT_NE(character, nullptr);
    const int highest = character->maxLevelWithPieces;  // a copy: the restart loads the catalogue anew
    ASSERT_GT(highest, 0);
    run["characterID"] = "NoSuchHero";
    // Two billion still fits in a 32-bit int, so this tests the limit set by the catalogue and not
    // an overflow.
    run["levelCharacterUpgrade"] = 2e9;
    main["listCharacter"][0]["characterLevelUpgrade"] = highest + 5;
    WriteSaveFile({{"SaveMainData", main}});

    Restart();  // (the warnings are shown by the end-to-end tests)
    EXPECT_EQ(Run()->characterID, owned);
    // The limit is that of the replacement character, since the stored ID is not in the catalogue.
    EXPECT_EQ(Run()->levelCharacterUpgrade, highest);
    EXPECT_EQ(Main()->listCharacter[0].characterLevelUpgrade, highest);
    EXPECT_EQ(reg->currentCoin->Value(), 150) << "the rest of the run record as stored";
}

// Follows one amount through both directions: the counter sets the inventory to 100 and then 130,
// and the inventory moves the counter to 130 - 30 = 100 and then 100 + 25 = 125.
TEST_F(GameManagerTest, TheCoinMirrorWorksBothWays) {
    auto run = reg->mainInventory->Value();
    reg->currentCoin->SetValue(100);
    EXPECT_EQ(run->GetQuantity("Coin", CategoryItem::Currency), 100)
        << "setting the counter takes coins away";
    reg->currentCoin->SetValue(130);
    EXPECT_EQ(run->GetQuantity("Coin", CategoryItem::Currency), 130);

    run->AddItem("Coin", CategoryItem::Currency, -30);  // a purchase through the inventory
    EXPECT_EQ(reg->currentCoin->Value(), 100);
    run->AddItem("Coin", CategoryItem::Currency, 25);
    EXPECT_EQ(reg->currentCoin->Value(), 125);

    // Another inventory's coins leave the counter alone.
    Inventory other;
    // Uses the same item and category as the run's coins, so only the identity of the inventory
    // can tell the two apart.
    other.AddItem("Coin", CategoryItem::Currency, 999);
    EXPECT_EQ(reg->currentCoin->Value(), 125);

    // Gems follow the account inventory's gem slot.
    Main()->inventory->AddItem("Gem", CategoryItem::Currency, 25);
    // Gems are added to the account inventory in the main record, while coins live in the run's
    // inventory.
    EXPECT_EQ(reg->currentGem->Value(), 25);
    Main()->inventory->AddItem("Gem", CategoryItem::Currency, -5);
    EXPECT_EQ(reg->currentGem->Value(), 20);

    // Disabled, the manager no longer mirrors.
    manager->SetEnabled(false);
    reg->currentCoin->SetValue(10);
    // The inventory stays at 125, its last mirrored amount, although the counter now says 10.
    EXPECT_EQ(run->GetQuantity("Coin", CategoryItem::Currency), 125);
}

TEST_F(GameManagerTest, FeatureUnlocksFollowTheZoneFlagsAndRules) {
    WriteSaveFile({{"UnlockZone2", true}});
    Restart();
    EXPECT_TRUE(reg->isUnlockFeatureAchievement->Value());
    EXPECT_TRUE(reg->isUnlockFeatureLuckySpin->Value());
    EXPECT_FALSE(reg->isUnlockFeatureModeEndless->Value());
    EXPECT_FALSE(reg->isUnlockFeatureLeaderBoard->Value());
    // The unlock is also saved under a key of its own, while a feature that stays locked gets no
    // key.
    EXPECT_EQ(SaveFile()["UnlockAchievement"], true);
    EXPECT_EQ(SaveFile()["UnlockLuckySpin"], true);
    EXPECT_FALSE(SaveFile().contains("UnlockModeEndless"));

    // The rule of a feature: its zone, past its day.
    const GameConfig* config = GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    // The optional stays empty when no entry for the feature is found, which the assertion below
    // turns into a failure instead of a test on a default rule.
    std::optional<decltype(UnlockFeatureConfig::ruleUnlock)>
        rule;  // a copy: the configuration is loaded again by the restart
    for (auto& r : config->listUnlockFeature)
        if (r.featureId == FeatureUnlock::LeaderBoard) rule = r.ruleUnlock;
    ASSERT_TRUE(rule);
    WriteSaveFile({{"SaveCurrentZonePlay", rule->x}, {"Level", rule->y}});
    Restart();
    EXPECT_FALSE(reg->isUnlockFeatureLeaderBoard->Value()) << "on the rule's day itself";
    // The day must be past the rule's, not equal to it: with a rule of day 5, day 5 stays locked
    // and day 6 unlocks. The check is called directly, so no restart is needed.
    reg->currentLevel->SetValue(rule->y + 1);
    manager->LoadUnlockFeatureCondition();
    EXPECT_TRUE(reg->isUnlockFeatureLeaderBoard->Value());
    EXPECT_EQ(SaveFile()["UnlockLeaderBoard"], true);

    // A feature without a rule stays locked.
    GameConfig::Instance()->listUnlockFeature.clear();
    // The key saved by the previous step is removed as well, so neither a stored unlock nor a rule
    // is left. The variable was true until now, so the call has to set it back to false.
    Engine::SaveStore::DeleteKey("UnlockLeaderBoard");
    manager->LoadUnlockFeatureCondition();
    EXPECT_FALSE(reg->isUnlockFeatureLeaderBoard->Value());
}

TEST_F(GameManagerTest, SaveLevelTheContinueFlagAndTheFirstTimeFlags) {
    reg->currentLevel->SetValue(6);
    reg->currentZoneLevel->SetValue(2);
    reg->modeGame->SetValue(PlayMode::Endless);
    manager->SaveLevel();
    EXPECT_EQ(SaveFile()["Level"], 6);
    // Endless mode saves the level but not the last story level; the same call in Story mode
    // writes that and the story zone too.
    EXPECT_FALSE(SaveFile().contains("LastLevelPlay"));
    reg->modeGame->SetValue(PlayMode::Story);
    manager->SaveLevel();
    EXPECT_EQ(SaveFile()["LastLevelPlay"], 6);
    EXPECT_EQ(SaveFile()["SaveCurrentZoneStoryPlay"], 2);

    reg->canContinue->SetValue(true);
    // Setting the variable is enough to store it; no save method is called in between.
    EXPECT_EQ(SaveFile()["CanContinue"], true);

    EXPECT_TRUE(manager->GetFirstTimePlay());
    manager->SaveFirstTimePlay();
    EXPECT_FALSE(manager->GetFirstTimePlay());
    // The two flags read in opposite ways: first play is true until it is saved, the daily reward
    // is false until it is saved.
    EXPECT_FALSE(manager->GetFirstTimeReceiveDailyReward());
    manager->SaveFirstTimeReceiveDailyReward();
    EXPECT_TRUE(manager->GetFirstTimeReceiveDailyReward());

    Main()->listCharacter.push_back({"Someone", 3});
    // The record was changed in place through the shared pointer, and this call is what brings the
    // change to disk.
    manager->SaveMainData();
    EXPECT_EQ(SaveFile()["SaveMainData"]["listCharacter"].back()["characterId"], "Someone");
}

TEST_F(GameManagerTest, ADuplicateManagerDestroysItselfAndLoadsNothing) {
    auto run = Run();
    auto* second = Engine::GameObject::Create("GameManager 2")->AddComponent<GameManager>();
    // The reference turns empty once its object is destroyed, where the plain pointer could no
    // longer be tested.
    Engine::Ref<GameManager> ref(second);
    Frames(1);
    EXPECT_FALSE(ref) << "the duplicate is gone";
    EXPECT_EQ(GameManager::Instance(), manager);
    // A second load would have published a new record, so the same pointer shows that none took
    // place.
    EXPECT_EQ(Run(), run) << "the duplicate did not load the progress again";
}

}  // namespace
