// The level-up box in a booted run scene: a won day with enough experience opens it, its cards
// roll and are taken, the raised stat shows in the stat list, and the box hands over to the shop
// once no level is left.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/config/GameConfig.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterItem.h"
#include "engine/Localization.h"
#include "engine/ui/EventSystem.h"
#include "platform/AdNetwork.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "screens/home/ItemStatUI.h"
#include "screens/run/GUIManager.h"
#include "screens/run/dialog/DialogNotificationDataSo.h"
#include "screens/run/levelup/BoxLevelUp.h"
#include "services/QMXCloudManager.h"
#include "services/QmxLogEventDataVariables.h"

namespace {

using GRV::Scripts::Core::BoxLevelUp;
using GRV::Scripts::Core::CardLevelUp;
using GRV::Scripts::Core::CharacterInstanceSave;
using GRV::Scripts::Core::GUIManager;
using GRV::Scripts::Core::ItemStatUI;
using GRV::Scripts::Core::StatInstance;

// Common ground for the tests below. SetUp boots a run and keeps the hero's run record and the
// box; a test then wins the day with chosen experience, lets scene time pass for the roll, takes a
// card and checks both the record and the state. The roll and the hand-over are timed, so the
// waits between steps are part of what is tested.
class BoxLevelUpTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        StartRun();
        record = reg->userDataVariable->Value();
        ASSERT_NE(record, nullptr);
        GUIManager* hud = GUIManager::Instance();
        ASSERT_NE(hud, nullptr);
        box = hud->boxLevelUp->GetComponent<BoxLevelUp>();
        ASSERT_NE(box, nullptr);
        // Card() indexes this list unchecked with 0 to 2, so the count has to hold before a test
        // starts.
        ASSERT_EQ(box->cards.size(), 3u);
    }

    // Plays the first test day to its end with this much experience: the level-up box opens.
    void WinTheDayWith(float exp) {
        record->SetCurrentExp(exp);
        // Steps one frame at a time, at most 720, and stops on the first LevelUp frame. The caller
        // thus starts at the beginning of the roll; a fixed wait could run past it and spoil the
        // checks that cards are still rolling.
        for (int f = 0; f < 60 * 12 && State() != GameState::LevelUp; ++f) Frames(1);
        // The ASSERT macros return from the enclosing function without a value, so this helper has
        // to be void.
        ASSERT_EQ(State(), GameState::LevelUp);
        ASSERT_TRUE(box->gameObject().activeSelf());
    }

    CardLevelUp& Card(int i) { return *box->cards[size_t(i)]; }
    // Both halves matter: a rolling card is shown but not interactable, while a taken card is
    // hidden altogether.
    bool Pressable(int i) { return Card(i).gameObject().activeSelf() && Card(i).button->interactable(); }
    // A set drops duplicates and order, so a size of 3 proves three distinct stats and two offers
    // can be compared whatever card each stat sits on. Hidden cards are left out.
    std::set<std::string> OfferedStats() {
        std::set<std::string> ids;
        for (const auto& card : box->cards)
            if (card->gameObject().activeSelf()) ids.insert(card->Data().stat->StatID);
        return ids;
    }

    // Shares ownership with the register's variable, so a test sees the level change on the very
    // object the run uses.
    std::shared_ptr<CharacterInstanceSave> record;
    BoxLevelUp* box = nullptr;
};

