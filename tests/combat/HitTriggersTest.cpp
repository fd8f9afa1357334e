// The hit, critical and kill triggers on real actors in a bare headless scene: hits go through the
// damage formula, kills through Health, pickups through the collection ability and casts through
// Character::CastEffect; the controllers reach the actors through GRVUltis::UseItem.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/HitTriggers.h"
#include "combat/boosters/ProjectileUseItemFilter.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/Weapon.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/Inventory.h"
#include "data/inventory/TestCatalogue.h"
#include "data/items/BaseItem.h"
#include "data/items/WeaponItem.h"
#include "data/stats/AddictiveLevel.h"
#include "engine/Asset.h"
#include "engine/SharedVariable.h"
#include "framework/game_util/GRVUltis.h"
#include "run/core/GameCoreManager.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/DamageFixture.h"
#include "run/damage/DamageOnManual.h"
#include "run/effects/EffectItem.h"
#include "run/effects/StatusEffects.h"
#include "run/pickups/CharacterCollectItem.h"

using namespace GRV::Scripts::Core;

namespace {

// Starts use-item controllers on actors, raises the events they listen for, and compares the
// casts, heals, damage or coins that follow with expected numbers. A test fills in a prototype and
// passes it to Use, which wraps it in a made-up item and hands back the clone running on the
// owner. Hit then sends damage through the formula, or a test invokes an impact, kill or pickup
// itself. CountCasts must be called before the hits it is to count, because it tallies through a
// listener into the two maps. Item and effect definitions stay in the fixture's vectors, so the
// plain references and pointers handed out keep pointing at live objects.
class HitTriggersTest : public Testing::DamageFixture {
protected:
    // An item definition made in code around its prototypes.
    BaseItem& Item(std::vector<std::shared_ptr<IBaseUseItemController>> prototypes) {
        // The ID takes the count before the push, so the first item is TestItem0 and no two items
        // of a test share one. The vector holds pointers, so growing it moves those and leaves
        // earlier returned references valid.
        auto item = std::make_unique<BaseItem>();
        item->ID = "TestItem" + std::to_string(items.size());
        item->useItemControllers = std::move(prototypes);
        items.push_back(std::move(item));
        return *items.back();
    }
    // Uses an item of the one prototype on owner, bound to the weapon when given; the owner's clone.
    template <class T>
    std::shared_ptr<T> Use(std::shared_ptr<T> prototype, Character* owner, Weapon* weapon = nullptr) {
        GRVUltis::UseItem(Item({prototype}), owner, weapon ? &weapon->gameObject() : nullptr, nullptr);
        // Relies on UseItem appending the new controller at the back of the owner's list, so it
        // has to be read before anything else is used on that owner. The cast yields null if the
        // last controller is of another type.
        return std::dynamic_pointer_cast<T>(owner->GetAllUseItemController().back());
    }
    // A burn definition made in code: damage a tick, every second, for 10 s.
    EffectItem& Burn(float damage = 5) {
        auto prototype = std::make_shared<BurnHealthEffect>();
        prototype->damageBurn = damage;
        prototype->SetBaseDuration(10);
        return Definition(prototype);
    }
    // The share goes unscaled into downSpeedPercent, and callers pass fractions: 0.3f, not 30.
    EffectItem& Slow(float share) {
        auto prototype = std::make_shared<SlowEffect>();
        prototype->downSpeedPercent = share;
        prototype->SetBaseDuration(10);
        return Definition(prototype);
    }
    // Each call gives a definition of its own, even for equal prototypes. Its address is the key
    // in castsOf, which lets a test tell two burns apart.
    EffectItem& Definition(std::shared_ptr<IBaseEffectController> prototype) {
        auto item = std::make_unique<EffectItem>();
        item->ID = "TestEffect" + std::to_string(effectItems.size());
        item->effectController = std::move(prototype);
        effectItems.push_back(std::move(item));
        return *effectItems.back();
    }
    // Pairs every definition with its own prototype controller and puts the list behind one shared
    // pointer, so several triggers can use the same array. The entries hold plain pointers to the
    // definitions, which must therefore come from Definition or otherwise outlive the triggers.
    static ImpactCastEffects Effects(std::vector<std::pair<const EffectItem*, float>> entries) {
        auto effects = std::make_shared<std::vector<ImpactCastEffect>>();
        for (auto [item, chance] : entries) {
            ImpactCastEffect entry;
            entry.chance = chance;
            entry.effect = EffectInstance{item, item->effectController};
            effects->push_back(entry);
        }
        return effects;
    }
    // Counts the casts of owner per affected actor and per definition.
    void CountCasts(Character* owner) {
        // The listener stays on the owner for the rest of the test. Calling this twice for the
        // same actor would count each cast twice.
        owner->CastEffectEvent.AddListener([this](const CastEffectInfo& info) {
            ++casts[info.controllerEffect->AffectedCharacter()];
            ++castsOf[info.controllerEffect->DataEffect()];
        });
    }
    Weapon* WeaponOf(Character* owner, const std::string& name = "Weapon") {
        Weapon* weapon = Engine::GameObject::Create(name)->AddComponent<Weapon>();
        weapon->SetOwner(owner);
        return weapon;
    }
    // An enemy that no hit kills.
    Character* Dummy(const std::string& name, Engine::Vector2 at = {}) {
        // Being immortal, it can take thousands of hits and still be a live target for the next
        // one.
        Character* enemy = Actor(name, "Enemies", at);
        HealthOf(enemy)->SetImmortal(true);
        return enemy;
    }
    // The damage comes last here but second in CalculateDamage. A null cause means a hit without
    // an attacker, a null weapon one that came from no weapon.
    static void Hit(Character* target, Character* cause, Weapon* weapon = nullptr,
                    Engine::GameObject* damageObject = nullptr, double damage = 1) {
        GRVUltis::CalculateDamage(HealthOf(target), damage, cause, weapon, damageObject);
    }
    static void Remove(Character* owner, const std::shared_ptr<IBaseUseItemController>& controller) {
        owner->RemoveUseItemController(controller);
    }

