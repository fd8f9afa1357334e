// The daily reward box from its template on the global managers, on a clock the test moves: days
// claimed through their buttons, the cooldown, the prizes, the dialog, the reminder and the end.

#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "screens/home/DailyRewardEvent.h"
#include "screens/home/HomeBoxFixture.h"
#include "screens/home/daily/BoxDailyReward.h"
#include "services/OfflineNotification.h"

namespace {

using Quorvale::Scripts::SoScript::DailyReward::DailyRewardEvent;
using Quorvale::Scripts::UI::DailyReward::BoxDailyReward;
using Quorvale::Scripts::UI::DailyReward::ItemDailyReward;
namespace Keys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

// Drives the seven-day reward box on a clock held by the fixture. Two saved keys decide what the
// box offers: the next day to claim and the time of the last claim. A test sets those keys or
// moves the clock, opens the box through OpenDaily, and then checks buttons, prizes, events and
// saved data. Moving the clock alone does not reopen the box, so a new day is tested by calling
// OpenDaily again.
class BoxDailyRewardTest : public Testing::HomeBoxFixture {
protected:
    void SetUp() override {
        HomeBoxFixture::SetUp();
        clock = Engine::DateTime(2026, 5, 1, 9, 0, 0, 0, Engine::DateTimeKind::Local);
        // Records the day of each claim event, with -1 for an event that carries no item. The
        // returned id is kept because the listener captures the fixture and has to be removed in
        // TearDown.
        events = Engine::EventBus::AddListener<DailyRewardEvent>([this](const DailyRewardEvent& e) {
            claimedDays.push_back(e.dailyRewardItemInfo ? e.dailyRewardItemInfo->index : -1);
        });
    }
    void TearDown() override {
        Engine::EventBus::RemoveListener<DailyRewardEvent>(events);
        HomeBoxFixture::TearDown();
    }
    void OpenDaily() {
        // The box is created once and later calls reuse it. Its clock can only be replaced after
        // creation, so the box is then switched off and on to make it read the test's time.
        if (!root) {
            root = Open("BoxDailyReward");
            box = root->GetComponent<BoxDailyReward>();
            box->localNow = [this] { return clock; };
        }
        root->SetActive(false);
        root->SetActive(true);
        Frames(1);
    }
    // Days count from 1 and the list from 0, so day 7 is element 6; at() throws for a day outside
    // the list.
    ItemDailyReward& Day(int day) const { return *box->GetItemsActive().at(size_t(day - 1)); }
    bool Highlighted(int day) const { return Day(day).objCurrentSelect->activeSelf(); }
    bool Pressable(int day) const { return Day(day).currentButton->interactable(); }
    int Gems() const { return GemsIn(Main()); }
    // Takes the record as a parameter so that the live data and the saved copy are counted in the
    // same way.
    int GemsIn(const Quorvale::Scripts::SoScript::SaveData::MainGameData& main) const {
        const auto& gem = *reg->dailyRewardContainer->gemItem;
        return main.inventory->GetQuantity(gem.ID, gem.categoryItem);
    }
    // A claim of that day through its button and the dialog's OK.
    void Claim(int day) {
        ASSERT_TRUE(Press("btnClaimDay" + std::to_string(day)));
        ASSERT_TRUE(DialogOpen());
        Press("btnConfirmReward");
    }

    Engine::DateTime clock;
    Engine::GameObject* root = nullptr;
    BoxDailyReward* box = nullptr;
    Engine::EventBus::ListenerId events = 0;
    std::vector<int> claimedDays;
};

TEST_F(BoxDailyRewardTest, AFreshPlayerClaimsDayOneAtOnce) {
    OpenDaily();
    ASSERT_EQ(box->GetItemsActive().size(), 7u);
    EXPECT_TRUE(Highlighted(1));
    EXPECT_FALSE(Highlighted(2));
    EXPECT_FALSE(box->countdownShown());
    EXPECT_EQ(Day(1).txtDayTitle->text(), "Day 1");
    EXPECT_EQ(Day(1).txtQuantity->text(), "x50");

    const int gems = Gems();
    ASSERT_TRUE(Press("btnClaimDay1"));
    // The key holds the next day to claim, so claiming day 1 stores 2.
    EXPECT_EQ(Keys::DailyReward.Get(), 2);
    EXPECT_EQ(Keys::SaveDailyRewardTime.Get(), clock.Ticks());
    EXPECT_EQ(Gems(), gems + 50);
    ASSERT_TRUE(DialogOpen());
    EXPECT_EQ(Box().txtValue->text(), "x50");
    EXPECT_EQ(claimedDays, std::vector<int>{1});
    auto daily = Lines("analytics.jsonl", "Daily");
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0]["params"]["day"], "1");
    const auto& pending = OfflineNotification::InstanceRaw()->manager->PendingNotifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].notification.title, "Daily Reward");
    // The reminder is due when the cooldown ends, 24 hours after the claim.
    EXPECT_EQ(pending[0].notification.deliveryTime, clock.AddHours(24));

    Press("btnConfirmReward");
    // The box needs some time to close after OK, so the test waits before checking it.
    Seconds(1);
    EXPECT_FALSE(root->activeSelf()) << "the dialog's OK closes the box";
    EXPECT_EQ(GemsIn(*Keys::SaveMainData.Get().value()), gems + 50) << "saved";
}

