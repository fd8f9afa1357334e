// Use-item controllers on real actors in a bare headless scene: items used through GRVUltis::UseItem,
// the level and duration of a slot, the countdown of a Time controller, the singleton replacement,
// the pickup boosters, the projectile hit filter, the trigger component and data read by "type".

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/BaseUseItemController.h"
#include "combat/boosters/PickupBoosters.h"
#include "combat/boosters/ProjectileUseItemFilter.h"
#include "combat/boosters/TriggerUseItemController.h"
#include "combat/boosters/TriggerUseItemControllerEvent.h"
#include "combat/boosters/TryWeaponEvent.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/Weapon.h"
#include "data/inventory/ItemInstance.h"
#include "data/inventory/SlotInventory.h"
#include "data/items/BaseItem.h"
#include "data/stats/AddictiveLevel.h"
#include "engine/Asset.h"
#include "engine/SharedVariable.h"
#include "framework/game_util/GRVUltis.h"
#include "run/damage/DamageFixture.h"
#include "run/pickups/PickAbleItem.h"

using namespace GRV::Scripts::Core;

namespace {

// Counts its starts and ends and records the triggers it hears.
class CountingController : public BaseUseItemController<CountingController> {
    // The macro ties the class into the engine's serialization, which goes through Fields below.
    ENGINE_SERIALIZABLE(CountingController)
public:
    // These three point at the fixture's counters and list, so a prototype and its clones report
    // to one place. Null switches that report off. Whatever they point at has to outlive each
    // clone that can still start, end or hear a trigger.
    int* starts = nullptr;
    int* ends = nullptr;
    std::vector<TriggerUseItemControllerEvent>* heard = nullptr;

    void OnStart() override {
        if (starts) ++*starts;
    }
    void OnDestroy() override {
        if (ends) ++*ends;
    }
    void TriggerUseItemController(const TriggerUseItemControllerEvent& trigger) override {
        if (heard) heard->push_back(trigger);
    }
    // The pointers are carried over by hand because Fields does not name them. UseItem puts a
    // clone on the owner, so a clone with null pointers would run normally and the counts would
    // stay at 0.
    std::shared_ptr<IBaseUseItemController> Clone() const override {
        auto clone = CloneBase();
        clone->starts = starts;
        clone->ends = ends;
        clone->heard = heard;
        return clone;
    }
    // Forwards only the base fields. The pointers are left out on purpose of this list: they are
    // wiring of a test and have no meaning as data.
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
    }
};

using DurationType = BaseUseItemControllerCore::DurationType;

// Builds items and controllers in code and collects what the counting clones report. A test makes
// prototypes with Counting or Speed, wraps them with Item, uses the item on an actor and then
// reads the actor's controller list together with starts, ends and heard. The counts add up over a
// whole test, so later checks include what earlier steps did.
class UseItemControllersTest : public Testing::DamageFixture {
protected:
    // An item definition made in code around its prototypes.
    BaseItem& Item(std::vector<std::shared_ptr<IBaseUseItemController>> prototypes) {
        auto item = std::make_unique<BaseItem>();
        // The id takes the number of items made so far, so the first is TestItem0 and the next
        // TestItem1, and no two definitions of a test share one.
        item->ID = "TestItem" + std::to_string(items.size());
        item->useIfExistInventory = true;
        item->useItemControllers = std::move(prototypes);
        items.push_back(std::move(item));
        // The reference stays valid when later calls grow the vector, because the vector holds
        // pointers and the items themselves do not move.
        return *items.back();
    }
    // The seconds matter for a Time controller only. With the default Custom type the 1 second is
    // no limit: the first test still finds such a controller listed after 2 seconds.
    std::shared_ptr<CountingController> Counting(DurationType type = DurationType::Custom,
                                                 float seconds = 1) {
        auto controller = std::make_shared<CountingController>();
        controller->durationType = type;
        controller->duration = seconds;
        controller->starts = &starts;
        controller->ends = &ends;
        controller->heard = &heard;
        return controller;
    }
    static std::shared_ptr<BoosterSpeedController> Speed(float seconds, bool singleton) {
        auto speed = std::make_shared<BoosterSpeedController>();
        speed->durationType = DurationType::Time;
        speed->duration = seconds;
        speed->_isSingleton = singleton;
        // A factor of 3 differs from the class default of 2, so finding 3 on the movement shows
        // that the booster's own value got there.
        speed->factorSpeed = 3;
        return speed;
    }
    Weapon* WeaponOf(Character* owner, const std::string& name = "Weapon") {
        Weapon* weapon = Engine::GameObject::Create(name)->AddComponent<Weapon>();
        weapon->SetOwner(owner);
        return weapon;
    }
    static CharacterMovement* MovementOf(Character* actor) {
        return actor->GetComponent<CharacterMovement>();
    }

