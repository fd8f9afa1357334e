// The in-run shop in a booted run scene: a real day played to the shop, a card bought with coins and
// the next day started; the re-roll's price and events; the lock; buying into full weapon slots;
// the weapon list's merge and swap; the information card's sell price and selling.

#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "data/config/GameConfig.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/EquipmentItemCollection.h"
#include "data/items/WeaponItem.h"
#include "engine/EventBus.h"
#include "engine/Localization.h"
#include "engine/SaveStore.h"
#include "framework/game_util/GRVUltis.h"
#include "platform/AdNetwork.h"
#include "run/core/RunSceneFixture.h"
#include "screens/home/BoxInfo.h"
#include "screens/home/SellItemEvent.h"
#include "screens/run/GUIManager.h"
#include "screens/run/PanelTryWeapon.h"
#include "screens/run/ReRollEvent.h"
#include "screens/run/shop/PanelUpgrade.h"
#include "screens/run/shop/WeaponInventoryBehaviour.h"
#include "services/QMXManager.h"

namespace {

using GRV::Scripts::Core::CategoryItem;
using GRV::Scripts::Core::EquipmentItem;
using GRV::Scripts::Core::GRVUltis;
using GRV::Scripts::Core::Inventory;
using GRV::Scripts::Core::SlotInventory;
using GRV::Scripts::Core::WeaponInstance;
using GRV::Scripts::Core::WeaponItem;
using Quorvale::Scripts::UI::CardEquipmentItem;
using Quorvale::Scripts::UI::PanelUpgrade;
using Quorvale::Scripts::UI::ReRollEvent;
using Quorvale::Scripts::UI::InfoItems::BoxInfo;
using Quorvale::Scripts::UI::InfoItems::BoxInfoItem;
using Quorvale::Scripts::UI::InfoItems::SellItemEvent;

// Plays the in-run shop and checks what purchases, re-rolls, merges, sales and free offers leave
// in the inventory, the coins, the save store and the event bus. ShopTest starts a run and finds
// the panel through the HUD; later fixtures add rewarded videos, their own draw tuning or remote
// limits. Setting Upgrade opens the shop and setting Playing closes it, so each pair is one visit.
// Recorder is subscribed exactly as long as it lives, so a test creates it just before the actions
// whose events it counts.
template <class T>
struct Recorder : Engine::EventListener<T> {
    std::vector<T> seen;
    Recorder() { Engine::EventBus::AddListener<T>(this); }
    ~Recorder() { Engine::EventBus::RemoveListener<T>(this); }
    void OnBusEvent(const T& record) override { seen.push_back(record); }
};

class ShopTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        StartRun();
        gui = GRV::Scripts::Core::GUIManager::Instance();
        ASSERT_NE(gui, nullptr);
        shop = gui->boxUpgrade->GetComponent<PanelUpgrade>();
        ASSERT_NE(shop, nullptr);
    }

    // Reads the register on every call, so the result is the inventory that is current then. It
    // must not be called before a run has set one.
    Inventory& Run() { return *reg->mainInventory->Value(); }
    int Coins() { return reg->currentCoin->Value(); }
    // Returns a copied list of shared pointers in inventory order. Tests can therefore remove
    // slots while looping over it, and a slot they hold stays valid after it has left the
    // inventory.
    std::vector<std::shared_ptr<SlotInventory>> Weapons() {
        std::vector<std::shared_ptr<SlotInventory>> out;
        for (auto& slot : Run().slots)
            if (slot->cateGory == CategoryItem::Weapon) out.push_back(slot);
        return out;
    }
    // Gives null for an id that is not a weapon, so callers that dereference the result must name
    // a real one.
    static const WeaponItem* Weapon(const std::string& id) {
        return dynamic_cast<const WeaponItem*>(GRVUltis::GetItem(id, CategoryItem::Weapon));
    }
    // The record belongs to the slot, so the pointer is good only while the slot keeps that data.
    // It is null for a slot that holds no weapon record.
    static WeaponInstance* Record(const std::shared_ptr<SlotInventory>& slot) {
        return dynamic_cast<WeaponInstance*>(slot->dataExtend.get());
    }
    CardEquipmentItem& Card(int i) { return *shop->cardItemChoose[i].Get(); }
    void OpenShop() {
        SetState(GameState::Upgrade);
        Seconds(2);  // the cards' roll is over
    }

    GRV::Scripts::Core::GUIManager* gui = nullptr;
    PanelUpgrade* shop = nullptr;
};

