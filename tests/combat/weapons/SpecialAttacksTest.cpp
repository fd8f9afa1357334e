// Special-attack controllers on real boomerang weapons (the example template) in a bare headless scene: the
// controllers reach the weapon through GRVUltis::UseItem, attacks are the weapon's own, kills go
// through the damage formula and the run state through the register's variable.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/HitTriggers.h"
#include "combat/weapons/BoomerangWeapon.h"
#include "combat/weapons/SubWeaponSpawner.h"
#include "combat/weapons/WeaponKindFixture.h"
#include "combat/weapons/special/SpecialAttacks.h"
#include "combat/weapons/special/WeaponShapers.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/inventory/Inventory.h"
#include "data/items/BaseItem.h"
#include "data/stats/BoosterWeaponStat.h"
#include "data/stats/WeaponStatConfig.h"
#include "data/stats/WeaponStatInstance.h"
#include "data/stats/WeaponStatItem.h"
#include "engine/Asset.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/Template.h"
#include "engine/TweenPlayer.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "framework/game_util/GRVUltis.h"
#include "run/core/GameCoreManager.h"
#include "run/core/GameState.h"
#include "run/core/RunSceneFixture.h"
#include "run/damage/Health.h"
#include "run/damage/IDamageBehavior.h"
#include "run/effects/EffectItem.h"
#include "run/effects/StatusEffects.h"
#include "run/spawning/PositionSpawnInMap.h"

using namespace GRV::Scripts::Core;
using Engine::Vector2;

namespace {

ENGINE_TEMPLATE("TestStealVisual", [](Engine::GameObject&, const Engine::TemplateData&) {});

class SpecialAttacksTest : public Testing::WeaponKindFixture {
protected:
    void SetUp() override {
        WeaponKindFixture::SetUp();
        hero = Actor("Hero", "Player", {0, -20});
    }
    void TearDown() override {
        if (VariablesAndEventsRegister* reg = Register(); reg && reg->gameState)
            reg->gameState->SetValueRaw(GameState::None);
        WeaponKindFixture::TearDown();
    }

    BoomerangWeapon* Boomerang(Vector2 at = {}) {
        auto* weapon = Make<BoomerangWeapon>("BoomerangWeaponExample", hero, at);
        weapon->SetDamage(10);
        return weapon;
    }
    // Uses an item of these prototypes on the hero, bound to the weapon; the hero's clones in order.
    std::vector<std::shared_ptr<IBaseUseItemController>> Use(
        std::vector<std::shared_ptr<IBaseUseItemController>> prototypes, Weapon* weapon) {
        auto item = std::make_unique<BaseItem>();
        item->ID = "TestWeaponItem" + std::to_string(items.size());
        item->useItemControllers = std::move(prototypes);
        items.push_back(std::move(item));
        const size_t before = hero->GetAllUseItemController().size();
        GRVUltis::UseItem(*items.back(), hero, &weapon->gameObject(), nullptr);
        auto all = hero->GetAllUseItemController();
        return {all.begin() + long(before), all.end()};
    }
    template <class T>
    std::shared_ptr<T> UseOne(std::shared_ptr<T> prototype, Weapon* weapon) {
        return std::dynamic_pointer_cast<T>(Use({prototype}, weapon).at(0));
    }
    // A burn that always casts, as a hit trigger bound to the same weapon.
    std::shared_ptr<CastEffectOnImpact> BurnOnImpact() {
        auto burnPrototype = std::make_shared<BurnHealthEffect>();
        burnPrototype->SetBaseDuration(10);
        burn = std::make_unique<EffectItem>();
        burn->ID = "TestBurn";
        burn->effectController = burnPrototype;
        auto trigger = std::make_shared<CastEffectOnImpact>();
        trigger->effects = std::make_shared<std::vector<ImpactCastEffect>>();
        ImpactCastEffect entry;
        entry.chance = 1;
        entry.effect = EffectInstance{burn.get(), burn->effectController};
        trigger->effects->push_back(entry);
        hero->CastEffectEvent.AddListener([this](const CastEffectInfo&) { ++casts; });
        return trigger;
    }
    void Kill(Character* target, Character* cause, Weapon* weapon) {
        GRVUltis::CalculateDamage(HealthOf(target), 1e6, cause, weapon, nullptr);
    }
    static VariablesAndEventsRegister* Register() {
        if (auto* reg = VariablesAndEventsRegister::Instance()) return reg;
        return Engine::Assets::Load<VariablesAndEventsRegister>("VariablesAndEventsRegister");
    }
    static Vector2 HitBoxScale(BoomerangWeapon* weapon) {
        return weapon->hitBox->gameObject().transform().localScale();
    }

