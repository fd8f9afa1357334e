// The achievement manager in a bare headless scene with a small catalogue: one controller, row and
// saved record per level, counting from real deaths, a notice once per completed level, the rewards
// waiting to be claimed, progress saved to disk and read back, and damaged saves and data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "data/achievements/AchievementKinds.h"
#include "data/achievements/AchievementManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/save/MainGameData.h"
#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/SaveStore.h"
#include "run/damage/DamageFixture.h"

namespace {

using namespace GRV::Scripts::Core;
using Quorvale::Scripts::SoScript::SaveData::MainGameData;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

// Runs the achievement manager frame by frame over a catalogue of two definitions, and checks how
// achievement data is read from disk. Progress reaches the records and rows during the event
// itself, while completion notices and the count of claimable rewards are checked after a
// following frame. The main save record is shared by register, manager and test, so a test can
// look straight into what would be saved. Two further fixtures load a damaged definition and the
// game's own catalogue. Rising gives a value that grows per level: Rising(10, 5) is 10, 15, 20.
nlohmann::json Rising(double base, double step) {
    return {{"baseUnit", base},
            {"mathLevelUp",
             {{"type", "AddictiveLevel"}, {"extraEachLevel", {{{"fromLevel", 2}, {"value", step}}}}}}};
}

// SetUp prepares the record and the catalogue but creates no manager, so each test can arrange the
// saved state before the manager starts and reads it.
class AchievementManagerTest : public Testing::DamageFixture {
protected:
    void SetUp() override {
        DamageFixture::SetUp();
        reg = Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
        ASSERT_NE(reg, nullptr);
        savedMain = reg->mainGameSaveData->Value();
        main = std::make_shared<MainGameData>();
        // The test keeps its own pointer to the same record, so what the manager adds to the save
        // is visible through main.
        reg->mainGameSaveData->SetValueRaw(main);
        // Kills: three levels of 1, 2 and 3 kills, rewarded with 10, 15 and 20 coins; Rolls: one
        // level of 2 re-rolls.
        kills = Definition("Kills", 3, {{"type", "AchievementKillCountEnemy"}, {"enemyCount", Rising(1, 1)}},
                           Rising(10, 5));
        rolls = Definition("Rolls", 1, {{"type", "AchievementRollCard"}, {"countRoll", {{"baseUnit", 2}}}},
                           {{"baseUnit", 5}});
        // The catalogue refers to the definitions without owning them; the unique pointers in the
        // fixture keep them alive.
        catalogue.achievements = {kills.get(), rolls.get()};
        notices = Engine::EventBus::AddListener<AchievementNotifyEvent>(
            [this](const AchievementNotifyEvent& e) { notified.push_back(e.data.nameAchievement); });
    }
    void TearDown() override {
        Engine::EventBus::RemoveListener<AchievementNotifyEvent>(notices);
        reg->mainGameSaveData->SetValueRaw(savedMain);
        DamageFixture::TearDown();
    }

    // Builds the definition through the same record reader that data goes through, so the
    // controller's kind is picked from its "type". The reward names the asset Item_Coin, whose
    // item carries the ID "Coin".
    std::unique_ptr<AchievementItem> Definition(const std::string& id, int levels, nlohmann::json controller,
                                                nlohmann::json reward) {
        auto item = std::make_unique<AchievementItem>();
        nlohmann::json data = {{"ID", id},
                               {"Names", {{{"state", "Default"}, {"value", {{"value", id}}}}}},
                               {"maxLevel", levels},
                               {"achievementController", controller},
                               {"rewards", {{"item", "Item_Coin"}, {"quantity", reward}}}};
        EXPECT_TRUE(Engine::ReadRecord(data, *item, id));
        return item;
    }
    // A manager over the test catalogue, started by the next frame.
    AchievementManager* Manager() {
        auto* manager = Engine::GameObject::Create("AchievementManager")->AddComponent<AchievementManager>();
        // Must be set before the next frame, since that is when the manager starts and builds its
        // controllers from this catalogue.
        manager->achievementContainer = &catalogue;
        return manager;
    }
    // No frame passes in here, so a test can look at progress after the deaths and before the
    // manager's next update.
    void KillEnemies(int count) {
        for (int i = 0; i < count; ++i) HealthOf(Actor("Slime1", "Enemies"))->Kill();
    }
    static void Roll() { Engine::EventBus::Trigger(Quorvale::Scripts::UI::ReRollEvent{0}); }
    // Gives -1 when there is no manager, a value no real count can have.
    int AbleClaim() const { return reg && manager ? manager->achievementAbleClaim->Value() : -1; }

