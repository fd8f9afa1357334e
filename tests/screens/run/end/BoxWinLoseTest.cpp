// The end-of-run screen in a booted run scene: a real run lost and taken home with its rewards on
// the disk, a cleared zone with its character and a video multiplier, the rewards of each play
// mode, the best score, the zone progress and the feature unlocks.

#include <gtest/gtest.h>

#include <tuple>

#include "data/GameManager.h"
#include "data/config/GameConfig.h"
#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/SaveStore.h"
#include "engine/Scene.h"
#include "engine/ui/EventSystem.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "platform/AdNetwork.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "screens/run/GUIManager.h"
#include "screens/run/end/BoxWinLose.h"

namespace {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::GUIManager;
using GRV::Scripts::Core::RewardType;
using Quorvale::Scripts::SoScript::SaveData::MainGameData;
using Quorvale::Scripts::SoScript::SaveData::PlayMode;
using Quorvale::Scripts::SoScript::SaveData::ZoneInstanceSave;
using Quorvale::Scripts::UI::BoxWinLose;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

// Registers itself for the event when constructed and unregisters in its destructor, so a test
// holds one as a local and hears only what is sent during that local's lifetime.
struct UnlockHeard : Engine::EventListener<Quorvale::Scripts::UI::Popup::UnlockCharacterEvent> {
    std::vector<Quorvale::Scripts::UI::Popup::UnlockCharacterEvent> heard;
    UnlockHeard() { Engine::EventBus::AddListener<Quorvale::Scripts::UI::Popup::UnlockCharacterEvent>(this); }
    ~UnlockHeard() override {
        // The bus was handed a plain this pointer, so it has to be taken back before the object
        // dies at the end of the test body.
        Engine::EventBus::RemoveListener<Quorvale::Scripts::UI::Popup::UnlockCharacterEvent>(this);
    }
    void OnBusEvent(const Quorvale::Scripts::UI::Popup::UnlockCharacterEvent& e) override {
        // The event is copied, so a test can still inspect it long after the dispatch is over.
        heard.push_back(e);
    }
};

// Tests call Start or StartHeld first, because hud and box are null until then and nearly every
// helper reads through one of them. They then either play through the real state changes or set
// the register's values and show the end screen by hand with EndAs.
class BoxWinLoseTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        // The config is reached through a shared instance, and one test replaces this list. The
        // copy taken here lets TearDown put the rules back, so no later test runs with changed
        // ones.
        rules = GRV::Scripts::Core::GameConfig::Instance()->listUnlockFeature;
    }
    void TearDown() override {
        GRV::Scripts::Core::GameConfig::Instance()->listUnlockFeature = rules;
        RunSceneFixture::TearDown();
    }

    // Boots the run and looks up the HUD and the end screen in it. Both are raw pointers into the
    // run scene and are valid only while that scene is loaded.
    void Start() {
        StartRun();
        hud = GUIManager::Instance();
        box = hud->losePanel->GetComponent<BoxWinLose>();
        ASSERT_NE(box, nullptr);
    }
    // Into the day, then held there (simulation stopped), for screens shown by hand.
    void StartHeld() {
        Start();
        // The lost-run test waits the same 2.1 seconds to find the state at Playing, so the pause
        // takes hold inside the day and not during the lead-in.
        Seconds(2.1f);
        SetState(GameState::Pause);
    }
    // Shows the end screen for a run ended in this state (closing it first, which grants).
    void EndAs(GameState state) {
        // The state must be in the register before the screen is shown, since the win or lose
        // view, the rewards and the zone progress are worked out for that state.
        reg->gameState->SetValueRaw(state);
        ShowAgain();
    }
    bool ScreenOpen() const { return hud->losePanel->gameObject().activeSelf(); }
    // Alpha has to be exactly 1, so a panel still fading in counts as not shown, and so does a
    // fully visible one that takes no clicks yet.
    bool ButtonsShown() const { return box->panelButton->alpha == 1 && box->panelButton->interactable; }
    std::shared_ptr<MainGameData> Main() const { return reg->mainGameSaveData->Value(); }
    // The rows as (type, quantity).
    std::vector<std::pair<RewardType, int>> Rows() const {
        // The rows keep the screen's order, so comparing with a whole list checks types,
        // quantities and order at once.
        std::vector<std::pair<RewardType, int>> out;
        for (const auto& row : box->listRewardEndGame()) out.emplace_back(row->rewardType, row->quantity);
        return out;
    }
    // Shows the end screen again for the register's current state (closing it first grants).
    void ShowAgain() {
        // Closing grants the rows of the previous showing, so inventory totals add up over
        // repeated calls. Tests that loop over cases therefore compare the rows, not the
        // inventory.
        hud->losePanel->close();
        hud->losePanel->show();
        // Covers the 0.6 and 0.3 seconds after which the lost-run test finds the buttons shown. It
        // is not enough when an interstitial plays first.
        Seconds(0.9f);
    }
    std::string DialogText() const {
        // No dialog request yet reads as an empty text, so a comparison fails cleanly and does not
        // dereference null.
        const auto& request = reg->dialogNotificationDataSoVariable->Value();
        return request ? request->content : "";
    }
    // Takes the save as an argument so the same lookup serves both the live save and the one read
    // back from disk. A save without an inventory counts as holding 0.
    static int Quantity(const MainGameData& main, const std::string& id, CategoryItem category) {
        return main.inventory ? main.inventory->GetQuantity(id, category) : 0;
    }

    GUIManager* hud = nullptr;
    BoxWinLose* box = nullptr;
    std::vector<GRV::Scripts::Core::UnlockFeatureConfig> rules;
};

