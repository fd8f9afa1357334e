// The shop, the no-ads offer and the promotion on the home screen, pressed as a player presses
// them, with the store and ad stand-ins answering from scripts in the data folder. Purchases are
// read back from the save file on disk.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/save/SaveKeys.h"
#include "engine/DateTime.h"
#include "engine/Serialization.h"
#include "engine/Template.h"
#include "platform/AdNetwork.h"
#include "screens/home/HomeFixture.h"
#include "screens/home/shop/BoxIap.h"
#include "screens/home/shop/PanelPopupNoAds.h"

namespace {

using Quorvale::Scripts::UI::IAP::BoxIap;
using Quorvale::Scripts::UI::IAP::BoxItemIap;
using Quorvale::Scripts::UI::IAP::PanelPopupNoAds;
namespace SaveKeys = Quorvale::Scripts::SoScript::SaveData::SaveKeys;

// Drives the home screen by pressing objects by name, then compares what the widgets show, what
// the running save holds and what the file on disk holds. OpenShopHome writes the scripted service
// answers, opens the home with the save a test hands it and waits for the remote values, so it has
// to come before the first press. A delivered purchase is found in the trace, while a grant is
// measured as a difference in gems. The later tests turn to the promotion, whose progress lives in
// saved keys: a count of closed interstitials, a started flag and a start time.
class HomeShopTest : public Testing::HomeFixture {
protected:
    // Home with the shop enabled remotely, a quick store and quick videos.
    void OpenShopHome(nlohmann::json keys = nlohmann::json::object(), const std::string& video = "watched") {
        // The three scripts are on disk before OpenHome runs, because whatever reads them during
        // start-up would otherwise miss them.
        Write("remote_config.json", {{"values", {{"enable_shop_iap", "1"}}}});
        Write("store.json", {{"latency", 0.05}});
        // The result of a rewarded video is the one scripted answer a test may choose. The 0.1 s
        // durations keep a whole video well inside the waits of 0.5 to 1 s used below.
        Write("ad_network.json",
              {{"videoSeconds", 0.1}, {"rewardedResult", video}, {"interstitialSeconds", 0.1}});
        OpenHome(std::move(keys));
        Seconds(1);  // the remote values are fetched and the store is up
    }
    void Write(const std::string& name, const nlohmann::json& content) const {
        std::ofstream(DataPath() / name) << content.dump();
    }
    // Writing a start time in the past lets a test stand at any point of the 48-hour offer without
    // waiting: Ago(3600) is an offer that has run for one hour.
    static std::string Ago(double seconds) {
        return Engine::DateTime::Now().AddSeconds(-seconds).ToString("O");
    }