    Character* hero = nullptr;
    std::vector<std::unique_ptr<BaseItem>> items;
    std::unique_ptr<EffectItem> burn;
    int casts = 0;
};

// With a count of 3, the 3rd attack runs the custom attack (the weapon's manual tween) for the
// skill's using time at five times the damage; the attacks around it are ordinary throws.
TEST_F(SpecialAttacksTest, TheSwordLaserRunsEveryThirdAttackThroughItsCustomAttackAtItsDamageFactor) {
    BoomerangWeapon* sword = Boomerang();
    auto* manual = sword->gameObject().AddComponent<Engine::TweenPlayer>();
    manual->duration = 0.5f;
    sword->tweenAnimManual = manual;
    auto prototype = std::make_shared<SkillSwordLaser>();
    auto laser = UseOne(prototype, sword);
    ASSERT_EQ(laser->Weapon(), sword);
    IDamageBehavior* blade = sword->CacheDamageAble().at(0);

    struct Expected {
        int damage;
        bool custom;
        float usingTime;
    };
    const std::vector<Expected> attacks = {{10, false, 0}, {10, false, 0}, {50, true, 1}, {10, false, 0}};
    for (size_t i = 0; i < attacks.size(); ++i) {
        manual->Rewind();
        sword->SemiTriggerAttack();
        EXPECT_EQ(blade->Damage(), attacks[i].damage) << "attack " << i + 1;
        EXPECT_EQ(sword->customFlowWeapon, attacks[i].custom) << "attack " << i + 1;
        EXPECT_EQ(manual->isPlaying(), attacks[i].custom) << "attack " << i + 1;
        EXPECT_FLOAT_EQ(sword->usingTime, attacks[i].usingTime) << "attack " << i + 1;
        EXPECT_EQ(sword->weaponState.CurrentState() == WeaponState::Using, attacks[i].custom);
        Seconds(1.1f);
    }

    // Ended in the middle of a special attack, the weapon goes back to its pool ordinary.
    for (int i = 0; i < 2; ++i) sword->SemiTriggerAttack();
    ASSERT_TRUE(sword->customFlowWeapon);
    hero->RemoveUseItemController(laser);
    EXPECT_FALSE(sword->customFlowWeapon);
    EXPECT_EQ(blade->Damage(), 10);
    sword->SemiTriggerAttack();
    EXPECT_EQ(blade->Damage(), 10) << "an ended controller no longer hears the attacks";
}

// Each kill of the scythe leaves its visual on the dead actor and adds DamageBoosterOnKill to the
// scythe's damage; kills by another weapon or by someone else add nothing, and the stacks are gone
// after the day's EndGame and the next refresh. Unequipped, the booster leaves the weapon.
TEST_F(SpecialAttacksTest, TheScytheGainsDamageForEachOfItsOwnKillsUntilTheDayEnds) {
    VariablesAndEventsRegister* reg = Register();
    ASSERT_TRUE(reg && reg->gameState);
    BoomerangWeapon* scythe = Boomerang();
    Weapon* other = Make<BoomerangWeapon>("BoomerangWeaponExample", hero, {5, 0});
    auto prototype = std::make_shared<ScytheOfDeath>();
    prototype->prefabStealDamage = PrefabRef(Engine::Template::Find("TestStealVisual"));
    // The weapon's own damage stat, as an equipped weapon has it from the catalogue.
    WeaponStatConfig damage;
    damage.StatID = "Damage";
    damage.baseUnit = 10;
    ASSERT_NE(damage.statItem(), nullptr);
    damage.statItem()->InitData(hero, scythe, std::make_shared<WeaponStatInstance>("Damage", 1), &damage);
    auto controller = UseOne(prototype, scythe);
    scythe->RefreshData();
    IDamageBehavior* blade = scythe->CacheDamageAble().at(0);
    EXPECT_EQ(blade->DamageCaused, 10) << "no stacks before the first kill";

    std::vector<Character*> enemies;
    for (int i = 0; i < 4; ++i) {
        enemies.push_back(Actor("Enemy" + std::to_string(i), "Enemies", {float(3 * i), 4}));
        Kill(enemies.back(), hero, scythe);
    }
    EXPECT_EQ(controller->killCount, 4);
    EXPECT_EQ(blade->DamageCaused, 10 + 4 * 5);
    const Engine::Template* visual = Engine::Template::Find("TestStealVisual");
    Engine::Pool* vfx = Engine::Pool::Find(GRVUltis::Constant::POOL_VFX);
    ASSERT_NE(vfx, nullptr);
    EXPECT_EQ(vfx->SpawnedCount(*visual), 4);

    Character* stranger = Actor("Stranger", "Player", {0, 30});
    Kill(Actor("ByOther", "Enemies", {20, 4}), hero, other);
    Kill(Actor("ByStranger", "Enemies", {24, 4}), stranger, scythe);
    EXPECT_EQ(controller->killCount, 4) << "only the scythe's kills by its owner count";

    reg->gameState->SetValue(GameState::EndGame);
    EXPECT_EQ(controller->killCount, 0);
    scythe->RefreshData();
    EXPECT_EQ(blade->DamageCaused, 10);

    Kill(Actor("Last", "Enemies", {28, 4}), hero, scythe);
    EXPECT_EQ(controller->killCount, 1);
    hero->RemoveUseItemController(controller);
    scythe->RefreshData();
    EXPECT_EQ(blade->DamageCaused, 10) << "the kill booster leaves with its controller";
    EXPECT_EQ(scythe->statsInstance.size(), 1u);
    Kill(Actor("AfterEnd", "Enemies", {32, 4}), hero, scythe);
    EXPECT_EQ(controller->killCount, 1);
}

// The staff's special attack swells the hit box to factorScale times and back over the using time,
// multiplies the damage and switches the weapon's hit trigger on; the ordinary attacks switch it
// off. Before the first attack the trigger keeps the IsActive its Init gave it.
TEST_F(SpecialAttacksTest, TheStaffSwellsOnItsSpecialAttackAndItsHitTriggerCastsOnlyThen) {
    BoomerangWeapon* staff = Boomerang();
    Character* enemy = Enemy({3, 0});
    auto staffPrototype = std::make_shared<SkillGayNhuY>();
    auto clones = Use({BurnOnImpact(), staffPrototype}, staff);
    ASSERT_EQ(clones.size(), 2u);
    IDamageBehavior* hitBox = staff->CacheDamageAble().at(0);
    const Vector2 size = HitBoxScale(staff);

    staff->OnImpactTarget(enemy, nullptr);
    EXPECT_EQ(casts, 1) << "before the first attack the trigger is on";

    for (int attack = 1; attack <= 4; ++attack) {
        casts = 0;
        staff->SemiTriggerAttack();
        const bool special = attack == 3;
        staff->OnImpactTarget(enemy, nullptr);
        EXPECT_EQ(casts, special ? 1 : 0) << "attack " << attack;
        EXPECT_EQ(hitBox->Damage(), special ? 50 : 10) << "attack " << attack;
        if (special) {
            EXPECT_FLOAT_EQ(staff->usingTime, 1);
            Seconds(0.5f);
            EXPECT_NEAR(HitBoxScale(staff).x, 5 * size.x, 0.2f * size.x) << "at its widest half-way";
            Seconds(0.55f);
            EXPECT_FLOAT_EQ(HitBoxScale(staff).x, size.x);
            EXPECT_FLOAT_EQ(staff->usingTime, 0) << "the skill's using time ends with the swell";
        }
        Seconds(1.6f);
    }

    // Ended in the middle of a swell, the staff goes back to its pool at its own size.
    for (int attack = 1; attack <= 2; ++attack) staff->SemiTriggerAttack();
    Seconds(0.3f);
    ASSERT_GT(HitBoxScale(staff).x, 1.5f * size.x);
    hero->RemoveUseItemController(clones[1]);
    EXPECT_FLOAT_EQ(HitBoxScale(staff).x, size.x);
    EXPECT_FLOAT_EQ(staff->usingTime, 0);
    EXPECT_EQ(hitBox->Damage(), 10);
    Seconds(1);
    EXPECT_FLOAT_EQ(HitBoxScale(staff).x, size.x) << "no swell goes on after the end";
}

// A clone counts to 5 whatever count its prototype holds. The 5th attack flies to the target for
// 2 x 0.33 + 0.66 s, half of it held, plays the "Skill" feedback's tween over that time, switches the
// weapon's CastEffectOnImpact on and fires the sub-weapon 1.35 s after the attack; the others
// throw to the range with the trigger off and the tween at its start.
TEST_F(SpecialAttacksTest, TheThunderFliesToTheTargetEveryFifthAttackAndStrikesLater) {
    BoomerangWeapon* hammer = Boomerang();
    hammer->reloadTime = 100;  // no attack of its own between the test's
    Character* enemy = Enemy({3, 0});
    hammer->AddTarget(&enemy->gameObject());
    Engine::GameObject* fx = Engine::GameObject::Create("SkillThunderFx", &hammer->gameObject());
    auto* feedback = fx->AddComponent<Engine::FeedbackPlayer>();
    auto* tween = fx->AddComponent<Engine::TweenPlayer>();
    Engine::GameObject* emitterObject = Engine::GameObject::Create("Thunder", &hammer->gameObject());
    auto* emitter = emitterObject->AddComponent<Engine::ParticleSystem>();
    emitter->main.playOnAwake = false;
    emitter->emission.rateOverTime = 0;
    emitter->Stop();
    hammer->gameObject().AddComponent<SubWeaponSpawner>()->spawner = emitter;
    auto thunderPrototype = std::make_shared<SkillThunder>();
    thunderPrototype->countActive = 2;
    auto clones = Use({BurnOnImpact(), thunderPrototype}, hammer);
    auto thunder = std::dynamic_pointer_cast<SkillThunder>(clones.at(1));
    ASSERT_NE(thunder, nullptr);
    EXPECT_FLOAT_EQ(thunder->countActive, 5);
    (void)feedback;

    for (int attack = 1; attack <= 4; ++attack) {
        casts = 0;
        hammer->SemiTriggerAttack();
        hammer->OnImpactTarget(enemy, nullptr);
        EXPECT_EQ(casts, 0) << "attack " << attack;
        EXPECT_FALSE(hammer->freeSpace);
        EXPECT_FALSE(hammer->moveToTarget);
        EXPECT_FLOAT_EQ(hammer->usingTime, 0);
        Seconds(1.6f);
    }
    casts = 0;
    hammer->SemiTriggerAttack();
    hammer->OnImpactTarget(enemy, nullptr);
    EXPECT_EQ(casts, 1);
    EXPECT_TRUE(hammer->freeSpace);
    EXPECT_TRUE(hammer->moveToTarget);
    EXPECT_FLOAT_EQ(hammer->usingTime, 1.32f);
    EXPECT_FLOAT_EQ(hammer->holdingTime, 0.5f);
    EXPECT_EQ(thunder->TweenSkill(), tween);
    EXPECT_TRUE(tween->isPlaying());
    EXPECT_FLOAT_EQ(tween->duration, 1.32f);
    Seconds(1.3f);
    EXPECT_FALSE(emitter->isPlaying()) << "no thunder before 1.35 s";
    Seconds(0.1f);
    EXPECT_TRUE(emitter->isPlaying()) << "the thunder comes 1.35 s after the special attack";

    Seconds(1);
    hammer->SemiTriggerAttack();
    EXPECT_FALSE(hammer->freeSpace);
    EXPECT_FLOAT_EQ(tween->normalizedTime(), 0) << "an ordinary attack puts the tween at its start";
}

// The four are read from item data by type, each with its tuning.
TEST_F(SpecialAttacksTest, SpecialAttackControllersAreReadFromItemDataByType) {
    const std::string text = R"({
  "type": "BaseItem",
  "ID": "Reaper",
  "useItemControllers": [
    {"type": "ScytheOfDeath", "prefabStealDamage": "TestStealVisual", "damageBoosterOnKill": 7,
     "factorScale": 3, "countActive": 4, "usingTime": 0.8},
    {"type": "SkillSwordLaser", "damageFactor": 4, "countActive": 2},
    {"type": "SkillGayNhuY", "factorScale": 2, "damageFactor": 3},
    {"type": "SkillThunder", "movingTime": 0.2, "holdingTime": 0.4, "timeExecuteThunder": 1}
  ]
})";
    Engine::DataIssues::Clear();
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = "Item_Reaper.json";
    source->text = &text;
    const nlohmann::json data = nlohmann::json::parse(text);
    Engine::FieldReader reader(data, source);
    BaseItem item;
    item.Read(reader);
    EXPECT_TRUE(Engine::DataIssues::All().empty());
    ASSERT_EQ(item.useItemControllers.size(), 4u);
    auto* scythe = dynamic_cast<ScytheOfDeath*>(item.useItemControllers[0].get());
    ASSERT_NE(scythe, nullptr);
    EXPECT_EQ(scythe->prefabStealDamage.Get(), Engine::Template::Find("TestStealVisual"));
    EXPECT_FLOAT_EQ(scythe->DamageBoosterOnKill(), 7);
    EXPECT_EQ(scythe->countActive, 4);
    auto* laser = dynamic_cast<SkillSwordLaser*>(item.useItemControllers[1].get());
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(laser->CountActive(), 2);
    EXPECT_FLOAT_EQ(laser->DamageFactor(), 4);
    auto* staff = dynamic_cast<SkillGayNhuY*>(item.useItemControllers[2].get());
    ASSERT_NE(staff, nullptr);
    EXPECT_FLOAT_EQ(staff->factorScale, 2);
    auto* thunder = dynamic_cast<SkillThunder*>(item.useItemControllers[3].get());
    ASSERT_NE(thunder, nullptr);
    EXPECT_FLOAT_EQ(thunder->timeExecuteThunder, 1);
    auto clone = std::dynamic_pointer_cast<ScytheOfDeath>(scythe->Clone());
    EXPECT_EQ(clone->prefabStealDamage.Get(), scythe->prefabStealDamage.Get());
    EXPECT_FLOAT_EQ(clone->usingTime, 0.8f);
    EXPECT_FLOAT_EQ(clone->factorScale, 3);
}

