#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "data/inventory/ItemInstance.h"
#include "data/inventory/WeaponInstance.h"
#include "data/save/SaveKeys.h"
#include "engine/Log.h"
#include "engine/SaveStore.h"
#include "engine/Trace.h"
#include "support/EngineFixture.h"

using namespace GRV::Scripts::Core;
using namespace Quorvale::Scripts::SoScript::SaveData;

namespace {

class SaveRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::SaveStore::Open(dir.path()); }
    void TearDown() override { Engine::SaveStore::Close(); }

    // As a new process would read the folder.
    void Reopen() {
        Engine::SaveStore::Close();
        Engine::SaveStore::Open(dir.path());
    }
    void WriteSaveFile(const nlohmann::json& keys) {
        Engine::SaveStore::Close();
        std::ofstream(dir.path() / "save.json") << keys.dump();
        Engine::SaveStore::Open(dir.path());
    }

    Testing::TempDir dir;
};

std::shared_ptr<SlotInventory> Slot(const std::string& item, CategoryItem category, int quantity,
                                    std::shared_ptr<IExtendData> data = nullptr) {
    auto slot = std::make_shared<SlotInventory>();
    slot->item = item;
    slot->cateGory = category;
    slot->quantity = quantity;
    slot->dataExtend = std::move(data);
    return slot;
}

TEST_F(SaveRecordsTest, SavedInstancesComeBackAsThemselves) {
    auto weapon = std::make_shared<WeaponInstance>();
    weapon->weaponID = "Blade";
    weapon->levelWeapon = 3;
    weapon->priceHistory = 120;
    weapon->indexSlot = 2;
    weapon->dayLeft = 4;
    weapon->statWeaponInstances.push_back(std::make_shared<WeaponStatInstance>("Damage", 2));
    auto ring = std::make_shared<ItemInstance>();
    ring->weaponID = "Ring";
    ring->levelItem = 2;
    ring->priceHistory = 80;

    auto record = std::make_shared<CharacterInstanceSave>();
    record->characterID = "Hero1";
    record->currentExp = 12.5f;
    record->inventory->slots = {Slot("Blade", CategoryItem::Weapon, 1, weapon),
                                Slot("Ring", CategoryItem::ItemEquip, 1, ring),
                                Slot("Coin", CategoryItem::Currency, 150)};
    auto main = std::make_shared<MainGameData>();
    auto zone = std::make_shared<ZoneInstanceSave>();
    zone->currentLevelInZone = 4;
    zone->characterInstanceSave = record;
    zone->listBestDayInZone.push_back({4, "Hero1"});
    main->listZoneSave.push_back(zone);
    main->listCharacter.push_back({"Hero1", 2});
    main->inventory->slots.push_back(Slot("Gem", CategoryItem::Currency, 30));
    main->listCharacterPieces.push_back({"Hero2_Pieces", 7});
    ASSERT_TRUE(SaveKeys::SaveMainData.Set(main));

    Reopen();
    auto loaded = SaveKeys::SaveMainData.Get();
    ASSERT_TRUE(loaded && *loaded);
    const MainGameData& back = **loaded;
    ASSERT_EQ(back.listZoneSave.size(), 1u);
    const auto& slots = back.listZoneSave[0]->characterInstanceSave->inventory->slots;
    ASSERT_EQ(slots.size(), 3u);
    auto weaponBack = std::dynamic_pointer_cast<WeaponInstance>(slots[0]->dataExtend);
    ASSERT_TRUE(weaponBack) << "a WeaponInstance reads back as a WeaponInstance";
    EXPECT_EQ(weaponBack->weaponID, "Blade");
    EXPECT_EQ(weaponBack->levelWeapon, 3);
    EXPECT_EQ(weaponBack->Price(), 120);
    EXPECT_EQ(weaponBack->IndexSlot(), 2);
    EXPECT_EQ(weaponBack->dayLeft, 4);
    ASSERT_EQ(weaponBack->statWeaponInstances.size(), 1u);
    EXPECT_EQ(weaponBack->statWeaponInstances[0]->StatID, "Damage");
    EXPECT_EQ(weaponBack->statWeaponInstances[0]->levelStat, 2);
    auto ringBack = std::dynamic_pointer_cast<ItemInstance>(slots[1]->dataExtend);
    ASSERT_TRUE(ringBack) << "an ItemInstance reads back as an ItemInstance";
    EXPECT_EQ(ringBack->Level(), 2);
    EXPECT_EQ(ringBack->Price(), 80);
    EXPECT_EQ(slots[2]->dataExtend, nullptr);
    EXPECT_EQ(slots[2]->quantity, 150);
    EXPECT_EQ(back.listZoneSave[0]->characterInstanceSave->currentExp, 12.5f);
    EXPECT_EQ(back.listZoneSave[0]->listBestDayInZone[0].bestOfDay, 4);
    EXPECT_EQ(back.listCharacter[0].characterLevelUpgrade, 2);
    EXPECT_EQ(back.inventory->GetQuantity("Gem", CategoryItem::Currency), 30);
    EXPECT_EQ(back.listCharacterPieces[0].piecesQuantity, 7);
}