    // Gives null when the panel is not found or carries no BoxIap, so a caller has to check before
    // using it.
    BoxIap* Shop() const {
        Engine::GameObject* panel = Named("PanelShopIap");
        return panel ? panel->GetComponent<BoxIap>() : nullptr;
    }
    // The product ids of the rows the shop shows, top to bottom.
    std::vector<std::string> Rows() const {
        std::vector<std::string> ids;
        Engine::GameObject* content = Named("contentIap");
        // Without the content object the loop does not run and the list comes back empty, which a
        // size check then reports.
        for (size_t i = 0; content && i < content->childCount(); ++i) {
            Engine::GameObject* row = content->GetChild(i);
            // A row that is switched off still counts as a child, so it has to be skipped here or
            // the list would name a product the player does not see.
            if (!row->activeSelf()) continue;
            if (const auto* item = row->GetComponent<BoxItemIap>(); item && item->Data())
                ids.push_back(item->Data()->packageId);
        }
        return ids;
    }
    // Reads the running save in memory. Comparing it with SavedGems shows whether a grant was also
    // written to disk.
    int Gems() const { return reg->mainGameSaveData->Value()->inventory->GetQuantity("Gem", Currency()); }
    static GRV::Scripts::Core::CategoryItem Currency() { return GRV::Scripts::Core::CategoryItem::Currency; }
    // The gems of the profile a new process reads from the disk.
    int SavedGems() const { return SavedMain().inventory->GetQuantity("Gem", Currency()); }
    // Opens and parses the file anew at every call, so the result is the state on disk at that
    // moment. A file that does not parse or lacks SaveMainData ends the test with an exception,
    // whereas a record that cannot be read is reported and the profile is still returned.
    Quorvale::Scripts::SoScript::SaveData::MainGameData SavedMain() const {
        std::ifstream in(DataPath() / "save.json");
        const nlohmann::json saved = nlohmann::json::parse(in);
        Quorvale::Scripts::SoScript::SaveData::MainGameData main;
        EXPECT_TRUE(Engine::ReadRecord(saved.at("SaveMainData"), main, "save.json"));
        return main;
    }
    // Looks through the whole trace for a delivery, so a press that the store has not answered yet
    // does not count. Lines of other events may lack these keys, and the empty defaults let them
    // pass as no match.
    bool Bought(const std::string& productId) const {
        for (const auto& line : trace)
            if (line.value("event", "") == "store" && line.value("action", "") == "deliver" &&
                line.value("product", "") == productId)
                return true;
        return false;
    }
    std::string TextOf(const std::string& name) const {
        Engine::GameObject* object = Named(name);
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
};

TEST_F(HomeShopTest, ListsThePaidPacksAndAPurchaseGrantsAndSaves) {
    OpenShopHome();
    ASSERT_TRUE(Press("ButtonShop"));
    ASSERT_TRUE(Shown("PanelShopIap"));
    const std::vector<std::string> rows = Rows();
    // This has to be an ASSERT, because front() on the next line is undefined for an empty list.
    ASSERT_EQ(rows.size(), 11u) << "neither the free pack nor the ad-removal-only packs are listed";
    EXPECT_EQ(rows.front(), "com.quorvale.vippacknew");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "IAP_free_pack"), 0);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "com.quorvale.noads"), 0);

    const int before = Gems();
    ASSERT_TRUE(Press("Buy_com.quorvale.gemx2000"));
    // Half a second covers the store's scripted latency of 0.05 s, the delivery and the save.
    Seconds(0.5f);
    EXPECT_TRUE(Bought("com.quorvale.gemx2000"));
    EXPECT_EQ(Gems(), before + 2000);
    EXPECT_EQ(SavedGems(), before + 2000);
    // Each shop_buy line overwrites the flag, so the last one logged decides.
    bool logged = false;
    for (const auto& line : trace)
        if (line.value("event", "") == "analytics" && line.value("name", "") == "shop_buy")
            logged = line["params"].contains("shop_GemX200");
    EXPECT_TRUE(logged) << "the 2000-gem pack is logged under its short name GemX200";
}

TEST_F(HomeShopTest, TheVipRowGoesTheMomentTheVipPackIsGranted) {
    OpenShopHome();
    ASSERT_TRUE(Press("ButtonShop"));
    ASSERT_TRUE(Press("Buy_com.quorvale.vippacknew"));
    Seconds(0.5f);
    ASSERT_TRUE(Bought("com.quorvale.vippacknew"));
    // The rows are read while the bought-items dialog is still open, which shows that the VIP row
    // leaves on the grant itself and not on a later reopening: 11 rows become 10.
    const std::vector<std::string> rows = Rows();
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "com.quorvale.vippacknew"), 0);

    // The bought-items dialog closed, the shop closed and opened again: the VIP pack stays out.
    ASSERT_TRUE(Press("btnConfirmIapReward"));
    Seconds(0.5f);
    ASSERT_TRUE(Press("PanelShopIapClose"));
    ASSERT_FALSE(Shown("PanelShopIap"));
    ASSERT_TRUE(Press("ButtonShop"));
    EXPECT_EQ(Rows().size(), 10u);
}