    std::vector<std::unique_ptr<BaseItem>> items;
    std::vector<std::unique_ptr<EffectItem>> effectItems;
    // Reading with [] inserts a zero entry for an actor that was never affected. Checks with
    // empty(), or against a whole map, therefore need a clear() first and no such read in between;
    // count() leaves the map alone.
    std::map<Character*, int> casts;
    // Clearing casts does not clear this one, so its counts run on through the whole test.
    std::map<const EffectItem*, int> castsOf;
};

TEST_F(HitTriggersTest, EffectsOnDamageRollEachEffectByItsChanceForTheOwnersHitsOnly) {
    Character* hero = Actor("hero", "Player");
    Character* other = Actor("other", "Player", {0, 5});
    Character* enemy = Dummy("enemy", {3, 0});
    // The first and third effects are both burns with equal values and differ only in their
    // definition, so the counts below rest on the definition's address and not on the effect type.
    EffectItem& quarter = Burn();
    EffectItem& always = Slow(0.3f);
    EffectItem& never = Burn();
    auto prototype = std::make_shared<CastEffectOnDamage>();
    prototype->effects = Effects({{&quarter, 0.25f}, {&always, 1}, {&never, 0}});
    auto clone = Use(prototype, hero);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->effects, prototype->effects) << "the effect array is shared with the prototype";
    CountCasts(hero);

    const int hits = 4000;
    for (int i = 0; i < hits; ++i) Hit(enemy, hero);
    // 4000 hits at 0.25 give 1000 expected casts with a tolerance of 150. The standard deviation
    // is about 27 (the root of 4000 x 0.25 x 0.75), so a fair roll stays more than five deviations
    // inside the limits.
    EXPECT_NEAR(castsOf[&quarter], hits / 4, hits / 4 * 0.15) << "a quarter of the hits, give or take";
    EXPECT_EQ(castsOf[&always], hits) << "rolled apart from the first: both may cast on one hit";
    EXPECT_EQ(castsOf[&never], 0);
    // The never effect adds nothing, so the two counts must make up everything that reached the
    // enemy; a cast on the wrong actor would break the sum.
    EXPECT_EQ(casts[enemy], castsOf[&quarter] + castsOf[&always]);

    // Another actor's hits and hits without an attacker are not the owner's.
    casts.clear();
    // The other actor is on the same layer as the owner, so only the attacker's identity can tell
    // the two hits apart.
    Hit(enemy, other);
    Hit(enemy, nullptr);
    EXPECT_TRUE(casts.empty());

    // Ended, it hears nothing more.
    Remove(hero, clone);
    Hit(enemy, hero);
    EXPECT_TRUE(casts.empty());
}