TEST_F(ShopTest, ADayPlayedToTheShopBuysACardWithCoinsAndContinuesToTheNextDay) {
    // Lets 9.3 s of the run pass, so the shop is reached by play and not by setting the state.
    Seconds(2.1f + 4.1f + 3.1f);
    ASSERT_EQ(State(), GameState::Upgrade);
    ASSERT_TRUE(gui->boxUpgrade->gameObject().activeSelf());
    Seconds(2);
    reg->currentCoin->SetValue(1000);
    CardEquipmentItem& card = Card(0);
    ASSERT_TRUE(card.gameObject().activeSelf());
    const EquipmentItem* item = card.Data();
    ASSERT_NE(item, nullptr);
    const int price = int(GRVUltis::GetPriceItem(*item, 0));
    EXPECT_EQ(price, int(item->price) + 50) << "day 1's price";
    // The inventory counts by id and category together, so the category must match the kind of
    // item the card happened to draw.
    const CategoryItem category =
        dynamic_cast<const WeaponItem*>(item) ? CategoryItem::Weapon : CategoryItem::ItemEquip;
    const int held = Run().GetQuantity(item->ID, category);
    // The same item can be offered on more than one card, so the test counts its entries and later
    // expects one fewer, not none.
    const auto offered = std::count(shop->listLockItem().begin(), shop->listLockItem().end(), item);

    ASSERT_TRUE(card.btnBuy->interactable());
    card.btnBuy->onClick.Invoke();
    EXPECT_EQ(Coins(), 1000 - price);
    EXPECT_EQ(Run().GetQuantity(item->ID, category), held + 1);
    EXPECT_FALSE(card.gameObject().activeSelf()) << "a bought card is gone for the visit";
    EXPECT_EQ(std::count(shop->listLockItem().begin(), shop->listLockItem().end(), item), offered - 1)
        << "the bought item leaves the cards on show";

    Engine::GameObject* button = gui->boxUpgrade->gameObject().Find("ButtonContinue");
    ASSERT_NE(button, nullptr);
    button->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(reg->currentLevel->Value(), 2);
    Seconds(2.1f);
    EXPECT_EQ(State(), GameState::Playing) << "day 2 runs";
    EXPECT_FALSE(gui->boxUpgrade->gameObject().activeSelf());
    EXPECT_EQ(Run().GetQuantity(item->ID, category), held + 1) << "the purchase stays for the next day";
}

TEST_F(ShopTest, ABuyPressWithTooFewCoinsTakesNothingAndStillReportsThePress) {
    OpenShop();
    reg->currentCoin->SetValue(0);
    std::vector<std::string> requests;
    // Each cloud request is copied out by name as it is posted. The value may be null, hence the
    // check.
    auto id = reg->logCloudEventString->AddListener([&] {
        if (auto& r = reg->logCloudEventString->Value())
            for (auto& [name, pairs] : r->CloudLogEventData) requests.push_back(name);
    });
    const size_t slots = Run().slots.size();
    EXPECT_FALSE(Card(0).btnBuy->interactable());
    // Buy is called directly because the button is disabled: the method itself has to refuse, not
    // only the button.
    Card(0).Buy();
    // The listener writes to a local list, so it is removed before that list goes out of scope.
    reg->logCloudEventString->RemoveListener(id);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Run().slots.size(), slots);
    EXPECT_TRUE(Card(0).gameObject().activeSelf());
    EXPECT_EQ(requests, std::vector<std::string>{"PowerUpWeapon"});
}

TEST_F(ShopTest, ReRollsCostTheDayPlusEachEarlierReRollAndAreCounted) {
    // The day is set before the shop opens, so the visit starts from day 3's price. The first
    // re-roll costs 75 and each one makes the next 25 dearer: 180 - 75 = 105, then 105 - 100 = 5,
    // and the third at 125 cannot be paid.
    reg->currentLevel->SetValue(3);
    OpenShop();
    Recorder<ReRollEvent> rolls;
    reg->currentCoin->SetValue(180);
    EXPECT_EQ(shop->RollPrice(), 75);
    shop->ReRoll();
    EXPECT_EQ(Coins(), 105);
    EXPECT_EQ(shop->RollPrice(), 100);
    EXPECT_TRUE(shop->btnReRoll->interactable());
    shop->ReRoll();
    EXPECT_EQ(Coins(), 5);
    EXPECT_FALSE(shop->btnReRoll->interactable()) << "125 is more than the coins left";
    shop->ReRoll();
    EXPECT_EQ(Coins(), 5) << "a re-roll the coins cannot pay takes nothing";
    // Only the two paid re-rolls send an event. The index counts the re-rolls made before it, so
    // it starts at 0.
    ASSERT_EQ(rolls.seen.size(), 2u);
    EXPECT_EQ(rolls.seen[0].indexRoll, 0);
    EXPECT_EQ(rolls.seen[1].indexRoll, 1);

    SetState(GameState::Playing);
    OpenShop();
    EXPECT_EQ(shop->RollPrice(), 75) << "every visit starts again from the day's price";
}