    // Owns the definitions for the whole test, since a running clone can still refer to its item
    // through MainItem.
    std::vector<std::unique_ptr<BaseItem>> items;
    int starts = 0;
    int ends = 0;
    std::vector<TriggerUseItemControllerEvent> heard;
};

TEST_F(UseItemControllersTest, AOneShotHealHealsOnceAndIsNeverListedWhileALastingControllerStays) {
    Character* hero = Actor("hero", "Player");
    Frames(1);  // the actor starts with its full health
    Health* health = HealthOf(hero);
    // The missing 30 points leave room for the heal, so a cap at full health cannot hide a heal
    // that is too large or comes twice.
    health->CauseDamage(30, nullptr, nullptr, nullptr);
    health->ExtraWhenHeal = 1;  // the owner's extra on heals applies to the booster's heal
    const double hurt = health->CurrentHealth();

    auto heal = std::make_shared<BoosterHealHPController>();
    heal->oneShotItem = true;
    // 7 from the booster and 1 from ExtraWhenHeal give the 8 expected below; a second heal would
    // show as 16.
    heal->hpHeal = 7;
    // Listed after the heal in the same item, so it also shows that ending the one-shot does not
    // stop the controllers behind it from starting.
    auto lasting = Counting();
    GRVUltis::UseItem(Item({heal, lasting}), hero, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), hurt + 8);
    ASSERT_EQ(hero->GetAllUseItemController().size(), 1u) << "the one-shot heal is ended at once";
    EXPECT_NE(hero->GetAllUseItemController()[0], lasting) << "the owner holds a clone, not the prototype";
    Seconds(2);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), hurt + 8) << "it healed once";
    EXPECT_EQ(hero->GetAllUseItemController().size(), 1u) << "a Custom controller lasts until it is removed";
    // Only the lasting controller counts here, as the heal is of another class and never touches
    // starts or ends.
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 0);

    // Without an owner a controller is started and ended at once.
    GRVUltis::UseItem(Item({Counting()}), nullptr, nullptr, nullptr);
    EXPECT_EQ(starts, 2);
    // The one end belongs to the ownerless clone; the lasting one on the hero is still running.
    EXPECT_EQ(ends, 1);
}

TEST_F(UseItemControllersTest, LevelAndDurationComeFromTheSlotsSavedStateOnly) {
    Character* hero = Actor("hero", "Player");
    auto levelled = std::make_shared<ItemInstance>();
    levelled->levelItem = 3;
    struct Case {
        const char* name;
        std::shared_ptr<SlotInventory> slot;
        int level;
        float duration;  // base 4, +1 a level from level 2
    };
    // This slot exists but its dataExtend is empty. The level must then fall back to 1, the same
    // as with no slot, and the duration stays at 4.
    auto bare = std::make_shared<SlotInventory>();
    auto withData = std::make_shared<SlotInventory>();
    withData->dataExtend = levelled;
    for (const Case& c : {Case{"no slot", nullptr, 1, 4}, Case{"slot without saved state", bare, 1, 4},
                          Case{"slot at level 3", withData, 3, 6}}) {
        SCOPED_TRACE(c.name);
        auto prototype = Counting(DurationType::Time, 4);
        // The level rule is used with its default step. Level 1 adds nothing, and level 3 is two
        // steps above it, so 4 + 2 = 6.
        prototype->levelMathDuration = std::make_shared<AddictiveLevel>();
        auto clone = std::static_pointer_cast<CountingController>(prototype->Clone());
        // Init is called directly, without UseItem and without a frame passing, so CurrentTime can
        // be compared with the full duration before the countdown takes anything off.
        clone->Init(hero, nullptr, c.slot);
        EXPECT_EQ(clone->Level(), c.level);
        EXPECT_FLOAT_EQ(clone->Duration(), c.duration);
        EXPECT_FLOAT_EQ(clone->CurrentTime, c.duration);
        EXPECT_TRUE(clone->IsActive());
        EXPECT_EQ(clone->SlotInventory(), c.slot);
    }
}