TEST_F(HomeShopTest, ARowShowsItsPricesBadgeAndContents) {
    OpenShopHome();
    ASSERT_TRUE(Press("ButtonShop"));
    BoxIap* shop = Shop();
    ASSERT_NE(shop, nullptr);
    Engine::GameObject* content = Named("contentIap");
    // Rows are taken by position here, so the test depends on the order of the products: child 0
    // is the VIP pack and child 3 the pack of 10 gems.
    auto* vip = content->GetChild(0)->GetComponent<BoxItemIap>();
    auto* gems = content->GetChild(3)->GetComponent<BoxItemIap>();
    EXPECT_EQ(vip->txtPromotionValue->text(), "-60%");
    EXPECT_TRUE(vip->promotionObj->activeSelf());
    EXPECT_TRUE(vip->txtPromotionPrice->gameObject().activeSelf());
    EXPECT_EQ(vip->txtCurrentPrice->text(), "$9.99");
    // The VIP pack removes ads and grants cards: no-ads icon without a value, then gems, then cards.
    EXPECT_EQ(vip->reward->txtValue1->text(), "");
    EXPECT_FALSE(vip->reward->objValue1->activeSelf());
    EXPECT_EQ(vip->reward->txtValue2->text(), "x1000");
    EXPECT_EQ(vip->reward->txtValue3->text(), "x50");
    // A gem pack: no second price, no badge, one slot.
    EXPECT_FALSE(gems->txtPromotionPrice->gameObject().activeSelf());
    EXPECT_FALSE(gems->promotionObj->activeSelf());
    EXPECT_EQ(gems->reward->txtValue1->text(), "x10");
    EXPECT_FALSE(gems->reward->icon2->gameObject().activeSelf());
    EXPECT_EQ(gems->reward->txtValue2->text(), "");
}

// The names follow no rule that could be computed from the ids: gemx2000 gives GemX200 and
// vippacknew gives VipPack. A product without a short name gives the empty string. The shop_buy
// event carries this name after "shop_", so changing one here also changes what is logged.
TEST_F(HomeShopTest, ShortNamesOfTheProducts) {
    const std::pair<const char*, const char*> cases[] = {
        {"com.quorvale.gemx10", "GemX10"},
        {"com.quorvale.gemx2000", "GemX200"},
        {"com.quorvale.charx200", "CharX200"},
        {"com.quorvale.vippacknew", "VipPack"},
        {"com.quorvale.recommendpack", "RecommendPack"},
        {"com.quorvale.noads", ""},
        {"com.quorvale.noads.sale", ""},
        {"IAP_free_pack", ""},
    };
    for (const auto& [id, name] : cases) EXPECT_EQ(BoxItemIap::ReturnPackageName(id), name) << id;
}

// The free pack is not listed by the shop; its row still plays a video for 5 gems.
class HomeShopFreePackTest : public HomeShopTest, public testing::WithParamInterface<const char*> {};

TEST_P(HomeShopFreePackTest, GrantsFiveGemsOnlyForAWatchedVideo) {
    const std::string result = GetParam();
    OpenShopHome({}, result);
    ASSERT_TRUE(Press("ButtonShop"));
    // The row is built by hand from the template because opening the shop creates none for this
    // product. It needs its data before the press, which looks for a name made of "Buy_" and the
    // product id.
    Engine::GameObject* row = Engine::Template::Find("BoxItemIap")->Instantiate(Named("contentIap"));
    auto* item = row->GetComponent<BoxItemIap>();
    item->SetData(reg->iapContainer->GetIapInfoWithPackageId("IAP_free_pack"));
    Frames(2);
    EXPECT_EQ(item->txtCurrentPrice->text(), "Watch(1) Video");
    const int before = Gems();
    ASSERT_TRUE(Press("Buy_IAP_free_pack"));
    Seconds(1);
    // A watched video adds 5 gems and a skipped one adds 0. In both cases the disk has to agree
    // with memory, while the press counter goes to 1 regardless.
    const int granted = result == "watched" ? 5 : 0;
    EXPECT_EQ(Gems(), before + granted);
    EXPECT_EQ(SavedGems(), before + granted);
    EXPECT_EQ(SaveKeys::WatchIapVideoCount.Get(), 1) << "the press counts either way";
}

INSTANTIATE_TEST_SUITE_P(Results, HomeShopFreePackTest, testing::Values("watched", "skipped"));

// ---------------- the no-ads offer and the promotion ----------------