    VariablesAndEventsRegister* reg = nullptr;
    std::shared_ptr<MainGameData> savedMain, main;
    std::unique_ptr<AchievementItem> kills, rolls;
    AchievementCollection catalogue;
    // The component belongs to its game object. After that object is destroyed, a test has to
    // assign a new manager before using this again.
    AchievementManager* manager = nullptr;
    uint64_t notices = 0;
    std::vector<std::string> notified;
};

TEST_F(AchievementManagerTest, AFreshProfileGetsOneControllerRowAndSavedRecordPerLevel) {
    manager = Manager();
    Frames(1);
    ASSERT_TRUE(manager->_init);
    // Three levels of Kills and one of Rolls make four.
    ASSERT_EQ(manager->controllers.size(), 4u);
    ASSERT_EQ(manager->Rows().size(), 4u);
    ASSERT_EQ(main->achievementInstances.size(), 4u);
    struct Row {
        std::string id, name;
        int level, leveMax;
        double destination;
        int reward;
    };
    // Catalogue order, then rising level. Kills needs 1, 2 and 3 kills for 10, 15 and 20 coins;
    // Rolls has fixed values, 2 re-rolls for 5 coins.
    const std::vector<Row> expected = {{"Kills", "Kills 1", 1, 3, 1, 10},
                                       {"Kills", "Kills 2", 2, 3, 2, 15},
                                       {"Kills", "Kills 3", 3, 3, 3, 20},
                                       {"Rolls", "Rolls 1", 1, 1, 2, 5}};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Row, controller and saved record share one index in a fresh profile, which the loop
        // relies on to compare all three.
        const AchievementData& row = *manager->Rows()[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(row.index, int(i));
        EXPECT_EQ(row.id, expected[i].id);
        EXPECT_EQ(row.nameAchievement, expected[i].name);
        EXPECT_EQ(row.level, expected[i].level);
        EXPECT_EQ(row.leveMax, expected[i].leveMax);
        EXPECT_EQ(row.destination, expected[i].destination);
        EXPECT_EQ(row.reward.quantity, expected[i].reward);
        EXPECT_EQ(row.reward.item.Get() ? row.reward.item->ID : "", "Coin");
        EXPECT_EQ(row.controller, manager->controllers[i].get());
        EXPECT_TRUE(manager->collectionData->Contains(&row));
        const auto& record = *main->achievementInstances[i];
        EXPECT_EQ(record.achievementID, expected[i].id);
        EXPECT_EQ(record.level, expected[i].level);
        // The controller must hold the very record in the save, not a copy, or its progress would
        // not be saved.
        EXPECT_EQ(manager->controllers[i]->InstanceData().get(), &record);
    }
    EXPECT_EQ(manager->achievementAbleClaim->Value(), 0);
    EXPECT_TRUE(notified.empty());

    // Taken beforehand, because the manager is gone after the frame below while the collection can
    // still be asked for its count.
    AchievementDataCollection* collection = manager->collectionData;
    Engine::GameObject::Destroy(&manager->gameObject());
    Frames(1);
    EXPECT_EQ(collection->Count(), 0u) << "the manager takes its rows with it";
}

TEST_F(AchievementManagerTest, LevelsCountTogetherAndEachCompletedLevelIsAnnouncedOnce) {
    manager = Manager();
    Frames(1);
    // Two kills complete the levels that need 1 and 2, and leave the third at 2 of 3.
    KillEnemies(2);
    EXPECT_EQ(manager->Rows()[0]->current, 2) << "the rows follow the progress at once";
    EXPECT_EQ(manager->Rows()[2]->current, 2);
    EXPECT_EQ(manager->Rows()[3]->current, 0) << "a change updates only the rows of its record";
    EXPECT_TRUE(notified.empty()) << "the notices come with the next frame";
    Frames(1);
    EXPECT_EQ(notified, (std::vector<std::string>{"Kills 2", "Kills 1"})) << "the last controller first";
    EXPECT_EQ(AbleClaim(), 2);
    EXPECT_TRUE(main->achievementInstances[0]->isNotify);
    EXPECT_FALSE(main->achievementInstances[2]->isNotify);

    // Five kills in all complete the third level. Several frames run so that a notice repeated on
    // each update would show up.
    KillEnemies(3);
    Frames(3);
    EXPECT_EQ(notified, (std::vector<std::string>{"Kills 2", "Kills 1", "Kills 3"})) << "each level once";
    EXPECT_EQ(main->achievementInstances[0]->current, 5) << "a completed level keeps counting";

    // Claiming (the achievement screen sets the record) takes the level out of the waiting count.
    main->achievementInstances[0]->isClaimed = true;
    // Two re-rolls meet the target of Rolls. Four levels are then complete and one is claimed, so
    // three wait.
    Roll();
    Roll();
    Frames(1);
    EXPECT_EQ(notified.back(), "Rolls 1");
    EXPECT_EQ(AbleClaim(), 3) << "Kills 2, Kills 3 and Rolls 1; the claimed Kills 1 does not count";
}

TEST_F(AchievementManagerTest, ProgressSavedToDiskIsReadBackAndItsNoticesAreNotRaisedAgain) {
    manager = Manager();
    Frames(1);
    KillEnemies(2);
    Roll();
    Frames(1);
    // The two Kills levels are announced, while Rolls stands at 1 of 2.
    ASSERT_EQ(notified.size(), 2u);
    // Saved after the frame that raised the notices, so the records on disk already carry
    // isNotify; that mark keeps them quiet after the restart.
    ASSERT_TRUE(SaveKeys::SaveMainData.Set(main));
    // The first manager has to go before a second one is created, or both would listen and count
    // the same kills.
    Engine::GameObject::Destroy(&manager->gameObject());
    Frames(1);

    // As a new process would: the store read again from the file.
    Engine::SaveStore::Close();
    auto loaded = SaveKeys::SaveMainData.Get();
    ASSERT_TRUE(loaded && *loaded);
    // The fixture's pointer moves to the loaded record too, so the checks below look at what the
    // new manager uses.
    main = *loaded;
    reg->mainGameSaveData->SetValueRaw(main);
    notified.clear();
    manager = Manager();
    // One frame starts the manager; the extra one gives an unwanted notice the chance to appear.
    Frames(2);
    ASSERT_EQ(main->achievementInstances.size(), 4u) << "the saved records are used, none added";
    EXPECT_EQ(manager->Rows()[0]->current, 2);
    EXPECT_EQ(manager->Rows()[3]->current, 1);
    EXPECT_TRUE(notified.empty()) << "announced before the restart";
    EXPECT_EQ(AbleClaim(), 2);
    // The restored 2 and this one kill make 3, which completes the third level and shows that
    // counting resumes from the saved progress.
    KillEnemies(1);
    Frames(1);
    EXPECT_EQ(notified, std::vector<std::string>{"Kills 3"});
}

TEST_F(AchievementManagerTest, AReloadedMainRecordGivesEachControllerItsOwnLevelsRecord) {
    manager = Manager();
    Frames(1);
    auto other = std::make_shared<MainGameData>();
    auto saved = std::make_shared<AchievementInstance>();
    saved->achievementID = "Kills";
    saved->level = 2;
    saved->current = 1;
    // The new profile has a record for level 2 of Kills alone, so the other three have to be
    // added.
    other->achievementInstances.push_back(saved);
    // The value is replaced while the manager is running. The checks follow with no frame in
    // between, so the controllers must switch records during this call.
    reg->mainGameSaveData->SetValue(other);
    EXPECT_EQ(manager->controllers[1]->InstanceData(), saved);
    EXPECT_EQ(other->achievementInstances.size(), 4u) << "the levels the profile lacked start there from 0";
    EXPECT_EQ(manager->Rows()[1]->current, 1);
    // One kill lifts level 1 from 0 to 1 and level 2 from 1 to 2. Both reach their targets, hence
    // two notices after the next frame.
    KillEnemies(1);
    EXPECT_EQ(saved->current, 2);
    EXPECT_EQ(main->achievementInstances[1]->current, 0) << "the previous profile no longer counts";
    Frames(1);
    EXPECT_EQ(notified, (std::vector<std::string>{"Kills 2", "Kills 1"}));
}

// A saved entry of the wrong shape is repaired where it is wrong; the rest of the main record, the
// other entries and the stored text (kept aside) survive.
TEST_F(AchievementManagerTest, AMalformedSavedEntryIsRepairedAndTheRestOfTheRecordKept) {
    auto record = std::make_shared<MainGameData>();
    record->listCharacter = {{"Hero1", 2}};
    // A valid save is written first, so the edit below damages one list inside an otherwise real
    // file.
    ASSERT_TRUE(SaveKeys::SaveMainData.Set(record));
    const std::filesystem::path file = Engine::SaveStore::FilePath();
    nlohmann::json stored;
    std::ifstream(file) >> stored;
    // The three entries are wrong in different ways: single fields of the wrong type, an entry
    // that is no record at all, and a number outside the valid range.
    stored["SaveMainData"]["achievementInstances"] = nlohmann::json::parse(R"([
        {"achievementID": "Kills", "current": "lots", "level": 2, "isClaimed": "yes", "isNotify": true},
        7,
        {"achievementID": "Rolls", "current": 1, "level": -4}
    ])");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read again.
    std::ofstream(file) << stored.dump(2);
    // Cleared so that the issues examined later come from reading this save.
    Engine::DataIssues::Clear();
    // Without closing the store, Get could answer from memory instead of from the edited file.
    Engine::SaveStore::Close();