TEST_F(ShopTest, TheLockKeepsTheCardsNotBoughtForTheNextVisitOnly) {
    OpenShop();
    reg->currentCoin->SetValue(5000);
    // This is a copy, because buying removes items from the shop's own list and the first card is
    // compared again after the next opening.
    const std::vector<const EquipmentItem*> first = shop->listLockItem();
    ASSERT_EQ(first.size(), 3u);
    // Two of the three cards are bought, so the lock has one left to keep. The next visit shows
    // that one first and fills the list back up to three.
    Card(1).Buy();
    Card(2).Buy();
    shop->toggleLock->SetIsOn(true);
    EXPECT_TRUE(shop->isLock());
    SetState(GameState::Playing);
    OpenShop();
    ASSERT_EQ(shop->listLockItem().size(), 3u);
    EXPECT_EQ(shop->listLockItem()[0], first[0]) << "the card not bought comes back first";
    EXPECT_EQ(Card(0).Data(), first[0]);
    EXPECT_FALSE(Card(0).isRolling()) << "kept cards show without the roll";
    EXPECT_FALSE(shop->isLock()) << "the lock acts on one opening";
}

TEST_F(ShopTest, WithSixWeaponsABoughtWeaponMergesIntoItsLevelOneCopy) {
    // The starting weapons are cleared so that the six slots hold exactly the weapons named below,
    // all at level 1.
    for (auto& slot : Weapons()) Run().RemoveItem(slot, slot->quantity);
    for (const char* id : {"Pistol", "Sword", "Bow", "Knife", "Torch", "Kunai"})
        Run().AddItem(id, CategoryItem::Weapon, 1);
    ASSERT_EQ(Weapons().size(), 6u);
    // A price of its own lets the merged record prove that it adds both prices: 40 plus what the
    // card costs.
    Record(Weapons()[0])->priceHistory = 40;
    OpenShop();
    reg->currentCoin->SetValue(5000);
    CardEquipmentItem& card = Card(0);
    // Cards are drawn at random, so the test puts the item it needs on the card itself.
    card.setData(Weapon("Pistol"));
    const int price = int(GRVUltis::GetPriceItem(*Weapon("Pistol"), 0));
    ASSERT_TRUE(card.btnBuy->interactable());
    card.Buy();
    ASSERT_EQ(Weapons().size(), 6u);
    std::shared_ptr<SlotInventory> pistol;
    // The pistol is looked up again after the purchase, so the test does not rely on the merge
    // keeping the same slot object.
    for (auto& slot : Weapons())
        if (slot->item == "Pistol") pistol = slot;
    ASSERT_NE(pistol, nullptr);
    EXPECT_EQ(Record(pistol)->levelWeapon, 2);
    EXPECT_EQ(Record(pistol)->priceHistory, 40 + price);

    // Buying hid the card, so it is shown again before it gets its second item. Shotgun is not
    // among the six held, so there is nothing for it to merge with.
    card.gameObject().SetActive(true);
    card.setData(Weapon("Shotgun"));
    EXPECT_FALSE(card.btnBuy->interactable()) << "no room and no level-1 copy";
    const int coins = Coins();
    card.Buy();
    EXPECT_EQ(Coins(), coins) << "refused before any coin is taken";
}

TEST_F(ShopTest, TheWeaponListMergesEqualWeaponsAndSwapsOthers) {
    for (auto& slot : Weapons()) Run().RemoveItem(slot, slot->quantity);
    // Equal weapons do not stack: the two pistols take a slot each, which is why the sword ends up
    // third.
    auto a = Run().AddItem("Pistol", CategoryItem::Weapon, 1);
    auto b = Run().AddItem("Pistol", CategoryItem::Weapon, 1);
    auto c = Run().AddItem("Sword", CategoryItem::Weapon, 1);
    // Both pistols are raised to the same level, since a merge needs the same weapon at the same
    // level.
    Record(a)->levelWeapon = 2;
    Record(a)->priceHistory = 30;
    Record(b)->levelWeapon = 2;
    Record(b)->priceHistory = 50;
    OpenShop();
    auto* list = shop->weaponInventory.Get();
    ASSERT_NE(list, nullptr);
    // indexSlot counts from 1, while the rows passed to DragDrop and RowAt count from 0. Row 0 is
    // therefore slot 1.
    EXPECT_EQ(Record(a)->indexSlot, 1) << "new weapons fill the rows from the top";
    EXPECT_EQ(Record(c)->indexSlot, 3);
    EXPECT_EQ(list->quantityItemLabel->text(), "3,8");

    // The first argument is the dragged row and the second the row it is dropped on. After the
    // swap the order is sword, second pistol, first pistol.
    list->DragDrop(2, 0);  // the sword onto the first pistol: a swap
    EXPECT_EQ(Record(c)->indexSlot, 1);
    EXPECT_EQ(Record(a)->indexSlot, 3);

    // The second pistol, in slot 2, lands on the first, in slot 3. The result is one pistol in
    // slot 3 at level 2 + 1 = 3, with the price 50 + 30 = 80.
    list->DragDrop(1, 2);  // pistol onto pistol, both level 2: a merge in the drop row
    auto pistols = Weapons();
    ASSERT_EQ(pistols.size(), 2u);
    std::shared_ptr<SlotInventory> merged;
    for (auto& slot : pistols)
        if (slot->item == "Pistol") merged = slot;
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(Record(merged)->levelWeapon, 3);
    EXPECT_EQ(Record(merged)->priceHistory, 80);
    EXPECT_EQ(Record(merged)->indexSlot, 3);
    EXPECT_TRUE(list->RowAt(1)->Data()->Empty) << "the drag row is empty";

    // The merge emptied row 1. Dragging that empty row onto the sword still exchanges the two, so
    // the sword goes from slot 1 to slot 2.
    list->DragDrop(1, 0);  // an empty row onto the sword: the sword moves there
    EXPECT_EQ(Record(c)->indexSlot, 2);
}