TEST_F(HitTriggersTest, AWeaponBoundTriggerHearsOnlyItsWeaponAndAnIdOnlyDamageObjectsWhoseFilterListsIt) {
    Character* hero = Actor("hero", "Player");
    Character* enemy = Dummy("enemy", {3, 0});
    Weapon* gun = WeaponOf(hero, "Gun");
    Weapon* other = WeaponOf(hero, "Other");
    EffectItem& burn = Burn();
    auto make = [&](const std::string& id) {
        auto prototype = std::make_shared<CastEffectOnDamage>();
        prototype->id = id;
        prototype->effects = Effects({{&burn, 1}});
        return prototype;
    };
    // The empty id asks for no filter: the hits in the loop below carry no damage object and still
    // cast when the weapon matches.
    Use(make(""), hero, gun);
    CountCasts(hero);
    struct Case {
        const char* name;
        Weapon* weapon;
        int casts;
    };
    for (const Case& c :
         {Case{"its weapon", gun, 1}, Case{"another weapon", other, 0}, Case{"no weapon", nullptr, 0}}) {
        SCOPED_TRACE(c.name);
        casts.clear();
        Hit(enemy, hero, c.weapon);
        EXPECT_EQ(casts[enemy], c.casts);
    }

    // With an id: a hit whose damage object has no filter, or none at all, never counts.
    Remove(hero, hero->GetAllUseItemController().back());
    // The id-less trigger is ended before this one starts. It listens to the same gun and would
    // cast on the hits below, hiding whether the id was respected.
    auto frost = Use(make("frost"), hero, gun);
    Engine::GameObject* blade = Engine::GameObject::Create("Blade");
    casts.clear();
    // Two separate ways to fail the id check: a damage object without a filter component, then no
    // damage object at all. Owner and weapon match in both.
    Hit(enemy, hero, gun, blade);
    Hit(enemy, hero, gun, nullptr);
    EXPECT_EQ(casts[enemy], 0);

    // A projectile of the gun whose filter lists the id lets it through.
    Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
    auto* projectile = bullet->AddComponent<Projectile>();
    auto* filter = bullet->AddComponent<ProjectileUseItemFilter>();
    // Ties the bullet to the same owner and gun as the trigger, which leaves the filter's list as
    // the only thing that can refuse the hit.
    projectile->Init(hero, gun, nullptr);
    Hit(enemy, hero, gun, bullet);
    EXPECT_EQ(casts[enemy], 0) << "the filter lists only id-less controllers";
    // Nothing but the list changes between the two hits, so the step from 0 to 1 cast is due to
    // the id. The filter is consulted at each hit, since the trigger was already running.
    filter->filterID = {"frost"};
    Hit(enemy, hero, gun, bullet);
    EXPECT_EQ(casts[enemy], 1);
}

TEST_F(HitTriggersTest, AHealOnCriticalHealsOnCriticalHitsOfItsWeaponByItsChanceIgnoringTheExtraHeal) {
    // With Critical at 101 every hit of this actor is critical, so the loop of 20 below can demand
    // a heal each time without any allowance for chance.
    Character* hero = Actor("hero", "Player", {}, {{"Critical", 101}});
    Character* plain = Actor("plain", "Player", {0, 5});
    Character* enemy = Dummy("enemy", {3, 0});
    Weapon* sword = WeaponOf(hero, "Sword");
    Weapon* bow = WeaponOf(hero, "Bow");
    Health* health = HealthOf(hero);
    // If the extra heal were applied, the result would differ from the plain 3 that is expected
    // below.
    health->ExtraWhenHeal = 100;
    auto prototype = std::make_shared<HealOnCritical>();
    prototype->healValue = 3;
    prototype->mathLevelHeal = std::make_shared<AddictiveLevel>();
    auto heal = Use(prototype, hero, sword);
    EXPECT_DOUBLE_EQ(heal->healValue, 3) << "the clone holds the heal at level 1";

    // Health goes back to 50 before each hit, so heals do not add up: 53 - 50 = 3. The lambda
    // captures the health variable by reference, so pointing that variable at another actor
    // changes whose healing is measured.
    auto hurtThenHit = [&](Character* cause, Weapon* weapon) {
        health->SetCurrentHealth(50);
        Hit(enemy, cause, weapon);
        return health->CurrentHealth() - 50;
    };
    for (int i = 0; i < 20; ++i) ASSERT_DOUBLE_EQ(hurtThenHit(hero, sword), 3) << "every critical hit heals";
    EXPECT_DOUBLE_EQ(hurtThenHit(hero, bow), 0) << "a critical hit of another weapon";
    EXPECT_DOUBLE_EQ(hurtThenHit(plain, sword), 0) << "another actor's hit";

    // A normal hit never heals; a chance of 0 never heals.
    Remove(hero, heal);
    // This actor has no Critical stat, so its hit is a normal one. Its trigger is bound to no
    // weapon, which rules out a weapon mismatch as the reason for the missing heal.
    Character* calm = Actor("calm", "Player", {0, -5});
    health = HealthOf(calm);
    auto calmHeal = std::make_shared<HealOnCritical>();
    calmHeal->healValue = 3;
    Use(calmHeal, calm);
    EXPECT_DOUBLE_EQ(hurtThenHit(calm, nullptr), 0);
    // Changing the prototype is enough because the earlier clone has been removed and the next Use
    // makes a fresh one from it.
    prototype->chance = 0;
    Use(prototype, hero, sword);
    // Back to the hero: the lambda would otherwise go on measuring the calm actor and see 0
    // whatever the trigger did.
    health = HealthOf(hero);
    for (int i = 0; i < 20; ++i) ASSERT_DOUBLE_EQ(hurtThenHit(hero, sword), 0);
}