// A controller on a weapon that is not a boomerang does nothing and ends cleanly.
TEST_F(SpecialAttacksTest, OnAnotherWeaponKindTheControllersDoNothing) {
    Weapon* plain = Engine::GameObject::Create("Plain")->AddComponent<Weapon>();
    plain->Init(hero, nullptr);
    auto clones = Use({std::make_shared<ScytheOfDeath>(), std::make_shared<SkillSwordLaser>(),
                       std::make_shared<SkillGayNhuY>(), std::make_shared<SkillThunder>()},
                      plain);
    ASSERT_EQ(clones.size(), 4u);
    for (int i = 0; i < 6; ++i) plain->SemiTriggerAttack();
    EXPECT_FALSE(plain->customFlowWeapon);
    EXPECT_TRUE(plain->statsInstance.empty());
    for (const auto& clone : clones) hero->RemoveUseItemController(clone);
}

}  // namespace

namespace {

class SpecialAttacksRunSceneTest : public Testing::RunSceneFixture {};

// Each authored special weapon, equipped in play, carries its controller bound to a weapon of the
// kind it shapes.
TEST_F(SpecialAttacksRunSceneTest, TheCataloguesSpecialAttackWeaponsCarryTheirControllers) {
    StartRun();
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    Character* hero = core->MainPlayer();
    struct Case {
        const char* weapon;
        std::function<bool(const IBaseUseItemController&)> bound;
    };
    auto boundTo = [](auto* controller) { return controller && controller->Weapon(); };
    const std::vector<Case> cases = {
        {"Harvest", [&](const auto& c) { return boundTo(dynamic_cast<const ScytheOfDeath*>(&c)); }},
        {"StaffBar", [&](const auto& c) { return boundTo(dynamic_cast<const SkillGayNhuY*>(&c)); }},
        {"Harp", [&](const auto& c) { return boundTo(dynamic_cast<const SkillHarp*>(&c)); }},
        {"Exterminator", [&](const auto& c) { return boundTo(dynamic_cast<const RocketLegend*>(&c)); }},
        {"Torch", [&](const auto& c) { return boundTo(dynamic_cast<const FlamethrowerConfig*>(&c)); }},
        {"ThunderHammer",
         [&](const auto& c) {
             auto* thunder = dynamic_cast<const SkillThunder*>(&c);
             return boundTo(thunder) && thunder->Weapon()->template GetComponent<SubWeaponSpawner>();
         }},
        {"LaserSword",
         [&](const auto& c) {
             auto* laser = dynamic_cast<const SkillSwordLaser*>(&c);
             return boundTo(laser) && laser->Weapon()->tweenAnimManual &&
                    laser->Weapon()->attackFeedBackManual;
         }},
    };
    Inventory& inventory = *hero->Data->inventory;
    for (const Case& c : cases) {
        inventory.AddItem(c.weapon, CategoryItem::Weapon, 1);
        int found = 0;
        for (const auto& running : hero->GetAllUseItemController())
            if (c.bound(*running)) ++found;
        EXPECT_EQ(found, 1) << c.weapon;
        Frames(10);
        inventory.RemoveItem(inventory.slots.back(), 1);
        for (const auto& running : hero->GetAllUseItemController())
            EXPECT_FALSE(c.bound(*running)) << c.weapon << ": unequipped, its controller ends";
    }
}

}  // namespace