TEST_F(BoxLevelUpTest, AWonDayWithANewLevelOffersThreeRollingCardsAndTakingOneRaisesItsStat) {
    WinTheDayWith(20);  // the second level of the experience table
    EXPECT_EQ(OfferedStats().size(), 3u) << "three different stats";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Pressable(i)) << i << ": still rolling";
    // The first card has landed after 1.6 s and the third, which starts last, by 2.0 s. Other
    // tests therefore wait 2 s before they click.
    Seconds(1.6f);
    EXPECT_TRUE(Pressable(0));
    EXPECT_FALSE(Pressable(2)) << "the third card starts 0.4 s later";
    Seconds(0.4f);
    ASSERT_TRUE(Pressable(2));

    // Stat, level and rank are read before the click, because the checks compare against the
    // moment of taking. The pointer also identifies the stat's row in the list further down.
    const auto stat = Card(1).Data().statInstance;
    ASSERT_NE(stat, nullptr);
    const int before = stat->levelStat;
    const int rank = Card(1).GetRank();
    ASSERT_TRUE(Engine::EventSystem::ClickElement("card1"));
    EXPECT_EQ(stat->levelStat, before + 1);
    ASSERT_FALSE(stat->historyUpLevel.empty());
    // A history entry holds the level before the raise in x and the card's rank in y: a stat at
    // level 4 taken at rank 2 appends (4, 2).
    EXPECT_EQ(stat->historyUpLevel.back().x, before);
    EXPECT_EQ(stat->historyUpLevel.back().y, rank);
    EXPECT_EQ(record->levelCharacter, 2);
    EXPECT_FALSE(Card(1).gameObject().activeSelf());
    const auto& talent = reg->logCloudEventString->Value();
    ASSERT_NE(talent, nullptr);
    ASSERT_EQ(talent->CloudLogEventData.count("PowerUpTalent"), 1u);
    EXPECT_EQ(talent->CloudLogEventData.at("PowerUpTalent").at(3), CardLevelUp::RankName(rank));

    // The stat list counts the raised row up to its new total.
    ItemStatUI* row = nullptr;
    // The row is found by stat instance rather than by position, so the order of the list does not
    // matter.
    for (ItemStatUI* r : box->boxStats->GetItemsActive())
        if (r->Data()->statInstance == stat) row = r;
    ASSERT_NE(row, nullptr);
    // Lets the count-up finish, yet stays under the 2000 ms hand-over, so the state below is still
    // LevelUp.
    Seconds(1.6f);
    EXPECT_EQ(row->value->text(), ItemStatUI::ValueText(*row->Data(), ItemStatUI::Total(*row->Data())));
    EXPECT_EQ(row->labelNameStat->color.b, ItemStatUI::HighlightColor.b) << "a raised stat is highlighted";

    // No level left: the cards go and the shop follows 2000 ms later.
    EXPECT_FALSE(Card(0).gameObject().activeSelf());
    EXPECT_EQ(State(), GameState::LevelUp);
    // With the 1.6 s above this makes 2.1 s since the click, just past the hand-over.
    Seconds(0.5f);
    EXPECT_EQ(State(), GameState::Upgrade);
    EXPECT_FALSE(box->gameObject().activeSelf());
}

TEST_F(BoxLevelUpTest, TwoPendingLevelsAreTakenOneAfterTheOtherBeforeTheShop) {
    WinTheDayWith(61);  // level 3: two levels to take
    Seconds(2);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("card0"));
    EXPECT_EQ(record->levelCharacter, 2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Card(i).gameObject().activeSelf()) << i << ": rolled again at once";
        EXPECT_FALSE(Pressable(i)) << i;
    }
    // Longer than both the roll and the 2 s hand-over: a hand-over wrongly started by the first
    // choice would have happened by now, and the third card is ready to press.
    Seconds(2.5f);
    EXPECT_EQ(State(), GameState::LevelUp) << "no hand-over while a level is pending";
    ASSERT_TRUE(Engine::EventSystem::ClickElement("card2"));
    EXPECT_EQ(record->levelCharacter, 3);
    Seconds(2.1f);
    EXPECT_EQ(State(), GameState::Upgrade);
}

TEST_F(BoxLevelUpTest, TheOfferedStatsStayUntilOneIsTakenAndAPressDuringTheRollTakesNothing) {
    WinTheDayWith(20);
    const std::set<std::string> offered = OfferedStats();
    EXPECT_EQ(record->StoredStatUpChoices().size(), 3u) << "kept in the run record";
    // Invokes the handler directly instead of clicking through the event system, so it is the box
    // that has to refuse a rolling card.
    Card(0).button->onClick.Invoke();
    EXPECT_EQ(record->levelCharacter, 1) << "a rolling card is not taken";

    SetState(GameState::Upgrade);  // the box closes before a card is taken
    // Opening again has to show the choices stored in the record; a fresh draw could offer other
    // stats.
    SetState(GameState::LevelUp);
    EXPECT_EQ(OfferedStats(), offered);
    Seconds(2);
    box->OnChooseCard(0);
    // The second call hits a card that is already taken, so the level goes from 1 to 2 and no
    // further.
    box->OnChooseCard(0);
    EXPECT_EQ(record->levelCharacter, 2) << "a taken card is gone";
}