TEST_F(HitTriggersTest, AnAreaOnCriticalReachesActorsOffTheOwnersLayerStrictlyWithinTheRadius) {
    // The area is centred on the actor that was hit, not on the owner. The inside actor is 0.99
    // from the target but 1.49 from the hero, so a circle of radius 1 around the hero would miss
    // it.
    Character* hero = Actor("hero", "Player", {-0.5f, 0}, {{"Critical", 101}});
    Character* target = Dummy("target", {0, 0});
    Character* inside = Dummy("inside", {0.99f, 0});
    // Exactly 1 unit from the target, so it must be left out. A collider of radius 0.2 there
    // reaches to within 0.8, which shows that the distance goes by position and not by the
    // collider's rim.
    Character* edge = Dummy("edge", {0, -1});
    Character* far = Dummy("far", {4, 0});
    // Only 0.5 from the target, as is the hero, so distance alone would let both in. Their layer
    // is what keeps them out.
    Character* friendly = Actor("friendly", "Player", {0, 0.5f});
    // The closest actors are 0.5 apart and two radii add up to 0.4, so no colliders overlap when
    // the frame below runs.
    for (Character* actor : {hero, target, inside, edge, far, friendly})
        actor->GetComponent<Engine::CircleCollider2D>()->SetRadius(0.2f);
    // The asset store takes over ownership, so the plain pointer is used from here on. An actor
    // that is not added to this collection is not a candidate for the area.
    auto* actors = static_cast<WorldEntitiesCollection*>(
        Engine::Assets::Add(std::make_unique<WorldEntitiesCollection>(), "TestActors"));
    for (Character* actor : {hero, target, inside, edge, far, friendly}) actors->Add(&actor->gameObject());
    Frames(1);

    EffectItem& burn = Burn();
    auto prototype = std::make_shared<CastEffectAreaOnCritical>();
    // The radius is left at its default of 1, on which the distances above depend.
    prototype->effects = Effects({{&burn, 1}});
    prototype->worldEntity = actors;
    Use(prototype, hero);
    CountCasts(hero);
    Hit(target, hero);
    // Comparing the whole map also proves the absences: a cast on the hero, edge, far or friendly
    // actor would add a key and fail here.
    EXPECT_EQ(casts, (std::map<Character*, int>{{target, 1}, {inside, 1}}));

    // A normal hit casts nothing.
    casts.clear();
    Character* calm = Actor("calm", "Player", {0, 8});
    calm->CastEffectEvent.AddListener(
        [this](const CastEffectInfo& info) { ++casts[info.controllerEffect->AffectedCharacter()]; });
    auto calmArea = std::make_shared<CastEffectAreaOnCritical>();
    // Shares the very array of the critical hero's trigger, so the missing casts cannot come from
    // a difference in the effects.
    calmArea->effects = prototype->effects;
    calmArea->worldEntity = actors;
    Use(calmArea, calm);
    Hit(target, calm);
    EXPECT_TRUE(casts.empty());
}

TEST_F(HitTriggersTest, AnAreaOnKillCastsAroundTheOwnersKillsOnly) {
    Character* hero = Actor("hero", "Player", {-3, 0});
    Character* victim = Actor("victim", "Enemies", {0, 0});
    Character* near = Dummy("near", {1, 0});
    Character* killer = Actor("killer", "Enemies", {0, 3});
    Character* second = Actor("second", "Enemies", {0, 1.5f});
    auto* actors = static_cast<WorldEntitiesCollection*>(
        Engine::Assets::Add(std::make_unique<WorldEntitiesCollection>(), "TestKillActors"));
    for (Character* actor : {hero, victim, near, killer, second}) actors->Add(&actor->gameObject());
    Frames(1);

    EffectItem& burn = Burn();
    auto prototype = std::make_shared<CastEffectAreaOnKill>();
    // The near actor is 1 unit from the victim and about 1.8 from the second one, so it is in
    // reach of both kills. Had the kill by the other actor counted, the near actor would have
    // received a cast from it.
    prototype->radius = 2;
    prototype->effects = Effects({{&burn, 1}});
    prototype->worldEntity = actors;
    Use(prototype, hero);
    CountCasts(hero);

    Hit(second, killer, nullptr, nullptr, 100000);  // a kill by someone else
    ASSERT_TRUE(second->IsDead());
    EXPECT_TRUE(casts.empty());
    Hit(victim, hero, nullptr, nullptr, 100000);
    ASSERT_TRUE(victim->IsDead());
    EXPECT_EQ(casts[near], 1);
    EXPECT_EQ(casts.count(killer), 0u) << "3 units away";
    EXPECT_EQ(casts.count(hero), 0u) << "the owner's layer";
}

