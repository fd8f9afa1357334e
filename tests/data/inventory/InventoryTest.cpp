/*
 * Tests how an inventory splits items into slots by weight, and what it reports when slots change.
 * Item weights come from TestCatalogue, so slot sizes are known exactly. The fixture records each
 * BehaviorInventoryEvent, and the tests compare the slots with those records after adding,
 * removing and swapping. Requests that cannot be met are checked through the captured log, and the
 * trace output through its own listener.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "data/inventory/BehaviorInventoryEvent.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/TestCatalogue.h"
#include "data/inventory/WeaponInstance.h"
#include "engine/EventBus.h"
#include "engine/Log.h"
#include "engine/Trace.h"

using namespace GRV::Scripts::Core;

namespace {

// Records inventory events for the length of one test. The listener holds a pointer to the
// fixture, so TearDown must remove it before the fixture is destroyed.
class InventoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        listener_ =
            Engine::EventBus::AddListener<BehaviorInventoryEvent>([this](const BehaviorInventoryEvent& e) {
                events.push_back({e.inventory, e.previousQuantity, e.currentSlot});
            });
    }
    void TearDown() override { Engine::EventBus::RemoveListener<BehaviorInventoryEvent>(listener_); }

    // Slot quantities in slot order, which lets a whole layout be compared at once.
    std::vector<int> Quantities() const {
        std::vector<int> out;
        for (auto& s : inventory.slots) out.push_back(s->quantity);
        return out;
    }

    // Declared first and so destroyed last: the slots and recorded events go before the item
    // definitions are unloaded.
    Testing::TestCatalogue catalogue;
    Inventory inventory;
    std::vector<BehaviorInventoryEvent> events;
    Engine::EventBus::ListenerId listener_ = 0;
};

TEST_F(InventoryTest, AddStacksByWeightIntoWholeSlots) {
    // The adds run one after another on an empty inventory; slots is the final layout and events
    // the total over all adds. Potions weigh 0.5, so two fill a slot: adding 1 gives {1} and one
    // event, and adding 3 more tops that slot up to 2 and opens another with 2, which makes three
    // events. Coins weigh nothing and share one slot, while a Blade of weight 1 takes a slot to
    // itself.
    struct Case {
        const char* item;
        CategoryItem category;
        std::vector<int> adds;
        std::vector<int> slots;
        int events;
    };
    const Case cases[] = {
        {"Potion", CategoryItem::Common, {1}, {1}, 1},
        {"Potion", CategoryItem::Common, {1, 3}, {2, 2}, 3},
        // 1 / 0.2 and 1 / 0.1 come out one short in single precision; the slot still takes 5 and 10.
        {"Shard", CategoryItem::Common, {4, 1}, {5}, 2},
        {"Shard", CategoryItem::Common, {12}, {5, 5, 2}, 3},
        {"Dust", CategoryItem::Common, {10}, {10}, 1},
        {"Quarter", CategoryItem::Common, {3, 3}, {4, 2}, 3},
        {"Coin", CategoryItem::Currency, {150, 25}, {175}, 2},
        {"Blade", CategoryItem::Weapon, {3}, {1, 1, 1}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.item << " adds " << ::testing::PrintToString(c.adds));
        // Slots and events are both emptied, so a case neither stacks onto the items of the one
        // before nor counts its events.
        inventory.slots.clear();
        events.clear();
        for (int q : c.adds) inventory.AddItem(c.item, c.category, q);
        EXPECT_EQ(Quantities(), c.slots);
        EXPECT_EQ(int(events.size()), c.events);
    }
}

TEST_F(InventoryTest, ExtraDataGoesOnlyIntoTheFirstNewSlot) {
    // Three Blades need three slots, but there is a single saved state. It must not be shared, or
    // three weapons would change together.
    auto data = std::make_shared<WeaponInstance>();
    data->weaponID = "Blade";
    auto first = inventory.AddItem("Blade", CategoryItem::Weapon, 3, data);
    ASSERT_EQ(inventory.slots.size(), 3u);
    EXPECT_EQ(first, inventory.slots[0]);
    EXPECT_EQ(inventory.slots[0]->dataExtend, data);
    EXPECT_EQ(inventory.slots[1]->dataExtend, nullptr);
    EXPECT_EQ(inventory.slots[2]->dataExtend, nullptr);
    ASSERT_EQ(events.size(), 3u);
    for (auto& e : events) {
        EXPECT_EQ(e.inventory, &inventory);
        // Each slot is new, so there was nothing in it before.
        EXPECT_EQ(e.previousQuantity, 0);
    }
}

TEST_F(InventoryTest, NegativeAndZeroAdds) {
    inventory.AddItem("Coin", CategoryItem::Currency, 30);
    // Drops the event of the set-up add, so that the checks below count just what follows.
    events.clear();

    auto slot = inventory.AddItem("Coin", CategoryItem::Currency, 0);
    EXPECT_EQ(slot, inventory.slots[0]) << "adding 0 to an existing slot returns it";
    EXPECT_TRUE(events.empty()) << "and changes nothing";

    // Asks for 50 out of 30. The slot ends at 0 and not at -20, leaves the list, and a single
    // event reports the 30 it held.
    inventory.AddItem("Coin", CategoryItem::Currency, -50);
    EXPECT_TRUE(inventory.slots.empty());
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].previousQuantity, 30);
    EXPECT_EQ(events[0].currentSlot->quantity, 0) << "taking more than held empties the slot, never below 0";

    events.clear();
    // With no Coin slot left, a negative or zero add must not create one.
    EXPECT_EQ(inventory.AddItem("Coin", CategoryItem::Currency, -5), nullptr) << "no slot to take from";
    EXPECT_EQ(inventory.AddItem("Coin", CategoryItem::Currency, 0), nullptr);
    EXPECT_TRUE(inventory.slots.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(InventoryTest, AnItemWithoutDefinitionIsNeverAddedOrChanged) {
    // The log is captured because a refused add changes no slot and raises no event; the message
    // is the one sign of it.
    Engine::Log::BeginCapture();
    EXPECT_EQ(inventory.AddItem("Nothing", CategoryItem::Common, 5), nullptr);
    // Coin exists as a currency, but the category asked for here is Character, so the add is
    // refused.
    EXPECT_EQ(inventory.AddItem("Coin", CategoryItem::Character, 5), nullptr) << "characters are not held";
    std::string log = Engine::Log::EndCapture();
    EXPECT_TRUE(inventory.slots.empty());
    EXPECT_TRUE(events.empty());
    EXPECT_NE(log.find("'Nothing'"), std::string::npos) << log;
}

TEST_F(InventoryTest, RemoveItemTakesAtMostWhatTheSlotHoldsAndAlwaysRaises) {
    // The same slot goes from 5 to 3 and then to 0. It stays in the list while something is left
    // and is taken out at 0.
    auto slot = inventory.AddItem("Coin", CategoryItem::Currency, 5);
    events.clear();
    inventory.RemoveItem(slot, 2);
    EXPECT_EQ(slot->quantity, 3);
    EXPECT_EQ(inventory.slots.size(), 1u);
    inventory.RemoveItem(slot, 3);
    EXPECT_TRUE(inventory.slots.empty());
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].previousQuantity, 5);
    EXPECT_EQ(events[1].previousQuantity, 3);

    auto other = inventory.AddItem("Coin", CategoryItem::Currency, 5);
    // The handle kept by the test still reads the slot after it has left the list, which is how
    // the final quantity can be checked.
    inventory.RemoveItem(other, 7);
    EXPECT_TRUE(inventory.slots.empty());
    EXPECT_EQ(other->quantity, 0) << "never a negative quantity";

    // Emptying the list's own entry: the event still carries the slot that went.
    inventory.AddItem("Coin", CategoryItem::Currency, 4);
    events.clear();
    // The argument is the list element itself, which the call removes, and not a separate handle
    // as above. The slot must therefore stay alive until the event has been raised.
    inventory.RemoveItem(inventory.slots.back(), 4);
    EXPECT_TRUE(inventory.slots.empty());
    ASSERT_EQ(events.size(), 1u);
    ASSERT_NE(events[0].currentSlot, nullptr);
    EXPECT_EQ(events[0].currentSlot->item, "Coin");
    EXPECT_EQ(events[0].previousQuantity, 4);

    // A negative amount would grow the slot past its capacity: refused, with a message, no event.
    auto full = inventory.AddItem("Potion", CategoryItem::Common, 2);  // weight 0.5: a full slot
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(full->quantity, 2);
    events.clear();
    Engine::Log::BeginCapture();
    inventory.RemoveItem(full, -3);
    std::string log = Engine::Log::EndCapture();
    EXPECT_EQ(full->quantity, 2);
    EXPECT_TRUE(events.empty());
    EXPECT_NE(log.find("cannot be negative"), std::string::npos) << log;
}

TEST_F(InventoryTest, QuantityWeightSwapAndTheWideAdd) {
    // Three potions fill one slot with 2 and leave 1 in the next, so the coins land in the third
    // slot, index 2.
    inventory.AddItem("Potion", CategoryItem::Common, 3);
    inventory.AddItem("Coin", CategoryItem::Currency, 7);
    EXPECT_EQ(inventory.GetQuantity("Potion", CategoryItem::Common), 3);
    EXPECT_EQ(inventory.GetQuantity("Potion", CategoryItem::Currency), 0) << "an address is id and category";
    // Weight is quantity times item weight: 2 * 0.5 = 1.0 for the first slot and 1 * 0.5 = 0.5 for
    // the second.
    EXPECT_FLOAT_EQ(inventory.GetWeight(*inventory.slots[0]), 1.0f);
    EXPECT_FLOAT_EQ(inventory.GetWeight(*inventory.slots[1]), 0.5f);

    // Handles are copied before the swap, as slots[0] and slots[2] name other slots afterwards.
    auto a = inventory.slots[0], c = inventory.slots[2];
    inventory.Swap(a, c);
    EXPECT_EQ(inventory.slots[0], c);
    EXPECT_EQ(inventory.slots[2], a);

    Engine::Log::BeginCapture();
    auto* coin = dynamic_cast<const BaseItem*>(Engine::Assets::Find("TestCoin"));
    ASSERT_NE(coin, nullptr);
    // Five billion does not fit an int, whose largest value is 2147483647, and 7 coins are already
    // held. The total must stop at that maximum, while the log names the full amount asked for.
    inventory.AddItem(*coin, int64_t(5'000'000'000));
    std::string log = Engine::Log::EndCapture();
    EXPECT_EQ(inventory.GetQuantity("Coin", CategoryItem::Currency), INT_MAX) << "clamped, not wrapped";
    EXPECT_NE(log.find("5000000000"), std::string::npos) << log;
}

TEST_F(InventoryTest, ChangesAreTraced) {
    std::vector<nlohmann::json> lines;
    // The listener writes to a local vector, so it is taken off again before the test ends. Other
    // trace events are filtered out.
    Engine::Trace::SetListener([&](const nlohmann::json& j) {
        if (j["event"] == "inventory") lines.push_back(j);
    });
    auto slot = inventory.AddItem("Shard", CategoryItem::Common, 7);
    inventory.RemoveItem(slot, 2);
    Engine::Trace::SetListener(nullptr);
    // Seven Shards at five to a slot give changes of 5 and 2, one line per slot, and the removal
    // adds a line with -2.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["item"], "Shard");
    EXPECT_EQ(lines[0]["category"], "Common");
    EXPECT_EQ(lines[0]["change"], 5);
    EXPECT_EQ(lines[1]["change"], 2);
    EXPECT_EQ(lines[2]["change"], -2);
}

}  // namespace