TEST_F(UseItemControllersTest, ATimeControllerEndsOnceItsTimeIsUsedUpWithExactlyOneEnd) {
    Character* hero = Actor("hero", "Player");
    // Ends at 0.5 s. The checks sit on both sides of it, at 0.4 s and at 0.6 s.
    GRVUltis::UseItem(Item({Counting(DurationType::Time, 0.5f)}), hero, nullptr, nullptr);
    Seconds(0.4f);
    EXPECT_EQ(hero->GetAllUseItemController().size(), 1u);
    EXPECT_EQ(ends, 0);
    Seconds(0.2f);
    EXPECT_TRUE(hero->GetAllUseItemController().empty());
    EXPECT_EQ(ends, 1);
    // One more second with nothing listed: a repeated OnDestroy would raise ends to 2.
    Seconds(1);
    EXPECT_EQ(ends, 1);

    // A time of exactly 0 left counts as used up: a zero duration ends at its first frame instead of
    // lasting for good.
    GRVUltis::UseItem(Item({Counting(DurationType::Time, 0)}), hero, nullptr, nullptr);
    // Still listed right after its use, because the countdown is looked at in a frame and not when
    // the controller starts.
    EXPECT_EQ(hero->GetAllUseItemController().size(), 1u);
    Frames(1);
    EXPECT_TRUE(hero->GetAllUseItemController().empty());
    EXPECT_EQ(ends, 2);

    // Frozen time freezes the countdown.
    GRVUltis::UseItem(Item({Counting(DurationType::Time, 0.1f)}), hero, nullptr, nullptr);
    Engine::Time::SetTimeScale(0);
    // Ten times the controller's 0.1 s goes by at scale 0, and it must still be listed. The scale
    // has to return to 1 before the 0.2 s below can use up the time.
    Seconds(1);
    EXPECT_EQ(hero->GetAllUseItemController().size(), 1u);
    Engine::Time::SetTimeScale(1);
    Seconds(0.2f);
    EXPECT_EQ(ends, 3);
}

TEST_F(UseItemControllersTest, ASecondSingletonSpeedBoosterReplacesTheFirstWhileTwoOthersShareTheRun) {
    Character* hero = Actor("hero", "Player");
    CharacterMovement* movement = MovementOf(hero);

    // The same definition is used twice, because a singleton replaces controllers that belong to
    // the same item.
    BaseItem& singleton = Item({Speed(1, true)});
    GRVUltis::UseItem(singleton, hero, nullptr, nullptr);
    EXPECT_TRUE(movement->RunBooster());
    EXPECT_FLOAT_EQ(movement->factorSpeedOnRun, 3);
    Seconds(0.5f);
    GRVUltis::UseItem(singleton, hero, nullptr, nullptr);
    EXPECT_EQ(hero->GetAllUseItemController().size(), 1u);
    // A speed booster that ends switches running off. If the second started before the first
    // ended, that end would cancel the run the second had just switched on.
    EXPECT_TRUE(movement->RunBooster()) << "the first ended before the second started";
    // Now at 1.2 s. The first would have ended at 1.0 s, while the second, started at 0.5 s, lasts
    // until 1.5 s. The next check comes at 1.6 s.
    Seconds(0.7f);
    EXPECT_TRUE(movement->RunBooster()) << "the second runs its own full second";
    Seconds(0.4f);
    EXPECT_FALSE(movement->RunBooster());
    EXPECT_TRUE(hero->GetAllUseItemController().empty());

    BaseItem& shared = Item({Speed(1, false)});
    GRVUltis::UseItem(shared, hero, nullptr, nullptr);
    Seconds(0.5f);
    GRVUltis::UseItem(shared, hero, nullptr, nullptr);
    EXPECT_EQ(hero->GetAllUseItemController().size(), 2u);
    // Now at 1.1 s of this part: the first ended at 1.0 s and the second is listed until 1.5 s,
    // yet running is already off, as the boosters keep no count of who asked for it.
    Seconds(0.6f);
    EXPECT_EQ(hero->GetAllUseItemController().size(), 1u);
    EXPECT_FALSE(movement->RunBooster()) << "the first to end switches running off for both";
}