// Each pair holds the price kept on the weapon and the coins its sale should bring.
class SellPriceTest : public ShopTest, public ::testing::WithParamInterface<std::pair<int, int64_t>> {};

TEST_P(SellPriceTest, SellsForThreeQuartersOfThePricePaid) {
    auto slot = Run().AddItem("Pistol", CategoryItem::Weapon, 1);
    Record(slot)->priceHistory = GetParam().first;
    // The result is cut down to whole coins: 10 gives 7.5 and so 7, and 1 gives 0.75 and so 0. A
    // kept price of -1 sells for nothing, while 0 means no price was kept, so the shop price 35 +
    // 50 = 85 is used: 63.75 becomes 63.
    EXPECT_EQ(BoxInfoItem::SellPrice(*slot, *Weapon("Pistol")), GetParam().second);
}

// Pistol: 35 + 50 per day at level 1 when no price was kept.
INSTANTIATE_TEST_SUITE_P(Prices, SellPriceTest,
                         ::testing::Values(std::pair<int, int64_t>{10, 7}, std::pair<int, int64_t>{1, 0},
                                           std::pair<int, int64_t>{-1, 0}, std::pair<int, int64_t>{0, 63}));

TEST_F(ShopTest, SellingFromTheInformationCardPaysOnceAndRemovesTheItem) {
    auto slot = Run().AddItem("Bow", CategoryItem::Weapon, 1);
    // Three quarters of 100 is the 75 that the card must show and later pay.
    Record(slot)->priceHistory = 100;
    Record(slot)->levelWeapon = 3;
    OpenShop();
    auto* list = shop->weaponInventory.Get();
    auto* row = list->RowOf(slot);
    ASSERT_NE(row, nullptr);
    // The row opens the information panel for its own slot, the way a player reaches the sell
    // button.
    row->ShowInfoBox();
    ASSERT_TRUE(gui->boxInfoPanel->gameObject().activeSelf());
    auto* box = gui->boxInfoPanel->GetComponent<BoxInfo>();
    BoxInfoItem* card = box->cardItemChoose.Get();
    ASSERT_TRUE(card->gameObject().activeSelf());
    EXPECT_EQ(card->currentCoin, 75);
    int starsShown = 0;
    for (auto& star : card->stars) starsShown += star->activeSelf();
    EXPECT_EQ(starsShown, 2) << "level 3 shows two stars";

    Recorder<SellItemEvent> sales;
    const int coins = Coins();
    card->btnBuy->onClick.Invoke();
    EXPECT_EQ(Coins(), coins + 75);
    EXPECT_EQ(Run().GetQuantity("Bow", CategoryItem::Weapon), 0);
    ASSERT_EQ(sales.seen.size(), 1u);
    EXPECT_EQ(sales.seen[0].slot, slot);
    EXPECT_FALSE(card->btnBuy->interactable());
    // Called directly because the button is now disabled. The method has to notice by itself that
    // the item has already been sold, or it would pay 75 a second time.
    card->SellItem();
    EXPECT_EQ(Coins(), coins + 75) << "the card stays open, but the item is sold once";
    EXPECT_EQ(sales.seen.size(), 1u);
}

}  // namespace

namespace {

// Adds what the video offers need: the QMXManager instance and a rewarded video that is ready to
// play. Tests of the missing or failed video change the ad network's settings themselves.
class ShopVideoTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        ASSERT_NE(QMXManager::Instance(), nullptr);
        Platform::AdNetwork::SetRewardedAvailable(true);
    }
};