TEST_F(HitTriggersTest, DamageIsReturnedOncePerHitFromAnotherActorPastTheFormulaAndMayKill) {
    Character* hero = Actor("hero", "Player");
    Character* enemy = Actor("enemy", "Enemies", {3, 0}, {{"Armor", 50}});
    auto prototype = std::make_shared<BackDamageOnDamage>();
    prototype->damageBack = 4;
    Use(prototype, hero);
    Health* enemyHealth = HealthOf(enemy);
    Frames(1);
    const double full = enemyHealth->CurrentHealth();

    // Starts the records afresh, so that the single entry expected below is the enemy's own hit on
    // the hero.
    damages.clear();
    Hit(hero, enemy, nullptr, nullptr, 10);
    EXPECT_DOUBLE_EQ(enemyHealth->CurrentHealth(), full - 4) << "armour does not touch the returned damage";
    EXPECT_EQ(damages.size(), 1u) << "the returned damage raises no damage record";
    ASSERT_FALSE(changes.empty());

    // Self-inflicted damage, damage without an attacker and hits on others return nothing.
    Health* heroHealth = HealthOf(hero);
    const double before = heroHealth->CurrentHealth();
    Hit(hero, hero, nullptr, nullptr, 10);
    Hit(hero, nullptr, nullptr, nullptr, 10);
    // Two hits of 10 make up the whole loss. If the self-inflicted one were returned as well, 4
    // more would be missing here.
    EXPECT_DOUBLE_EQ(heroHealth->CurrentHealth(), before - 20);
    Hit(enemy, hero, nullptr, nullptr, 1);
    EXPECT_DOUBLE_EQ(enemyHealth->CurrentHealth(), full - 4 - 1);

    // A returned hit that kills ends the attacker with the owner as its cause.
    enemyHealth->SetCurrentHealth(3);
    // The enemy has 3 health left and gets 4 back, so it dies from its own attack.
    Hit(hero, enemy, nullptr, nullptr, 10);
    EXPECT_TRUE(enemy->IsDead());
    EXPECT_EQ(deaths, (std::vector<Character*>{enemy}));
}

TEST_F(HitTriggersTest, LuckyMoneyAddsItsQuantityOncePerCoinPickupAndNothingForOtherItems) {
    // The catalogue has to exist before the GetItem calls below, which find the coin and gem
    // through it.
    Testing::TestCatalogue catalogue;
    auto* coin = dynamic_cast<const BaseItem*>(GRVUltis::GetItem("Coin", CategoryItem::Currency));
    auto* gem = dynamic_cast<const BaseItem*>(GRVUltis::GetItem("Gem", CategoryItem::Currency));
    ASSERT_NE(coin, nullptr);
    ASSERT_NE(gem, nullptr);
    Character* hero = Actor("hero", "Player");
    auto* collect = hero->gameObject().AddComponent<CharacterCollectItem>();
    // The trigger learns of pickups through the event that this flag switches on.
    collect->triggerEventOnCollect = true;
    hero->Initialization(std::make_shared<CharacterInstanceSave>());
    Character* other = Actor("other", "Player", {0, 5});
    auto* otherCollect = other->gameObject().AddComponent<CharacterCollectItem>();
    otherCollect->triggerEventOnCollect = true;
    other->Initialization(std::make_shared<CharacterInstanceSave>());
    Use(std::make_shared<LuckyMoney>(), hero);
    // The inventory comes from the save record handed to Initialization, so it can only be read
    // after that call.
    Inventory& inventory = *hero->Data->inventory;

    collect->Collect(*coin, 5);
    EXPECT_EQ(inventory.GetQuantity("Coin", CategoryItem::Currency), 6)
        << "one extra coin for the pickup of 5";
    // 6 held, 1 picked up and 1 extra make 8. The bonus is the same as for the pickup of 5, so it
    // does not grow with the amount, and the extra coin does not bring another one.
    collect->Collect(*coin, 1);
    EXPECT_EQ(inventory.GetQuantity("Coin", CategoryItem::Currency), 8);
    collect->Collect(*gem, 2);
    EXPECT_EQ(inventory.GetQuantity("Gem", gem->categoryItem), 2);
    EXPECT_EQ(inventory.GetQuantity("Coin", CategoryItem::Currency), 8);
    otherCollect->Collect(*coin, 5);
    EXPECT_EQ(other->Data->inventory->GetQuantity("Coin", CategoryItem::Currency), 5)
        << "not the owner's pickup";
    EXPECT_EQ(inventory.GetQuantity("Coin", CategoryItem::Currency), 8);
}