// Follows one run through Playing, Revive and Lose to the end screen and then Home, with no state
// set by hand. The waits are cumulative, so changing one moves every check after it.
TEST_F(BoxWinLoseTest, ALostRunEndsOnTheEndScreenAndItsRewardsAreOnTheDiskOnceThePlayerIsHome) {
    Start();
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    core->MainPlayer()->GetComponent<GRV::Scripts::Core::Health>()->CauseDamage(1e9, nullptr, nullptr,
                                                                                nullptr);
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Revive);
    Seconds(2.6f);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnNoThanks"));
    Seconds(0.6f);
    ASSERT_EQ(State(), GameState::Lose);
    EXPECT_FALSE(ScreenOpen()) << "behind the black layer first";
    Seconds(1.1f);
    ASSERT_TRUE(ScreenOpen());
    EXPECT_FALSE(ButtonsShown()) << "the buttons wait for the screen to play in";
    Seconds(0.6f);

    EXPECT_EQ(box->txtDay->text(), "Day 1");
    EXPECT_EQ(box->txtScore->text(), "Score\n1000");
    EXPECT_TRUE(box->objLose->activeSelf());
    EXPECT_FALSE(box->objWin->activeSelf());
    EXPECT_TRUE(box->objHighScore->activeSelf()) << "the first score is a best";
    EXPECT_EQ(SaveKeys::BestScore.Get(), 1000);
    // Zone 0, day 1: 6 gems, and the profile's first story end gives 5 cards.
    EXPECT_EQ(Rows(), (std::vector<std::pair<RewardType, int>>{{RewardType::Currency, 6},
                                                               {RewardType::UpgradeCard, 5}}));
    // The first-play flag is already cleared while the screen is open, whereas the gems checked on
    // the next line are still 0 because granting waits for the close.
    EXPECT_FALSE(SaveKeys::FirstTimePlay.Get());
    EXPECT_EQ(Quantity(*Main(), "Gem", CategoryItem::Currency), 0) << "granted only when the screen closes";
    const std::string title = box->txtTitleOnly->text();
    EXPECT_EQ(title.find("[number]"), std::string::npos) << title;
    Seconds(0.3f);
    ASSERT_TRUE(ButtonsShown());

    // Going home closes the end screen, and that is what grants the 6 gems and 5 cards. From here
    // on hud and box must not be used, as the run scene they point into is unloaded.
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnHome"));
    Seconds(2.5f);
    ASSERT_EQ(GUIManager::Instance(), nullptr) << "the run scene is gone";
    EXPECT_EQ(Engine::SceneManager::GetActiveScene()->name(), "Home");

    // What the disk holds, read back as the next start reads it.
    Engine::SaveStore::Open(dataDir_.path());
    auto saved = SaveKeys::SaveMainData.Get();
    // Closing before the first ASSERT matters: a failed ASSERT leaves the test at once and would
    // otherwise leave the store open on this test's folder.
    Engine::SaveStore::Close();  // later boots pick their own folder again
    // Both levels are checked because the lines below dereference twice, once for the read result
    // and once for the save it holds.
    ASSERT_TRUE(saved && *saved);
    EXPECT_EQ(Quantity(**saved, "Gem", CategoryItem::Currency), 6);
    EXPECT_EQ(Quantity(**saved, "UpgradeCard", CategoryItem::Common), 5);
    ASSERT_FALSE((*saved)->listZoneSave.empty());
    const auto& zone = *(*saved)->listZoneSave.front();
    ASSERT_EQ(zone.listBestDayInZone.size(), 1u);
    EXPECT_EQ(zone.listBestDayInZone[0].bestOfDay, 1);
    EXPECT_TRUE(zone.listCharacterClearZone.empty()) << "a loss clears nothing";
}