// Story days with rewarded offers after a choice, from remote configuration.
class BoxLevelUpOfferTest : public BoxLevelUpTest {
protected:
    // Left empty so that the framework does not boot the scene first: the remote configuration has
    // to be on disk before the boot. StartWithOffers runs the real SetUp, so each test calls it
    // before anything else.
    void SetUp() override {}
    // Both arguments are comma-separated lists of days on which the offer is made; an empty one
    // makes no offer.
    void StartWithOffers(const char* takeAll, const char* doubleStat) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the boot below.
        std::ofstream(dataDir_.path() / "remote_config.json")
            << nlohmann::json{{"type", "RemoteConfigValues"},
                              {"values", {{"TAKE_ALL_STAT0", takeAll}, {"DOUBLE_STAT0", doubleStat}}}}
                   .dump();
        BoxLevelUpTest::SetUp();
        Platform::AdNetwork::SetRewardedAvailable(true);
        // The remote values arrive with the start-up's fetch, well before the day is won.
        QMXCloudManager* cloud = QMXCloudManager::Instance();
        ASSERT_NE(cloud, nullptr);
        for (int f = 0; f < 180 && cloud->GetStringValue("TAKE_ALL_STAT0") != takeAll; ++f) Frames(1);
        ASSERT_EQ(cloud->GetStringValue("TAKE_ALL_STAT0"), takeAll);
    }
    // Returns the live history, not a copy. Tests note its size before an offer and read it again
    // afterwards.
    const std::vector<StatInstance::Vector2Int>& History(int card) {
        return Card(card).Data().statInstance->historyUpLevel;
    }
};

TEST_F(BoxLevelUpOfferTest, AWatchedTakeAllRaisesTheTwoOtherStatsButNotTheRunLevel) {
    // Day 1 stands second in the list, so the match does not depend on its place.
    StartWithOffers("2,1", "");
    WinTheDayWith(20);
    EXPECT_TRUE(box->ValidTakeAll());
    EXPECT_FALSE(box->ValidDouble());
    Seconds(2);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("card0"));
    EXPECT_TRUE(box->panelTakeAll->gameObject().activeSelf());
    EXPECT_TRUE(Card(1).gameObject().activeSelf());
    EXPECT_FALSE(Pressable(1)) << "the other cards wait for the offer";
    const size_t before1 = History(1).size(), before2 = History(2).size();
    const int rank1 = Card(1).GetRank(), rank2 = Card(2).GetRank();

    ASSERT_TRUE(Engine::EventSystem::ClickElement("panelTakeAllVideo"));
    // Time for the video to end and for the remaining two cards to be taken.
    Seconds(4);
    ASSERT_EQ(History(1).size(), before1 + 1);
    ASSERT_EQ(History(2).size(), before2 + 1);
    EXPECT_EQ(History(1).back().y, rank1);
    EXPECT_EQ(History(2).back().y, rank2);
    EXPECT_EQ(record->levelCharacter, 2) << "one run level in all";
    EXPECT_FALSE(box->panelTakeAll->gameObject().activeSelf());
    // The offer is used up although the day is still in the list.
    EXPECT_FALSE(box->ValidTakeAll());
    Seconds(2.1f);
    EXPECT_EQ(State(), GameState::Upgrade) << "no level left: handed over 2000 ms later";
}

TEST_F(BoxLevelUpOfferTest, AWatchedDoubleTakesTheChosenCardASecondTimeAtTheSameRank) {
    StartWithOffers("", "1");
    WinTheDayWith(20);
    Seconds(2);
    const auto stat = Card(2).Data().statInstance;
    const int level = stat->levelStat, rank = Card(2).GetRank();
    ASSERT_TRUE(Engine::EventSystem::ClickElement("card2"));
    EXPECT_TRUE(box->panelDouble->gameObject().activeSelf());
    EXPECT_TRUE(Card(2).gameObject().activeSelf()) << "the chosen card shows again";
    EXPECT_FALSE(Card(0).gameObject().activeSelf());
    ASSERT_TRUE(Engine::EventSystem::ClickElement("panelDoubleVideo"));
    Seconds(4);
    // One level from the choice and one from the video. From level 0 at rank 1 the last two
    // history entries are (0, 1) and (1, 1), while the run level rises only once.
    EXPECT_EQ(stat->levelStat, level + 2);
    ASSERT_GE(stat->historyUpLevel.size(), 2u);
    const auto& h = stat->historyUpLevel;
    EXPECT_EQ(h[h.size() - 2].x, level);
    EXPECT_EQ(h.back().x, level + 1);
    EXPECT_EQ(h.back().y, rank);
    EXPECT_EQ(h[h.size() - 2].y, rank);
    EXPECT_EQ(record->levelCharacter, 2);
}