// The replacement goes by item and not by class. Immortality and speed are different controllers,
// but both are singletons of one item, so the clone started later removes the earlier one and the
// order in the item's list decides which stays.
TEST_F(UseItemControllersTest, TwoSingletonControllersOfOneItemKeepOnlyTheLaterClone) {
    Character* hero = Actor("hero", "Player");
    auto immortal = std::make_shared<BoosterImmortalController>();
    immortal->_isSingleton = true;
    auto speed = Speed(5, true);
    GRVUltis::UseItem(Item({immortal, speed}), hero, nullptr, nullptr);
    ASSERT_EQ(hero->GetAllUseItemController().size(), 1u);
    EXPECT_NE(dynamic_cast<BoosterSpeedController*>(hero->GetAllUseItemController()[0].get()), nullptr);
    // Being replaced runs the controller's normal end; without that the hero would stay immortal
    // with no controller left to take it back.
    EXPECT_FALSE(HealthOf(hero)->Immortal()) << "the replaced immortality gave its hold back";
    EXPECT_TRUE(MovementOf(hero)->RunBooster());

    // Item-less controllers of one owner match each other, but a non-singleton replaces nothing.
    BoosterImmortalController::GiveAfterRevive(*hero);
    BoosterImmortalController::GiveAfterRevive(*hero);
    // One speed booster and two immortalities. The second immortality matches the first but is no
    // singleton, so both stay.
    EXPECT_EQ(hero->GetAllUseItemController().size(), 3u);
    EXPECT_TRUE(HealthOf(hero)->Immortal());
}

TEST_F(UseItemControllersTest, TheImmortalityAfterARevivePassesAfterTwoSecondsAndKeepsOtherHolds) {
    Character* hero = Actor("hero", "Player");
    Health* health = HealthOf(hero);
    health->SetImmortal(true);  // another reason, a boss introduction
    BoosterImmortalController::GiveAfterRevive(*hero);
    // Immortality is held by count. This releases the first hold only; with a plain flag it would
    // also end the booster's protection and the hit at 1.9 s would land.
    health->SetImmortal(false);
    Seconds(1.9f);
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), health->InitialHealth);
    Seconds(0.2f);
    EXPECT_FALSE(health->Immortal());
    // The same 10 points that did nothing before now land, 2.1 s after the revive, so it was the
    // immortality that stopped the first hit.
    health->CauseDamage(10, nullptr, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(health->CurrentHealth(), health->InitialHealth - 10);
}

TEST_F(UseItemControllersTest, TheProjectileFilterPassesItsWeaponsControllersWithAnEmptyOrListedId) {
    Character* hero = Actor("hero", "Player");
    Weapon* gun = WeaponOf(hero, "Gun");
    Weapon* other = WeaponOf(hero, "Other");
    // Puts a clone on the hero directly, bound to the object of a weapon, or to none when weapon
    // is null. The id is set on the prototype before Clone, which copies it.
    auto bind = [&](const std::string& id, Weapon* weapon) {
        auto controller = Counting();
        controller->id = id;
        auto clone = controller->Clone();
        clone->SetInstanceObject(weapon ? &weapon->gameObject() : nullptr);
        clone->Init(hero, nullptr, nullptr);
        hero->AddUseItemController(clone);
        return clone;
    };
    // Six controllers, of which two can pass. "ice" is on the right weapon but never listed, the
    // two on the other weapon fail whatever their id is, and the last has no instance object,
    // which does not count as belonging to every weapon.
    auto plain = bind("", gun);
    auto fire = bind("fire", gun);
    bind("ice", gun);
    bind("", other);
    bind("fire", other);
    bind("", nullptr);

    Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
    auto* projectile = bullet->AddComponent<Projectile>();
    auto* filter = bullet->AddComponent<ProjectileUseItemFilter>();
    EXPECT_TRUE(filter->FilterControllers().empty()) << "no owner before the projectile is set up";
    projectile->Init(hero, gun, nullptr);
    using List = std::vector<std::shared_ptr<IBaseUseItemController>>;
    // The lists compare shared pointers, so the same clones must come back, in the order in which
    // they were added to the hero.
    EXPECT_EQ(filter->FilterControllers(), (List{plain}));
    // An empty id passes with a list as well as without one. "thunder" matches no controller and
    // simply adds nothing.
    filter->filterID = {"fire", "thunder"};
    EXPECT_EQ(filter->FilterControllers(), (List{plain, fire}));
}