TEST_F(HomeShopTest, TheOfferSellsTheSaleProductWithItsCountdownAndClosesOnTheGrant) {
    OpenShopHome(
        {{"ShowInterNumber", 2}, {"StartCountPromotion", true}, {"StartCountPromotionTime", Ago(3600)}});
    ASSERT_TRUE(Shown("ButtonPromotion"));
    ASSERT_TRUE(Press("ButtonPromotion"));
    ASSERT_TRUE(Shown("PanelPopupNoAds"));
    // One hour into 48 leaves 47:00:00, and the moment that passes before the text is read brings
    // it to 46:59. Finding the prefix at position 0 means "starts with", so the seconds stay open.
    EXPECT_EQ(TextOf("txtTimeLeft").rfind("Time left: 46:59:", 0), 0u) << TextOf("txtTimeLeft");
    EXPECT_EQ(TextOf("txtDiscountPrice"), "50%");
    EXPECT_EQ(TextOf("txtPricePromotion"), "$2.99");
    // The button carries the price to pay, $1.49, while txtPricePromotion shows the regular $2.99
    // it is compared with.
    EXPECT_EQ(TextOf("ButtonBuyNoAdsText"), "$1.49");

    ASSERT_TRUE(Press("ButtonBuyNoAds"));
    Seconds(0.5f);
    EXPECT_TRUE(Bought("com.quorvale.noads.sale"));
    // No close button is pressed in this test, so the popup and the icon can have gone only
    // through the grant.
    EXPECT_FALSE(Shown("PanelPopupNoAds")) << "the popup closes when ad removal is granted";
    EXPECT_FALSE(Shown("ButtonPromotion")) << "the promotion icon hides on the grant";
    EXPECT_TRUE(SaveKeys::UnlockNoAds.Get());
}

TEST_F(HomeShopTest, AfterTheOfferThePopupSellsTheRegularProduct) {
    // 49 hours is one hour past the end of the offer. The started flag stays true in the save, so
    // the start time alone tells that the offer is over.
    OpenShopHome(
        {{"ShowInterNumber", 2}, {"StartCountPromotion", true}, {"StartCountPromotionTime", Ago(49 * 3600)}});
    ASSERT_TRUE(Shown("ButtonPromotion"));
    EXPECT_FALSE(Shown("objPromotionTime")) << "the icon stays without its countdown";
    ASSERT_TRUE(Press("ButtonPromotion"));
    EXPECT_FALSE(Shown("txtTimeLeft"));
    EXPECT_FALSE(Shown("objDiscount"));
    EXPECT_FALSE(Shown("txtPricePromotion"));
    EXPECT_EQ(TextOf("ButtonBuyNoAdsText"), "$2.99");
    ASSERT_TRUE(Press("ButtonBuyNoAds"));
    Seconds(0.5f);
    EXPECT_TRUE(Bought("com.quorvale.noads"));
    // Bought compares whole ids, so the regular id does not match the sale id that begins with it.
    // This line shows that the sale product was not delivered as well.
    EXPECT_FALSE(Bought("com.quorvale.noads.sale"));
}

TEST_F(HomeShopTest, ThePopupSwitchesToTheRegularPriceWhenTheCountdownEnds) {
    // The offer lasts 172800 s, so 1.5 s of it are left when the save is made. Opening the home
    // and the popup must take less real time than that for the sale product to be seen first. The
    // sleep of 1.7 s outlasts the remainder by itself.
    OpenShopHome({{"ShowInterNumber", 2},
                  {"StartCountPromotion", true},
                  {"StartCountPromotionTime", Ago(172800 - 1.5)}});
    ASSERT_TRUE(Press("ButtonPromotion"));
    auto* popup = Named("PanelPopupNoAds")->GetComponent<PanelPopupNoAds>();
    EXPECT_EQ(popup->CurrentProductId(), PanelPopupNoAds::SaleProductId);
    // Wall-clock seconds: the countdown runs on the device's clock.
    std::this_thread::sleep_for(std::chrono::milliseconds(1700));
    // The popup stays open throughout, so the switch has to come from its own frame updates and
    // not from being opened again.
    Frames(2);
    EXPECT_FALSE(popup->_hasOffer);
    EXPECT_EQ(popup->CurrentProductId(), PanelPopupNoAds::RegularProductId);
    EXPECT_EQ(TextOf("ButtonBuyNoAdsText"), "$2.99");
    EXPECT_FALSE(Shown("txtTimeLeft"));
}

