/*
 * Drives the typed save keys, and the store beneath them, against a real folder: records are set
 * through SaveKeys, the store is closed and opened again, and the values are read back and
 * compared. Damaged input is written straight into save.json while the store is closed. Profile()
 * supplies a sound record, a test spoils part of it, and a read with the log captured then shows
 * the repaired value, the message and the copy set aside. The store is reached through static
 * calls, so the fixture opens it on its own folder before each test and closes it afterwards.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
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
        // The values compared after this have to come from the file and not from objects the test
        // still holds, so a field that is never written shows up as a mismatch.
        Engine::SaveStore::Close();
        Engine::SaveStore::Open(dir.path());
    }
    // Leaves exactly these keys in save.json: a key from an earlier write that the argument lacks
    // is gone. The file is replaced while the store is closed, which then opens on the new
    // content.
    void WriteSaveFile(const nlohmann::json& keys) {
        Engine::SaveStore::Close();
        // The stream is a temporary that dies at the end of this statement, so its text is flushed
        // and the file closed before Open runs. A named stream could still hold buffered text at
        // that point.
        std::ofstream(dir.path() / "save.json") << keys.dump();
        Engine::SaveStore::Open(dir.path());
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the store is already
    // closed when the folder object goes away.
    Testing::TempDir dir;
};

// A null data stands for an item without an instance record, such as Coin or Gem, and has to come
// back as null too.
std::shared_ptr<SlotInventory> Slot(const std::string& item, CategoryItem category, int quantity,
                                    std::shared_ptr<IExtendData> data = nullptr) {
    auto slot = std::make_shared<SlotInventory>();
    slot->item = item;
    slot->cateGory = category;
    slot->quantity = quantity;
    slot->dataExtend = std::move(data);
    return slot;
}

// Two slots hold different classes behind the same IExtendData pointer, so the round trip passes
// only if the class is stored along with the fields.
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
    // Get() gives an optional holding a pointer: the first test is for a key that is present, the
    // second for a record that is not null.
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

// A player's profile as the save file holds it: 1,234 coins in the run, 55 gems, 3 characters.
nlohmann::json Profile() {
    // With nlohmann's brace lists, a list made up of name and value pairs becomes an object, and
    // one more pair of braces around it makes an array of one object. Dropping a level turns a
    // list field into an object.
    nlohmann::json weapon = {{"type", "WeaponInstance"},
                             {"weaponID", "Blade"},
                             {"levelWeapon", 2},
                             {"statWeaponInstances", {{{"StatID", "Damage"}, {"levelStat", 2}}}}};
    // Categories are stored as numbers. 7 has to read as CategoryItem::Currency, because the tests
    // count Coin and Gem under that category.
    nlohmann::json run = {{"characterID", "Hero1"},
                          {"levelCharacter", 2},
                          {"levelCharacterUpgrade", 1},
                          {"statInstances", {{{"StatID", "Health"}, {"levelStat", 3}}}},
                          {"inventory",
                           {{"slots",
                             {{{"item", "Blade"}, {"cateGory", 1}, {"quantity", 1}, {"dataExtend", weapon}},
                              {{"item", "Coin"}, {"cateGory", 7}, {"quantity", 1234}}}}}}};
    return {{"listZoneSave",
             {{{"currentZoneIndex", 0},
               {"currentLevelInZone", 2},
               {"characterInstanceSave", run},
               {"playMode", 0}}}},
            {"listCharacter",
             {{{"characterId", "Hero1"}, {"characterLevelUpgrade", 1}},
              {{"characterId", "Hero2"}, {"characterLevelUpgrade", 2}},
              {{"characterId", "Hero3"}, {"characterLevelUpgrade", 1}}}},
            {"inventory", {{"slots", {{{"item", "Gem"}, {"cateGory", 7}, {"quantity", 55}}}}}},
            {"listCharacterPieces", {{{"characterPiecesId", "Hero4_Pieces"}, {"piecesQuantity", 4}}}}};
}

// The path of a field as messages give it: "/listZoneSave/0/playMode" is listZoneSave[0].playMode (a
// polymorphic member's "type" names the member).
std::string DottedPath(const std::string& pointer) {
    std::string out;
    std::vector<std::string> parts;
    // Starts at 1 to skip the leading slash. For the last part find returns npos, which min cuts
    // to the length, so the next start lies past the end and the loop stops.
    for (size_t at = 1; at <= pointer.size();) {
        size_t end = std::min(pointer.find('/', at), pointer.size());
        parts.push_back(pointer.substr(at, end - at));
        at = end + 1;
    }
    if (!parts.empty() && parts.back() == "type") parts.pop_back();
    // A part that starts with a digit is taken as a list index, so
    // "/listCharacter/1/characterLevelUpgrade" becomes "listCharacter[1].characterLevelUpgrade".
    // This holds as long as no field name in the table starts with a digit.
    for (const std::string& part : parts)
        out += std::isdigit(static_cast<unsigned char>(part[0])) ? "[" + part + "]"
                                                                 : (out.empty() ? "" : ".") + part;
    return out;
}

// The save file is outside input. One field out of range (a class outside the two instance kinds,
// an enum value the game does not know, a negative quantity, a level below 1 or beyond any cap) is
// repaired alone: the message names the file, key, field and value, the rest of the profile reads
// as stored, and the stored value is kept aside.
TEST_F(SaveRecordsTest, OneBadFieldIsRepairedAndTheRestOfTheProfileKept) {
    struct Case {
        std::string pointer;  // the field, as a JSON pointer into the profile
        nlohmann::json value;
        const char* message;
        std::function<void(const MainGameData&)> check;
    };
    const std::string run = "/listZoneSave/0/characterInstanceSave";
    auto runRecord = [](const MainGameData& m) { return m.listZoneSave.at(0)->characterInstanceSave; };
    auto weapon = [&](const MainGameData& m) {
        // The raw pointer stays valid because the loaded record still owns the weapon after the
        // temporary shared_ptr is gone. It is null if dataExtend holds another class.
        return dynamic_cast<WeaponInstance*>(runRecord(m)->inventory->slots.at(0)->dataExtend.get());
    };
    // Each repair has its own landing value: quantities go to 0, an unknown category to Common, an
    // unknown mode to Story, an unknown class to a null dataExtend, and levels to the nearer end
    // of 1 to kMaxSavedLevel. The lambdas capture runRecord and weapon by reference, so those two
    // must be declared first.
    const Case cases[] = {
        {"/inventory/slots/0/quantity", -3, "-3",
         [](const MainGameData& m) { EXPECT_EQ(m.inventory->slots.at(0)->quantity, 0); }},
        {"/inventory/slots/0/cateGory", 42, "42",
         [](const MainGameData& m) { EXPECT_EQ(m.inventory->slots.at(0)->cateGory, CategoryItem::Common); }},
        {"/listZoneSave/0/playMode", 7, "7",
         [](const MainGameData& m) { EXPECT_EQ(m.listZoneSave.at(0)->playMode, PlayMode::Story); }},
        {"/listCharacterPieces/0/piecesQuantity", -1, "-1",
         [](const MainGameData& m) { EXPECT_EQ(m.listCharacterPieces.at(0).piecesQuantity, 0); }},
        {(run + "/inventory/slots/0/dataExtend/type"), "BoosterStat", "BoosterStat",
         [&](const MainGameData& m) {
             EXPECT_EQ(runRecord(m)->inventory->slots.at(0)->dataExtend, nullptr);
         }},
        {(run + "/inventory/slots/0/dataExtend/levelWeapon"), -3, "-3",
         [&](const MainGameData& m) { EXPECT_EQ(weapon(m)->levelWeapon, 1); }},
        {(run + "/inventory/slots/0/dataExtend/statWeaponInstances/0/levelStat"), INT_MIN, "-2147483648",
         [&](const MainGameData& m) { EXPECT_EQ(weapon(m)->statWeaponInstances.at(0)->levelStat, 1); }},
        {(run + "/statInstances/0/levelStat"), INT_MIN, "-2147483648",
         [&](const MainGameData& m) { EXPECT_EQ(runRecord(m)->statInstances.at(0)->levelStat, 1); }},
        {(run + "/levelCharacterUpgrade"), 2e9, "2000000000",
         [&](const MainGameData& m) { EXPECT_EQ(runRecord(m)->levelCharacterUpgrade, kMaxSavedLevel); }},
        {"/listCharacter/1/characterLevelUpgrade", 1e300, "out of range",
         [](const MainGameData& m) {
             // 1e300 fits no integer type, yet it ends at the same cap as 2e9, which does fit an
             // int. Only the message differs: it says "out of range" in place of the number.
             EXPECT_EQ(m.listCharacter.at(1).characterLevelUpgrade, kMaxSavedLevel);
         }},
        {(run + "/currentHealthPercentLeft"), -0.5, "-0.5",
         [&](const MainGameData& m) { EXPECT_EQ(runRecord(m)->currentHealthPercentLeft, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        nlohmann::json profile = Profile();
        // Assigning through a JSON pointer also creates a missing member, which the
        // currentHealthPercentLeft case needs, since Profile() does not set that field.
        profile[nlohmann::json::json_pointer(c.pointer)] = c.value;
        WriteSaveFile({{"SaveMainData", profile}, {"Level", 3}});
        // The repair happens during Get, so the capture has to be open around that call.
        Engine::Log::BeginCapture();
        auto loaded = SaveKeys::SaveMainData.Get();
        std::string log = Engine::Log::EndCapture();
        ASSERT_TRUE(loaded && *loaded) << log;
        const MainGameData& main = **loaded;
        c.check(main);
        EXPECT_NE(log.find("[key \"SaveMainData\"]"), std::string::npos) << log;
        EXPECT_NE(log.find(DottedPath(c.pointer)), std::string::npos) << log;
        EXPECT_NE(log.find(c.message), std::string::npos) << log;
        // Nothing else is lost.
        EXPECT_EQ(main.listCharacter.size(), 3u);
        // Coin sits in slot 1 of the run's inventory, while the cases that damage that inventory
        // aim at slot 0, so the full count is expected in every case.
        EXPECT_EQ(main.listZoneSave.at(0)->characterInstanceSave->inventory->GetQuantity(
                      "Coin", CategoryItem::Currency),
                  1234);
        // The prefix test leaves out the cases that damage the Gem slot itself, where the count of
        // 55 cannot survive. Paths into the run's inventory start with "/listZoneSave" and are
        // still checked.
        if (c.pointer.rfind("/inventory/", 0) != 0)
            EXPECT_EQ(main.inventory->GetQuantity("Gem", CategoryItem::Currency), 55);
        EXPECT_EQ(SaveKeys::Level.Get(), 3) << "the other keys are untouched";
        // The stored bytes are aside, under a name no later rejection reuses.
        const auto aside = dir.path() / "save.json.rejected-SaveMainData";
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(nlohmann::json::parse(std::ifstream(aside)), profile);
        Engine::SaveStore::Save("SaveMainData", *loaded);
        // Puts the same damaged record back for a second rejection. The first copy is still in the
        // folder, so the new one has to take the suffix ".1".
        WriteSaveFile({{"SaveMainData", profile}});
        SaveKeys::SaveMainData.Get();
        EXPECT_TRUE(std::filesystem::exists(dir.path() / "save.json.rejected-SaveMainData.1"));
        // The cases share one folder. A copy left behind would take the unnumbered name, and the
        // next case would compare its profile with the wrong file.
        for (auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().find("rejected") != std::string::npos)
                std::filesystem::remove(entry);
    }
}

// A record that cannot be repaired (of the wrong shape) is kept aside and the backup's copy of the
// key is read in its place; without a usable backup the key reads as absent.
TEST_F(SaveRecordsTest, ARecordOfTheWrongShapeFallsBackToTheBackupsCopy) {
    WriteSaveFile({{"SaveMainData", Profile()}});
    Engine::SaveStore::Save("Level", 2);  // the file with the profile becomes the backup
    nlohmann::json file = nlohmann::json::parse(std::ifstream(dir.path() / "save.json"));
    // Only save.json is changed here; the backup keeps the sound list, which is why one zone is
    // expected below.
    file["SaveMainData"]["listZoneSave"] = "not a list";
    WriteSaveFile(file);

    Engine::Log::BeginCapture();
    auto loaded = SaveKeys::SaveMainData.Get();
    std::string log = Engine::Log::EndCapture();
    ASSERT_TRUE(loaded && *loaded) << log;
    EXPECT_EQ((*loaded)->inventory->GetQuantity("Gem", CategoryItem::Currency), 55);
    EXPECT_EQ((*loaded)->listZoneSave.size(), 1u);
    EXPECT_NE(log.find("listZoneSave"), std::string::npos) << log;
    EXPECT_NE(log.find("read from the backup"), std::string::npos) << log;
    EXPECT_EQ(
        nlohmann::json::parse(std::ifstream(dir.path() / "save.json.rejected-SaveMainData"))["listZoneSave"],
        "not a list");

    // With the backup gone and a string where an object belongs, there is nothing left to read, so
    // the key has no value. The copy gets ".1" because the one from the first half is still there.
    std::filesystem::remove(dir.path() / "save.json.bak");
    WriteSaveFile({{"SaveMainData", "garbage"}});
    Engine::Log::BeginCapture();
    EXPECT_FALSE(SaveKeys::SaveMainData.Get().has_value());
    log = Engine::Log::EndCapture();
    EXPECT_NE(log.find("[key \"SaveMainData\"]"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "save.json.rejected-SaveMainData.1"));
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
    // The endless record for zone 0 goes in ahead of the story one, so a search by index alone
    // would return the wrong record for Story and 0.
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
    // A value outside the enum throws, unlike a known mode without a record, which gives null.
    EXPECT_THROW(main.GetListZoneSave(PlayMode(5), 0), std::invalid_argument);

    // Each call takes out one endless record, the first in the list: 4 records become 3 with
    // endless99 left, then 2, and the third call finds none.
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
    // Keys without a table default report absence through an empty optional, so a caller can tell
    // "never saved" from a stored value.
    EXPECT_FALSE(SaveKeys::SaveMainData.Get().has_value());
    EXPECT_FALSE(SaveKeys::LastTimeRoll.Get().has_value());
    EXPECT_EQ(SaveKeys::RollCountToday.Get().value_or(10), 10) << "the reader's default";
    EXPECT_EQ(SaveKeys::CurrentPacing.For(0).Key(), "CurrentPacing0");
    EXPECT_EQ(SaveKeys::ListUpgrade.For(3).Key(), "LIST_UPGRADE3");
    EXPECT_TRUE(SaveKeys::ListUpgrade.For(3).Get().empty());

    std::vector<std::string> saved;
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns. Keys are recorded in the order of the writes.
    Engine::Trace::SetListener([&](const nlohmann::json& j) {
        if (j["event"] == "save") saved.push_back(j["key"]);
    });
    SaveKeys::ListUpgrade.For(3).Set({2, 4});
    // Larger than 32 bits can hold, so a score narrowed to int on the way to or from the file
    // would not match.
    SaveKeys::BestScore.Set(int64_t(12'345'678'901));
    Engine::Trace::SetListener(nullptr);
    Reopen();
    EXPECT_EQ(SaveKeys::ListUpgrade.For(3).Get(), (std::vector<int>{2, 4}));
    EXPECT_EQ(SaveKeys::BestScore.Get(), int64_t(12'345'678'901));
    EXPECT_EQ(saved, (std::vector<std::string>{"LIST_UPGRADE3", "BestScore"}));
}

}  // namespace