    auto loaded = SaveKeys::SaveMainData.Get();
    ASSERT_TRUE(loaded && *loaded) << "one bad entry does not cost the record";
    const MainGameData& read = **loaded;
    ASSERT_EQ(read.listCharacter.size(), 1u);
    EXPECT_EQ(read.listCharacter[0].characterId, "Hero1");
    ASSERT_EQ(read.achievementInstances.size(), 2u) << "the entry that is not a record is dropped";
    // In the first entry the wrongly typed progress and claim fall back to 0 and false, while the
    // sound level and notice mark are kept.
    EXPECT_EQ(read.achievementInstances[0]->achievementID, "Kills");
    EXPECT_EQ(read.achievementInstances[0]->current, 0);
    EXPECT_EQ(read.achievementInstances[0]->level, 2);
    EXPECT_FALSE(read.achievementInstances[0]->isClaimed);
    EXPECT_TRUE(read.achievementInstances[0]->isNotify);
    // This was the third entry in the file and moves up once the number before it is dropped. Its
    // level of -4 becomes 1.
    EXPECT_EQ(read.achievementInstances[1]->current, 1);
    EXPECT_EQ(read.achievementInstances[1]->level, 1);

    std::string issues;
    for (const auto& issue : Engine::DataIssues::All()) issues += issue.ToString() + "\n";
    // Issues name the position in the file, so the level of the last entry is reported under index
    // 2 although it is read into index 1.
    for (const char* field : {"achievementInstances[0].current", "achievementInstances[0].isClaimed",
                              "achievementInstances[1]", "achievementInstances[2].level"})
        EXPECT_NE(issues.find(field), std::string::npos) << field << "\n" << issues;
    bool keptAside = false;
    // The copy lies beside the save file. A match at position 0 means the name starts with this
    // prefix, whatever follows it.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        keptAside |= entry.path().filename().string().rfind("save.json.rejected-SaveMainData", 0) == 0;
    EXPECT_TRUE(keptAside) << "the stored text is copied aside before it is repaired";

