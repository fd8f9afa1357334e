// The home controller and the chapter list on the home scene: the chapters that open, the continue
// offers of story and endless runs and what each answer publishes, the rewards that follow from
// saved progress, the feature notices and the daily reward's first opening.

#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "data/save/SaveKeys.h"
#include "engine/ui/Text.h"
#include "framework/ui/UIElement.h"
#include "screens/home/HomeFixture.h"

namespace {

using namespace Quorvale::Scripts::SoScript::SaveData;
using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::CharacterInstanceSave;
using GRV::Scripts::Core::Inventory;

// Each case writes a save, boots the home scene through the fixture, presses buttons by name and
// reads the outcome from the register, the save keys and the scene's objects. Saved runs are
// pushed into the main record in memory, then SaveAndReopen stores them and rebuilds the scene so
// that home starts with them present. Cases that need several boots call SetUp and TearDown
// themselves and point dataPath at a new folder before opening home.
class HomeScreensTest : public Testing::HomeFixture {
protected:
    std::shared_ptr<MainGameData> Main() const { return reg->mainGameSaveData->Value(); }

    // A saved run of a zone holding this many coins.
    static std::shared_ptr<ZoneInstanceSave> SavedRun(PlayMode mode, int zone, int day, int coins) {
        // The zone index counts from 0 while the screen counts chapters from 1, so zone 2 is
        // Chapter 3. The day is used as it stands.
        auto record = std::make_shared<ZoneInstanceSave>();
        record->playMode = mode;
        record->currentZoneIndex = zone;
        record->currentLevelInZone = day;
        record->characterInstanceSave = std::make_shared<CharacterInstanceSave>();
        record->characterInstanceSave->characterID = "Character1";
        record->characterInstanceSave->inventory->AddItem("Coin", CategoryItem::Currency, coins);
        return record;
    }
    static int Coins(const ZoneInstanceSave& record) {
        return record.characterInstanceSave->inventory->GetQuantity("Coin", CategoryItem::Currency);
    }
    // Stores the main record as it stands and comes home again, as after a run.
    void SaveAndReopen() {
        // Storing comes before the reload, so the new home scene finds the same runs in the
        // register and under the save key.
        SaveKeys::SaveMainData.Set(Main());
        ReopenHome();
    }
    // The search starts at the parent because child names such as objUnlock repeat in several
    // chapter rows. A missing parent, child or text component gives an empty string, so a
    // comparison fails instead of the test crashing.
    std::string TextOf(const std::string& parent, const std::string& child) const {
        Engine::GameObject* owner = Named(parent);
        Engine::GameObject* object = owner ? NamedUnder(*owner, child) : nullptr;
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "";
    }
};

TEST_F(HomeScreensTest, AFreshProfileOpensOnlyTheFirstChapterAndItsVisitIsRemembered) {
    OpenHome();
    ASSERT_TRUE(Press("ButtonStory"));
    EXPECT_TRUE(Usable("Chapter1"));
    for (const char* locked : {"Chapter2", "Chapter3", "Chapter4", "Chapter5"}) {
        EXPECT_FALSE(Usable(locked)) << locked;
        // activeSelf reads the object's own switch, whatever the state of its parents.
        EXPECT_TRUE(NamedUnder(*Named(locked), "objUnlock")->activeSelf()) << locked;
    }
    EXPECT_EQ(TextOf("Chapter2", "txtUnlockZone"), "Complete chapter 1 to unlock!");
    EXPECT_EQ(TextOf("Chapter3", "txtChapter"), "Chapter 3");
    EXPECT_EQ(TextOf("Chapter3", "txtNameChapter"), "Zone 3: The Bone Canyon");
    EXPECT_TRUE(Shown("txtNewObj"));

    ASSERT_TRUE(Press("Chapter1"));
    EXPECT_TRUE(SaveKeys::FirstUnlockZone1.Get());
    EXPECT_FALSE(Shown("txtNewObj")) << "the visit hides the marker while the list stays open";
    EXPECT_TRUE(Shown("BoxChooseCharacter"));
    EXPECT_FALSE(Usable("Chapter1")) << "the row waits for the selection to close";
    ASSERT_TRUE(Press("ButtonCloseChooseCharacter"));
    EXPECT_TRUE(Usable("Chapter1"));

    ReopenHome();
    EXPECT_TRUE(NamedUnder(*Named("mainStory"), "txtNewObj")->activeSelf())
        << "four chapters were never opened";
}

TEST_F(HomeScreensTest, AChapterUnlockedWhileTheListIsOpenOpensAtOnce) {
    OpenHome();
    Press("ButtonStory");
    ASSERT_FALSE(Usable("Chapter3"));
    // The list is not reopened between the two checks, so the row has to react to the variable's
    // change itself.
    reg->isUnlockZone3->SetValue(true);
    Frames(1);
    EXPECT_TRUE(Usable("Chapter3"));
    EXPECT_FALSE(NamedUnder(*Named("Chapter3"), "objUnlock")->activeSelf());
}

TEST_F(HomeScreensTest, TheSavedZoneIsOfferedToContinueAndOtherChaptersStartAnew) {
    // SaveCurrentZoneStoryPlay 2 with LastLevelPlay 4 describes the run that is offered below as
    // Chapter 3, Day 4.
    OpenHome({{"UnlockZone2", true},
              {"UnlockZone3", true},
              {"SaveCurrentZoneStoryPlay", 2},
              {"LastLevelPlay", 4},
              {"CanContinue", true}});
    Main()->listZoneSave.push_back(SavedRun(PlayMode::Story, 2, 4, 333));
    Main()->listZoneSave.push_back(SavedRun(PlayMode::Story, 1, 2, 500));
    SaveAndReopen();
    Press("ButtonStory");

    // Chapter2 is zone 1, which does have a record in the list. The saved zone is 2, though, so no
    // continue dialog is raised for it.
    ASSERT_TRUE(Press("Chapter2"));
    EXPECT_EQ(Dialog(), nullptr) << "no saved run of zone 1 to continue: the selection opens";
    EXPECT_TRUE(Shown("BoxChooseCharacter"));
    Press("ButtonCloseChooseCharacter");

    ASSERT_TRUE(Press("Chapter3"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->content, "Continue your saved run?(Chapter 3: Day 4)");
    ASSERT_TRUE(Press("btnConfirmNo"));
    EXPECT_TRUE(Shown("BoxChooseCharacter"));
    // Two records were pushed and one is dropped, so a count of 2 means that the list also holds a
    // record this case did not add.
    ASSERT_EQ(Main()->listZoneSave.size(), 2u) << "only the zone's record goes";
    EXPECT_EQ(Main()->GetListZoneSave(PlayMode::Story, 2), nullptr);
    // Refusing clears the continue flag and gives the revive back, but the saved zone stays 2
    // because the same chapter is being started again.
    EXPECT_EQ(SaveKeys::SaveCurrentZoneStoryPlay.Get(), 2);
    EXPECT_FALSE(reg->canContinue->Value());
    EXPECT_TRUE(SaveKeys::PlayerRevive.Get());
}

TEST_F(HomeScreensTest, ContinuingAStoryRunPublishesItsInventoryBeforeItsCoinsAndStartsTheRun) {
    OpenHome({{"SaveCurrentZoneStoryPlay", 0},
              {"LastLevelPlay", 3},
              {"CanContinue", true},
              {"UnlockZone2", true}});
    // The list is emptied first so that indexes 0 and 1 below mean the two runs pushed here.
    Main()->listZoneSave.clear();
    Main()->listZoneSave.push_back(SavedRun(PlayMode::Story, 0, 3, 333));
    Main()->listZoneSave.push_back(SavedRun(PlayMode::Story, 1, 2, 500));
    SaveAndReopen();
    Press("ButtonStory");
    ASSERT_TRUE(Press("Chapter1"));
    ASSERT_NE(Dialog(), nullptr);
    // The run published last is the other zone's (as after coming home from it).
    reg->mainInventory->SetValue(Main()->listZoneSave[1]->characterInstanceSave->inventory);
    // The other run's inventory is the current one at this moment. If the coins were published
    // before the inventory, 333 could land in that run and its 500 would change, which the last
    // coin check would catch.
    ASSERT_TRUE(Press("btnConfirmYes"));
    EXPECT_EQ(reg->currentCoin->Value(), 333);
    EXPECT_EQ(reg->currentLevel->Value(), 3);
    EXPECT_EQ(reg->mainInventory->Value(), Main()->listZoneSave[0]->characterInstanceSave->inventory);
    EXPECT_EQ(Coins(*Main()->listZoneSave[1]), 500) << "no other saved run's coins move";
    // The run's scene is loaded after a delay, so time has to pass before it can be found.
    Seconds(2.5f);
    EXPECT_TRUE(SceneLoaded("SampleScene"));
}

TEST_F(HomeScreensTest, EndlessModeIsGatedAndItsSavedRunIsContinuedOrDropped) {
    OpenHome();
    ASSERT_TRUE(Press("ButtonEndless"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->content, "Reach zone 2, day 5 to unlock this feature!") << "zone counted from 1";
    EXPECT_TRUE(Shown("objUnlock"));
    // The test framework calls SetUp before the body and TearDown after it, so this TearDown and
    // the SetUp below split the case into two complete boots: one with endless mode locked, one
    // with it unlocked.
    TearDown();

    SetUp();
    Testing::TempDir dir;
    // The path has to be set before OpenHome, which both writes the save and boots from that
    // folder.
    dataPath = dir.path();
    OpenHome({{"UnlockModeEndless", true}});
    EXPECT_FALSE(Shown("objUnlock"));
    Main()->listZoneSave.push_back(SavedRun(PlayMode::Endless, 0, 7, 77));
    Main()->listZoneSave.push_back(SavedRun(PlayMode::Story, 1, 2, 500));
    SaveAndReopen();
    EXPECT_EQ(TextOf("objContinueEndless", "txtLevelEndless"), "Day 7");

    ASSERT_TRUE(Press("ButtonEndless"));
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->content, "Continue your saved run? (Day 7)");
    // The level is already 7 while the dialog is open, before any answer is given.
    EXPECT_EQ(reg->currentLevel->Value(), 7);
    ASSERT_TRUE(Press("btnConfirmNo"));
    EXPECT_EQ(reg->modeGame->Value(), PlayMode::Endless);
    EXPECT_TRUE(Shown("BoxChooseCharacter"));
    EXPECT_EQ(Main()->GetListZoneSave(PlayMode::Endless, 0), nullptr);
    // Main() reads the record in memory, while this reads the stored one. The optional and the
    // pointer inside it are both checked because either can be empty.
    auto stored = SaveKeys::SaveMainData.Get();
    ASSERT_TRUE(stored && *stored);
    EXPECT_NE((*stored)->GetListZoneSave(PlayMode::Endless, 0), nullptr)
        << "the drop is saved with the next save";
    Press("ButtonCloseChooseCharacter");

    // The refusal above removed the endless run, so an equal one is put back to try the other
    // answer. It goes straight into the live list, without reopening home.
    Main()->listZoneSave.insert(Main()->listZoneSave.begin(), SavedRun(PlayMode::Endless, 0, 7, 77));
    ASSERT_TRUE(Press("ButtonEndless"));
    // The story run's inventory is made current so that coins published too early would show up as
    // a change to its 500.
    reg->mainInventory->SetValue(
        Main()->GetListZoneSave(PlayMode::Story, 1)->characterInstanceSave->inventory);
    ASSERT_TRUE(Press("btnConfirmYes"));
    EXPECT_EQ(reg->modeGame->Value(), PlayMode::Endless);
    EXPECT_EQ(reg->currentCoin->Value(), 77);
    EXPECT_EQ(Coins(*Main()->GetListZoneSave(PlayMode::Story, 1)), 500);
}

TEST_F(HomeScreensTest, SavedProgressGrantsTheFifthZoneAndTheThirdZonesCharacterOnce) {
    // The first two cases differ only in whether the zone 4 run holds a clear record. The third
    // has that record too, but its zone 5 was already visited, so nothing is granted and both the
    // key and the variable read false.
    struct Case {
        const char* name;
        nlohmann::json save;
        bool cleared;
        bool zone5;
    } cases[] = {
        {"zone 4 cleared", {{"UnlockZone4", true}}, true, true},
        {"zone 4 not cleared", {{"UnlockZone4", true}}, false, false},
        {"zone 5 visited before", {{"UnlockZone4", true}, {"FirstUnlockZone5", true}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Testing::TempDir dir;
        dataPath = dir.path();
        OpenHome(c.save);
        // Index 3 is the fourth zone.
        auto fourth = SavedRun(PlayMode::Story, 3, 1, 150);
        if (c.cleared) fourth->listCharacterClearZone.push_back({3, "Character1"});
        Main()->listZoneSave.push_back(fourth);
        // Home is built twice in each case, once by OpenHome and once here, so a character granted
        // on every opening would be counted twice below.
        SaveAndReopen();
        EXPECT_EQ(SaveKeys::UnlockZone5.Get(), c.zone5);
        EXPECT_EQ(reg->isUnlockZone5->Value(), c.zone5);
        // The third zone's character comes with the fourth zone open, once.
        int paladins = 0;
        for (const auto& owned : Main()->listCharacter) paladins += owned.characterId == "Character5";
        EXPECT_EQ(paladins, 1);
        auto stored = SaveKeys::SaveMainData.Get();
        ASSERT_TRUE(stored && *stored);
        // Equal sizes show that the granted character reached the stored record and not only the
        // one in memory.
        EXPECT_EQ((*stored)->listCharacter.size(), Main()->listCharacter.size());
        TearDown();
    }
}

TEST_F(HomeScreensTest, TheDailyRewardOpensByItselfOnceAfterTheFirstPlayAndItsBadgeFollowsTheDays) {
    struct Case {
        const char* name;
        nlohmann::json save;
        bool received;
        bool usable;
    } cases[] = {
        {"past the first play", {{"FirstTimePlay", false}}, true, true},
        {"still the first play", {{"FirstTimePlay", true}, {"FirstDialogue", false}}, false, true},
        {"every day claimed", {{"FirstTimePlay", false}, {"DailyReward", 8}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The folder is declared inside the loop and TearDown is the loop's last step, so the
        // folder outlives the application that uses it.
        Testing::TempDir dir;
        dataPath = dir.path();
        // OpenHome is avoided here because it forces FirstTimePlay to false and marks the daily
        // reward as received, the two values this case is about.
        WriteSave(c.save);
        Open("Home");
        EXPECT_EQ(SaveKeys::FirstTimeReceiveDailyReward.Get(), c.received);
        EXPECT_EQ(Shown("BoxDailyReward"), c.received) << "the box opens by itself when it is received";
        // Usable checks only that the button is active and interactable, so the reward box lying
        // over it does not make it false.
        EXPECT_EQ(Usable("ButtonDailyReward"), c.usable);
        EXPECT_TRUE(Shown("objEffectDaily")) << "nothing was ever claimed";
        TearDown();
    }
}

TEST_F(HomeScreensTest, TheHomeButtonsOpenTheirBoxesOverTheScreen) {
    OpenHome({{"UnlockLuckySpin", true}, {"UnlockAchievement", true}});
    // Settings comes first and last, so one box is also opened again after it was closed.
    for (const auto& [button, box] :
         std::vector<std::pair<std::string, std::string>>{{"ButtonSettings", "BoxSettings"},
                                                          {"ButtonLuckySpin", "BoxLuckySpin"},
                                                          {"ButtonAchievement", "PanelAchievement"},
                                                          {"ButtonDailyReward", "BoxDailyReward"},
                                                          {"ButtonSettings", "BoxSettings"}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Press(button));
        Frames(30);
        ASSERT_TRUE(Shown(box));
        // The press goes through the pointer, so the open box can catch it. Its result is ignored
        // because only the story layer staying hidden matters.
        Press("ButtonStory");
        EXPECT_FALSE(Shown("layerStory")) << "the box covers the home screen";
        Named(box)->GetComponent<ZentrikEngine::UI::UIElement>()->close();
        // Closing takes some frames, so the box is checked only after 60 of them.
        Frames(60);
        EXPECT_FALSE(Shown(box));
    }
}

}  // namespace