TEST_F(HitTriggersTest, BurnAndSlowBoostersStrengthenCastsWhileTheyLastAndLeaveRunningEffectsAlone) {
    Character* hero = Actor("hero", "Player");
    Character* first = Actor("first", "Enemies", {3, 0});
    Character* second = Actor("second", "Enemies", {-3, 0});
    EffectItem& burn = Burn(5);
    EffectItem& slow = Slow(0.4f);
    // Casts at level 1 and returns the controller just appended to the affected actor. The pointer
    // is plain: the actor owns the controller, so it is good only while the effect is kept there.
    auto cast = [&](Character* affected, const EffectItem& item) {
        hero->CastEffect(affected, EffectInstance{&item, item.effectController}, nullptr, 1);
        return affected->effectControllers.back().get();
    };
    auto burnBooster = Use(std::make_shared<BoosterBurnHealth>(), hero);
    auto* strong = dynamic_cast<BurnHealthEffect*>(cast(first, burn));
    ASSERT_NE(strong, nullptr);
    // The factor is added on top of the base: 5 + 5 x 2 = 15.
    EXPECT_FLOAT_EQ(strong->damageBurn, 15) << "three times the damage with the default factor 2";
    EXPECT_FLOAT_EQ(dynamic_cast<SlowEffect*>(cast(first, slow))->downSpeedPercent, 0.4f)
        << "a burn booster leaves slows alone";
    Remove(hero, burnBooster);
    EXPECT_FLOAT_EQ(dynamic_cast<BurnHealthEffect*>(cast(second, burn))->damageBurn, 5);
    // The booster works at the moment of the cast, so ending it does not reach back to a burn that
    // is already running.
    EXPECT_FLOAT_EQ(strong->damageBurn, 15) << "the running burn keeps its strength";

    // The slow booster raises the level-scaled share: 0.4 + 0.1 at level 2, then x 1.2.
    auto levelled = std::make_shared<SlowEffect>();
    levelled->downSpeedPercent = 0.4f;
    auto rule = std::make_shared<AddictiveLevel>();
    // Adds 0.1 from level 2 on, giving 0.4 + 0.1 = 0.5 for the cast below.
    rule->extraEachLevel = {ConfigUnitLevel(2, 0.1)};
    levelled->mathLevelSlow = rule;
    levelled->SetBaseDuration(10);
    EffectItem& levelledSlow = Definition(levelled);
    Use(std::make_shared<BoosterSlowEffect>(), hero);
    // Cast directly because the lambda above is fixed to level 1, where the rule would add
    // nothing.
    hero->CastEffect(second, EffectInstance{&levelledSlow, levelled}, nullptr, 2);
    auto* boosted = dynamic_cast<SlowEffect*>(second->effectControllers.back().get());
    ASSERT_NE(boosted, nullptr);
    // The order of the steps shows in the number: scaling first gives 0.5 x 1.2 = 0.6, while
    // boosting first would give 0.48 + 0.1 = 0.58.
    EXPECT_FLOAT_EQ(boosted->downSpeedPercent, 0.5f * 1.2f);
    EXPECT_FLOAT_EQ(dynamic_cast<BurnHealthEffect*>(cast(first, burn))->damageBurn, 5);
}

TEST_F(HitTriggersTest, ImpactEffectsFollowTheWeaponOrEveryProjectileItSpawnsWhileActiveAndAlive) {
    Character* hero = Actor("hero", "Player");
    Character* enemy = Dummy("enemy", {3, 0});
    EffectItem& burn = Burn();
    auto prototype = std::make_shared<CastEffectOnImpact>();
    prototype->effects = Effects({{&burn, 1}});
    CountCasts(hero);

    // A melee weapon: its own impact notice, for live targets, while active.
    Weapon* sword = WeaponOf(hero, "Sword");
    auto onSword = Use(prototype, hero, sword);
    sword->OnImpactTarget(enemy, nullptr);
    EXPECT_EQ(casts[enemy], 1);
    onSword->SetIsActive(false);
    sword->OnImpactTarget(enemy, nullptr);
    EXPECT_EQ(casts[enemy], 1);
    onSword->SetIsActive(true);
    // Killed before the impact, while the trigger is active again, so only the target's death can
    // explain the missing cast.
    Character* dead = Actor("dead", "Enemies", {-3, 0});
    HealthOf(dead)->Kill();
    sword->OnImpactTarget(dead, nullptr);
    EXPECT_EQ(casts.count(dead), 0u);
    Remove(hero, onSword);
    sword->OnImpactTarget(enemy, nullptr);
    EXPECT_EQ(casts[enemy], 1);

    // A projectile weapon: each projectile it spawns; the weapon's own notice is not heard twice.
    casts.clear();
    auto* gun = Engine::GameObject::Create("Gun")->AddComponent<ProjectileWeapon>();
    gun->SetOwner(hero);
    auto onGun = Use(prototype, hero, gun);
    // Init comes before the spawn event, so the projectile already knows its owner and weapon when
    // the trigger hears of it and starts to follow it.
    auto spawn = [&](const char* name) {
        Engine::GameObject* bullet = Engine::GameObject::Create(name);
        auto* projectile = bullet->AddComponent<Projectile>();
        projectile->Init(hero, gun, nullptr);
        gun->OnSpawnProjectileEvent.Invoke(bullet);
        return projectile;
    };
    Projectile* one = spawn("One");
    Projectile* two = spawn("Two");
    one->OnImpactTargetCallback.Invoke(enemy, nullptr);
    two->OnImpactTargetCallback.Invoke(enemy, nullptr);
    gun->OnImpactTargetCallback.Invoke(enemy, nullptr);
    // Three notices were sent but only two count. For a projectile weapon the trigger follows the
    // bullets, and also hearing the weapon itself would cast twice for one impact.
    EXPECT_EQ(casts[enemy], 2);

    // Ended, a projectile still flying hears nothing more, and new ones are not followed.
    Remove(hero, onGun);
    one->OnImpactTargetCallback.Invoke(enemy, nullptr);
    // Spawned after the trigger ended, so this checks the spawn listener, while the line before
    // checks the one on a bullet already followed.
    spawn("Three")->OnImpactTargetCallback.Invoke(enemy, nullptr);
    EXPECT_EQ(casts[enemy], 2);
}