TEST_F(BoxLevelUpOfferTest, WithNoVideoTheDialogsOkEndsTheOfferAndADeclinedTakeAllLeavesTheDouble) {
    StartWithOffers("1", "1");
    WinTheDayWith(61);  // two levels
    Seconds(2);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("card1"));
    ASSERT_TRUE(box->panelTakeAll->gameObject().activeSelf()) << "take-all comes first";
    // Switched off only after the offer is on screen, so the press on its video button is what
    // meets the missing video.
    Platform::AdNetwork::SetRewardedAvailable(false);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("panelTakeAllVideo"));
    const auto& dialog = reg->dialogNotificationDataSoVariable->Value();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->content, Engine::Localization::Translate("des/txt_no_video_available"));
    EXPECT_TRUE(box->panelTakeAll->gameObject().activeSelf()) << "until the dialog's OK";
    ASSERT_TRUE(Engine::EventSystem::ClickElement("btnConfirm"));
    EXPECT_FALSE(box->panelTakeAll->gameObject().activeSelf());
    // Ending take-all without a video uses it up but leaves the double untouched for the next
    // choice.
    EXPECT_FALSE(box->ValidTakeAll());
    EXPECT_TRUE(box->ValidDouble());
    EXPECT_TRUE(Card(1).gameObject().activeSelf()) << "the next level rolls at once";

    Seconds(2);
    ASSERT_TRUE(Engine::EventSystem::ClickElement("card0"));
    EXPECT_TRUE(box->panelDouble->gameObject().activeSelf()) << "the double offer follows the next choice";
    ASSERT_TRUE(Engine::EventSystem::ClickElement("panelDoubleNo"));
    EXPECT_FALSE(box->panelDouble->gameObject().activeSelf());
    EXPECT_EQ(record->levelCharacter, 3);
    Seconds(2.1f);
    EXPECT_EQ(State(), GameState::Upgrade);
}

TEST_F(BoxLevelUpTest, ADayPastTheZonesRankRowsUsesItsLastRow) {
    auto* config = GRV::Scripts::Core::GameConfig::Instance();
    ASSERT_NE(config, nullptr);
    // A copy of the whole table, put back at the end because the config instance is shared.
    const auto saved = config->rateUpStatLevelConfig;
    // Zone 0 has rows for days 1 and 5. Day 7 has none of its own and falls back to 5, day 1
    // matches exactly, and zone 3 has no entry, which gives null.
    config->rateUpStatLevelConfig = {{0, {{1, {1, 0, 0}}, {5, {0, 0, 1}}}}};
    ASSERT_NE(BoxLevelUp::RankRow(0, 7), nullptr);
    EXPECT_EQ(BoxLevelUp::RankRow(0, 7)->level, 5);
    EXPECT_EQ(BoxLevelUp::RankRow(0, 1)->level, 1);
    EXPECT_EQ(BoxLevelUp::RankRow(3, 1), nullptr);

    // Without a row for the zone every card is Common, and the box still works.
    config->rateUpStatLevelConfig = {{5, {{1, {0, 0, 1}}}}};
    WinTheDayWith(20);
    Seconds(2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Card(i).GetRank(), 0) << i;
    box->OnChooseCard(1);
    EXPECT_EQ(record->levelCharacter, 2);
    config->rateUpStatLevelConfig = saved;
}

TEST(BoxLevelUpRulesTest, RanksComeFromTheRunningSumsOfTheWeights) {
    const std::vector<float> weights{75, 20, 5};
    struct Case {
        float r;
        int rank;
    };
    // The sums are 75, 95 and 100, and a draw takes the first rank whose sum lies above it. So
    // 74.9 gives 0, exactly 75 moves on to 1 and 95 to 2; 100 is below no sum and falls back to 0.
    for (const Case& c : {Case{0, 0}, Case{74.9f, 0}, Case{75, 1}, Case{94.9f, 1}, Case{95, 2}, Case{100, 0}})
        EXPECT_EQ(BoxLevelUp::RollRank(weights, c.r), c.rank) << c.r << " (the whole total gives Common)";
}

TEST(BoxLevelUpRulesTest, ARemoteListNamesADayOnlyAsABarePiece) {
    EXPECT_TRUE(BoxLevelUp::ListHasDay("1,3,5", 3));
    EXPECT_TRUE(BoxLevelUp::ListHasDay("1,3,5", 5));
    EXPECT_FALSE(BoxLevelUp::ListHasDay("1, 3, 5", 3)) << "a blank before the 3 is part of the piece";
    // Pieces are compared whole; a plain search for the digit would find 3 inside 13.
    EXPECT_FALSE(BoxLevelUp::ListHasDay("13", 3));
    EXPECT_FALSE(BoxLevelUp::ListHasDay("", 1));
    EXPECT_EQ(BoxLevelUp::StatNumber("Damage"), 3);
    EXPECT_EQ(BoxLevelUp::StatNumber("RangeCollect"), 11);
    EXPECT_EQ(BoxLevelUp::StatNumber("LivesProjectile"), 0);
}

}  // namespace