TEST_F(ShopVideoTest, AFreeCardAfterAVideoIsClaimedWithoutCoinsAndCounted) {
    OpenShop();
    // With no coins the card cannot be bought the normal way, which is when the free button is
    // offered.
    reg->currentCoin->SetValue(0);
    // ZoneKey gives the save key for the current zone, so the count of free cards is kept per
    // zone.
    const std::string capping = PanelUpgrade::ZoneKey("CurrentCapping");
    const int before = Engine::SaveStore::Load(capping, 0);
    CardEquipmentItem& card = Card(0);
    card.SetAllowFree(true);
    card.setData(Weapon("Pistol"));
    ASSERT_TRUE(card.btnBuyADS->gameObject().activeSelf()) << "offered on a card the coins cannot pay";
    const int held = Run().GetQuantity("Pistol", CategoryItem::Weapon);
    card.BuySecondChoice();
    Seconds(4);  // the stand-in video plays for 3 s
    EXPECT_EQ(Run().GetQuantity("Pistol", CategoryItem::Weapon), held + 1);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Engine::SaveStore::Load(capping, 0), before + 1);
    // A free card sets the pacing counter back to 0. The default of -1 tells a stored 0 from a key
    // that was never written.
    EXPECT_EQ(Engine::SaveStore::Load(PanelUpgrade::ZoneKey("CurrentPacing"), -1), 0);
    // Taking one free card withdraws the offer from the others still on show. Hidden cards are
    // passed over.
    for (int i = 1; i < 3; ++i) {
        if (Card(i).gameObject().activeSelf()) {
            EXPECT_FALSE(Card(i).AllowFree()) << i;
        }
    }
}

TEST_F(ShopVideoTest, TheLuckyUpgradeRaisesTheBoughtWeaponAfterItsVideoAndOnlyThen) {
    Engine::SaveStore::Save("FirstMerge", false);  // the merge tutorial was shown in an earlier run
    OpenShop();
    reg->currentCoin->SetValue(5000);
    auto* lucky = gui->gameObject().Find("panelLuckyUpgrade");
    ASSERT_NE(lucky, nullptr);
    Card(0).setData(Weapon("Crossbow"));
    Card(0).Buy();
    ASSERT_TRUE(lucky->activeSelf()) << "a weapon of a rank not yet offered in the zone";
    std::shared_ptr<SlotInventory> bought;
    for (auto& slot : Weapons())
        if (slot->item == "Crossbow") bought = slot;
    ASSERT_NE(bought, nullptr);
    // The purchase alone leaves the weapon at level 1; the extra level may come only after the
    // video.
    EXPECT_EQ(Record(bought)->levelWeapon, 1);
    lucky->Find("btnWatchLuckyUpgrade")->GetComponent<Engine::Button>()->onClick.Invoke();
    Seconds(4);
    EXPECT_FALSE(lucky->activeSelf());
    // Looked up again because the upgrade might put a new slot in the inventory.
    for (auto& slot : Weapons())
        if (slot->item == "Crossbow") bought = slot;
    EXPECT_EQ(Record(bought)->levelWeapon, 2);

    Card(1).gameObject().SetActive(true);
    Card(1).setData(Weapon("Kunai"));  // rank 2 again
    Card(1).Buy();
    EXPECT_FALSE(lucky->activeSelf()) << "once per rank in a zone";
}

}  // namespace

namespace {

TEST_F(ShopVideoTest, ATrialWeaponTakenWithSixHeldSetsTheWeakestAsideForTheDay) {
    for (auto& slot : Weapons()) Run().RemoveItem(slot, slot->quantity);
    // The order matters: the two pistols are added last, so they are at indexes 4 and 5 of the
    // weapon list.
    for (const char* id : {"Crossbow", "Torch", "Kunai", "Shotgun", "Pistol", "Pistol"})
        Run().AddItem(id, CategoryItem::Weapon, 1);
    // Keeps this slot itself, so the check after the video can tell that this very pistol was set
    // aside and not its twin.
    std::shared_ptr<SlotInventory> weakest = Weapons()[4];
    Record(Weapons()[5])->levelWeapon = 2;  // of the two rank-1 pistols, the level-1 one goes aside
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    // The event opens the trial offer and pauses the run, which resumes only when the offer is
    // closed.
    Engine::EventBus::Trigger(GRV::Scripts::Core::TryWeaponEvent{});
    ASSERT_EQ(State(), GameState::Pause);
    auto* offer =
        gui->gameObject().Find("PanelTryWeapon")->GetComponent<Quorvale::Scripts::UI::PanelTryWeapon>();
    const WeaponItem* trial = offer->OfferedWeapon();
    ASSERT_NE(trial, nullptr);
    EXPECT_EQ(trial->rank, 2) << "the first zone's trial weapons are of rank 2";
    offer->WatchADS();
    Seconds(4);
    EXPECT_EQ(Quorvale::Scripts::UI::PanelTryWeapon::cacheSlot, weakest);
    // One weapon went aside and one came in, so the count is still six. The new one was added last
    // and is read from the back of the list.
    EXPECT_EQ(Weapons().size(), 6u);
    std::shared_ptr<SlotInventory> given = Weapons().back();
    EXPECT_EQ(given->item, trial->ID);
    // A price of -1 marks a weapon that sells for nothing, as the sell price cases above show, so
    // a trial weapon cannot be turned into coins.
    EXPECT_EQ(Record(given)->priceHistory, -1);
    EXPECT_EQ(Record(given)->dayLeft, 1);
    EXPECT_EQ(State(), GameState::Playing) << "the run plays on once the panel has closed";
}

}  // namespace