TEST_F(BoxWinLoseTest, AClearedZoneWinsItsCharacterAndAWatchedVideoMultipliesEverythingElse) {
    Start();
    Seconds(2.1f);
    // Has to exist before the state turns to YouWon, since the unlock event is sent while the end
    // screen is being shown and a later listener would miss it.
    UnlockHeard unlocks;
    reg->currentLevel->SetValueRaw(3);  // the test zone's last day
    // Hats collected during the run come back as a reward row of their own, here with quantity 2,
    // behind the table rewards and the character.
    reg->mainInventory->Value()->AddItem("NoelHat", CategoryItem::Common, 2);
    SetState(GameState::YouWon);
    EXPECT_TRUE(ScreenOpen()) << "at once after a cleared zone";
    Seconds(0.6f);
    // Zone 0 gives 6 gems on day 1, 7 on day 2 and 8 on day 3. The 5 cards are again those of the
    // profile's first story end.
    ASSERT_EQ(Rows(), (std::vector<std::pair<RewardType, int>>{{RewardType::Currency, 8},
                                                               {RewardType::UpgradeCard, 5},
                                                               {RewardType::Character, 1},
                                                               {RewardType::NoelHat, 2}}));
    ASSERT_EQ(unlocks.heard.size(), 1u);
    EXPECT_EQ(unlocks.heard[0].idCharacter, "Character3");
    EXPECT_FALSE(unlocks.heard[0].isShowPanel);
    EXPECT_TRUE(box->objWin->activeSelf());
    EXPECT_TRUE(box->panelConfetti->activeSelf());
    Seconds(0.3f);
    EXPECT_TRUE(hud->unlockCharacterPanel->gameObject().activeSelf()) << "the HUD shows the won character";
    ASSERT_TRUE(ButtonsShown());
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnCloseUnlockInGame"));
    Seconds(0.1f);

    // The multiplier is random, so it is read once before the click and every later amount is
    // derived from it. With m = 3 the rows become 24 gems, 15 cards and 6 hats.
    const int m = box->currentRandomReward();
    ASSERT_GE(m, 2);
    ASSERT_LE(m, 4);
    EXPECT_EQ(box->txtRandomReward->text(), "x" + std::to_string(m) + " Rewards");
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnReward"));
    EXPECT_FALSE(box->objReward->activeSelf()) << "one offer per showing";
    Seconds(3.2f);  // the stand-in's video
    // The character row stays at 1 whatever m is, because a character is owned or not and cannot
    // be multiplied.
    EXPECT_EQ(Rows(), (std::vector<std::pair<RewardType, int>>{{RewardType::Currency, 8 * m},
                                                               {RewardType::UpgradeCard, 5 * m},
                                                               {RewardType::Character, 1},
                                                               {RewardType::NoelHat, 2 * m}}));

    // The clearing entry belongs to the hero who played the run, not to Character3 who was won in
    // it.
    const std::string hero = reg->userDataVariable->Value()->characterID;
    hud->losePanel->close();  // what leaving the scene does to it
    auto main = Main();
    EXPECT_EQ(Quantity(*main, "Gem", CategoryItem::Currency), 8 * m);
    EXPECT_EQ(Quantity(*main, "UpgradeCard", CategoryItem::Common), 5 * m);
    EXPECT_EQ(Quantity(*main, "NoelHat", CategoryItem::Common), 2 * m);
    EXPECT_EQ(std::count_if(main->listCharacter.begin(), main->listCharacter.end(),
                            [](const auto& c) { return c.characterId == "Character3"; }),
              1);
    const auto& zone = *main->listZoneSave.front();
    ASSERT_EQ(zone.listCharacterClearZone.size(), 1u);
    EXPECT_EQ(zone.listCharacterClearZone[0].characterId, hero);
    // Closing empties the rows and drops the pending character reward. The close at the start of
    // ShowAgain below therefore has nothing left to grant a second time.
    EXPECT_TRUE(box->listRewardEndGame().empty());
    EXPECT_FALSE(reg->showUnlockCharacterInGame->Value().characterRewardEndGame);

    // Shown again on the same day, the character is owned now: no character row, no event.
    ShowAgain();
    // The three rows left are gems, cards and hats. The state is still YouWon, so this showing
    // also tries to record the clear again, which the check on the clearing list covers.
    EXPECT_EQ(Rows().size(), 3u);
    EXPECT_EQ(unlocks.heard.size(), 1u);
    ASSERT_EQ(main->listZoneSave.front()->listCharacterClearZone.size(), 1u)
        << "a zone is cleared once per hero";
}

