// The achievement list, its claims, the completion toasts and the dot on the real catalogue, with
// the game's achievement manager, driven through the rows' buttons.

#include <gtest/gtest.h>

#include "data/achievements/AchievementManager.h"
#include "data/items/BaseItem.h"
#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "engine/Time.h"
#include "screens/home/HomeBoxFixture.h"
#include "screens/home/achievements/AchievementItemNotify.h"
#include "screens/home/achievements/PanelAchievement.h"

namespace {

using namespace GRV::Scripts::Core;
namespace Keys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

// Completes rows of the real catalogue and follows them through the claim button, the inventory,
// the saved record and the analytics file. A completion goes in through a controller, the manager
// updates its count of claimable rows on the next frame, and the panel and the dot show the
// result. The panel's rows point at the manager's own data, so the tests can compare rows by
// address before and after a claim.
class AchievementScreensTest : public Testing::HomeBoxFixture {
protected:
    void SetUp() override {
        HomeBoxFixture::SetUp();
        manager = EnsureAchievementManager();
        // The manager gets two frames to initialise before its flag and its rows are read.
        Frames(2);
        ASSERT_TRUE(manager && manager->_init);
        ASSERT_GE(manager->Rows().size(), 4u);
    }
    // Completes the controller of that row and lets the manager see it.
    void Complete(size_t row) {
        // Raising the progress to its own destination makes the ratio exactly 1, whatever the
        // catalogue asks for. The frame that follows is needed before the claimable count can be
        // read.
        auto& controller = manager->controllers[row];
        controller->SetCurrent(controller->Destination());
        Frames(1);
    }
    // The rows in the order the panel displays them, which is how the tests observe sorting.
    std::vector<AchievementData*> Shown() const {
        std::vector<AchievementData*> shown;
        for (ItemAchievementUI* row : panel->GetItemsActive()) shown.push_back(row->Data());
        return shown;
    }
    void OpenPanel() {
        panel = Open("PanelAchievement")->GetComponent<PanelAchievement>();
        ASSERT_NE(panel, nullptr);
    }