TEST_F(HomeShopTest, ThePromotionStartsAtTheSecondInterstitialAndOpensThePopupOnce) {
    OpenShopHome();
    EXPECT_FALSE(Shown("ButtonPromotion")) << "no icon before the threshold";
    // The closing event is raised directly, so the count rises without an ad being played.
    Platform::AdNetwork::onInterstitialAdClosed.Invoke();
    Frames(1);
    EXPECT_EQ(SaveKeys::ShowInterNumber.Get(), 1);
    EXPECT_FALSE(SaveKeys::StartCountPromotion.Get());
    EXPECT_FALSE(Shown("PanelPopupNoAds"));

    Platform::AdNetwork::onInterstitialAdClosed.Invoke();
    Frames(1);
    EXPECT_TRUE(SaveKeys::StartCountPromotion.Get());
    EXPECT_TRUE(SaveKeys::StartCountPromotionTime.Get().has_value());
    EXPECT_TRUE(SaveKeys::ShowPromotion.Get());
    EXPECT_TRUE(Shown("PanelPopupNoAds"));
    // Kept for comparison with the value after the third interstitial; a rewritten start would
    // give the player a longer offer.
    const auto started = SaveKeys::StartCountPromotionTime.Get();

    ASSERT_TRUE(Press("PanelPopupNoAdsClose"));
    Seconds(0.5f);
    // The popup must be gone before the next event, or the last check could not tell a popup that
    // opened again from one that never closed.
    ASSERT_FALSE(Shown("PanelPopupNoAds"));
    Platform::AdNetwork::onInterstitialAdClosed.Invoke();
    Frames(1);
    EXPECT_EQ(SaveKeys::ShowInterNumber.Get(), 3);
    EXPECT_FALSE(Shown("PanelPopupNoAds")) << "the popup opens by itself only once";
    EXPECT_EQ(SaveKeys::StartCountPromotionTime.Get(), started) << "the offer's start is never rewritten";
}

TEST_F(HomeShopTest, TheIconStartsTheOfferForAPlayerPastTheThreshold) {
    // The save has a count of 5 but no started flag and no start time, so opening the home has to
    // fill in both.
    OpenShopHome({{"ShowInterNumber", 5}});
    EXPECT_TRUE(Shown("ButtonPromotion"));
    EXPECT_TRUE(SaveKeys::StartCountPromotion.Get());
    EXPECT_TRUE(SaveKeys::StartCountPromotionTime.Get().has_value());
    EXPECT_FALSE(Shown("PanelPopupNoAds")) << "only the interstitial path opens the popup by itself";
}

TEST_F(HomeShopTest, TheIconCountsDownInUncappedHours) {
    // 48 hours less 54.5 s leaves 47:59:05.5, shown as 47:59:05 with the fraction dropped. The odd
    // half second gives the test 0.5 s of real time before the text would change to 04. The hours
    // go past 24 and are not turned into days.
    OpenShopHome(
        {{"ShowInterNumber", 2}, {"StartCountPromotion", true}, {"StartCountPromotionTime", Ago(54.5)}});
    ASSERT_TRUE(Shown("objPromotionTime"));
    EXPECT_EQ(TextOf("countTime"), "47:59:05");
}

TEST_F(HomeShopTest, NothingOfThePromotionShowsOnceAdRemovalIsOwned) {
    // A count of 9 is well past the threshold, so ownership alone holds the promotion back, both
    // when the home opens and when another interstitial closes.
    OpenShopHome({{"ShowInterNumber", 9}, {"unlock_no_ads", true}});
    EXPECT_FALSE(Shown("ButtonPromotion"));
    Platform::AdNetwork::onInterstitialAdClosed.Invoke();
    Frames(1);
    EXPECT_FALSE(Shown("PanelPopupNoAds"));
    EXPECT_FALSE(SaveKeys::StartCountPromotion.Get());
}

}  // namespace
