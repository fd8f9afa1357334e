/*
 * Buys packs through the running services and a scripted store, then checks what the player and
 * the logs get. Start writes the store's script, starts the services and records dialogs; Post or
 * Buy puts a request on the purchase variable, and the simulated time that follows lets the store
 * answer. Results are read from the live inventory, the save on disk, the dialogs, the two event
 * logs and the store's ledger. Gem and card counts are compared with a count taken beforehand, so
 * the starting amount does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/save/SaveKeys.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/SaveStore.h"
#include "engine/ui/EventSystem.h"
#include "framework/game_util/UnlockCharacterEvent.h"
#include "platform/AdNetwork.h"
#include "platform/Store.h"
#include "screens/home/IapCurrentDataSo.h"
#include "services/QMXIAPManager.h"
#include "services/ServicesFixture.h"

using Platform::Store;
using Quorvale::Scripts::SoScript::IAP::IapContainer;
using Quorvale::Scripts::SoScript::IAP::IapCurrentDataSo;
using Quorvale::Scripts::UI::Popup::DialogCanvasType;
using Quorvale::Scripts::UI::Popup::DialogNotificationDataSo;
using Quorvale::Scripts::UI::Popup::UnlockCharacterEvent;

namespace {

class QMXIAPManagerTest : public Testing::ServicesFixture {
protected:
    // Starts the services with this store script in the data folder.
    void Start(const nlohmann::json& storeScript = nlohmann::json::object()) {
        // The latency is a default: update() overwrites equal keys and adds the others, so a
        // script that sets only purchase keeps 0.05. The file is written before the services start
        // so that the store finds it.
        nlohmann::json script = {{"latency", 0.05}};
        script.update(storeScript);
        WriteDataFile("store.json", script);
        hub = StartServices();
        iap = hub->iapManager.Get();
        ASSERT_TRUE(iap);
        // The restore test calls Start twice on the same register, and a second listener would
        // record each dialog twice.
        if (!dialogListener)
            dialogListener = Register().dialogNotificationDataSoVariable->AddListener(
                [this](const std::shared_ptr<DialogNotificationDataSo>& d) { dialogs.push_back(d); });
    }
    // The register outlives the test: its listeners go with the test.
    void TearDown() override {
        // The listener captures this fixture; left on the register, it would write into a
        // destroyed object at a later dialog.
        if (dialogListener) Register().dialogNotificationDataSoVariable->RemoveListener(dialogListener);
        ServicesFixture::TearDown();
    }

    // What a shop row does on a press: a new request for the pack on the purchase variable.
    void Post(const std::string& productId) {
        auto request = std::make_shared<IapCurrentDataSo>();
        request->CurrentIap = Register().iapContainer->GetIapInfoWithPackageId(productId);
        ASSERT_TRUE(request->CurrentIap) << productId;
        Register().iapCurrentDataSoVariable->SetValue(request);
    }
    // Waits 0.5 s, ten times the scripted latency of 0.05 s, for the store to answer. With a
    // deferred payment or an open confirm card the purchase is still undecided on return.
    void Buy(const std::string& productId) {
        Post(productId);
        Seconds(0.5f);
    }

    // The inventory is looked up by category as well as id; of the two items counted here, gems
    // are Currency and cards are Common.
    static GRV::Scripts::Core::CategoryItem CategoryOf(const std::string& itemId) {
        return itemId == "Gem" ? GRV::Scripts::Core::CategoryItem::Currency
                               : GRV::Scripts::Core::CategoryItem::Common;
    }
    int Quantity(const char* itemId) const {
        return Register().mainGameSaveData->Value()->inventory->GetQuantity(itemId, CategoryOf(itemId));
    }
    // The same count as a new process reads it from the disk.
    int SavedQuantity(const char* itemId) const {
        Engine::SaveStore::Open(dataDir_.path());
        auto saved = Quorvale::Scripts::SoScript::SaveData::SaveKeys::SaveMainData.Get();
        Engine::SaveStore::Close();
        // -1 stands for no save at all, which cannot be mistaken for a saved count of 0.
        return saved && *saved ? (*saved)->inventory->GetQuantity(itemId, CategoryOf(itemId)) : -1;
    }
    bool Owns(const std::string& characterId) const {
        const auto& list = Register().mainGameSaveData->Value()->listCharacter;
        return std::any_of(list.begin(), list.end(),
                           [&](const auto& c) { return c.characterId == characterId; });
    }
    std::vector<int64_t> RowQuantities() const {
        // Takes the latest dialog's rows in list order, so comparing them also fixes the order of
        // the rewards. No dialog, or one without a reward list, gives an empty vector.
        std::vector<int64_t> q;
        if (!dialogs.empty() && dialogs.back()->listIapBoughtSuccessData)
            for (const auto& row : *dialogs.back()->listIapBoughtSuccessData) q.push_back(row.quantity);
        return q;
    }

    // Both pointers are borrowed from the running services and set again by each Start; after a
    // shutdown they must not be used until then.
    QMXManager* hub = nullptr;
    QMXIAPManager* iap = nullptr;
    std::vector<std::shared_ptr<DialogNotificationDataSo>> dialogs;
    uint32_t dialogListener = 0;
};

TEST_F(QMXIAPManagerTest, AGemPackGrantsSavesShowsAndReports) {
    Start();
    int gems = Quantity("Gem");
    Buy("com.quorvale.gemx100");
    EXPECT_EQ(Quantity("Gem"), gems + 100);
    EXPECT_EQ(SavedQuantity("Gem"), gems + 100);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->dialogCanvasType, DialogCanvasType::IapReward);
    EXPECT_EQ(dialogs[0]->content, Engine::Localization::Translate("des/txt_bought_pack_success"));
    EXPECT_EQ(RowQuantities(), std::vector<int64_t>{100});

    auto analytics = Lines("analytics.jsonl", "iap_GemX100Success");
    ASSERT_EQ(analytics.size(), 1u);
    EXPECT_EQ(analytics[0]["params"]["Iap_package_success"], "com.quorvale.gemx100");
    auto attribution = Lines("attribution.jsonl", "at_purchase");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0]["values"]["at_content_type"], "GemX100");
    EXPECT_EQ(attribution[0]["values"]["at_revenue"], "4.99");
    EXPECT_EQ(attribution[0]["values"]["at_currency"], "USD");
    std::string description = attribution[0]["values"]["at_description"];
    // rfind from position 0 can match only at the very start, so a result of 0 means the text
    // begins this way. What follows differs from run to run, so only its final Z is checked.
    EXPECT_EQ(description.rfind("Success: com.quorvale.gemx100 at ", 0), 0u) << description;
    EXPECT_EQ(description.back(), 'Z');
}

TEST_F(QMXIAPManagerTest, TheRecommendedPackGivesGemsInsteadOfACharacterAlreadyOwned) {
    Start();
    Register().mainGameSaveData->Value()->listCharacter.push_back({"Character6", 3});
    int gems = Quantity("Gem"), cards = Quantity("UpgradeCard");
    int unlocks = 0;
    auto listener =
        Engine::EventBus::AddListener<UnlockCharacterEvent>([&](const UnlockCharacterEvent&) { ++unlocks; });
    Buy("com.quorvale.recommendpack");
    Engine::EventBus::RemoveListener<UnlockCharacterEvent>(listener);
    // 300 gems belong to the pack and 100 replace the character; the dialog merges them into one
    // row of 400.
    EXPECT_EQ(Quantity("Gem"), gems + 300 + 100);
    EXPECT_EQ(Quantity("UpgradeCard"), cards + 20);
    EXPECT_EQ(unlocks, 0);
    EXPECT_EQ(RowQuantities(), (std::vector<int64_t>{400, 20}));
}

TEST_F(QMXIAPManagerTest, TheRecommendedPackUnlocksACharacterNotOwnedAfterAnnouncingIt) {
    Start();
    ASSERT_FALSE(Owns("Character6"));
    int gems = Quantity("Gem");
    std::vector<UnlockCharacterEvent> unlocks;
    // Starts as true so that the check below also fails if the listener is not called.
    bool ownedWhenAnnounced = true;
    auto listener = Engine::EventBus::AddListener<UnlockCharacterEvent>([&](const UnlockCharacterEvent& e) {
        unlocks.push_back(e);
        // Ownership is sampled inside the event, because after the purchase the order of
        // announcing and adding can no longer be seen.
        ownedWhenAnnounced = Owns(e.idCharacter);
    });
    Buy("com.quorvale.recommendpack");
    Engine::EventBus::RemoveListener<UnlockCharacterEvent>(listener);
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0].idCharacter, "Character6");
    EXPECT_TRUE(unlocks[0].isShowPanel);
    EXPECT_FALSE(ownedWhenAnnounced);
    EXPECT_TRUE(Owns("Character6"));
    EXPECT_EQ(Quantity("Gem"), gems + 300);
    EXPECT_EQ(RowQuantities(), (std::vector<int64_t>{300, 20}));
}

TEST_F(QMXIAPManagerTest, AdRemovalHidesTheBannerStopsInterstitialsAndAnswersVideosAtOnce) {
    Start();
    hub->cloudManager->_enableBanner = true;
    hub->CheckToLoadBanner(5);
    ASSERT_TRUE(Platform::AdNetwork::IsBannerShown());
    int noAdsRaised = 0;
    uint32_t noAdsListener = iap->onBoughtNoAds->AddListener([&] { ++noAdsRaised; });

    Buy("com.quorvale.noads");
    // Ad removal on its own raises onBoughtNoAds and opens no dialog, unlike the VIP pack, where
    // it is one of the reward rows.
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(noAdsRaised, 1);
    EXPECT_FALSE(Platform::AdNetwork::IsBannerShown());
    EXPECT_FALSE(iap->ShowingAds());
    EXPECT_TRUE(Engine::SaveStore::Load("unlock_no_ads", false));
    // With the interstitial switch on, the refusal below cannot come from that switch being off.
    Engine::SaveStore::Save("is_enable_inter_ads", true);
    EXPECT_FALSE(hub->CheckInterstitialValid(50));
    bool success = false;
    hub->ShowVideoRewards(
        [&](QMXAdsManager::ShowAdsStatus s) { success = s == QMXAdsManager::ShowAdsStatus::SUCCESS; }, false,
        "double_reward");
    // No frame runs between the request and this check, so the callback must have been called
    // inside ShowVideoRewards.
    EXPECT_TRUE(success);
    EXPECT_EQ(Lines("analytics.jsonl", "iap_NoAdsSuccess").size(), 1u);
    iap->onBoughtNoAds->RemoveListener(noAdsListener);
}

TEST_F(QMXIAPManagerTest, TheVipPackGrantsAdRemovalVipGemsAndCardsInOneDialog) {
    Start();
    int gems = Quantity("Gem"), cards = Quantity("UpgradeCard");
    Buy("com.quorvale.vippacknew");
    EXPECT_TRUE(iap->IsBuyVipPack());
    EXPECT_TRUE(Engine::SaveStore::Load("buyVipPack", false));
    EXPECT_FALSE(iap->ShowingAds());
    EXPECT_EQ(Quantity("Gem"), gems + 1000);
    EXPECT_EQ(Quantity("UpgradeCard"), cards + 50);
    // Ad removal comes first with quantity 1, then 1000 gems and 50 cards. As an assert, this also
    // guarantees that row 0 exists for the next line.
    ASSERT_EQ(RowQuantities(), (std::vector<int64_t>{1, 1000, 50}));
    EXPECT_TRUE((*dialogs.back()->listIapBoughtSuccessData)[0].isNoAds);
}

TEST_F(QMXIAPManagerTest, TwoRequestsBeforeTheStoreIsUpBuyOnlyTheLaterOne) {
    WriteDataFile("store.json", {{"latency", 0.05}});
    GRV::Scripts::Core::GameManager::Instance();
    // The hub is built by hand and no frame runs before the posts, so both requests arrive while
    // the store is not yet initialised.
    Engine::Template::Find("QMXManager")->Instantiate();
    iap = QMXManager::InstanceRaw()->iapManager.Get();
    ASSERT_FALSE(iap->isInited);
    Post("com.quorvale.gemx10");
    Post("com.quorvale.charx5");
    Seconds(2);
    auto ledger = Store::Ledger();
    // Only one request waits for the store, and a later one replaces it. Once the store is up, two
    // posts are two purchases, as the last test of this fixture shows.
    ASSERT_EQ(ledger.size(), 1u);
    EXPECT_EQ(ledger[0].productId, "com.quorvale.charx5");
    EXPECT_EQ(ledger[0].state, "finished");
}

TEST_F(QMXIAPManagerTest, AFailedInitialisationIsRetriedByTheNextRequest) {
    Start({{"initialize", "fail"}});
    ASSERT_FALSE(iap->isInited);
    // Replaces the failing script, so the initialisation set off by the next request succeeds and
    // the pack is bought within the same half second.
    WriteDataFile("store.json", {{"latency", 0.05}});
    int gems = Quantity("Gem");
    Buy("com.quorvale.gemx10");
    EXPECT_TRUE(iap->isInited);
    EXPECT_EQ(Quantity("Gem"), gems + 10);
}

TEST_F(QMXIAPManagerTest, ADeferredPaymentGrantsNothingUntilItIsPaid) {
    Start({{"purchase", "pending"}});
    int gems = Quantity("Gem");
    Buy("com.quorvale.gemx500");
    EXPECT_EQ(Quantity("Gem"), gems);
    EXPECT_TRUE(dialogs.empty());
    auto pending = Lines("attribution.jsonl", "at_pending");
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0]["values"]["at_content_type"], "GemX500") << "names the product bought";
    EXPECT_EQ(Lines("analytics.jsonl", "at_pending").size(), 1u);
    ASSERT_EQ(Store::Ledger().size(), 1u);
    EXPECT_EQ(Store::Ledger()[0].state, "deferred");

    // The payment clears here and the grant happens within the call, with no frame in between.
    Store::CompleteDeferredPayments();
    EXPECT_EQ(Quantity("Gem"), gems + 500);
    EXPECT_EQ(Store::Ledger()[0].state, "finished");
    // A second completion finds nothing deferred, so the count stays 500 above the start and does
    // not become 1000.
    Store::CompleteDeferredPayments();
    EXPECT_EQ(Quantity("Gem"), gems + 500);
}

TEST_F(QMXIAPManagerTest, AFailedPurchaseGrantsNothingAndReportsTheShortName) {
    Start({{"purchase", "failed"}, {"failureReason", "PaymentDeclined"}});
    int gems = Quantity("Gem");
    Buy("com.quorvale.gemx2000");
    EXPECT_EQ(Quantity("Gem"), gems);
    EXPECT_TRUE(dialogs.empty());
    auto failed = Lines("analytics.jsonl", "at_action_iap_failed");
    ASSERT_EQ(failed.size(), 1u);
    // The product id ends in gemx2000 but its short name is GemX200, and the parameter name is
    // built around the short one.
    EXPECT_TRUE(failed[0]["params"].contains("shop_GemX200_failed")) << failed[0].dump();
    auto attribution = Lines("attribution.jsonl", "at_action_iap_failed");
    ASSERT_EQ(attribution.size(), 1u);
    std::string description = attribution[0]["values"]["at_description"];
    EXPECT_NE(description.find("with Reason_: PaymentDeclined at "), std::string::npos) << description;
}

TEST_F(QMXIAPManagerTest, ARestoreGivesBackAdRemovalWithoutGrantingConsumablesAgain) {
    Start();
    // One purchase of each kind: ad removal, which a restore gives back, and gems, which it must
    // not add again.
    Buy("com.quorvale.noads");
    Buy("com.quorvale.gemx10");
    int gems = Quantity("Gem");
    dialogs.clear();

    iap->RequestToRecoverOldPurchases();
    Seconds(0.5f);
    EXPECT_EQ(Quantity("Gem"), gems);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->dialogCanvasType, DialogCanvasType::Normal);
    EXPECT_EQ(dialogs[0]->content, Engine::Localization::Translate("des/txt_restore_success"));
    auto restore = Lines("analytics.jsonl", "RestoreIap");
    ASSERT_EQ(restore.size(), 1u);
    EXPECT_TRUE(restore[0]["params"].contains("RestoreIap_success"));
    EXPECT_EQ(Lines("attribution.jsonl", "RestoreIap")[0]["values"]["at_restore_iap"], "success");

    // On a fresh install (the store keeps its ledger, the save is gone) ad removal comes back.
    Engine::Application::Shutdown();
    // The backup goes with the save, as the old flags could otherwise survive in it.
    std::filesystem::remove(dataDir_.path() / "save.json");
    std::filesystem::remove(dataDir_.path() / "save.json.bak");
    Engine::SaveStore::Close();  // read the store again, as a new process would
    Boot({});
    dialogs.clear();
    Start();
    // Confirms that the flag is gone, so that the restore is what brings it back.
    ASSERT_FALSE(Engine::SaveStore::Load("unlock_no_ads", false));
    iap->RequestToRecoverOldPurchases();
    Seconds(0.5f);
    EXPECT_TRUE(Engine::SaveStore::Load("unlock_no_ads", false));
}

TEST_F(QMXIAPManagerTest, AFailedRestoreSaysSo) {
    Start({{"restore", "fail"}});
    iap->RequestToRecoverOldPurchases();
    Seconds(0.5f);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->content, Engine::Localization::Translate("des/txt_restore_failed"));
    EXPECT_EQ(Lines("attribution.jsonl", "RestoreIap")[0]["values"]["at_restore_iap"], "fail");
}

// The store delivers unfinished transactions again at start-up: one the game had granted before it
// stopped (its id is in the save) grants nothing; one it never granted is granted once; one of an
// unknown product is answered without a grant, so it does not come back at every start.
TEST_F(QMXIAPManagerTest, ATransactionDeliveredAgainIsGrantedOnlyIfItNeverWas) {
    // The ledger and the list of granted ids must both be in place before Start, because the
    // unfinished transactions are delivered while the services start.
    WriteDataFile(
        "store_ledger.json",
        {{"nextTransaction", 4},
         {"transactions",
          {{{"transactionID", "T1-1"}, {"productId", "com.quorvale.gemx100"}, {"state", "unfinished"}},
           {{"transactionID", "T2-2"}, {"productId", "com.quorvale.gemx10"}, {"state", "unfinished"}},
           {{"transactionID", "T3-3"}, {"productId", "com.quorvale.unknown"}, {"state", "unfinished"}}}}});
    Engine::SaveStore::Save(QMXIAPManager::GrantedTransactionsKey, std::vector<std::string>{"T1-1"});
    // Brings up the game data first so that gems can be counted before the delivery; after Start
    // the count would already include the new grant.
    GRV::Scripts::Core::GameManager::Instance();
    int gems = Quantity("Gem");
    Start();
    // Only T2-2 adds its 10; if T1-1 were granted again, the difference would be 110.
    EXPECT_EQ(Quantity("Gem"), gems + 10);
    for (const Store::LedgerEntry& e : Store::Ledger()) EXPECT_EQ(e.state, "finished") << e.transactionID;
    auto granted = Engine::SaveStore::Load(QMXIAPManager::GrantedTransactionsKey, std::vector<std::string>{});
    // T3-3 is finished in the ledger but absent here, as only granted transactions are recorded.
    EXPECT_EQ(granted, (std::vector<std::string>{"T1-1", "T2-2"}));
}

TEST_F(QMXIAPManagerTest, AProductMissingFromThePackCatalogueIsAnsweredWithoutAGrant) {
    Start();
    // This is the shared catalogue behind the register, which outlives the test, so the change
    // made through the cast has to be undone.
    auto& packs = const_cast<IapContainer&>(*Register().iapContainer).listIap;
    auto pack = std::find_if(packs.begin(), packs.end(),
                             [](const auto& p) { return p.packageId == "com.quorvale.charx10"; });
    ASSERT_NE(pack, packs.end());
    pack->packageId = "renamed for this test";
    int cards = Quantity("UpgradeCard");
    // Goes to the store directly, since Post would not find the renamed pack.
    Store::InitiatePurchase("com.quorvale.charx10");
    Seconds(0.5f);
    // Put back before the checks, because a failed ASSERT returns at once and would leave the
    // catalogue changed for later tests.
    pack->packageId = "com.quorvale.charx10";
    EXPECT_EQ(Quantity("UpgradeCard"), cards);
    ASSERT_EQ(Store::Ledger().size(), 1u);
    EXPECT_EQ(Store::Ledger()[0].state, "finished") << "not delivered again at every start";
}

TEST_F(QMXIAPManagerTest, ARequestWithoutAPackBuysNothing) {
    Start();
    // Covers both empty forms: a request that names no pack, and no request at all.
    Register().iapCurrentDataSoVariable->SetValue(std::make_shared<IapCurrentDataSo>());
    Register().iapCurrentDataSoVariable->SetValue(nullptr);
    Seconds(0.5f);
    EXPECT_TRUE(Store::Ledger().empty());
}

TEST_F(QMXIAPManagerTest, TheCatalogueHoldsAPackForEveryProductButAdRemovalAndFindsTheFirst) {
    Start();
    const IapContainer& catalogue = *Register().iapContainer;
    for (const char* id :
         {"com.quorvale.gemx10", "com.quorvale.gemx100", "com.quorvale.gemx500", "com.quorvale.gemx2000",
          "com.quorvale.charx5", "com.quorvale.charx10", "com.quorvale.charx50", "com.quorvale.charx200",
          "com.quorvale.vippacknew", "com.quorvale.dailypack", "com.quorvale.recommendpack"}) {
        EXPECT_TRUE(catalogue.GetIapInfoWithPackageId(id)) << id;
        EXPECT_TRUE(Store::WithID(id)) << id << " is not in the store's catalogue";
    }
    EXPECT_TRUE(Store::WithID("com.quorvale.noads") && Store::WithID("com.quorvale.noads.sale"));
    EXPECT_EQ(catalogue.GetIapInfoWithPackageId("com.quorvale.nothing"), nullptr);

    IapContainer twice;
    twice.listIap.resize(2);
    twice.listIap[0].packageId = twice.listIap[1].packageId = "same";
    // Compares addresses, since the equal ids could not tell the first entry from the second.
    EXPECT_EQ(twice.GetIapInfoWithPackageId("same"), &twice.listIap[0]);
}

TEST_F(QMXIAPManagerTest, InTheWindowAPurchaseWaitsForTheConfirmCard) {
    Start();
    // With cards presented the store waits for a click, so the half second in Buy no longer
    // completes the purchase.
    Platform::StandInCard::SetPresentCards(true);
    int gems = Quantity("Gem");
    Buy("com.quorvale.gemx10");
    EXPECT_EQ(Quantity("Gem"), gems) << "nothing before the player answers";
    ASSERT_TRUE(Engine::EventSystem::ClickElement("StoreConfirmNo"));
    Seconds(0.5f);
    EXPECT_EQ(Quantity("Gem"), gems);
    auto failed = Lines("attribution.jsonl", "at_action_iap_failed");
    ASSERT_EQ(failed.size(), 1u);
    // Pressing No is reported as a failed purchase with UserCancelled as its reason.
    EXPECT_NE(std::string(failed[0]["values"]["at_description"]).find("UserCancelled"), std::string::npos);

    Buy("com.quorvale.gemx10");
    ASSERT_TRUE(Engine::EventSystem::ClickElement("StoreConfirmYes"));
    Seconds(0.5f);
    EXPECT_EQ(Quantity("Gem"), gems + 10);
}

TEST_F(QMXIAPManagerTest, PostingTheSamePackTwiceBuysTwice) {
    Start();
    int gems = Quantity("Gem");
    // No frame runs between the two posts, yet both count: 10 + 10 = 20.
    Post("com.quorvale.gemx10");
    Post("com.quorvale.gemx10");
    Seconds(0.5f);
    EXPECT_EQ(Quantity("Gem"), gems + 20);
}

}  // namespace