    // The manager counts on in the repaired records.
    main = *loaded;
    reg->mainGameSaveData->SetValueRaw(main);
    manager = Manager();
    Frames(1);
    // The saved Kills record is first in the list but belongs to level 2, so it goes to the second
    // controller: records are matched by id and level, not by position.
    EXPECT_EQ(main->achievementInstances[0], manager->controllers[1]->InstanceData());
    // The two repaired records are used, and the missing levels 1 and 3 of Kills are added.
    EXPECT_EQ(main->achievementInstances.size(), 4u);
}

// Points the asset loader at a temporary folder, so a test can write a broken definition without
// touching the game's own data.
class AchievementDataTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets_.path() / "catalogues");
        // Set before the engine boots, so nothing is loaded from the game's own folder first.
        Engine::Assets::SetRoot(assets_.path());
        Boot({});
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The asset root outlives the fixture, so it has to go back to the real folder for the
        // tests that follow.
        Engine::Assets::SetRoot(QV_ASSET_DIR);
        Engine::DataIssues::Clear();
    }
    Testing::TempDir assets_;
};

TEST_F(AchievementDataTest, AWronglyTypedFieldIsReportedWithFileLineAndFieldAndKeepsItsDefault) {
    std::ofstream(assets_.path() / "catalogues" / "Achievement_Bad.json") << R"({
  "type": "AchievementItem",
  "ID": "Bad",
  "maxLevel": "three",
  "achievementController": {
    "type": "AchievementRollCard",
    "countRoll": {"baseUnit": "ten"}
  }
})";
    auto* item = Engine::Assets::Load<AchievementItem>("Achievement_Bad");
    ASSERT_NE(item, nullptr) << "the game goes on with the defaults";
    // Each bad field falls back on its own: maxLevel stays 1 and the target stays 0, while the
    // controller around it is still created.
    EXPECT_EQ(item->maxLevel, 1);
    auto* roll = dynamic_cast<AchievementRollCard*>(item->achievementController.get());
    ASSERT_NE(roll, nullptr);
    EXPECT_EQ(roll->countRoll.baseUnit, 0);
    std::vector<std::string> seen;
    for (const auto& issue : Engine::DataIssues::All()) seen.push_back(issue.ToString());
    const std::string file = (assets_.path() / "catalogues" / "Achievement_Bad.json").string();
    // The whole list is compared, so an extra issue or another order fails as well.
    EXPECT_EQ(
        seen,
        (std::vector<std::string>{
            file + ":4: field 'maxLevel': expected a whole number, found \"three\"; the default is kept",
            file + ":7: field 'achievementController.countRoll.baseUnit': expected a number, found "
                   "\"ten\"; the default is kept"}));
}