    AchievementManager* manager = nullptr;
    PanelAchievement* panel = nullptr;
};

TEST_F(AchievementScreensTest, TheOrderPutsClaimableRowsFirstThenByRatioThenBuildOrder) {
    auto row = [](int index, double current, double destination, bool claimed, int level = 1) {
        AchievementData d;
        d.index = index;
        d.current = current;
        d.destination = destination;
        d.claimed = claimed;
        d.level = level;
        return d;
    };
    struct Case {
        const char* name;
        AchievementData first, second;
    };
    // In each pair the later rules point the other way or are equal, so only the named rule can
    // decide. In the first, 10/10 at index 5 beats 9/10 at index 0; in the last, 10/10 and 20/20
    // are both ratio 1, so index 1 comes before index 4.
    const Case cases[] = {
        {"claimable before unclaimed", row(5, 10, 10, false), row(0, 9, 10, false)},
        {"unclaimed before claimed", row(5, 0, 10, false), row(0, 10, 10, true)},
        {"same index: higher level", row(2, 1, 10, false, 3), row(2, 9, 10, false, 1)},
        {"higher ratio", row(5, 8, 10, false), row(0, 2, 10, false)},
        {"equal ratio: build order", row(1, 10, 10, false), row(4, 20, 20, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(PanelAchievement::ShowsBefore(c.first, c.second));
        // The reverse must be false as well, since a sort needs a strict ordering.
        EXPECT_FALSE(PanelAchievement::ShowsBefore(c.second, c.first));
    }
}

TEST_F(AchievementScreensTest, AClaimGrantsTheRewardMarksTheSavedLevelAndSinksTheRow) {
    // Row 2 is completed before row 0, so finding index 0 on top later cannot come from the order
    // of completion.
    Complete(2);
    Complete(0);
    EXPECT_EQ(manager->achievementAbleClaim->Value(), 2);
    auto* dot = Open("DotAchievement");
    EXPECT_TRUE(dot->Find("dot")->activeSelf());
    OpenPanel();
    std::vector<AchievementData*> shown = Shown();
    ASSERT_EQ(shown.size(), manager->Rows().size());
    EXPECT_TRUE(shown[0]->AbleClaim() && shown[1]->AbleClaim());
    EXPECT_EQ(shown[0]->index, 0) << "two claimable rows at the same ratio keep the build order";

    AchievementData& claimedRow = *shown[0];
    const BaseItem& reward = *claimedRow.reward.item;
    // The reward is measured as a difference, so the player's starting items do not matter.
    const int before = Main().inventory->GetQuantity(reward.ID, reward.categoryItem);
    ASSERT_TRUE(Press("btnClaim"));
    EXPECT_TRUE(claimedRow.claimed);
    EXPECT_TRUE(manager->controllers[0]->InstanceData()->isClaimed);
    EXPECT_EQ(Main().inventory->GetQuantity(reward.ID, reward.categoryItem),
              before + claimedRow.reward.quantity);
    EXPECT_EQ(manager->achievementAbleClaim->Value(), 1);
    EXPECT_EQ(Shown().front(), &claimedRow) << "the claim redraws the rows where they stand";
    // Showing the panel again is what re-sorts it; the claim itself left the row in first place.
    panel->Show();
    EXPECT_EQ(Shown().back(), &claimedRow) << "claimed rows sink to the bottom at the next sort";
    EXPECT_TRUE(panel->ItemFor(&claimedRow)->claimedLayer->activeSelf());
    EXPECT_FALSE(panel->ItemFor(&claimedRow)->btnClaim->gameObject().activeSelf());

    // Saved with the main record: the level stays claimed after a reload.
    auto saved = Keys::SaveMainData.Get();
    ASSERT_TRUE(saved && *saved);
    bool savedClaimed = false;
    // A record must match both the id and the level, as one achievement can have several levels.
    // If none matches, the flag stays false and the check fails.
    for (const auto& record : (*saved)->achievementInstances)
        if (record->achievementID == claimedRow.id && record->level == claimedRow.level)
            savedClaimed = record->isClaimed;
    EXPECT_TRUE(savedClaimed);
    auto claims = Lines("analytics.jsonl", "AchievementClaim");
    ASSERT_EQ(claims.size(), 1u);
    std::string expected = claimedRow.nameAchievement;
    // The event carries the name with underscores in place of spaces, so the expected text is
    // converted the same way.
    for (char& ch : expected)
        if (ch == ' ') ch = '_';
    EXPECT_EQ(claims[0]["params"]["achievement"], expected);

    // A second press on the claimed row's place grants nothing more; the last claim hides the dot.
    panel->Claim(std::any(panel->ItemFor(&claimedRow)));
    EXPECT_EQ(Main().inventory->GetQuantity(reward.ID, reward.categoryItem),
              before + claimedRow.reward.quantity);
    // Row 2 is still claimable, so this press takes the count from 1 to 0.
    ASSERT_TRUE(Press("btnClaim"));
    EXPECT_EQ(manager->achievementAbleClaim->Value(), 0);
    EXPECT_FALSE(dot->Find("dot")->activeSelf());
}

TEST_F(AchievementScreensTest, APiecesRewardGoesToTheCharacterPiecesNeverTheInventory) {
    auto* pieces = dynamic_cast<BaseItem*>(Engine::Assets::Find("Mage3_Pieces"));
    ASSERT_NE(pieces, nullptr);
    AchievementData& row = *manager->Rows()[0];
    // The reward is swapped in the manager's own row before the panel opens, so the claim pays 7
    // pieces whatever the catalogue lists there.
    row.reward.item = pieces;
    row.reward.quantity = 7;
    Complete(0);
    OpenPanel();
    ASSERT_TRUE(Press("btnClaim"));
    EXPECT_EQ(Pieces(pieces->ID), 7);
    EXPECT_EQ(Main().inventory->GetQuantity(pieces->ID, pieces->categoryItem), 0);
}

TEST_F(AchievementScreensTest, AToastShowsWhilePausedAndLogsTheDefinitionsNameAndLevel) {
    auto* toasts = Open("PanelAchievementNotify");
    // With the time scale at 0, scaled time stands still, so the toast can only disappear later if
    // it counts real time.
    Engine::Time::SetTimeScale(0);
    // This is a copy, so setting level 3 for the event leaves the manager's row alone.
    AchievementData row = *manager->Rows()[0];
    const AchievementItem* definition = manager->achievementContainer->Find(row.id);
    ASSERT_NE(definition, nullptr);
    row.level = 3;
    Engine::EventBus::Trigger(AchievementNotifyEvent{row});
    Frames(1);
    auto shown = toasts->GetComponentsInChildren<AchievementItemNotify>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0]->txtContent->text().find(definition->Name() + " 3"), std::string::npos);
    auto done = Lines("analytics.jsonl", "AchievementDone");
    ASSERT_EQ(done.size(), 1u);
    std::string expected = definition->Name() + "_3";
    for (char& ch : expected)
        if (ch == ' ') ch = '_';
    EXPECT_EQ(done[0]["params"]["achievement"], expected);
    // Longer than a toast stays up, even with the game paused.
    Seconds(3.5f);
    EXPECT_TRUE(toasts->GetComponentsInChildren<AchievementItemNotify>().empty()) << "gone on real time";
    // The time scale is global to the engine, so it goes back to normal speed here.
    Engine::Time::SetTimeScale(1);
}

}  // namespace
