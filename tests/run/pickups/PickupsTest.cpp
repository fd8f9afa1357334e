// Drops, pickups and collection in the run scene: an enemy killed by the hero gives experience and
// throws its drops, the pickups are claimed by the hero's radius or touch, fly to it on real time and
// land in the run inventory; the coin merge past 100 pickups, the seasonal hat and the coin bonus.

#include <gtest/gtest.h>

#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/BaseItem.h"
#include "data/stats/BoosterStat.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/TextRenderer.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/LifeTimeObject.h"
#include "run/actors/Character.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/pickups/CharacterCollectItem.h"
#include "run/pickups/CollectItemEvent.h"
#include "run/pickups/DropItem.h"
#include "run/pickups/PickAbleItem.h"

namespace {

using namespace GRV::Scripts::Core;

// Runs the real run scene and reads the outcome from the hero's experience and inventory and from
// the shared itemCollection. Tests begin with Play, since it sets the hero and collect pointers
// that the helpers and checks use. Enemy spawns a target with a drop list, KillByHero turns that
// list into pickups, and Lying does both and leaves one pickup at rest. Pickups are mostly
// addressed by their index in itemCollection, so the order of kills inside a test decides which
// pickup an index means.
class PickupsTest : public Testing::RunSceneFixture {
protected:
    // The run started and its first day playing, the hero at the centre of the map.
    void Play() {
        StartRun();
        Seconds(2.1f);
        // ASSERT returns from the function it stands in, so it only compiles in a helper that
        // returns void. Item returns a value and has to use EXPECT.
        ASSERT_EQ(State(), GameState::Playing);
        hero = core->MainPlayer();
        collect = hero->GetComponent<CharacterCollectItem>();
        ASSERT_NE(collect, nullptr);
    }

    static const BaseItem* Item(const std::string& id, CategoryItem category) {
        // The cast yields null both for an unknown id and for an item of another type, and either
        // one fails the expectation.
        auto* item = dynamic_cast<const BaseItem*>(GRVUltis::GetItem(id, category));
        EXPECT_NE(item, nullptr) << id;
        return item;
    }
    static const BaseItem* Coin() { return Item("Coin", CategoryItem::Currency); }

    // An enemy on the field with this drop list.
    Character* Enemy(std::vector<ItemWithQuantity> drops, Engine::Vector2 at = {6, 6},
                     const std::string& id = "Bat2") {
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = id;
        record->levelCharacter = 1;
        Character* enemy = core->SpawnEnemyImmediately(record, "Enemies", GameCoreManager::LayerEnemies, at,
                                                       std::move(drops), false);
        EXPECT_NE(enemy, nullptr);
        return enemy;
    }
    static std::vector<ItemWithQuantity> Drops(const BaseItem* item, int quantity, int count = 1) {
        std::vector<ItemWithQuantity> list;
        // One list entry becomes one pickup, so count sets the number of pickups and quantity the
        // size of each: Drops(Coin(), 1, 98) means 98 single coins, not one pickup of 98.
        for (int i = 0; i < count; ++i) list.push_back({const_cast<BaseItem*>(item), quantity});
        return list;
    }
    void KillByHero(Character* enemy) {
        // Passing the hero as the source makes the death count as his. Health::Kill names no
        // source and is used for the mass kill, which must give nothing.
        enemy->GetComponent<Health>()->CauseDamage(1e9, hero, nullptr, nullptr);
    }

    // Looks for the object itself, because indices shift down when a pickup leaves the field. It
    // can still be asked about a collected pickup, since that one goes back to its pool.
    bool OnTheField(PickAbleItem* pickup) const {
        return core->itemCollection->Contains(&pickup->gameObject());
    }
    size_t OnField() const { return core->itemCollection->Count(); }
    PickAbleItem* Pickup(size_t i) const {
        Engine::GameObject* object = (*core->itemCollection)[i];
        return object ? object->GetComponent<PickAbleItem>() : nullptr;
    }
    int HeroCoins() const { return hero->Data->inventory->GetQuantity("Coin", CategoryItem::Currency); }
    float HeroExp() const { return hero->Data->CurrentExp(); }