// Every achievement of the game's catalogue loads cleanly, has a controller and a reward that is
// a currency of the item catalogue, and its description names only fields its kind has.
class AchievementCatalogueTest : public Testing::EngineFixture {};

TEST_F(AchievementCatalogueTest, EveryAuthoredAchievementIsComplete) {
    Boot({});
    // As the game loads it, after the register and the configuration it names (the ranks' names).
    ASSERT_NE(Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister"), nullptr);
    // Drops what loading the register reported, so the check below concerns the catalogue alone.
    Engine::DataIssues::Clear();
    auto* catalogue = Engine::Assets::Load<AchievementCollection>("AchievementCollection");
    ASSERT_NE(catalogue, nullptr);
    // The message after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Engine::DataIssues::All().empty()) << Engine::DataIssues::All().front().ToString();
    // A fixed number, to be changed together with the catalogue when an achievement is added or
    // removed.
    ASSERT_EQ(catalogue->achievements.size(), 13u);
    for (const auto& entry : catalogue->achievements) {
        ASSERT_NE(entry.Get(), nullptr);
        const AchievementItem& item = *entry;
        SCOPED_TRACE(item.ID);
        ASSERT_NE(item.achievementController, nullptr);
        EXPECT_GE(item.maxLevel, 1);
        ASSERT_NE(item.rewards.item.Get(), nullptr);
        EXPECT_TRUE(item.rewards.item->ID == "Coin" || item.rewards.item->ID == "Gem");
        // One clone and one record serve all levels, so Init is also exercised on a controller
        // that is already bound.
        auto controller = item.achievementController->Clone();
        auto record = std::make_shared<AchievementInstance>();
        record->achievementID = item.ID;
        for (int level = 1; level <= item.maxLevel; ++level) {
            record->level = level;
            controller->Init(record);
            // A clone carries no definition, so Init has to find it; the ID in the record is what
            // identifies it.
            EXPECT_EQ(controller->GetAchievementItem(), &item);
            EXPECT_GT(controller->Destination(), 0);
            EXPECT_GT(item.rewards.quantity.GetValueLevel(level), 0);
            const std::string description = controller->GetDescription();
            // A bracket left in the text is a token that was not filled. An unknown token is
            // removed instead, and "Roll [x] times" would then show two spaces in a row, which the
            // next check looks for.
            EXPECT_EQ(description.find('['), std::string::npos) << description;
            EXPECT_EQ(description.find("  "), std::string::npos)
                << "a token that named nothing: " << description;
        }
    }
    Engine::DataIssues::Clear();
}

}  // namespace
