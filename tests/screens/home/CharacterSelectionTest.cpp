// The character selection on the home scene: the run it builds for the shown character, unlocking
// by pieces and by gems, upgrading with cards (and the starting weapon an upgrade unlocks), the
// weapon choice, the tabs' badges, and the zone records and analytics of the start button.

#include <gtest/gtest.h>

#include "data/inventory/WeaponInstance.h"
#include "data/save/SaveKeys.h"
#include "engine/ui/Text.h"
#include "screens/home/BoxChooseCharacter.h"
#include "screens/home/HomeFixture.h"
#include "services/QmxLogEventData.h"

namespace {

using namespace Quorvale::Scripts::SoScript::SaveData;
using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::CharacterInstanceSave;

// Walks from the home scene into the character selection and checks the run it prepares, along
// with the purchases, upgrades and weapon choices made there. OpenSelection is the usual entry: it
// changes the main record, saves it, reloads home and opens chapter 1. The main record holds what
// the player owns across runs, while Record is the run being built for the character on show.
// Tests find objects by name and read their text or visibility, then compare them with those two
// records.
class CharacterSelectionTest : public Testing::HomeFixture {
protected:
    // Read from the registry on each call, because reopening home may publish a different record
    // than the one a test saw before.
    std::shared_ptr<MainGameData> Main() const { return reg->mainGameSaveData->Value(); }
    std::shared_ptr<CharacterInstanceSave> Record() const { return reg->userDataVariable->Value(); }

