// The passive stat, heal and economy skills on real actors: boosters that follow health and the
// weapons held, stronger and longer casts, healing over time, extra experience and coins per pickup
// through the actor's collector, and damage turned into healing through its health.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/skills/PassiveSkills.h"
#include "combat/skills/SkillFixture.h"
#include "data/inventory/Inventory.h"
#include "data/items/BaseItem.h"
#include "data/items/CommonItemCollection.h"
#include "framework/game_util/GRVUltis.h"
#include "run/effects/EffectInstance.h"
#include "run/effects/EffectItem.h"
#include "run/effects/StatusEffects.h"
#include "run/pickups/CharacterCollectItem.h"

using namespace GRV::Scripts::Core;

namespace {

// Counts the owner's refreshes: every RefreshData reaches each stat contributor.
class RefreshCounter : public Testing::FixedStat {
public:
    RefreshCounter() : FixedStat("Counter", 0) {}
    void OnRefreshData() override { ++refreshes; }
    int refreshes = 0;
};

class PassiveSkillsTest : public Testing::SkillFixture {
protected:
    // Runs whole frames of 1/60 s for the given time. The added half rounds to the nearest frame:
    // a float product that falls just under a whole number would otherwise be cut and lose a
    // frame.
    void Seconds(float seconds) { Frames(int(seconds * 60 + 0.5f)); }
    static std::shared_ptr<BoosterStat> CharacterBooster(const std::string& stat, double value) {
        auto booster = std::make_shared<BoosterStat>();
        booster->stat.StatID = stat;
        booster->stat.baseUnit = value;
        return booster;
    }
    static std::shared_ptr<BoosterWeaponStat> WeaponBooster(double damage) {
        auto booster = std::make_shared<BoosterWeaponStat>();
        booster->stat.StatID = "Damage";
        booster->stat.baseUnit = damage;
        return booster;
    }
    // Compares addresses, not values: 1 means the booster was added once, 2 would show a
    // duplicate, and 0 that it was removed.
    static int Holding(const std::vector<std::shared_ptr<IBaseStatController>>& list,
                       const IBaseStatController* s) {
        return int(std::count_if(list.begin(), list.end(), [s](const auto& e) { return e.get() == s; }));
    }
    // Wraps a prototype into an effect definition with a base duration of 10. The prototype stays
    // shared, so a test that kept its pointer can still look at it after the casts. The ID uses
    // the count before insertion: TestEffect0, then TestEffect1.
    EffectItem& Definition(std::shared_ptr<IBaseEffectController> prototype) {
        prototype->SetBaseDuration(10);
        auto item = std::make_unique<EffectItem>();
        item->ID = "TestEffect" + std::to_string(effects.size());
        item->effectController = std::move(prototype);
        effects.push_back(std::move(item));
        return *effects.back();
    }
    // Held by pointer, so the references handed out by Definition stay valid when the vector
    // grows. The fixture owns them, which keeps them alive through TearDown.
    std::vector<std::unique_ptr<EffectItem>> effects;
};

// Each entry pairs a health fraction with a bonus. The skill takes the highest fraction that
// current health exceeds, whatever the order of the list, and refreshes the owner's stats when the
// bonus changes.
TEST_F(PassiveSkillsTest, SpeedByHealthTakesTheHighestThresholdExceededAndKeepsTheLastBelowThemAll) {
    Character* hero = SkillActor("hero", "Player");
    Health* health = HealthOf(hero);
    health->MaxHealth = 100;
    health->SetCurrentHealth(100);
    auto counter = std::make_shared<RefreshCounter>();
    // Added before the skill is given, so a refresh during Give would already be counted and break
    // the first step's expected 1.
    hero->statsInstance.push_back(counter);
    auto prototype = std::make_shared<SpeedBaseOnHealth>();
    prototype->heathAndSpeed = std::make_shared<std::vector<Engine::Vector2>>(
        std::vector<Engine::Vector2>{{0.8f, 2}, {0.5f, 1}});  // unsorted on purpose
    auto skill = Give(prototype, hero);
    ASSERT_NE(skill->cacheBooster, nullptr);
    EXPECT_EQ(Holding(hero->statsInstance, skill->cacheBooster.get()), 1);
    EXPECT_DOUBLE_EQ(skill->cacheBooster->CurrentStatValue(), 0) << "nothing until health changes";

    struct Step {
        double damage;
        double bonus;
        int refreshes;  // counted since the start
    };
    // Health goes 90, 85, 60, 40 of 100. 0.9 and 0.85 exceed 0.8 and give 2; 0.6 exceeds just 0.5
    // and gives 1; 0.4 exceeds neither, so the 1 stays. The bonus thus changes twice, at the first
    // and the third hit.
    for (Step step : {Step{10, 2, 1}, Step{5, 2, 1}, Step{25, 1, 2}, Step{20, 1, 2}}) {
        health->CauseDamage(step.damage, nullptr, nullptr, nullptr);
        SCOPED_TRACE(health->CurrentHealth());
        EXPECT_DOUBLE_EQ(skill->cacheBooster->CurrentStatValue(), step.bonus);
        EXPECT_EQ(counter->refreshes, step.refreshes) << "the same bonus refreshes nothing";
    }
    skill->OnDestroy();
    EXPECT_EQ(Holding(hero->statsInstance, skill->cacheBooster.get()), 0);
    EXPECT_EQ(health->OnHealthChangeEvent.Count(), 0u);
}

// The booster's value is the prototype's 2 times the number of matching weapons held. The count is
// taken when the skill is given and again on the equip event: one sword gives 2, two swords give
// 4.
TEST_F(PassiveSkillsTest, ACharacterBoosterCountsTheWeaponsOfItsCategoryAtEachEquip) {
    Character* hero = SkillActor("hero", "Player");
    AddWeaponItem("SwordA", WeaponCategory::Sword, true);
    AddWeaponItem("SwordB", WeaponCategory::Sword, true);
    AddWeaponItem("BowA", WeaponCategory::Bow, false);
    Weapon* first = Equip(hero, "SwordA");
    Equip(hero, "BowA");
    auto prototype = std::make_shared<SkillBoosterStatCharacterBaseOnWeaponCategory>();
    prototype->booster = CharacterBooster("Armor", 2);
    prototype->WeaponCategory = WeaponCategory::Sword;
    auto skill = Give(prototype, hero);
    ASSERT_NE(skill->cacheBooster, nullptr);
    EXPECT_DOUBLE_EQ(skill->cacheBooster->CurrentStatValue(), 2);
    Equip(hero, "SwordB");
    EXPECT_DOUBLE_EQ(skill->cacheBooster->CurrentStatValue(), 4);
    EXPECT_EQ(Holding(hero->statsInstance, skill->cacheBooster.get()), 1);
    EXPECT_DOUBLE_EQ(prototype->booster->stat.baseUnit, 2) << "the prototype is not changed";

    // A removal is counted only at the next equip.
    hero->GetComponent<CharacterHandleWeapon>()->RemoveWeapon(first);
    EXPECT_DOUBLE_EQ(skill->cacheBooster->CurrentStatValue(), 4);
    // The bow itself doesn't match, yet equipping it starts the recount: SwordB is the one sword
    // left, so 1 x 2 = 2.
    Equip(hero, "BowA");
    EXPECT_DOUBLE_EQ(skill->cacheBooster->CurrentStatValue(), 2);

    // Set on the running clone, and a plain field write recounts nothing, hence the explicit
    // update. Held are SwordB and two BowA: 3 x 2 = 6.
    skill->forAll = true;
    skill->UpdateBooster();
    EXPECT_DOUBLE_EQ(skill->cacheBooster->CurrentStatValue(), 6) << "every held weapon";
    skill->OnDestroy();
    EXPECT_EQ(Holding(hero->statsInstance, skill->cacheBooster.get()), 0);
    EXPECT_EQ(hero->GetComponent<CharacterHandleWeapon>()->OnEquipWeaponEvent().Count(), 0u);
}

// SwordA is a melee sword and BowA a bow that is not melee, so the same pair separates matching
// from other weapons under both filters, category and range.
TEST_F(PassiveSkillsTest, AWeaponBoosterSitsOnceOnEveryMatchingWeaponAndLeavesThemAtTheEnd) {
    AddWeaponItem("SwordA", WeaponCategory::Sword, true);
    AddWeaponItem("BowA", WeaponCategory::Bow, false);
    struct Case {
        const char* name;
        std::function<std::shared_ptr<ISkillController>(std::shared_ptr<BoosterWeaponStat>)> make;
    };
    const std::vector<Case> cases = {
        {"by category",
         [](auto booster) {
             auto p = std::make_shared<SkillBoosterStatWeaponBaseOnWeaponCategory>();
             p->booster = booster;
             p->WeaponCategory = WeaponCategory::Sword;
             return std::shared_ptr<ISkillController>(p);
         }},
        {"by range",
         [](auto booster) {
             auto p = std::make_shared<SkillBoosterStatWeaponBaseOnWeaponRange>();
             p->booster = booster;
             p->meleeWeapon = true;
             return std::shared_ptr<ISkillController>(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Character* hero = SkillActor("hero", "Player");
        Weapon* sword = Equip(hero, "SwordA");
        Weapon* bow = Equip(hero, "BowA");
        ASSERT_TRUE(sword && bow);
        std::shared_ptr<ISkillController> skill = Give(c.make(WeaponBooster(5)), hero);
        EXPECT_DOUBLE_EQ(sword->CurrentDamage, 15);
        EXPECT_DOUBLE_EQ(bow->CurrentDamage, 10);
        // A second weapon of the same definition, with its own damage. If this equip added the
        // booster to the first sword again, that one would read 20.
        Weapon* later = Equip(hero, "SwordA");
        EXPECT_DOUBLE_EQ(later->CurrentDamage, 15) << "weapons equipped later get it too";
        EXPECT_DOUBLE_EQ(sword->CurrentDamage, 15) << "and none gets it twice";
        hero->DisableCharacter();
        EXPECT_DOUBLE_EQ(sword->CurrentDamage, 10);
        EXPECT_DOUBLE_EQ(later->CurrentDamage, 10);
        // The next case creates another hero with the same name and place, so this one is
        // destroyed and a frame is run before it starts.
        Engine::GameObject::Destroy(&hero->gameObject());
        Frames(1);
    }
}

// Both boosters act on what their owner casts, through its cast event. Burn damage goes 4 x 3 = 12
// and the duration of 10 grows by 50 percent to 15; the slow gets just the longer duration.
TEST_F(PassiveSkillsTest, TheOwnersCastsBurnHarderAndLastLongerOthersAreUntouched) {
    Character* hero = SkillActor("hero", "Player");
    Character* other = SkillActor("other", "Player", {0, 4});
    Character* enemy = SkillActor("enemy", "Enemies", {3, 0});
    HealthOf(enemy)->SetImmortal(true);
    auto burnPrototype = std::make_shared<BurnHealthEffect>();
    burnPrototype->damageBurn = 4;
    EffectItem& burn = Definition(burnPrototype);
    EffectItem& slow = Definition(std::make_shared<SlowEffect>());
    Give(std::make_shared<SkillBoosterBurnHealth>(), hero);
    auto longer = std::make_shared<SkillBoosterEffectTime>();
    longer->extraPercent->baseUnit = 50;
    Give(longer, hero);

    hero->CastEffect(enemy, EffectInstance{&burn, burn.effectController}, nullptr, 1);
    hero->CastEffect(enemy, EffectInstance{&slow, slow.effectController}, nullptr, 1);
    other->CastEffect(other, EffectInstance{&burn, burn.effectController}, nullptr, 1);
    // Finds the running effect by the address of its definition, since the actor holds a
    // controller apart from the prototype. Null when the actor has no such effect.
    auto find = [](Character* actor, const EffectItem& item) -> IBaseEffectController* {
        for (const auto& e : actor->effectControllers)
            if (e->DataEffect() == &item) return e.get();
        return nullptr;
    };
    auto* burning = dynamic_cast<BurnHealthEffect*>(find(enemy, burn));
    ASSERT_NE(burning, nullptr);
    EXPECT_FLOAT_EQ(burning->damageBurn, 12) << "three times with the default factor";
    EXPECT_FLOAT_EQ(burning->BaseDuration(), 15);
    ASSERT_NE(find(enemy, slow), nullptr);
    EXPECT_FLOAT_EQ(find(enemy, slow)->BaseDuration(), 15) << "every effect lasts longer, not only burns";
    auto* othersBurn = dynamic_cast<BurnHealthEffect*>(find(other, burn));
    ASSERT_NE(othersBurn, nullptr);
    EXPECT_FLOAT_EQ(othersBurn->damageBurn, 4);
    EXPECT_FLOAT_EQ(othersBurn->BaseDuration(), 10);
    EXPECT_FLOAT_EQ(burnPrototype->damageBurn, 4) << "the definition's prototype is not changed";

    hero->DisableCharacter();
    EXPECT_EQ(hero->CastEffectEvent.Count(), 0u);
}

// The period of 1 s runs on from the start, hurt or not, and a hit doesn't restart it. The hit
// comes at 1.5 s, so 1.8 s still shows 90, and the boundary at 2 s has brought 93 by 2.1 s.
TEST_F(PassiveSkillsTest, HealingOverTimeComesAtPeriodBoundariesOnlyWhileHurt) {
    Character* hero = SkillActor("hero", "Player");
    Health* health = HealthOf(hero);
    health->MaxHealth = 100;
    health->SetCurrentHealth(100);
    auto prototype = std::make_shared<SkillHealthOverTime>();
    prototype->healthHealValue = 3;
    prototype->timeHeal = 1;
    Give(prototype, hero);
    Seconds(1.5f);  // a full-health period passes
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 90);
    Seconds(0.3f);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 90) << "not at once: at the next boundary";
    Seconds(0.3f);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 93);
    // Up to 5.1 s the boundaries at 3, 4 and 5 s give 96, 99 and then 100, since the last heal of
    // 3 is cut off at the maximum.
    Seconds(3);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 100) << "up to the maximum";
}