TEST_F(BoxWinLoseTest, NoVideoOrAFailedOneLeavesTheRewardsAsTheyAre) {
    struct Case {
        const char* setup;
        const char* dialog;
    };
    for (const Case& c : {Case{"none ready", "des/txt_no_video_available"},
                          Case{"show fails", "des/txt_watch_video_failure"}}) {
        SCOPED_TRACE(c.setup);
        // Only the first case boots a run. The second finds hud already set and reuses the same
        // screen.
        if (!hud) StartHeld();
        if (std::string(c.setup) == "none ready")
            Platform::AdNetwork::SetRewardedAvailable(false);
        else
            Platform::AdNetwork::Script().rewardedResult = "failed";
        EndAs(GameState::YouWon);
        const auto before = Rows();
        // An empty list would make the later equality check pass without proving anything.
        ASSERT_FALSE(before.empty());
        ASSERT_TRUE(Engine::EventSystem::ClickElement("btnReward"));
        Frames(2);
        EXPECT_EQ(DialogText(), Engine::Localization::Translate(c.dialog));
        EXPECT_EQ(Rows(), before);
        // The offer is used up by the click even though no reward came of it, just as after a
        // watched video.
        EXPECT_FALSE(box->objReward->activeSelf());
        ASSERT_TRUE(Engine::EventSystem::ClickElement("btnConfirm"));
        // The second case needs a video that is available but fails while showing, so the setting
        // of the first case has to be undone here.
        Platform::AdNetwork::SetRewardedAvailable(true);
        Frames(2);
    }
}

TEST_F(BoxWinLoseTest, TheRewardsFollowThePlayModeAndTheTables) {
    StartHeld();
    // Otherwise the first story case would get the fixed 5 cards of a first story end. That number
    // also lies within 2 to 5, so the check would pass without the table draw being used.
    SaveKeys::FirstTimePlay.Set(false);
    struct Case {
        PlayMode mode;
        int zone, day;
        int gems;  // -1: no rows
        // Both ends are inclusive, as the card count is drawn at random from the table's range.
        int cardsMin, cardsMax;
    };
    const Case cases[] = {
        {PlayMode::CoOp, 0, 2, -1, 0, 0},      // co-op earns nothing
        {PlayMode::Story, 0, 2, 7, 2, 5},      // zone 0 day 2: 7 gems, cards drawn from 2 to 5
        {PlayMode::Story, 7, 2, -1, 0, 0},     // a zone without a table entry
        {PlayMode::Endless, 0, 2, 8, 2, 4},    // the endless row of day 2
        {PlayMode::Endless, 0, 30, 64, 0, 9},  // the last row from its own day on
        {PlayMode::Endless, 0, 45, 64, 0, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " zone " << c.zone << " day " << c.day);
        reg->modeGame->SetValueRaw(c.mode);
        reg->currentZoneLevel->SetValueRaw(c.zone);
        reg->currentLevel->SetValueRaw(c.day);
        EndAs(GameState::Lose);
        const auto rows = Rows();
        if (c.gems < 0) {
            EXPECT_TRUE(rows.empty());
            if (c.mode == PlayMode::CoOp) {
                EXPECT_TRUE(box->boxRewardItem->GetItemsActive().empty()) << "the list view keeps no rows";
            }
            continue;
        }
        // Two rows are required even where the card range starts at 0, so on endless days 30 and
        // 45 a draw of 0 cards still leaves a card row.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], std::make_pair(RewardType::Currency, c.gems));
        EXPECT_EQ(rows[1].first, RewardType::UpgradeCard);
        EXPECT_GE(rows[1].second, c.cardsMin);
        EXPECT_LE(rows[1].second, c.cardsMax);
        EXPECT_EQ(box->boxRewardItem->GetItemsActive().size(), 2u);
    }
    EXPECT_FALSE(SaveKeys::FirstTimePlay.Get());
}