    // Home with the main record changed by `change` and saved, then the selection of chapter 1.
    void OpenSelection(const std::function<void(MainGameData&)>& change = {}, nlohmann::json keys = {}) {
        // The default argument is a null json value, so it is turned into an empty object before
        // home uses it as a set of keys.
        if (keys.is_null()) keys = nlohmann::json::object();
        OpenHome(keys);
        if (change) {
            // The order matters: the live record is changed, then saved, and only then is home
            // reopened, so the screen starts from the changed data as it would after a restart.
            change(*Main());
            SaveKeys::SaveMainData.Set(Main());
            ReopenHome();
        }
        ASSERT_TRUE(Press("ButtonStory"));
        ASSERT_TRUE(Press("Chapter1"));
        ASSERT_TRUE(Shown("BoxChooseCharacter"));
    }
    void ShowCharacter(const std::string& id) { ASSERT_TRUE(Press("Tab" + id)); }
    // A missing object or text gives an empty string, so a comparison with real text fails cleanly
    // and does not crash.
    std::string TextOf(const std::string& name) const {
        Engine::GameObject* object = Named(name);
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
    // A missing tab or badge counts as not shown.
    bool TabBadge(const std::string& id, const std::string& badge) const {
        Engine::GameObject* tab = Named("Tab" + id);
        Engine::GameObject* object = tab ? NamedUnder(*tab, badge) : nullptr;
        return object && object->activeSelf();
    }
    int Cards() const { return Main()->inventory->GetQuantity("UpgradeCard", CategoryItem::Common); }
    // 0 means the character is not owned; a newly bought one starts at level 1.
    int OwnedLevel(const std::string& id) const {
        for (const auto& owned : Main()->listCharacter)
            if (owned.characterId == id) return owned.characterLevelUpgrade;
        return 0;
    }
    // Lists each weapon in the run's inventory, so a test can see both which weapon is there and
    // that there is only one.
    std::vector<std::string> WeaponSlots() const {
        std::vector<std::string> ids;
        for (const auto& slot : Record()->inventory->slots)
            if (slot->cateGory == CategoryItem::Weapon) ids.push_back(slot->item);
        return ids;
    }
};

TEST_F(CharacterSelectionTest, ShowingACharacterBuildsItsRunWithoutTouchingAnotherSavedRun) {
    // A saved run in zone 1 with 500 coins, which the selection for zone 0 must not alter.
    OpenSelection([](MainGameData& main) {
        auto other = std::make_shared<ZoneInstanceSave>();
        other->currentZoneIndex = 1;
        other->characterInstanceSave = std::make_shared<CharacterInstanceSave>();
        other->characterInstanceSave->characterID = "Character2";
        other->characterInstanceSave->inventory->AddItem("Coin", CategoryItem::Currency, 500);
        main.listZoneSave.push_back(other);
    });
    // The run published last is that saved run's (as after coming home from it).
    auto other = Main()->GetListZoneSave(PlayMode::Story, 1);
    // The published inventory now is the saved run's own object, so a selection that filled the
    // published inventory in place would overwrite that run.
    reg->mainInventory->SetValue(other->characterInstanceSave->inventory);
    // Character2 comes last and is also the character of the saved run, the case in which the two
    // runs could most easily be mixed up.
    for (const auto& [id, weapon] : std::vector<std::pair<std::string, std::string>>{
             {"Character3", "IceStaff"}, {"Character1", "Sword"}, {"Character2", "Bow"}}) {
        SCOPED_TRACE(id);
        ShowCharacter(id);
        ASSERT_NE(Record(), nullptr);
        EXPECT_EQ(Record()->characterID, id);
        const auto& slots = Record()->inventory->slots;
        // A new run holds exactly the starting weapon and then the coins; anything left from the
        // character shown before would add a slot.
        ASSERT_EQ(slots.size(), 2u);
        EXPECT_EQ(slots[0]->item, weapon);
        EXPECT_EQ(slots[0]->cateGory, CategoryItem::Weapon);
        auto instance = std::dynamic_pointer_cast<GRV::Scripts::Core::WeaponInstance>(slots[0]->dataExtend);
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(instance->levelWeapon, 1);
        EXPECT_EQ(slots[1]->item, "Coin");
        EXPECT_EQ(slots[1]->quantity, 150);
        EXPECT_EQ(reg->currentCoin->Value(), 150);
        // The same object, not an equal copy, so coins spent later appear in both places.
        EXPECT_EQ(reg->mainInventory->Value(), Record()->inventory);
        // The run has one stat instance for each stat its character defines.
        EXPECT_EQ(Record()->statInstances.size(), Record()->CharacterItem()->stats.size());
        EXPECT_NE(TextOf("weaponName").find("Weapon:"), std::string::npos);
    }
    // After three characters were shown, the saved run still has its character and its 500 coins.
    EXPECT_EQ(other->characterInstanceSave->characterID, "Character2");
    EXPECT_EQ(other->characterInstanceSave->inventory->GetQuantity("Coin", CategoryItem::Currency), 500);
    // Zone 0's own story record takes the shown character's run.
    EXPECT_EQ(Main()->GetListZoneSave(PlayMode::Story, 0)->characterInstanceSave, Record());
}

TEST_F(CharacterSelectionTest, PiecesUnlockACharacterOnlyWhenEnoughAreHeld) {
    // The price is 30 pieces, so 29 is just too few and 30 is just enough.
    for (int held : {29, 30}) {
        SCOPED_TRACE(held);
        SetUp();
        Testing::TempDir dir;
        dataPath = dir.path();
        OpenSelection([held](MainGameData& main) {
            main.listCharacterPieces.push_back({"Character3_Pieces", held});
        });
        EXPECT_EQ(TabBadge("Character3", "canBuyCharacter"), held >= 30);
        // Having enough pieces does not unlock anything yet; the lock goes away only after the
        // purchase.
        EXPECT_TRUE(TabBadge("Character3", "lockLayer"));
        ShowCharacter("Character3");
        EXPECT_EQ(TextOf("txtPriceValue"), std::to_string(held) + "/30");
        EXPECT_FALSE(Shown("ButtonStart"));
        EXPECT_EQ(Usable("ButtonBuyCharacter"), held >= 30);
        if (held >= 30) {
            ASSERT_TRUE(Press("ButtonBuyCharacter"));
            EXPECT_EQ(OwnedLevel("Character3"), 1);
            // The purchase uses up the pieces: 30 held minus 30 paid leaves 0.
            EXPECT_EQ(Main()->listCharacterPieces[0].piecesQuantity, 0);
            EXPECT_TRUE(Shown("ButtonStart"));
            EXPECT_FALSE(TabBadge("Character3", "lockLayer"));
            // Read back from storage and not from memory, to show that the purchase itself saves.
            auto stored = SaveKeys::SaveMainData.Get();
            ASSERT_TRUE(stored && *stored);
            EXPECT_EQ((*stored)->listCharacter.size(), Main()->listCharacter.size()) << "saved at once";
        }
        TearDown();
    }
}

TEST_F(CharacterSelectionTest, APriceInGemsIsMetByExactlyThatManyGems) {
    // 300 gems equal the price of Character3, which tests the boundary, and fall short of the 500
    // for Character5.
    OpenSelection([](MainGameData& main) { main.inventory->AddItem("Gem", CategoryItem::Currency, 300); });
    EXPECT_TRUE(TabBadge("Character3", "canBuyCharacter"));
    EXPECT_FALSE(TabBadge("Character5", "canBuyCharacter")) << "500 gems";
    ShowCharacter("Character3");
    EXPECT_TRUE(Usable("ButtonBuyCharacterGem"));
    EXPECT_EQ(TextOf("ButtonBuyCharacterGemText"), "300");
    ASSERT_TRUE(Press("ButtonBuyCharacterGem"));
    EXPECT_EQ(reg->currentGem->Value(), 0);
    EXPECT_EQ(OwnedLevel("Character3"), 1);
    ShowCharacter("Character5");
    // The gems are spent, so the second character cannot be bought either.
    EXPECT_FALSE(Usable("ButtonBuyCharacterGem"));
}

TEST_F(CharacterSelectionTest, UpgradeCardsRaiseTheLevelAndAnUpgradeCanUnlockAStartingWeapon) {
    // 14 cards pay for the first upgrade (14 - 5 = 9) but not for the second, which needs 10.
    OpenSelection(
        [](MainGameData& main) { main.inventory->AddItem("UpgradeCard", CategoryItem::Common, 14); });
    // The Knight at level 1: level 2 costs 5 cards, level 3 another 10.
    EXPECT_TRUE(TabBadge("Character1", "canUpgrade"));
    EXPECT_EQ(TextOf("txtUpgradeCharacterLevel"), "14/5");
    ASSERT_TRUE(Press("ButtonUpgradeCharacter"));
    EXPECT_EQ(OwnedLevel("Character1"), 2);
    // The new level is kept twice, in the owned character and in the run being prepared, and both
    // must follow the upgrade.
    EXPECT_EQ(Record()->levelCharacterUpgrade, 2);
    EXPECT_EQ(Cards(), 9);
    EXPECT_TRUE(Shown("BoxUpgradeCardCharacter"));
    EXPECT_FALSE(Shown("boxWeapon")) << "level 2 unlocks no weapon";
    EXPECT_FALSE(reg->noticeUnlockNewWeaponVariable->Value().has_value());
    EXPECT_EQ(TextOf("txtUpgradeCharacterLevel"), "9/10");
    EXPECT_FALSE(Usable("ButtonUpgradeCharacter"));
    EXPECT_FALSE(TabBadge("Character1", "canUpgrade"));
    Press("ButtonCloseUpgrade");

    // One more card makes exactly 10. It is added straight to the record, so the test switches to
    // another tab and back to have the screen redrawn.
    Main()->inventory->AddItem("UpgradeCard", CategoryItem::Common, 1);
    ShowCharacter("Character2");
    ShowCharacter("Character1");
    ASSERT_TRUE(Usable("ButtonUpgradeCharacter"));
    ASSERT_TRUE(Press("ButtonUpgradeCharacter"));
    EXPECT_EQ(OwnedLevel("Character1"), 3);
    EXPECT_EQ(Cards(), 0);
    // The notice is filled only by an upgrade that reaches a weapon's unlock level, here level 3.
    const auto& notice = reg->noticeUnlockNewWeaponVariable->Value();
    ASSERT_TRUE(notice.has_value());
    EXPECT_EQ(notice->weaponUnlock->ID, "TrainingGloves");
    EXPECT_EQ(notice->characterID, "Character1");
    EXPECT_TRUE(Shown("boxWeapon"));
    EXPECT_TRUE(Shown("iconNoticeNewWeaponUnlock"));
}

TEST_F(CharacterSelectionTest, AtTheHighestLevelThereIsNoUpgradeButton) {
    // Level 10 is the highest, and 500 cards rule out a lack of cards as the reason for the
    // missing button.
    OpenSelection([](MainGameData& main) {
        main.listCharacter[0].characterLevelUpgrade = 10;
        main.inventory->AddItem("UpgradeCard", CategoryItem::Common, 500);
    });
    EXPECT_FALSE(Shown("ButtonUpgradeCharacter"));
    EXPECT_FALSE(TabBadge("Character1", "canUpgrade"));
    EXPECT_EQ(TextOf("txtCharacterLevel"), "10");
}

TEST_F(CharacterSelectionTest, WeaponsLockBelowTheirLevelAndTheChoiceLeavesOneWeapon) {
    // At level 3 the first two weapons are open, while the third needs level 5.
    OpenSelection([](MainGameData& main) { main.listCharacter[0].characterLevelUpgrade = 3; });
    ASSERT_TRUE(Press("ButtonSelectWeapon"));
    ASSERT_TRUE(Shown("BoxSelectWeapon"));
    EXPECT_TRUE(Usable("WeaponRow0"));
    EXPECT_TRUE(Usable("WeaponRow1")) << "level 3 reached";
    EXPECT_FALSE(Usable("WeaponRow2"));
    Engine::GameObject* row = Named("WeaponRow2");
    auto* lock = NamedUnder(*row, "txtLock")->GetComponent<Engine::Text>();
    EXPECT_EQ(lock->text(), "Unlocks at level 5");
    // The list opens on the weapon the run already holds.
    EXPECT_EQ(TextOf("boxInfoItemName"), "Sword");

    // Pressing a row fills the info panel with that weapon; the confirm button that follows makes
    // the choice.
    ASSERT_TRUE(Press("WeaponRow1"));
    EXPECT_EQ(TextOf("boxInfoItemName"), "Training Gloves");
    ASSERT_TRUE(Press("ButtonSelectWeaponConfirm"));
    // The new weapon replaces the Sword, so exactly one weapon remains in the run.
    EXPECT_EQ(WeaponSlots(), (std::vector<std::string>{"TrainingGloves"}));
    EXPECT_NE(TextOf("weaponName").find("Training Gloves"), std::string::npos)
        << "the selection follows the record";
    // The box takes a moment to close after the confirmation.
    Seconds(1);
    EXPECT_FALSE(Shown("BoxSelectWeapon"));
}

TEST_F(CharacterSelectionTest, TheZoneClearedBadgeAndTheBestDayComeFromTheZonesStoryRecordInStoryModeOnly) {
    OpenSelection([](MainGameData& main) {
        // Character1 has cleared zone 0 and reached day 7 there; Character2 has neither, so its
        // tab must stay without the badge.
        main.listZoneSave[0]->listCharacterClearZone.push_back({0, "Character1"});
        main.listZoneSave[0]->listBestDayInZone.push_back({7, "Character1"});
        // A reused endless record of zone index 0 ahead of the story record.
        auto endless = std::make_shared<ZoneInstanceSave>();
        endless->playMode = PlayMode::Endless;
        // Placed at the front so that a search by zone index alone would find this endless record,
        // which has no clears or best days.
        main.listZoneSave.insert(main.listZoneSave.begin(), endless);
    });
    EXPECT_TRUE(TabBadge("Character1", "bestOfDay"));
    EXPECT_TRUE(Shown("objBestDay"));
    EXPECT_EQ(TextOf("txtBestDay"), "Best: Day 7");
    EXPECT_FALSE(TabBadge("Character2", "bestOfDay"));
    reg->modeGame->SetValue(PlayMode::Endless);
    // Changing the mode is followed by a change of character, so that the tabs are drawn again for
    // endless mode.
    ShowCharacter("Character2");
    EXPECT_FALSE(TabBadge("Character1", "bestOfDay"));
}

TEST_F(CharacterSelectionTest, TheStartWritesTheZoneRecordOfThePlayModeAndLogsIt) {
    // The selection opens on chapter 1 first and is then closed, because the test needs chapter 3,
    // which these keys unlock.
    OpenSelection({}, {{"UnlockZone3", true}, {"UnlockModeEndless", true}});
    Press("ButtonCloseChooseCharacter");
    ASSERT_TRUE(Press("Chapter3"));
    // Holds the most recent event only, so each check below must come right after the start it
    // belongs to.
    std::shared_ptr<ZentrikEngine::QMXManager::QmxLogEventData> logged;
    auto listener = reg->logCloudEventString->AddListener(
        [&logged](const std::shared_ptr<ZentrikEngine::QMXManager::QmxLogEventData>& data) {
            logged = data;
        });
    auto* box = Named("BoxChooseCharacter")->GetComponent<GRV::Scripts::Core::BoxChooseCharacter>();
    box->StartNewGame();
    // Chapters are numbered from 1 and zones from 0, so chapter 3 is zone 2 in the record, in the
    // event's 02 and in the saved current zone.
    auto zone = Main()->GetListZoneSave(PlayMode::Story, 2);
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->currentLevelInZone, 1);
    ASSERT_EQ(zone->listBestDayInZone.size(), 1u);
    EXPECT_EQ(zone->listBestDayInZone[0].characterId, "Character1");
    EXPECT_EQ(zone->listBestDayInZone[0].bestOfDay, 1);
    ASSERT_NE(logged, nullptr);
    EXPECT_EQ(logged->CloudLogEventData.count("StoryStart"), 1u);
    EXPECT_EQ(logged->AttributionLogEventData["chapter"], "02");
    EXPECT_EQ(reg->currentLevel->Value(), 1);
    EXPECT_EQ(SaveKeys::SaveCurrentZonePlay.Get(), 2);