TEST_F(PassiveSkillsTest, PickupsBringExtraExperienceAndCoinsOutsideTheDaysTally) {
    ASSERT_NE(Engine::Assets::Load<CommonItemCollection>("CommonItemCollection"), nullptr);
    Character* hero = SkillActor("hero", "Player", {}, true);
    auto* collector = hero->GetComponent<CharacterCollectItem>();
    auto exp = std::make_shared<SkillBonusExp>();
    exp->expBonus = 2;
    Give(exp, hero);
    auto coins = std::make_shared<SkillBonusCoin>();
    coins->extraCoin = 2.9;  // truncated to 2
    Give(coins, hero);

    collector->CollectExp(5);
    EXPECT_FLOAT_EQ(hero->Data->CurrentExp(), 7);
    const auto* coin = dynamic_cast<const BaseItem*>(GRVUltis::GetItem("Coin", CategoryItem::Currency));
    const auto* gem = dynamic_cast<const BaseItem*>(GRVUltis::GetItem("Gem", CategoryItem::Currency));
    ASSERT_TRUE(coin && gem);
    const int tally = collector->cacheCoinCollect;
    // One coin picked up plus 2.9 cut to 2 makes 3 in the inventory, while the tally grows by the
    // 1 picked up.
    collector->Collect(*coin, 1);
    EXPECT_EQ(hero->Data->inventory->GetQuantity("Coin", CategoryItem::Currency), 3);
    EXPECT_EQ(collector->cacheCoinCollect, tally + 1) << "the extra coins are not in the day's tally";
    collector->Collect(*gem, 1);
    EXPECT_EQ(hero->Data->inventory->GetQuantity("Coin", CategoryItem::Currency), 3);

    hero->DisableCharacter();
    EXPECT_EQ(collector->OnCollectExpEvent.Count(), 0u);
    EXPECT_EQ(collector->OnCollectItem.Count(), 0u);
}

// The skill steps in before damage is applied, through the health's early event. With a percent of
// 0.5 a hit of 10 becomes a heal of 5, so 50 goes to 55 and not to 40.
TEST_F(PassiveSkillsTest, TakenDamageTurnsIntoHealingByChanceAndHealsPassUnchanged) {
    Character* hero = SkillActor("hero", "Player");
    Health* health = HealthOf(hero);
    health->MaxHealth = 100;
    health->SetCurrentHealth(50);
    auto prototype = std::make_shared<SkillRevertTakenDamage>();
    prototype->percent = 0.5f;
    auto skill = Give(prototype, hero);
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 55) << "half the hit, as a heal";
    health->CauseDamage(-4, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 59) << "a heal is not touched";

    // The first hit relied on the default chance. A new value object is assigned instead of
    // editing the present one, which the prototype may share. At 0 the hit of 10 lands in full: 59
    // - 10 = 49.
    skill->chance = std::make_shared<DoubleValueLevel>(DoubleValueLevel{0, nullptr});
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), 49) << "chance 0: the hit lands";
    hero->DisableCharacter();
    EXPECT_FALSE(health->EarlyExecuteDamage.HasListeners());
}

}  // namespace