TEST_F(BoxWinLoseTest, OnlyAScoreAboveTheBestIsANewBest) {
    StartHeld();
    // With no kills on day 1 the score is exactly 1000, which both best values below are chosen
    // around.
    reg->totalEnemyKill->SetValueRaw(0);
    reg->currentLevel->SetValueRaw(1);
    // A best of 1000 is only equalled, so no badge shows and the key stays. A best of 999 is
    // beaten, so the badge shows and the key becomes 1000.
    for (int64_t best : {1000, 999}) {
        SCOPED_TRACE(best);
        SaveKeys::BestScore.Set(best);
        EndAs(GameState::YouWon);
        EXPECT_EQ(box->objHighScore->activeSelf(), best < 1000);
        EXPECT_EQ(SaveKeys::BestScore.Get(), 1000);
    }
}

TEST_F(BoxWinLoseTest, ADueInterstitialPlaysBeforeTheButtonsShow) {
    StartHeld();
    Engine::SaveStore::Save("is_enable_inter_ads", true);  // the level gate is open
    // Counted before the showing, so the check looks at the difference and does not depend on
    // interstitials shown earlier.
    const int shown = Platform::AdNetwork::InterstitialShowCount();
    reg->gameState->SetValueRaw(GameState::Lose);
    hud->losePanel->show();
    // Without an interstitial these 0.9 seconds are enough for the buttons, so their absence below
    // shows that they really wait for it.
    Seconds(0.9f);
    EXPECT_EQ(Platform::AdNetwork::InterstitialShowCount(), shown + 1) << "every lost end screen is due";
    EXPECT_FALSE(ButtonsShown()) << "the buttons wait for the interstitial";
    Seconds(1.2f);  // the stand-in's interstitial
    EXPECT_TRUE(ButtonsShown());
}

TEST_F(BoxWinLoseTest, TheTitleCountsFromTheZonesFakePlayersEntryElseFrom100To9999) {
    StartHeld();
    // Zone 0 day 2 has an entry of [4171, 6951); zone 7 has none.
    for (auto [zone, low, high] : {std::tuple{0, 4171, 6950}, std::tuple{7, 100, 9999}}) {
        SCOPED_TRACE(zone);
        reg->currentZoneLevel->SetValueRaw(zone);
        reg->currentLevel->SetValueRaw(2);
        EndAs(GameState::Lose);
        const std::string title = box->txtTitleOnly->text();
        const size_t digits = title.find_first_of("0123456789");
        // Must come before substr, which throws when given npos as its start.
        ASSERT_NE(digits, std::string::npos) << title;
        // stoi stops at the first character that is not a digit, so the words after the count do
        // not disturb it.
        const int count = std::stoi(title.substr(digits));
        EXPECT_GE(count, low);
        EXPECT_LE(count, high);
    }
}

// Needs no booted run, since the replacement is a static function of the text and the count. A tag
// counts only when the whole bracketed word is exactly [number]; in the nested case the word
// starts at the outer bracket and so does not match.
TEST(BoxWinLoseTitle, EveryNumberTagTakesTheCountAndOtherBracketedWordsStay) {
    EXPECT_EQ(BoxWinLose::GetDescription("Only [number] of [number]!", 42), "Only 42 of 42!");
    EXPECT_EQ(BoxWinLose::GetDescription("[name] and [number]", 7), "[name] and 7");
    EXPECT_EQ(BoxWinLose::GetDescription("[a [number]]", 7), "[a [number]]") << "one bracketed word";
    EXPECT_EQ(BoxWinLose::GetDescription("no tags", 7), "no tags");
}

// ---------------- zone progress ----------------

class ZoneProgressTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        hero = std::make_shared<GRV::Scripts::Core::CharacterInstanceSave>();
        hero->characterID = "Character1";
        // SaveZoneData is not told who is playing. It takes the hero, zone, day, state and mode
        // from the register, so a test has to set them there first.
        reg->userDataVariable->SetValueRaw(hero);
        reg->currentZoneLevel->SetValueRaw(0);
    }
    // Adds a zone record to the save and returns the shared pointer, so the test sees what
    // SaveZoneData changes in it. A best of 0 makes a record with no entry for the hero. The zone
    // index is left at its default, which matches the zone 0 set in SetUp.
    std::shared_ptr<ZoneInstanceSave> Record(int best) {
        auto record = std::make_shared<ZoneInstanceSave>();
        record->characterInstanceSave = hero;
        if (best > 0) record->listBestDayInZone.push_back({best, "Character1"});
        main.listZoneSave.push_back(record);
        return record;
    }
    void EndOn(GameState state, int day, PlayMode mode = PlayMode::Story) {
        reg->gameState->SetValueRaw(state);
        reg->currentLevel->SetValueRaw(day);
        reg->modeGame->SetValueRaw(mode);
        // Called directly, so only the zone progress runs: no screen is shown and no rewards are
        // built or granted.
        BoxWinLose::SaveZoneData(main);
    }

    // A save owned by the test, so each test starts with an empty zone list and sees only the
    // records it adds.
    MainGameData main;
    std::shared_ptr<GRV::Scripts::Core::CharacterInstanceSave> hero;
};

TEST_F(ZoneProgressTest, TheBestDayOnlyRises) {
    auto record = Record(5);
    EndOn(GameState::Lose, 5);
    EXPECT_EQ(record->listBestDayInZone[0].bestOfDay, 5);
    EndOn(GameState::Lose, 7);
    EXPECT_EQ(record->listBestDayInZone[0].bestOfDay, 7);
    // Day 4 is below the 7 already reached and changes nothing. The entry is raised in place from
    // 5 to 7, which is why the list still has one element at the end.
    EndOn(GameState::Lose, 4);
    EXPECT_EQ(record->listBestDayInZone[0].bestOfDay, 7);
    EXPECT_EQ(record->listBestDayInZone.size(), 1u);
    EXPECT_TRUE(record->listCharacterClearZone.empty());
}

TEST_F(ZoneProgressTest, AHeroWithoutAnEntryGetsTheDayReachedAndClearsAZoneOnce) {
    auto record = Record(0);
    EndOn(GameState::YouWon, 10);
    ASSERT_EQ(record->listBestDayInZone.size(), 1u);
    EXPECT_EQ(record->listBestDayInZone[0].bestOfDay, 10);
    // The same win a second time finds the hero's clearing entry already there and must not add
    // another.
    EndOn(GameState::YouWon, 10);
    ASSERT_EQ(record->listCharacterClearZone.size(), 1u);
    EXPECT_EQ(record->listCharacterClearZone[0].characterId, "Character1");
    EXPECT_EQ(record->listCharacterClearZone[0].zoneId, 0);
}

TEST_F(ZoneProgressTest, AZoneWithoutARecordGetsOneHoldingTheRunsOwnHeroRecord) {
    // With its index at 1 this record does not match zone 0, so the search fails and a new record
    // is appended behind it.
    Record(3)->currentZoneIndex = 1;  // another zone's
    EndOn(GameState::YouWon, 6);
    ASSERT_EQ(main.listZoneSave.size(), 2u);
    const auto& made = *main.listZoneSave.back();
    EXPECT_EQ(made.currentZoneIndex, 0);
    EXPECT_EQ(made.currentLevelInZone, 6);
    // Compares pointers, so the zone record and the register share one hero object and a change
    // made through either is seen by both.
    EXPECT_EQ(made.characterInstanceSave, hero) << "the record itself, not a copy";
    ASSERT_EQ(made.listBestDayInZone.size(), 1u);
    // A new record starts its best day at 1 even though day 6 was reached. The day played is kept
    // in currentLevelInZone instead.
    EXPECT_EQ(made.listBestDayInZone[0].bestOfDay, 1);
    EXPECT_TRUE(made.listCharacterClearZone.empty()) << "no clearing entry in the run that made it";
}