    // Pretends the player had got to level 6, so that the later check for 1 shows that a new start
    // resets it.
    zone->currentLevelInZone = 6;
    box->StartNewGame();  // the same character again: no second row
    ShowCharacter("Character2");
    box->StartNewGame();
    EXPECT_EQ(zone->currentLevelInZone, 1);
    // Three starts with two characters give two rows, one per character.
    EXPECT_EQ(zone->listBestDayInZone.size(), 2u);

    // Endless: a record of zone 99 first, then that record reused with zone 0; no story record moves.
    reg->modeGame->SetValue(PlayMode::Endless);
    box->StartNewGame();
    // In endless mode the lookup does not depend on the zone index: asking for 0 returns the
    // record whose index is 99.
    auto endless = Main()->GetListZoneSave(PlayMode::Endless, 0);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->currentZoneIndex, 99);
    EXPECT_EQ(logged->CloudLogEventData.count("EndlessStart"), 1u);
    box->StartNewGame();
    // The second start changed the object already held here, so the record was reused and not
    // replaced by a new one.
    EXPECT_EQ(endless->currentZoneIndex, 0);
    EXPECT_EQ(endless->currentLevelInZone, 1);
    // Still the same story record object in story mode, untouched by the endless starts.
    EXPECT_EQ(Main()->GetListZoneSave(PlayMode::Story, 2), zone);
    EXPECT_EQ(zone->playMode, PlayMode::Story);
    // The listener writes to a local variable by reference, so it must be removed before the test
    // returns.
    reg->logCloudEventString->RemoveListener(listener);
}

}  // namespace