namespace {

// The draw under tuning of the test's own, put back afterwards.
class ShopDrawTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        config = GRV::Scripts::Core::GameConfig::Instance();
        // Copies the whole config, so a test may change any field without listing it for the
        // tear-down.
        saved = *config;
    }
    void TearDown() override {
        *config = saved;
        // The base tear-down comes last, so the config is restored while the run is still up.
        ShopTest::TearDown();
    }
    // A weapon drop rate of 0 leaves only equipment in the draw. The weights go into every row of
    // every zone, so the current day and zone do not affect the result.
    void EquipmentWeights(std::vector<float> weights) {
        config->WeaponDropRate = 0;
        for (auto& zone : config->rateDropItemRank)
            for (auto& row : zone.rateEachLevelConfigs) row.weightRank = weights;
    }
    // Collects the different ids seen in n draws. A draw that yields no item adds nothing, so an
    // empty set means that nothing was ever offered.
    std::set<std::string> Draws(int n) {
        std::set<std::string> ids;
        for (int i = 0; i < n; ++i)
            if (const EquipmentItem* item = PanelUpgrade::RandomEquipmentItem()) ids.insert(item->ID);
        return ids;
    }

    GRV::Scripts::Core::GameConfig* config = nullptr;
    GRV::Scripts::Core::GameConfig saved;
};

