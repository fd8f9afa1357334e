// The seasonal event on the home screen: rows bought with hats and the daily videos, pressed as a
// player presses them, with grants read back from the save file on disk.

#include <gtest/gtest.h>

#include "data/save/SaveKeys.h"
#include "engine/DateTime.h"
#include "engine/Localization.h"
#include "engine/Serialization.h"
#include "framework/util/StringUtils.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/seasonal/NoelEvent.h"

namespace {

using GRV::Scripts::Core::CategoryItem;
using Quorvale::Scripts::UI::Noel::NoelEventItem;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

// Each case opens the event panel with a chosen save, number of hats and video result, then buys
// rows or watches videos. Balances are read from the account in memory, and SavedMain parses the
// save file again to show that grants reached the disk. The row helpers need the panel to be open,
// since they read the rows from the live scene.
class NoelEventTest : public Testing::HomeFixture {
protected:
    void OpenEvent(nlohmann::json keys = nlohmann::json::object(), int hats = 0,
                   const std::string& video = "watched") {
        // The ad settings are written before OpenHome boots the application, so they are in the
        // data folder when it starts. A video lasts 0.1 seconds to keep the waits short.
        std::ofstream(DataPath() / "ad_network.json")
            << nlohmann::json{{"videoSeconds", 0.1}, {"rewardedResult", video}}.dump();
        OpenHome(std::move(keys));
        // Hats are added after the boot, when the account exists, and before the panel opens, so
        // the rows first appear with the final balance.
        if (hats) Account().AddItem("NoelHat", CategoryItem::Common, hats);
        ASSERT_TRUE(Press("ButtonNoelEvent"));
        ASSERT_TRUE(Shown("PanelNoelEvent"));
    }
    GRV::Scripts::Core::Inventory& Account() const { return *reg->mainGameSaveData->Value()->inventory; }
    int Hats() const { return Account().GetQuantity("NoelHat", CategoryItem::Common); }
    int Gems() const { return Account().GetQuantity("Gem", CategoryItem::Currency); }
    Quorvale::Scripts::SoScript::SaveData::MainGameData SavedMain() const {
        std::ifstream in(DataPath() / "save.json");
        const nlohmann::json saved = nlohmann::json::parse(in);
        Quorvale::Scripts::SoScript::SaveData::MainGameData main;
        // A failed read is reported, but the method still returns the record as far as it was
        // filled.
        EXPECT_TRUE(Engine::ReadRecord(saved.at("SaveMainData"), main, "save.json"));
        return main;
    }
    // The rows in display order.
    std::vector<NoelEventItem*> Rows() const {
        std::vector<NoelEventItem*> rows;
        Engine::GameObject* list = Named("listNoelItem");
        // A missing list gives no rows at all. VideoRow and CharacterRow take the first and last
        // entry without checking, so they need the list to be present.
        for (size_t i = 0; list && i < list->childCount(); ++i)
            if (auto* row = list->GetChild(i)->GetComponent<NoelEventItem>()) rows.push_back(row);
        return rows;
    }
    NoelEventItem* VideoRow() const { return Rows().front(); }
    NoelEventItem* CharacterRow() const { return Rows().back(); }
    void WatchAndConfirm() {
        ASSERT_TRUE(Press("btnBoughtWatchVideo"));
        // One second is well past the 0.1 second video, so the reward dialog is up when its button
        // is pressed.
        Seconds(1);
        ASSERT_TRUE(Press("btnConfirmIapReward"));
        Frames(2);
    }
};

TEST_F(NoelEventTest, ExactlyThePriceInHatsBuysTheGemsAndTheGrantIsSaved) {
    OpenEvent({}, 30);
    // The starting gems are kept so that the checks measure only the 50 bought, whatever the
    // profile begins with.
    const int gems = Gems();
    // With 30 hats only the 30-hat row takes a press.
    std::vector<bool> usable;
    for (NoelEventItem* row : Rows())
        usable.push_back(row->btnBought->gameObject().activeInHierarchy() &&
                         row->btnBought->IsInteractable());
    // The video row comes first and has no usable hat button. The second row costs exactly 30,
    // which shows that a balance equal to the price is enough, and the other four stay closed.
    EXPECT_EQ(usable, (std::vector<bool>{false, true, false, false, false, false}));
    ASSERT_TRUE(Press("btnBought"));
    EXPECT_EQ(Hats(), 0);
    EXPECT_EQ(Gems(), gems + 50);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->dialogCanvasType, Quorvale::Scripts::UI::Popup::DialogCanvasType::IapReward);
    ASSERT_TRUE(Press("btnConfirmIapReward"));
    Frames(2);
    const auto saved = SavedMain();
    EXPECT_EQ(saved.inventory->GetQuantity("Gem", CategoryItem::Currency), gems + 50);
    EXPECT_EQ(saved.inventory->GetQuantity("NoelHat", CategoryItem::Common), 0);
    EXPECT_FALSE(Rows()[1]->btnBought->IsInteractable()) << "the refresh after the dialog sees no hats left";
}