TEST_F(BoxDailyRewardTest, TheNextDayWaitsForTheCooldownAndIsNotLostWhenLate) {
    Keys::DailyReward.Set(4);
    // The last claim was one hour ago, so 23 of the 24 hours remain and the countdown reads
    // 23:00:00.
    Keys::SaveDailyRewardTime.Set(clock.AddHours(-1).Ticks());
    OpenDaily();
    for (int day = 1; day <= 3; ++day) EXPECT_FALSE(Pressable(day)) << "day " << day << " is claimed";
    EXPECT_TRUE(Day(4).titleBgActive->activeSelf());
    EXPECT_FALSE(Highlighted(4));
    EXPECT_TRUE(box->countdownShown());
    EXPECT_EQ(box->txtTimeCountdown->text(), "23:00:00");
    // The result of the press is ignored on purpose; what counts is that the key and the dialog do
    // not change.
    Press("btnClaimDay4");
    EXPECT_EQ(Keys::DailyReward.Get(), 4) << "too early: nothing happens";
    EXPECT_FALSE(DialogOpen());

    // 1 hour plus 23 hours and 1 second is past the cooldown, yet the text must stop at zero and
    // not go negative.
    clock = clock.AddHours(23).AddSeconds(1);
    Frames(1);
    EXPECT_EQ(box->txtTimeCountdown->text(), "00:00:00") << "the countdown stops at zero while open";

    // Two days late, day 4 is still the one on offer: waiting neither skips a day nor restarts the
    // sequence.
    clock = clock.AddDays(2);
    OpenDaily();
    EXPECT_TRUE(Highlighted(4));
    EXPECT_FALSE(box->countdownShown());
    Claim(4);
    EXPECT_EQ(Keys::DailyReward.Get(), 5);
}

TEST_F(BoxDailyRewardTest, APiecesDayGrantsPiecesOfOneCharacterOfThePool) {
    // Only the day is set, not a last claim time, so no cooldown applies and day 2 can be claimed
    // at once.
    Keys::DailyReward.Set(2);
    OpenDaily();
    ASSERT_TRUE(Press("btnClaimDay2"));
    // The character is picked from a pool, so the test reads which one was drawn from the claim
    // data instead of expecting a fixed id.
    const auto claim = reg->currentDailyRewardClaimDataVariable->Value();
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->rewardType, GRV::Scripts::Core::RewardType::Pieces);
    EXPECT_EQ(Pieces(claim->id), 5);
    bool inPool = false;
    for (const auto& piece : reg->dailyRewardContainer->listPieces) inPool |= piece->ID == claim->id;
    EXPECT_TRUE(inPool);
}

TEST_F(BoxDailyRewardTest, TheSeventhDayGivesItsCharacterOnConfirmAndEndsTheSequence) {
    Keys::DailyReward.Set(7);
    OpenDaily();
    // Element 6 is day 7, whose reward is a whole character.
    const std::string id = reg->dailyRewardContainer->listItemReward[6]->characterItem->ID;
    ASSERT_FALSE(Owns(id));
    EXPECT_TRUE(Day(7).objName->activeSelf());
    ASSERT_TRUE(Press("btnClaimDay7"));
    EXPECT_FALSE(Owns(id)) << "granted when the dialog is confirmed";
    Press("btnConfirmReward");
    EXPECT_TRUE(Owns(id));
    bool saved = false;
    const auto main = Keys::SaveMainData.Get();
    ASSERT_TRUE(main && *main);
    for (const auto& owned : (*main)->listCharacter) saved |= owned.characterId == id;
    EXPECT_TRUE(saved);
    // 8 is one past the last day and marks the sequence as finished.
    EXPECT_EQ(Keys::DailyReward.Get(), 8);

    clock = clock.AddDays(3);
    OpenDaily();
    for (int day = 1; day <= 7; ++day) {
        EXPECT_FALSE(Pressable(day));
        EXPECT_FALSE(Highlighted(day));
    }
    // Calls the claim directly, past the disabled button, to show that the finished sequence is
    // also guarded in the claim itself.
    Day(7).OnClaimData();
    EXPECT_EQ(Keys::DailyReward.Get(), 8);
}

TEST_F(BoxDailyRewardTest, LeavingTheBoxRecordsThatTheDailyRewardWasSeen) {
    OpenDaily();
    auto* manager = GRV::Scripts::Core::GameManager::InstanceRaw();
    // The flag must be false first, or the check after closing would prove nothing.
    ASSERT_FALSE(manager->GetFirstTimeReceiveDailyReward());
    ASSERT_TRUE(Press("btnCloseDailyReward"));
    EXPECT_TRUE(manager->GetFirstTimeReceiveDailyReward());
}

}  // namespace