TEST_F(HitTriggersTest, TriggersAreReadFromDataByTypeWithCastEffectsAndAWronglyTypedFieldKeepsItsDefault) {
    for (const char* type : {"CastEffectOnImpact", "CastEffectOnDamage", "HealOnCritical",
                             "CastEffectAreaOnCritical", "CastEffectAreaOnKill", "BackDamageOnDamage",
                             "LuckyMoney", "BoosterBurnHealth", "BoosterSlowEffect"})
        EXPECT_TRUE(Engine::TypeRegistry::Has(type)) << type;

    // The line breaks matter: the reader reports lines of this text, and the wrongly typed radius
    // must stay on the fifth.
    const std::string text = R"({
  "type": "BaseItem",
  "ID": "Charm",
  "useItemControllers": [
    {"type": "CastEffectAreaOnCritical", "radius": "wide", "worldEntity": "worldEntities",
     "effects": [
       {"chance": 0.5, "effect": {"effect": "Effect_Slow"}},
       {"chance": 1, "effect": {"effect": "Effect_Burn",
                                "effectController": {"type": "BurnHealthEffect", "damageBurn": 9}}}
     ]},
    {"type": "HealOnCritical", "healValue": 4, "chance": 0.5}
  ]
})";
    // The list of issues is shared by everything that reads data, so it is emptied before counting
    // here and again afterwards.
    Engine::DataIssues::Clear();
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = "Item_Charm.json";
    // The source keeps only a pointer to the text, so the string has to live as long as the reader
    // and its issues are in use.
    source->text = &text;
    const nlohmann::json data = nlohmann::json::parse(text);
    Engine::FieldReader reader(data, source);
    BaseItem item;
    item.Read(reader);
    ASSERT_EQ(item.useItemControllers.size(), 2u);

    auto* area = dynamic_cast<CastEffectAreaOnCritical*>(item.useItemControllers[0].get());
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->radius, 1) << "the wrongly typed field keeps its default";
    EXPECT_NE(area->worldEntity.Get(), nullptr);
    ASSERT_TRUE(area->effects);
    ASSERT_EQ(area->effects->size(), 2u);
    const ImpactCastEffect& slow = (*area->effects)[0];
    EXPECT_FLOAT_EQ(slow.chance, 0.5f);
    ASSERT_NE(slow.effect.effect, nullptr);
    EXPECT_EQ(slow.effect.effect->ID, "Slow");
    EXPECT_EQ(slow.effect.effectController, slow.effect.effect->effectController)
        << "without a tuned controller the definition's prototype is cast";
    const ImpactCastEffect& burn = (*area->effects)[1];
    ASSERT_NE(burn.effect.effect, nullptr);
    EXPECT_EQ(burn.effect.effect->ID, "Burn");
    // A controller given in the item's data takes the place of the definition's prototype, so one
    // item can tune an effect without changing it for others.
    auto* tuned = dynamic_cast<BurnHealthEffect*>(burn.effect.effectController.get());
    ASSERT_NE(tuned, nullptr);
    EXPECT_FLOAT_EQ(tuned->damageBurn, 9);
    auto* heal = dynamic_cast<HealOnCritical*>(item.useItemControllers[1].get());
    ASSERT_NE(heal, nullptr);
    EXPECT_DOUBLE_EQ(heal->healValue, 4);
    EXPECT_FLOAT_EQ(heal->chance, 0.5f);

    // One issue in all means that the rest of the item, including the second controller after the
    // faulty field, was read without complaint.
    ASSERT_EQ(Engine::DataIssues::All().size(), 1u);
    const Engine::DataIssue& issue = Engine::DataIssues::All()[0];
    EXPECT_EQ(issue.file, "Item_Charm.json");
    EXPECT_EQ(issue.line, 5);
    EXPECT_EQ(issue.field, "useItemControllers[0].radius");
    Engine::DataIssues::Clear();

    // An effect named after no definition is reported and casts nothing.
    const nlohmann::json unknown =
        nlohmann::json::parse(R"({"chance": 1, "effect": {"effect": "Effect_Nothing"}})");
    ImpactCastEffect missing;
    // The failed read leaves both the definition and the controller null, so no half-filled effect
    // remains.
    EXPECT_FALSE(Engine::ReadRecord(unknown, missing, "Item_Unknown.json"));
    EXPECT_EQ(missing.effect.effect, nullptr);
    EXPECT_EQ(missing.effect.effectController, nullptr);
    Engine::DataIssues::Clear();
}