TEST_F(ZoneProgressTest, EndlessLeavesAMatchingRecordAsItIs) {
    auto record = Record(5);
    EndOn(GameState::YouWon, 9, PlayMode::Endless);
    EXPECT_EQ(record->listBestDayInZone[0].bestOfDay, 5);
    EXPECT_TRUE(record->listCharacterClearZone.empty());
    EXPECT_EQ(main.listZoneSave.size(), 1u);
}

// ---------------- feature unlocks ----------------

TEST_F(BoxWinLoseTest, TheFeatureRulesOfTheZoneAndDayPlayedUnlockAndTheNewOnesAreRevealed) {
    StartHeld();
    using GRV::Scripts::Core::FeatureUnlock;
    auto& config = *GRV::Scripts::Core::GameConfig::Instance();
    // All three rules name the same zone and day on purpose. The different results on day 3 then
    // come from how each feature is compared: the wheel and endless unlock on the named day,
    // achievements only after it.
    config.listUnlockFeature = {{FeatureUnlock::Achievement, {0, 3}},
                                {FeatureUnlock::LuckySpin, {0, 3}},
                                {FeatureUnlock::ModeEndless, {0, 3}}};
    struct Case {
        const char* what;
        int zone, day;
        bool achievementBefore, wheelBefore;
        bool achievement, wheel, endless;  // after
        bool panel, wheelEntry, achievementEntry;
    };
    const Case cases[] = {
        {"zone 0 day 3: wheel and endless, not achievements", 0, 3, false, false, false, true, true, true,
         true, false},
        {"another zone: nothing", 1, 3, false, false, false, false, false, false, false, false},
        {"achievements earlier, the wheel now: both shown", 0, 3, true, false, true, true, true, true, true,
         true},
        {"only endless new: no panel", 0, 3, false, true, false, true, true, false, false, false},
        {"day 4: achievements too", 0, 4, false, false, true, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case left its unlocks in both the register and the save keys. All of them
        // are reset before the screen is shown, or an already unlocked feature would not count as
        // new.
        reg->isUnlockFeatureAchievement->SetValueRaw(c.achievementBefore);
        reg->isUnlockFeatureLuckySpin->SetValueRaw(c.wheelBefore);
        reg->isUnlockFeatureModeEndless->SetValueRaw(false);
        SaveKeys::UnlockAchievement.Set(false);
        SaveKeys::UnlockLuckySpin.Set(false);
        SaveKeys::UnlockModeEndless.Set(false);
        // A panel left open by the previous case would make the check on its visibility pass or
        // fail for the wrong reason.
        box->uiElementUnlockNewFeature->close(true);
        reg->currentZoneLevel->SetValueRaw(c.zone);
        reg->currentLevel->SetValueRaw(c.day);
        EndAs(GameState::Lose);  // a loss counts like a win
        ASSERT_TRUE(ButtonsShown());
        // The reveal panel comes after the buttons, so it gets its own wait.
        Seconds(0.8f);
        EXPECT_EQ(reg->isUnlockFeatureAchievement->Value(), c.achievement);
        EXPECT_EQ(reg->isUnlockFeatureLuckySpin->Value(), c.wheel);
        EXPECT_EQ(reg->isUnlockFeatureModeEndless->Value(), c.endless);
        // The key is written only when the feature unlocks in this showing. In the third case
        // achievements were unlocked before, so the flag stays true while the key, reset to false
        // above, remains false.
        EXPECT_EQ(SaveKeys::UnlockAchievement.Get(), c.achievement && !c.achievementBefore);
        EXPECT_EQ(SaveKeys::UnlockLuckySpin.Get(), c.wheel && !c.wheelBefore);
        EXPECT_EQ(SaveKeys::UnlockModeEndless.Get(), c.endless);
        // A new wheel or new achievements open the panel. Endless alone unlocks and is saved
        // without it, as the fourth case shows.
        EXPECT_EQ(box->uiElementUnlockNewFeature->gameObject().activeSelf(), c.panel);
        if (c.panel) {
            // Once the panel is open, an entry reflects whether its feature is unlocked, not
            // whether it is new. In the third case the achievements from earlier are therefore
            // shown beside the new wheel.
            EXPECT_EQ(box->listShowObj[0]->activeSelf(), c.wheelEntry);
            EXPECT_EQ(box->listShowObj[1]->activeSelf(), c.achievementEntry);
        }
    }
}

}  // namespace