    // A pickup of item lying ready at a place, as a drop leaves it once its push is over.
    PickAbleItem* Lying(const BaseItem* item, int quantity, Engine::Vector2 at) {
        // The pickup is taken from the end of the collection, so the kill must have added one.
        // With 100 or more on the field a currency would merge instead, and the last index would
        // be some other pickup.
        Character* enemy = Enemy(Drops(item, quantity), at);
        KillByHero(enemy);
        PickAbleItem* pickup = Pickup(OnField() - 1);
        // The push has to stop first, or it would go on moving the pickup away from the place set
        // next.
        pickup->tweenForce.Kill();
        pickup->transform().SetPosition(at);
        // A pickup normally becomes ready when its push ends. The push was cut short, so the flag
        // is set by hand.
        pickup->SetReadyToPull(true);
        return pickup;
    }

    Character* hero = nullptr;
    CharacterCollectItem* collect = nullptr;
};

TEST_F(PickupsTest, AHeroKillGivesExperienceAndThrowsTheDropsAMassKillGivesNothing) {
    Play();
    const float exp = HeroExp();
    Character* killed = Enemy(Drops(Coin(), 5));
    const double value = GRVUltis::GetValueExp(killed);
    ASSERT_GT(value, 0) << "the enemy has an experience value at its level";
    KillByHero(killed);
    EXPECT_FLOAT_EQ(HeroExp(), exp + float(value));
    ASSERT_EQ(OnField(), 1u);
    PickAbleItem* pickup = Pickup(0);
    EXPECT_EQ(pickup->item, Coin());
    EXPECT_EQ(pickup->quantity, 5);
    EXPECT_EQ(pickup->gameObject().name(), "DropCoin");
    EXPECT_FALSE(pickup->readyToPull()) << "pushed out first";
    const Engine::Vector2 start = pickup->transform().position();

    // The push runs 0.5 s of real time, also with the run frozen, and ends 1 to 3 units away.
    SetState(GameState::Pause);
    Seconds(0.6f);
    EXPECT_TRUE(pickup->readyToPull());
    const float pushed = Engine::Vector2::Distance(start, pickup->transform().position());
    // The push length varies, so the check is on its upper limit, with a little slack for float
    // rounding.
    EXPECT_LE(pushed, 3.0f + 1e-4f);
    SetState(GameState::Playing);

    Character* swept = Enemy(Drops(Coin(), 5));
    swept->GetComponent<Health>()->Kill();
    EXPECT_FLOAT_EQ(HeroExp(), exp + float(value)) << "a mass kill gives no experience";
    EXPECT_EQ(OnField(), 1u) << "and drops nothing";
}

TEST_F(PickupsTest, PastOneHundredPickupsCurrencyMergesIntoTheFirstCoin) {
    Play();
    const BaseItem* gem = Item("Gem", CategoryItem::Currency);
    const BaseItem* card = Item("UpgradeCard", CategoryItem::Common);
    KillByHero(Enemy(Drops(card, 1)));  // an item first: the first coin is not the first pickup
    KillByHero(Enemy(Drops(Coin(), 1, 98)));
    ASSERT_EQ(OnField(), 99u);

    KillByHero(Enemy(Drops(Coin(), 5)));
    EXPECT_EQ(OnField(), 100u) << "with 99 on the field a coin still adds a pickup";
    EXPECT_EQ(Pickup(99)->quantity, 5);

    // The cases share one field and build on each other: the first coin goes 1, 6, 9 and stays at
    // 9, while the card raises the count to 101. Reordering them changes the expected numbers.
    struct Case {
        const BaseItem* item;
        int quantity;
        size_t onField;
        int firstCoin;
    } cases[] = {
        {Coin(), 5, 100, 6},  // merged: the first coin goes from 1 to 6
        {gem, 3, 100, 9},     // a currency that is no coin merges into the coin too
        {card, 1, 101, 9},    // anything else still adds a pickup
    };
    for (const Case& c : cases) {
        KillByHero(Enemy(Drops(c.item, c.quantity)));
        EXPECT_EQ(OnField(), c.onField) << c.item->ID;
        EXPECT_EQ(Pickup(1)->quantity, c.firstCoin) << c.item->ID;
        EXPECT_EQ(Pickup(0)->quantity, 1) << "the item before it is untouched";
    }

    // Once the first coin has gone, the next one takes the merges.
    Pickup(1)->Despawn();
    // 100 pickups are left after the despawn, still enough to merge. The next single coin has
    // moved down to index 1 and becomes 1 + 4 = 5.
    KillByHero(Enemy(Drops(Coin(), 4)));
    EXPECT_EQ(Pickup(1)->quantity, 5) << "the second coin, now the first";
}

TEST_F(PickupsTest, ANoelEnemyDropsOneHatAfterItsListEvenAnEmptyOne) {
    Play();
    for (const auto& drops : {std::vector<ItemWithQuantity>{}, Drops(Coin(), 2)}) {
        const size_t before = OnField();
        Character* enemy = Enemy(drops);
        // Renamed between spawn and kill, so the hat follows from the id the enemy has when it
        // dies. The field grows from 0 to 1 with the empty list, then to 3 with one coin pickup
        // and a second hat.
        enemy->Data->characterID = "NoelBat2";
        KillByHero(enemy);
        ASSERT_EQ(OnField(), before + drops.size() + 1);
        PickAbleItem* hat = Pickup(OnField() - 1);
        EXPECT_EQ(hat->item->ID, "NoelHat");
        EXPECT_EQ(hat->quantity, 1);
    }
    KillByHero(Enemy({}));
    EXPECT_EQ(OnField(), 3u) << "no hat from other enemies";
}

TEST_F(PickupsTest, TheHeroClaimsByRadiusOrTouchAndTheCoinsLandInTheRunInventory) {
    Play();
    int coinEvents = 0;
    auto listener = Engine::EventBus::AddListener<CollectItemEvent>([&](const CollectItemEvent& e) {
        if (e.owner == hero && e.item == Coin()) coinEvents += e.quantity;
    });
    const int coins = HeroCoins();
    // Guards the setup: the far coin lies 4 units away and must be outside the radius.
    ASSERT_LT(collect->radiusCollectItem, 4.0f);
    PickAbleItem* near = Lying(Coin(), 3, {collect->radiusCollectItem - 0.5f, 0});
    PickAbleItem* far = Lying(Coin(), 7, {0, 4});
    Frames(2);
    EXPECT_EQ(near->Owner.Get(), hero);
    EXPECT_FALSE(far->Owner) << "outside the radius";
    // The near coin has less than 3.5 units to fly, under 0.24 s at 15 units per second.
    Seconds(0.5f);
    EXPECT_FALSE(OnTheField(near)) << "arrived and back in its pool";
    EXPECT_EQ(HeroCoins(), coins + 3);
    EXPECT_EQ(collect->cacheCoinCollect, 3);
    EXPECT_EQ(coinEvents, 3);
    EXPECT_TRUE(OnTheField(far));
    EXPECT_FALSE(far->Owner);

    // Touch: with no radius at all, the hero's body meeting the pickup claims it.
    collect->radiusCollectItem = 0;
    far->transform().SetPosition(hero->transform().position());
    Frames(3);
    EXPECT_EQ(HeroCoins(), coins + 10);
    EXPECT_EQ(collect->cacheCoinCollect, 10);
    // The listener captures locals of this test by reference, so it must be gone before they are.
    Engine::EventBus::RemoveListener<CollectItemEvent>(listener);

    // The day's count starts again at PrePlay.
    SetState(GameState::PrePlay);
    EXPECT_EQ(collect->cacheCoinCollect, 0);
}

TEST_F(PickupsTest, AClaimedPickupKeepsFlyingToItsOwnerWhoeverComesCloser) {
    Play();
    Character* other = Enemy({}, {10, 0});
    PickAbleItem* pickup = Lying(Coin(), 2, {5, 0});
    // The claim comes before the move next to the hero. In the other order the hero could be the
    // first claimant.
    pickup->PullToCharacter(other);
    pickup->transform().SetPosition(hero->transform().position() + Engine::Vector2{0.5f, 0});
    const int coins = HeroCoins();
    Frames(3);
    EXPECT_EQ(pickup->Owner.Get(), other) << "the hero's claim came second";
    EXPECT_GT(pickup->transform().position().x, 0.5f) << "on its way to the first claimant";
    EXPECT_EQ(HeroCoins(), coins);
}

TEST_F(PickupsTest, APickupFliesAndIsCollectedWhileTheRunIsFrozen) {
    Play();
    PickAbleItem* pickup = Lying(Coin(), 4, {12, 0});
    pickup->PullToCharacter(hero);
    const int coins = HeroCoins();
    SetState(GameState::LevelUp);
    ASSERT_EQ(Engine::Time::timeScale(), 0);
    // 12 units at 15 per real second.
    Seconds(0.7f);
    // After 0.7 s it has flown 10.5 of the 12 units. The whole way takes 0.8 s, so the next 0.2 s
    // brings it in.
    EXPECT_EQ(HeroCoins(), coins);
    Seconds(0.2f);
    EXPECT_EQ(HeroCoins(), coins + 4);
}

TEST_F(PickupsTest, TheCoinBonusPaysTheStatShareOfTheDaysCoinsAndShowsIt) {
    Play();
    BoosterStat prototype;
    prototype.stat.StatID = GRVUltis::Constant::STAT_COIN_BONUS_ID;
    std::shared_ptr<BoosterStat> booster = prototype.Clone();
    hero->statsInstance.push_back(booster);
    // Read with the booster already in the list. Setting baseUnit to the wanted stat minus this
    // value brings the total to the wanted stat, as long as the booster starts out adding nothing:
    // with 10 of his own, the booster gets 15 to make 25.
    const double own = GRVUltis::GetStatValue(hero, GRVUltis::Constant::STAT_COIN_BONUS_ID);

    struct Case {
        double stat;
        int coinsOfTheDay;
        int paid;
    } cases[] = {{25, 37, 9}, {0, 37, 0}, {25, 3, 0}};
    // The payment is cut to whole coins: 25 percent of 37 is 9.25 and pays 9, 25 percent of 3 is
    // 0.75 and pays 0.
    for (const Case& c : cases) {
        booster->stat.baseUnit = c.stat - own;
        collect->cacheCoinCollect = c.coinsOfTheDay;
        const int coins = HeroCoins();
        // Empties texts left by the case before, so that the count below sees only what this Bonus
        // call wrote.
        for (auto* text : Engine::SceneManager::FindObjectsOfType<Engine::TextRenderer>())
            if (text->gameObject().name() == "BonusCoinText") text->text.clear();
        collect->Bonus();
        EXPECT_EQ(HeroCoins(), coins + c.paid) << c.stat << " of " << c.coinsOfTheDay;
        int shown = 0;
        for (auto* text : Engine::SceneManager::FindObjectsOfType<Engine::TextRenderer>())
            if (text->gameObject().name() == "BonusCoinText" && !text->text.empty()) {
                ++shown;
                EXPECT_EQ(text->text, "+" + std::to_string(c.paid));
            }
        // Whether the text shows depends on the stat and not on the payment: the last case pays
        // nothing and still shows "+0".
        EXPECT_EQ(shown, c.stat > 0 ? 1 : 0) << c.stat << " of " << c.coinsOfTheDay;
    }
}

TEST_F(PickupsTest, AWinCoinWhoseLifetimeEndsOnTheWayStillSettlesTheBonus) {
    Play();
    Lying(Coin(), 2, {40, 0});
    PickAbleItem* lost = Lying(Coin(), 2, {-40, 0});
    collect->cacheCoinCollect = 1000;
    const int coins = HeroCoins();
    interstitialNotices.clear();
    Seconds(4.1f);  // the rest of the 4 s day
    ASSERT_EQ(State(), GameState::Win);
    ASSERT_TRUE(OnTheField(lost));
    // The coin needs about 2.7 s for its 40 units, so half a second of life runs out well before
    // it arrives.
    lost->GetComponent<LifeTimeObject>()->currentLifeTime = 0.5f;
    Seconds(1.0f);
    EXPECT_FALSE(OnTheField(lost)) << "its lifetime ended";
    EXPECT_TRUE(interstitialNotices.empty()) << "the other coin is still flying";
    Seconds(2.0f);
    // 1001 is the 1000 set above plus the one coin credited from the pickup of 2. The cast drops
    // the fraction: a stat of 5 would give 50.05 and pay 50.
    const int bonus = int(GRVUltis::GetStatValue(hero, GRVUltis::Constant::STAT_COIN_BONUS_ID) / 100 * 1001);
    EXPECT_EQ(HeroCoins(), coins + 1 + bonus) << "half of the coin that arrived, and the bonus";
    EXPECT_EQ(interstitialNotices, (std::vector<bool>{true, false})) << "the day-won flag was set";
}

}  // namespace