TEST_F(UseItemControllersTest, TheTriggerTellsItsWeaponsControllersOfThatIdOnRefreshAndOnProjectileSetUp) {
    Character* hero = Actor("hero", "Player");
    Weapon* gun = WeaponOf(hero, "Gun");
    Weapon* other = WeaponOf(hero, "Other");
    // Only the first, "burn" on the gun, may hear the triggers below: "freeze" fails on its id and
    // the last on its weapon.
    for (auto [id, weapon] : {std::pair{"burn", gun}, std::pair{"freeze", gun}, std::pair{"burn", other}}) {
        auto controller = Counting();
        controller->id = id;
        auto clone = controller->Clone();
        clone->SetInstanceObject(&weapon->gameObject());
        clone->Init(hero, nullptr, nullptr);
        hero->AddUseItemController(clone);
    }

    // The trigger sits on a child of the gun, so mainObject can be told apart: it must be the
    // trigger's own object and not the weapon's.
    Engine::GameObject* muzzle = Engine::GameObject::Create("Muzzle", &gun->gameObject());
    auto* onWeapon = muzzle->AddComponent<TriggerUseItemController>();
    onWeapon->triggerID = "refresh";
    onWeapon->useItemControllerID = "burn";
    onWeapon->_weapon = gun;
    gun->RefreshData();
    // Exactly one entry. A trigger that ignored the id or the weapon would give two.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].triggerID, "refresh");
    EXPECT_EQ(heard[0].mainObject, muzzle);

    // The projectile finds the parts it refreshes when it wakes, so they are put on first.
    Engine::GameObject* bullet = Engine::GameObject::Create("Bullet");
    auto* onProjectile = bullet->AddComponent<TriggerUseItemController>();
    auto* projectile = bullet->AddComponent<Projectile>();
    onProjectile->triggerID = "spawn";
    onProjectile->useItemControllerID = "burn";
    onProjectile->_projectTile = projectile;
    projectile->Init(hero, gun, nullptr);
    // heard still holds the first entry, so the new one is at index 1. Setting up the projectile
    // does not make the trigger on the muzzle speak again.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].triggerID, "spawn");
    EXPECT_EQ(heard[1].mainObject, bullet);
}

TEST_F(UseItemControllersTest, TheCollectBoosterPullsOnlyFreePickupsWhoseItemAllowsIt) {
    Character* hero = Actor("hero", "Player");
    Character* other = Actor("other", "Player", {5, 0});
    BaseItem& allowed = Item({});
    BaseItem& forbidden = Item({});
    forbidden.canPullFromBooster = false;
    // Add takes ownership and hands back a general pointer. The cast is valid because the object
    // just given to it is a GameObjectCollection.
    auto* drops = static_cast<Engine::GameObjectCollection*>(
        Engine::Assets::Add(std::make_unique<Engine::GameObjectCollection>(), "TestDrops"));
    // Each pickup is entered in drops by hand, because that collection is where the booster looks
    // for what lies in the scene.
    auto lying = [&](const BaseItem& item, Engine::Vector2 at) {
        Engine::GameObject* object = Engine::GameObject::Create("Pickup");
        object->transform().SetPosition(at);
        auto* pickup = object->AddComponent<PickAbleItem>();
        pickup->SetData(&item, 1);
        drops->Add(object);
        return pickup;
    };
    // All three lie equally far from the origin, about 11.3 units, so they differ only in what
    // their item allows and in whether somebody already pulls them.
    PickAbleItem* free = lying(allowed, {8, 8});
    PickAbleItem* kept = lying(forbidden, {-8, 8});
    PickAbleItem* flying = lying(allowed, {8, -8});
    flying->PullToCharacter(other);

    auto collect = std::make_shared<BoosterCollectController>();
    collect->oneShotItem = true;
    collect->itemDrop = drops;
    GRVUltis::UseItem(Item({collect}), hero, nullptr, nullptr);
    // Read with no frame in between: the pull sets Owner when it begins, not when the pickup
    // arrives.
    EXPECT_EQ(free->Owner.Get(), hero);
    EXPECT_EQ(kept->Owner.Get(), nullptr);
    // A pickup on its way to another character keeps its owner; the booster must not redirect it.
    EXPECT_EQ(flying->Owner.Get(), other);
}