namespace {

class ThunderHammerRunSceneTest : public Testing::RunSceneFixture {};

// The hammer's fifth throw plays its "Skill" feedback (the special cast sound and the swell) and,
// 1.35 s after it began, fires its strike, which hurts an enemy standing by the hammer's holder.
TEST_F(ThunderHammerRunSceneTest, TheFifthThrowStrikesAroundTheHammer) {
    StartRun();
    Seconds(2.1f);
    ASSERT_EQ(State(), GameState::Playing);
    Character* hero = core->MainPlayer();
    hero->Data->inventory->AddItem("ThunderHammer", CategoryItem::Weapon, 1);
    std::shared_ptr<SkillThunder> thunder;
    for (const auto& running : hero->GetAllUseItemController())
        if (auto found = std::dynamic_pointer_cast<SkillThunder>(running)) thunder = found;
    ASSERT_TRUE(thunder && thunder->Weapon());
    BoomerangWeapon* hammer = thunder->Weapon();
    hammer->StopWeaponRequest();  // the test throws it
    auto record = EnemyRecord({"Golem7", 1});
    Character* enemy = core->SpawnEnemyImmediately(record, "Enemies", GameCoreManager::LayerEnemies,
                                                   hero->transform().position() + Vector2{0, -1}, {}, false);
    ASSERT_NE(enemy, nullptr);
    auto* enemyHealth = enemy->GetComponent<Health>();
    enemyHealth->MaxHealth = enemyHealth->InitialHealth = 1e7;
    enemyHealth->SetCurrentHealth(1e7);
    int struck = 0;
    auto listener =
        Engine::EventBus::AddListener<GRVUltis::DamageEvent>([&](const GRVUltis::DamageEvent& hit) {
            if (hit.damageObject && hit.damageObject->name() == "ThunderStrike" &&
                hit.healthAffected == enemyHealth)
                ++struck;
        });
    for (int i = 0; i < 4; ++i) {
        hammer->SemiTriggerAttack();
        Frames(1);
    }
    EXPECT_EQ(thunder->TweenSkill(), nullptr);
    const Engine::Template* strike = Engine::Template::Find("ThunderStrike");
    ASSERT_NE(strike, nullptr);
    Engine::Pool* bullets = Engine::Pool::Find("Bullets");
    const int before = bullets ? bullets->SpawnedCount(*strike) : 0;
    hammer->SemiTriggerAttack();
    ASSERT_NE(thunder->TweenSkill(), nullptr) << "the hammer's Skill feedback carries the swell";
    EXPECT_TRUE(thunder->TweenSkill()->isPlaying());
    Seconds(1.3f);
    bullets = Engine::Pool::Find("Bullets");
    EXPECT_EQ(bullets ? bullets->SpawnedCount(*strike) : 0, before) << "no strike before 1.35 s";
    Seconds(0.1f);
    bullets = Engine::Pool::Find("Bullets");
    ASSERT_NE(bullets, nullptr);
    EXPECT_EQ(bullets->SpawnedCount(*strike), before + 1);
    Seconds(0.1f);
    EXPECT_EQ(struck, 1) << "the strike hurts the enemy by the holder once";
    Engine::EventBus::RemoveListener<GRVUltis::DamageEvent>(listener);
}

}  // namespace