TEST_F(HitTriggersTest, TheIceStaffSlowsWhatItsShardsHit) {
    auto* staff = dynamic_cast<const WeaponItem*>(Engine::Assets::LoadAny("Weapon_IceStaff"));
    ASSERT_NE(staff, nullptr);
    EXPECT_TRUE(staff->useIfExistInventory);
    ASSERT_EQ(staff->useItemControllers.size(), 1u);
    auto* impact = dynamic_cast<CastEffectOnImpact*>(staff->useItemControllers[0].get());
    ASSERT_NE(impact, nullptr);
    ASSERT_TRUE(impact->effects);
    ASSERT_EQ(impact->effects->size(), 1u);
    const ImpactCastEffect& slow = (*impact->effects)[0];
    EXPECT_FLOAT_EQ(slow.Chance(), 1);
    ASSERT_NE(slow.effect.effect, nullptr);
    EXPECT_EQ(slow.effect.effect->ID, "Slow");
    EXPECT_NE(dynamic_cast<SlowEffect*>(slow.effect.effectController.get()), nullptr);
}

}  // namespace

namespace {

// Runs a whole game, so the staff's shots come from play itself and not from events invoked by
// hand as in the tests above.
class HitTriggersRunSceneTest : public Testing::RunSceneFixture {};

TEST_F(HitTriggersRunSceneTest, AnEquippedIceStaffSlowsTheEnemiesItsShardsHitInPlay) {
    StartRun();
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    Character* hero = core->MainPlayer();
    // Adding the staff to the inventory is the only step taken; the test makes no call of its own
    // to equip it or use its item.
    hero->Data->inventory->AddItem("IceStaff", CategoryItem::Weapon, 1);
    std::shared_ptr<CastEffectOnImpact> controller;
    // Picks the trigger out by type, since the hero may be running other controllers. If several
    // matched, the last one would be kept.
    for (const auto& running : hero->GetAllUseItemController())
        if (auto impact = std::dynamic_pointer_cast<CastEffectOnImpact>(running)) controller = impact;
    ASSERT_NE(controller, nullptr) << "equipping the staff starts its trigger on the hero";
    ASSERT_NE(controller->weapon.Get(), nullptr);
    EXPECT_EQ(&controller->weapon->gameObject(), controller->InstanceObject());

    int slows = 0;
    // Counts only slows that name this staff as their weapon, so a slow from another source cannot
    // pass the test.
    hero->CastEffectEvent.AddListener([&](const CastEffectInfo& info) {
        if (dynamic_cast<SlowEffect*>(info.controllerEffect) && info.weaponCause == controller->weapon.Get())
            ++slows;
    });
    const Engine::Vector2 at = hero->transform().position();
    // The enemies stand 2.5 units away on three sides, and each gets a save record of its own so
    // that none share state.
    for (Engine::Vector2 offset :
         {Engine::Vector2{2.5f, 0}, Engine::Vector2{0, 2.5f}, Engine::Vector2{-2.5f, 0}}) {
        auto record = std::make_shared<CharacterInstanceSave>();
        record->characterID = "Bat2";
        record->levelCharacter = 1;
        ASSERT_NE(core->SpawnEnemyImmediately(record, "Enemies", GameCoreManager::LayerEnemies, at + offset,
                                              {}, false),
                  nullptr);
    }
    Seconds(3);
    // Shots and enemy movement are left to the game, so the test asks for at least one slow and
    // not for an exact number.
    EXPECT_GT(slows, 0) << "the staff's shards slowed what they hit";
}

}  // namespace