TEST_F(UseItemControllersTest, ControllersAreReadFromDataByTypeAndAWronglyTypedFieldKeepsItsDefault) {
    // The names are the ones data may give as "type"; a controller that is not registered under
    // its name could not be made from a file.
    for (const char* type :
         {"TryWeapon", "UnlockCharacter", "BoosterSpeedController", "BoosterImmortalController",
          "BoosterHealHPController", "BoosterCollectController"})
        EXPECT_TRUE(Engine::TypeRegistry::Has(type)) << type;

    const std::string text = R"({
  "type": "BaseItem",
  "ID": "Boots",
  "useItemControllers": [
    {"type": "BoosterSpeedController", "id": "run", "_isSingleton": true, "durationType": "Time",
     "duration": 3,
     "factorSpeed": "fast"},
    {"type": "BoosterHealHPController", "oneShotItem": true, "hpHeal": 12}
  ]
})";
    // The issues are shared by the whole process, so leftovers from elsewhere would spoil the
    // count of one below.
    Engine::DataIssues::Clear();
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = "Item_Boots.json";
    // The reader gets the raw text besides the parsed data, since parsed JSON carries no line
    // numbers. Only a pointer is stored, so text has to outlive the reader.
    source->text = &text;
    const nlohmann::json data = nlohmann::json::parse(text);
    Engine::FieldReader reader(data, source);
    BaseItem item;
    item.Read(reader);
    ASSERT_EQ(item.useItemControllers.size(), 2u);

    auto* speed = dynamic_cast<BoosterSpeedController*>(item.useItemControllers[0].get());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->ID(), "run");
    EXPECT_TRUE(speed->isSingleton());
    EXPECT_EQ(speed->durationType, DurationType::Time);
    EXPECT_FLOAT_EQ(speed->duration, 3);
    EXPECT_FLOAT_EQ(speed->factorSpeed, 2) << "the wrongly typed field keeps its default";
    // Reading goes on after the bad field: the controller behind it is complete.
    auto* heal = dynamic_cast<BoosterHealHPController*>(item.useItemControllers[1].get());
    ASSERT_NE(heal, nullptr);
    EXPECT_FALSE(heal->NeedUpdate());
    EXPECT_FLOAT_EQ(heal->hpHeal, 12);

    ASSERT_EQ(Engine::DataIssues::All().size(), 1u);
    const Engine::DataIssue& issue = Engine::DataIssues::All()[0];
    EXPECT_EQ(issue.file, "Item_Boots.json");
    EXPECT_EQ(issue.line, 7);
    EXPECT_EQ(issue.field, "useItemControllers[0].factorSpeed");
    Engine::DataIssues::Clear();

    // A clone copies the tuning of its class and nothing of the run.
    Character* hero = Actor("hero", "Player");
    // Gives the source an owner, an item and a running time, so that there is something of the run
    // a clone could wrongly take over.
    speed->Init(hero, &item, nullptr);
    // 4 is neither the default 2 nor a value from the data, so the clone can only have it from the
    // live object.
    speed->factorSpeed = 4;
    auto clone = std::static_pointer_cast<BoosterSpeedController>(speed->Clone());
    EXPECT_FLOAT_EQ(clone->factorSpeed, 4);
    EXPECT_EQ(clone->ID(), "run");
    EXPECT_TRUE(clone->isSingleton());
    EXPECT_EQ(clone->Owner(), nullptr);
    EXPECT_EQ(clone->MainItem(), nullptr);
    EXPECT_FALSE(clone->IsActive());
    // Duration is tuning and is copied, but the time left stays 0 until the clone's own Init fills
    // it.
    EXPECT_FLOAT_EQ(clone->CurrentTime, 0);
}

TEST_F(UseItemControllersTest, TheTrialWeaponItemRaisesItsEventWhenItIsUsed) {
    // The real asset is used here, so this also checks that its data names a controller which
    // raises the event.
    auto* item = dynamic_cast<const BaseItem*>(Engine::Assets::LoadAny("Item_TryWeapon"));
    ASSERT_NE(item, nullptr);
    int raised = 0;
    const auto id = Engine::EventBus::AddListener<TryWeaponEvent>([&](const TryWeaponEvent&) { ++raised; });
    Character* hero = Actor("hero", "Player");
    GRVUltis::UseItem(*item, hero, nullptr, nullptr);
    // The listener holds a reference to the local counter and must be gone before the test
    // returns.
    Engine::EventBus::RemoveListener<TryWeaponEvent>(id);
    EXPECT_EQ(raised, 1);
    // The controller is done as soon as the event is raised and does not stay on the hero.
    EXPECT_TRUE(hero->GetAllUseItemController().empty());
}

}  // namespace