// The save file is outside input: a record that names a class outside the two instance kinds, an
// enum value the game does not know or a negative quantity reads as absent, with a message naming
// the file and key, and the stored value is kept aside.
TEST_F(SaveRecordsTest, AMalformedMainRecordReadsAsAbsentAndIsKeptAside) {
    auto slotWith = [](nlohmann::json slot) {
        return nlohmann::json{{"inventory", {{"slots", nlohmann::json::array({slot})}}}};
    };
    struct Case {
        const char* what;
        nlohmann::json record;
        const char* message;
    };
    const Case cases[] = {
        {"a foreign class",
         slotWith({{"item", "Blade"},
                   {"cateGory", 1},
                   {"quantity", 1},
                   {"dataExtend", {{"type", "BoosterStat"}}}}),
         "BoosterStat"},
        {"an unknown category", slotWith({{"item", "Coin"}, {"cateGory", 42}, {"quantity", 1}}), "42"},
        {"a negative quantity", slotWith({{"item", "Coin"}, {"cateGory", 7}, {"quantity", -3}}), "-3"},
        {"an unknown play mode", {{"listZoneSave", {{{"currentZoneIndex", 0}, {"playMode", 7}}}}}, "7"},
        {"negative pieces",
         {{"listCharacterPieces", {{{"characterPiecesId", "Hero2_Pieces"}, {"piecesQuantity", -1}}}}},
         "-1"},
        {"not a record", "garbage", "SaveMainData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSaveFile({{"SaveMainData", c.record}, {"Level", 3}});
        Engine::Log::BeginCapture();
        auto loaded = SaveKeys::SaveMainData.Get();
        std::string log = Engine::Log::EndCapture();
        EXPECT_FALSE(loaded.has_value());
        EXPECT_NE(log.find("SaveMainData"), std::string::npos) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        EXPECT_EQ(SaveKeys::Level.Get(), 3) << "the other keys are untouched";
        bool keptAside = false;
        for (auto& entry : std::filesystem::directory_iterator(dir.path()))
            keptAside = keptAside ||
                        entry.path().filename().string().find("rejected-SaveMainData") != std::string::npos;
        EXPECT_TRUE(keptAside);
        for (auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().find("rejected") != std::string::npos)
                std::filesystem::remove(entry);
    }
}

TEST_F(SaveRecordsTest, ZoneLookUpsMatchTheMode) {
    MainGameData main;
    auto zone = [&](int index, PlayMode mode) {
        auto z = std::make_shared<ZoneInstanceSave>();
        z->currentZoneIndex = index;
        z->playMode = mode;
        main.listZoneSave.push_back(z);
        return z;
    };
    auto endlessZero = zone(0, PlayMode::Endless);
    auto storyZero = zone(0, PlayMode::Story);
    auto storyTwo = zone(2, PlayMode::Story);
    auto endless99 = zone(99, PlayMode::Endless);

    EXPECT_EQ(main.GetListZoneSave(PlayMode::Story, 0), storyZero)
        << "an endless record never stands in for a story zone";
    EXPECT_EQ(main.GetListZoneSave(PlayMode::Story, 2), storyTwo);
    EXPECT_EQ(main.GetListZoneSave(PlayMode::Story, 1), nullptr);
    EXPECT_EQ(main.GetListZoneSave(PlayMode::Endless, 3), endlessZero)
        << "the first endless record, whatever the zone";
    EXPECT_EQ(main.GetListZoneSave(PlayMode::CoOp, 0), nullptr);
    EXPECT_THROW(main.GetListZoneSave(PlayMode(5), 0), std::invalid_argument);

    main.RemoveEndlessZoneSave();
    EXPECT_EQ(main.listZoneSave.size(), 3u);
    EXPECT_EQ(main.GetListZoneSave(PlayMode::Endless, 0), endless99);
    main.RemoveEndlessZoneSave();
    main.RemoveEndlessZoneSave();
    EXPECT_EQ(main.listZoneSave.size(), 2u) << "nothing to remove changes nothing";
}

TEST_F(SaveRecordsTest, AFreshStoreReadsTheTableDefaultsAndWritesAreTracedByKey) {
    EXPECT_EQ(SaveKeys::Level.Get(), 1);
    EXPECT_EQ(SaveKeys::LastLevelPlay.Get(), 1);
    EXPECT_EQ(SaveKeys::SaveCurrentZonePlay.Get(), 0);
    EXPECT_TRUE(SaveKeys::FirstTimePlay.Get());
    EXPECT_TRUE(SaveKeys::PlayerRevive.Get());
    EXPECT_TRUE(SaveKeys::FirstDialogue.Get());
    EXPECT_FALSE(SaveKeys::UnlockZone2.Get());
    EXPECT_EQ(SaveKeys::FirstOpenDay.Get(), "");
    EXPECT_FALSE(SaveKeys::SaveMainData.Get().has_value());
    EXPECT_FALSE(SaveKeys::LastTimeRoll.Get().has_value());
    EXPECT_EQ(SaveKeys::RollCountToday.Get().value_or(10), 10) << "the reader's default";
    EXPECT_EQ(SaveKeys::CurrentPacing.For(0).Key(), "CurrentPacing0");
    EXPECT_EQ(SaveKeys::ListUpgrade.For(3).Key(), "LIST_UPGRADE3");
    EXPECT_TRUE(SaveKeys::ListUpgrade.For(3).Get().empty());

    std::vector<std::string> saved;
    Engine::Trace::SetListener([&](const nlohmann::json& j) {
        if (j["event"] == "save") saved.push_back(j["key"]);
    });
    SaveKeys::ListUpgrade.For(3).Set({2, 4});
    SaveKeys::BestScore.Set(int64_t(12'345'678'901));
    Engine::Trace::SetListener(nullptr);
    Reopen();
    EXPECT_EQ(SaveKeys::ListUpgrade.For(3).Get(), (std::vector<int>{2, 4}));
    EXPECT_EQ(SaveKeys::BestScore.Get(), int64_t(12'345'678'901));
    EXPECT_EQ(saved, (std::vector<std::string>{"LIST_UPGRADE3", "BestScore"}));
}

}  // namespace