TEST_F(ShopDrawTest, EquipmentComesFromTheDrawnRankAndNeverWhenHeldThreeTimes) {
    // The position in the list is the rank, so all the weight is on rank 1. If its two items are
    // equally likely, 60 draws will practically always show both.
    EquipmentWeights({0, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(Draws(60), (std::set<std::string>{"LeatherArmor", "WoodenRing"}));
    // Three copies held take an item out of the draw, which leaves the other one of its rank.
    for (int i = 0; i < 3; ++i) Run().AddItem("LeatherArmor", CategoryItem::ItemEquip, 1);
    EXPECT_EQ(Draws(60), (std::set<std::string>{"WoodenRing"}));
    for (int i = 0; i < 3; ++i) Run().AddItem("WoodenRing", CategoryItem::ItemEquip, 1);
    EXPECT_TRUE(Draws(20).empty()) << "a rank with nothing left to offer leaves the card empty";

    // This differs from the case above: a rank that was drawn but has nothing left gives no item,
    // whereas a table without any weight falls back to rank 0.
    EquipmentWeights({0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(Draws(60), (std::set<std::string>{"ClothShirt", "CopperBand"})) << "no weight at all: rank 0";
}

TEST_F(ShopDrawTest, AStoryDayNumberedAcrossTheZonesDrawsFromItsDayWithinTheZone) {
    config->WeaponDropRate = 0;
    // Only the row for day 2 of zone 1 points to rank 2, and every other row points to rank 0. The
    // items drawn therefore tell which row was read.
    for (auto& zone : config->rateDropItemRank)
        for (auto& row : zone.rateEachLevelConfigs)
            row.weightRank =
                zone.zoneId == 1 && row.level == 2 ? std::vector<float>{0, 0, 1} : std::vector<float>{1};
    Engine::Assets::Load<GRV::Scripts::Core::LevelDataContainer>("LevelDataContainer")->MakeCurrent();
    reg->currentZoneLevel->SetValue(1);
    // The first zone has ten days: day 12 is the second zone's second.
    reg->currentLevel->SetValue(12);
    EXPECT_EQ(Draws(60), (std::set<std::string>{"IronBoots", "HealthCharm"}));
}

TEST_F(ShopTest, DraggingAWeaponOntoAnEmptyRowThroughThePointerMovesIt) {
    OpenShop();
    auto* list = shop->weaponInventory.Get();
    auto sword = Weapons().front();
    auto* from = list->RowOf(sword);
    auto* to = list->RowAt(5);
    ASSERT_TRUE(from && to);
    Engine::PointerEventData data;
    // The order is that of a real drag: press, drag, enter the target row, release. The target has
    // to be entered before the release, because the release goes to the starting row and the drop
    // needs to know where it ends.
    from->OnPointerDown(data);
    from->OnDrag(data);
    EXPECT_NE(from->icon->gameObject().parent(), &from->gameObject()) << "the icon is drawn above the rows";
    to->OnPointerEnter(data);
    from->OnPointerUp(data);
    EXPECT_EQ(from->icon->gameObject().parent(), &from->gameObject()) << "and comes home on release";
    // Row 5 counts from 0 and is slot 6 in the record.
    EXPECT_EQ(Record(sword)->indexSlot, 6);
    EXPECT_EQ(list->RowOf(sword)->Index(), 5);
    // The dragged and the target slot are static and shared by all rows. Both must be empty after
    // a release, or the next drag would begin with old ones.
    EXPECT_FALSE(Quorvale::Scripts::UI::SlotWeaponInventoryBehaviour::draggingSlot);
    EXPECT_FALSE(Quorvale::Scripts::UI::SlotWeaponInventoryBehaviour::dropSlot);
}

}  // namespace

namespace {

// The text builders are static and work on plain values, so this test needs no fixture and no
// booted scene.
TEST(AttributeItemTest, BonusAndWeaponStatTexts) {
    using GRV::Scripts::Core::AttributeItem;
    EXPECT_EQ(AttributeItem::BonusText(5, false, "Damage"), "+5 Damage");
    EXPECT_EQ(AttributeItem::BonusText(5, true, "Move Speed"), "+5% Move Speed");
    EXPECT_EQ(AttributeItem::BonusText(5, false, "% Crit"), "+5% Crit") << "no space before a leading %";
    EXPECT_EQ(AttributeItem::BonusText(0.5, false, "Damage"), "+0.5 Damage");
    GRV::Scripts::Core::WeaponStatItem lives, damage;
    lives.ID = "LivesProjectile";
    damage.ID = "Damage";
    // 999 reads as "All" only for the LivesProjectile stat. The same number on another stat, or a
    // smaller one on this stat, stays a number.
    EXPECT_EQ(AttributeItem::WeaponStatValueText(lives, 999), "All");
    EXPECT_EQ(AttributeItem::WeaponStatValueText(lives, 100), "100");
    EXPECT_EQ(AttributeItem::WeaponStatValueText(damage, 999), "999");
}

TEST_F(ShopTest, ACardsInformationShowsTheCatalogueItemAndLeavesTheOwnedCardAlone) {
    OpenShop();
    auto slot = Run().AddItem("Bow", CategoryItem::Weapon, 1);
    Record(slot)->priceHistory = 20;
    // Fills the card for owned items first, with a sell price of 20 * 3 / 4 = 15, so the test can
    // show later that the catalogue view did not overwrite it.
    shop->weaponInventory->RowOf(slot)->ShowInfoBox();
    auto* box = gui->boxInfoPanel->GetComponent<BoxInfo>();
    EXPECT_EQ(box->cardItemChoose->currentCoin, 15);
    gui->boxInfoPanel->close(true);

    Card(0).setData(Weapon("Pistol"));
    Card(0).cardButton->onClick.Invoke();
    ASSERT_TRUE(gui->boxInfoPanel->gameObject().activeSelf());
    // The panel has two cards: cardItemChoose for a weapon the player holds, with its slot and
    // sell price, and cardItemChoose1 for an item that is only on offer.
    auto* catalogue = box->cardItemChoose1.Get();
    ASSERT_TRUE(catalogue->gameObject().activeSelf());
    EXPECT_EQ(catalogue->Data(), Weapon("Pistol"));
    EXPECT_EQ(catalogue->nameLabel->text(), Weapon("Pistol")->Name());
    EXPECT_EQ(catalogue->rank->text(), "Sniper");
    EXPECT_EQ(box->cardItemChoose->Data(), slot) << "the owned card keeps its slot";
    EXPECT_EQ(box->cardItemChoose->currentCoin, 15) << "and its sell price";
}

}  // namespace

namespace {

// The free card under the zone's remote cap and pacing, from the data folder's override file.
class ShopPacingTest : public Testing::RunSceneFixture {
protected:
    void SetUp() override {
        RunSceneFixture::SetUp();
        // The file has to be complete before the run starts, because the services read it then.
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk by the next one. The 0 at the end of both names is the zone, which may give 5 free
        // cards and waits 2 openings between them.
        std::ofstream(dataDir_.path() / "remote_config.json")
            << nlohmann::json{{"type", "RemoteConfigValues"},
                              {"values", {{"CAPPING_FREE_WEAPON0", "5"}, {"PACING_FREE_WEAPON0", "2"}}}}
                   .dump();
        StartRun();
        Seconds(2);  // the services have fetched the remote values
        shop = GRV::Scripts::Core::GUIManager::Instance()->boxUpgrade->GetComponent<PanelUpgrade>();
    }
    // Opens the shop and tells whether its first card may be taken free.
    bool OpenOffersFree() {
        SetState(GameState::Upgrade);
        const bool free = shop->cardItemChoose[0]->AllowFree();
        SetState(GameState::Playing);
        return free;
    }
    PanelUpgrade* shop = nullptr;
};

TEST_F(ShopPacingTest, AfterAFreeCardTheZoneWaitsItsPacingOfOpeningsAndKeptCardsOneMore) {
    // Each opening reads the counter and then raises it by one. Starting from 0, the three calls
    // read 0, 1 and 2, and the limit of 2 is met at the third.
    Engine::SaveStore::Save("CurrentPacing0", 0);  // a free card was just taken
    EXPECT_FALSE(OpenOffersFree()) << "reads 0";
    EXPECT_FALSE(OpenOffersFree()) << "reads 1";
    EXPECT_TRUE(OpenOffersFree()) << "reads 2: freshly drawn cards may be free";

    // Makes one visit that starts from the given counter and ends with the lock on. The opening
    // raises the counter by one, so lockedVisit(1) makes the next opening read 2 and
    // lockedVisit(2) makes it read 3. Kept cards need one more than fresh ones.
    auto lockedVisit = [this](int pacing) {
        Engine::SaveStore::Save("CurrentPacing0", pacing);
        SetState(GameState::Upgrade);
        shop->toggleLock->SetIsOn(true);
        SetState(GameState::Playing);
    };
    lockedVisit(1);
    EXPECT_FALSE(OpenOffersFree()) << "kept cards reading 2 are not free yet";
    lockedVisit(2);
    EXPECT_TRUE(OpenOffersFree()) << "kept cards reading 3 are";

    // The pacing has been waited out by now, so only the cap of 5 can refuse the free card.
    Engine::SaveStore::Save("CurrentCapping0", 5);
    EXPECT_FALSE(OpenOffersFree()) << "the zone's cap is reached";
}

}  // namespace

namespace {

TEST_F(ShopVideoTest, AFreeCardIsDeclinedWithoutAVideoWithAFailedOneAndWithoutRoom) {
    OpenShop();
    reg->currentCoin->SetValue(0);
    CardEquipmentItem& card = Card(0);
    card.SetAllowFree(true);
    card.setData(Weapon("Pistol"));
    const int held = Run().GetQuantity("Pistol", CategoryItem::Weapon);
    const std::string capping = PanelUpgrade::ZoneKey("CurrentCapping");
    // Returns the text of the request last posted, or an empty string if there has been none.
    auto dialog = [&] {
        auto& shown = reg->dialogNotificationDataSoVariable->Value();
        return shown ? shown->content : std::string();
    };

    Platform::AdNetwork::SetRewardedAvailable(false);
    card.BuySecondChoice();
    EXPECT_EQ(dialog(), Engine::Localization::Translate("des/txt_no_video_available"));

    Platform::AdNetwork::SetRewardedAvailable(true);
    // The video is available but ends as failed. The result is set back to "watched" afterwards,
    // so the last part of the test cannot fail for this reason.
    Platform::AdNetwork::Script().rewardedResult = "failed";
    card.BuySecondChoice();
    Seconds(4);
    Platform::AdNetwork::Script().rewardedResult = "watched";
    EXPECT_EQ(Run().GetQuantity("Pistol", CategoryItem::Weapon), held) << "a failed video grants nothing";
    // The key must not exist at all: a failed video may not even write a count of 0.
    EXPECT_FALSE(Engine::SaveStore::KeyExists(capping)) << "and counts nothing";

    // Six other weapons fill all the slots and none is a Pistol, so the free one has neither room
    // nor a copy to merge with.
    for (auto& slot : Weapons()) Run().RemoveItem(slot, slot->quantity);
    for (const char* id : {"Sword", "Bow", "Knife", "Torch", "Kunai", "Shotgun"})
        Run().AddItem(id, CategoryItem::Weapon, 1);
    card.BuySecondChoice();
    EXPECT_EQ(dialog(), Engine::Localization::Translate("des/txt_out_of_slot"));
    // The message comes at the press, before any video. Waiting out a video's length shows that no
    // pistol arrives late either.
    Seconds(4);
    EXPECT_EQ(Run().GetQuantity("Pistol", CategoryItem::Weapon), 0);
}

}  // namespace

namespace {

TEST_F(ShopVideoTest, ATrialOfferWithoutAVideoSaysSoAndPlaysOnWhenTheMessageIsConfirmed) {
    Seconds(2.1f);
    Engine::EventBus::Trigger(GRV::Scripts::Core::TryWeaponEvent{});
    ASSERT_EQ(State(), GameState::Pause);
    Platform::AdNetwork::SetRewardedAvailable(false);
    auto* offer =
        gui->gameObject().Find("PanelTryWeapon")->GetComponent<Quorvale::Scripts::UI::PanelTryWeapon>();
    offer->WatchADS();
    // This is a copy of the shared pointer, so the request stays alive while its own action runs,
    // even if the variable is changed by it.
    auto dialog = reg->dialogNotificationDataSoVariable->Value();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->content, Engine::Localization::Translate("des/txt_no_video_available"));
    ASSERT_TRUE(dialog->ConfirmAction);
    // The run scene's test answers the message by calling the action itself, which closes the
    // offer and ends the pause.
    dialog->ConfirmAction();
    EXPECT_EQ(State(), GameState::Playing) << "the run is not left paused with its panel gone";
    EXPECT_FALSE(offer->panel->gameObject().activeSelf());
}

}  // namespace