TEST_F(NoelEventTest, TheEventCharacterIsBoughtOnceAndThenShowsClaimed) {
    OpenEvent({}, 1100);
    NoelEventItem* row = CharacterRow();
    ASSERT_TRUE(row->Data()->isCharacterReward);
    // The row's method is called directly, without the pointer. The character costs 500, so 1100
    // hats become 600.
    row->OnBuyItem();
    Frames(2);
    EXPECT_EQ(Hats(), 600);
    const auto& owned = reg->mainGameSaveData->Value()->listCharacter;
    const std::string id = reg->noelContainer->characterReward->ID;
    EXPECT_EQ(std::count_if(owned.begin(), owned.end(), [&](const auto& c) { return c.characterId == id; }),
              1);
    // The row is looked up again so that the checks do not rely on a pointer taken before the
    // purchase refreshed the list.
    row = CharacterRow();
    EXPECT_EQ(row->txtPriceValue->text(), Engine::Localization::Translate("name/txt_button_claimed"));
    EXPECT_FALSE(row->btnBought->IsInteractable());
    // A press that reaches the row anyway pays nothing, though the hats would cover it.
    row->OnBuyItem();
    // The 600 hats left would pay the price of 500 again, so an unchanged balance shows that
    // owning the character is what stops the purchase.
    EXPECT_EQ(Hats(), 600);
    const auto saved = SavedMain();
    EXPECT_TRUE(std::any_of(saved.listCharacter.begin(), saved.listCharacter.end(),
                            [&](const auto& c) { return c.characterId == id; }));
}

TEST_F(NoelEventTest, TheDailyVideosCountDownToTheMidnightCountdown) {
    OpenEvent();
    EXPECT_EQ(VideoRow()->txtWatchVideo->text(), "Watch Video\n5/5");
    // The allowance starts at 5, so the first video leaves 4 and the fifth leaves 0. Five videos
    // at 10 hats each give the 50 read from the save at the end.
    for (int left = 4; left >= 0; --left) {
        const int hats = Hats();
        WatchAndConfirm();
        EXPECT_EQ(Hats(), hats + 10);
        EXPECT_EQ(SaveKeys::WatchCountToday.Get(), left);
        // At 0 the text is no longer a count but a countdown, which is checked after the loop.
        if (left > 0) {
            EXPECT_EQ(VideoRow()->txtWatchVideo->text(), "Watch Video\n" + std::to_string(left) + "/5");
        }
    }
    EXPECT_EQ(SaveKeys::LastTimeWatchFree.Get(), Engine::DateTime::Today())
        << "the day's first video marks it";
    EXPECT_FALSE(VideoRow()->btnBoughtWatchVideo->IsInteractable());
    Engine::DateTime shown;
    EXPECT_TRUE(Engine::DateTime::TryParseExact(VideoRow()->txtWatchVideo->text(), "HH:mm:ss", shown))
        << VideoRow()->txtWatchVideo->text();
    EXPECT_EQ(SavedMain().inventory->GetQuantity("NoelHat", CategoryItem::Common), 50);
}

TEST_F(NoelEventTest, AnAllowanceUsedUpTodayWaitsForMidnight) {
    // The saved count of 0 holds for today because the saved date is today's.
    OpenEvent({{"LastTimeWatchFree", Engine::DateTime::Today().ToString("O")}, {"WatchCountToday", 0}});
    EXPECT_FALSE(VideoRow()->btnBoughtWatchVideo->IsInteractable());
    // The press is reported as found although the button is not interactable, so the unchanged
    // hats are what show that no video was paid out.
    ASSERT_TRUE(Press("btnBoughtWatchVideo"));
    Seconds(1);
    EXPECT_EQ(Hats(), 0);
}

TEST_F(NoelEventTest, TheAllowanceReturnsFromTheNextMidnight) {
    // The count is 0 as in the case above and only the date is a day older, so it is the date that
    // brings back all five videos.
    OpenEvent(
        {{"LastTimeWatchFree", Engine::DateTime::Today().AddDays(-1).ToString("O")}, {"WatchCountToday", 0}});
    EXPECT_EQ(VideoRow()->txtWatchVideo->text(), "Watch Video\n5/5");
    EXPECT_TRUE(VideoRow()->btnBoughtWatchVideo->IsInteractable());
}

TEST_F(NoelEventTest, AFailedVideoGrantsAndCountsNothing) {
    OpenEvent({}, 0, "failed");
    ASSERT_TRUE(Press("btnBoughtWatchVideo"));
    Seconds(1);
    EXPECT_EQ(Hats(), 0);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->content, Engine::Localization::Translate("des/txt_watch_video_failure"));
    // No value at all differs from a stored 0: the failed video never wrote the key.
    EXPECT_FALSE(SaveKeys::WatchCountToday.Get().has_value());
}

TEST_F(NoelEventTest, TheHatTotalIsShownCompact) {
    OpenEvent({}, 12500);
    ASSERT_TRUE(Press("PanelNoelEventClose"));
    ASSERT_TRUE(Press("ButtonNoelEvent"));
    Engine::GameObject* total = Named("txtCurrentNoelHat");
    EXPECT_EQ(total->GetComponent<Engine::Text>()->text(), StringUtils::convertMoneyAndAddText(12500));
    // The expected text above comes from the same helper, so this check makes sure that the helper
    // really shortens 12500.
    EXPECT_NE(StringUtils::convertMoneyAndAddText(12500), "12500");
}

}  // namespace
