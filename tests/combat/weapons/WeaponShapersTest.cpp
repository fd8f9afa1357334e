// Weapon shapers on real weapons in a bare headless scene: the test pistol's emitter and
// pooled bullets, the example blade, and weapons put together here the way their templates would
// be; the controllers reach them through GRVUltis::UseItem.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "combat/boosters/HitTriggers.h"
#include "combat/boosters/TriggerUseItemController.h"
#include "combat/particles/EH_GameObjectAttachedToPosition.h"
#include "combat/projectiles/Projectile.h"
#include "combat/weapons/DoubleControlParticleInfo.h"
#include "combat/weapons/MeleeWeapon.h"
#include "combat/weapons/ProjectileWeapon.h"
#include "combat/weapons/WeaponKindFixture.h"
#include "combat/weapons/special/WeaponShapers.h"
#include "data/items/BaseItem.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/feedback/FeedbackSteps.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/ui/CircleAngleSort.h"
#include "run/damage/DamageOnTouch.h"
#include "run/damage/IDamageBehavior.h"
#include "run/effects/EffectItem.h"
#include "run/effects/StatusEffects.h"

using namespace GRV::Scripts::Core;
using Engine::Vector2;

namespace {

// One laser of an ice gun: a hurting part and the feedback it plays at every attack.
ENGINE_TEMPLATE("TestIceLaser", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<DamageOnTouch>();
    auto* player = root.AddComponent<Engine::FeedbackPlayer>();
    player->feedbacks.push_back(std::make_shared<Engine::ScalePunchFeedback>());
});

// A second kind of harp note: a small trigger circle that hurts.
ENGINE_TEMPLATE("TestHarpNote", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    auto* circle = root.AddComponent<Engine::CircleCollider2D>();
    circle->SetRadius(0.1f);
    circle->SetIsTrigger(true);
    root.AddComponent<DamageOnTouch>();
    root.AddComponent<Projectile>();
});

class WeaponShapersTest : public Testing::WeaponKindFixture {
protected:
    void SetUp() override {
        WeaponKindFixture::SetUp();
        hero = Actor("Hero", "Player", {0, -20});
    }
    template <class T>
    std::shared_ptr<T> Use(std::shared_ptr<T> prototype, Weapon* weapon,
                           std::shared_ptr<SlotInventory> slot = {}) {
        auto item = std::make_unique<BaseItem>();
        item->ID = "TestConfigItem" + std::to_string(items.size());
        item->useItemControllers = {prototype};
        items.push_back(std::move(item));
        GRVUltis::UseItem(*items.back(), hero, &weapon->gameObject(), std::move(slot));
        return std::dynamic_pointer_cast<T>(hero->GetAllUseItemController().back());
    }
    // The test pistol (assets/templates/TestPistol.json: three bullets per shot), its bullets
    // collected as they spawn.
    ProjectileWeapon* Pistol(Vector2 at = {}) {
        auto* weapon =
            Engine::Template::Find("TestPistol")->Instantiate(at)->GetComponent<ProjectileWeapon>();
        weapon->Init(hero, nullptr);
        weapon->OnSpawnProjectileEvent.AddListener([this](Engine::GameObject* b) { bullets.push_back(b); });
        return weapon;
    }
    std::vector<Engine::GameObject*> Shot(ProjectileWeapon* weapon) {
        bullets.clear();
        weapon->SemiTriggerAttack();
        Frames(2);  // the emitter bursts in the first frame, the dispatcher sees the births in the next
        return bullets;
    }
    EffectItem& Burn() {
        auto prototype = std::make_shared<BurnHealthEffect>();
        prototype->SetBaseDuration(10);
        auto item = std::make_unique<EffectItem>();
        item->ID = "TestBurn";
        item->effectController = prototype;
        effectItems.push_back(std::move(item));
        return *effectItems.back();
    }

    Character* hero = nullptr;
    std::vector<std::unique_ptr<BaseItem>> items;
    std::vector<std::unique_ptr<EffectItem>> effectItems;
    std::vector<Engine::GameObject*> bullets;
};

// At a count of 3 an ice gun with one laser makes two more: all three hurt for the hero and play
// their feedback at the next attack, laid out around the gun. At a count of 1 lasers 2 and 3 are
// switched off and play no more; back at 3 they are on again.
TEST_F(WeaponShapersTest, TheIceGunHasAsManyLasersAsItsCountAllBoundAndPlayingAtEachAttack) {
    Weapon* gun = Engine::GameObject::Create("IceGun")->AddComponent<Weapon>();
    Engine::GameObject* lasers = Engine::GameObject::Create("Lasers", &gun->gameObject());
    lasers->AddComponent<ZentrikEngine::UI::CircleAngleSort>();
    Engine::Template::Find("TestIceLaser")->Instantiate(lasers);
    auto* attack = gun->gameObject().AddComponent<Engine::FeedbackPlayer>();
    attack->feedbacks.push_back(std::make_shared<Engine::PlayFeedbacksFeedback>());
    gun->AttackFeedbacks = PlayerFeedbackAction::Of(attack);
    gun->Init(hero, nullptr);
    gun->requireTargetToAttack = false;

    auto prototype = std::make_shared<SkillIceGun>();
    prototype->countActiveLaser = 3;
    prototype->prefabLaser = PrefabRef(Engine::Template::Find("TestIceLaser"));
    auto iceGun = Use(prototype, gun);
    ASSERT_EQ(lasers->childCount(), 3u);
    ASSERT_EQ(gun->CacheDamageAble().size(), 3u);
    for (IDamageBehavior* damage : gun->CacheDamageAble()) {
        EXPECT_EQ(damage->owner.Get(), hero) << "each laser hurts for the gun's owner";
        EXPECT_EQ(damage->weaponOwner.Get(), gun);
    }
    EXPECT_NE(lasers->GetChild(1)->transform().localRotation(),
              lasers->GetChild(2)->transform().localRotation())
        << "the layout turns the lasers apart";

    auto playing = [&] {
        int n = 0;
        for (size_t i = 0; i < lasers->childCount(); ++i)
            if (lasers->GetChild(i)->GetComponent<Engine::FeedbackPlayer>()->isPlaying()) ++n;
        return n;
    };
    gun->SemiTriggerAttack();
    EXPECT_EQ(playing(), 3);
    Seconds(1);

    iceGun->countActiveLaser = 1;
    gun->RefreshData();
    ASSERT_EQ(lasers->childCount(), 3u) << "lasers are never destroyed";
    EXPECT_TRUE(lasers->GetChild(0)->activeSelf());
    EXPECT_FALSE(lasers->GetChild(1)->activeSelf());
    EXPECT_FALSE(lasers->GetChild(2)->activeSelf());
    gun->SemiTriggerAttack();
    EXPECT_EQ(playing(), 1);
    Seconds(1);

    iceGun->countActiveLaser = 3;
    gun->RefreshData();
    EXPECT_EQ(lasers->childCount(), 3u);
    gun->SemiTriggerAttack();
    EXPECT_EQ(playing(), 3);
}

// With two configurations about half of the attacks fire each kind, at its damage factor; a bullet
// that hits after the next attack has chosen casts the newer configuration's effects.
TEST_F(WeaponShapersTest, TheHarpFiresARandomKindPerAttackAndItsHitsCastTheLatestKindsEffects) {
    Engine::Random::InitState(7);
    ProjectileWeapon* harp = Pistol();
    Shot(harp);  // the pistol's own bullet template is registered by its first shot
    const Engine::Template* pistolBullet = Engine::Template::Find("TestPistolProjectile");
    const Engine::Template* note = Engine::Template::Find("TestHarpNote");
    ASSERT_TRUE(pistolBullet && note);
    EffectItem& burn = Burn();

    auto prototype = std::make_shared<SkillHarp>();
    prototype->configs = std::make_shared<std::vector<SkillHarp::ProjectileConfig>>(2);
    (*prototype->configs)[0].projectile = PrefabRef(pistolBullet);
    (*prototype->configs)[0].effects = std::make_shared<std::vector<ImpactCastEffect>>();
    ImpactCastEffect entry;
    entry.chance = 1;
    entry.effect = EffectInstance{&burn, burn.effectController};
    (*prototype->configs)[0].effects->push_back(entry);
    (*prototype->configs)[1].projectile = PrefabRef(note);
    (*prototype->configs)[1].factorDamage.baseUnit = 3;
    auto harpSkill = Use(prototype, harp);

    std::map<std::string, int> kinds;
    for (int i = 0; i < 60; ++i) {
        std::vector<Engine::GameObject*> shot = Shot(harp);
        ASSERT_EQ(shot.size(), 3u);
        std::set<std::string> names;
        for (Engine::GameObject* bullet : shot) names.insert(bullet->name());
        ASSERT_EQ(names.size(), 1u) << "one kind per attack";
        const bool isNote = *names.begin() == "TestHarpNote";
        EXPECT_EQ(harpSkill->CurrentSelect(), &(*harpSkill->configs)[isNote ? 1 : 0]);
        auto* projectile = shot[0]->GetComponent<Projectile>();
        EXPECT_FLOAT_EQ(projectile->CacheDamageAble().at(0)->factorDamage, isNote ? 3.0f : 1.0f);
        ++kinds[*names.begin()];
    }
    EXPECT_GT(kinds["TestHarpNote"], 15);
    EXPECT_GT(kinds["TestPistolProjectile"], 15);

    // A burning kind's bullet still flying when a note attack follows casts nothing.
    Character* enemy = Enemy({0, 10});
    int casts = 0;
    hero->CastEffectEvent.AddListener([&](const CastEffectInfo&) { ++casts; });
    std::vector<Engine::GameObject*> burning;
    for (int i = 0; i < 40 && burning.empty(); ++i) {
        std::vector<Engine::GameObject*> shot = Shot(harp);
        if (shot[0]->name() == "TestPistolProjectile") burning = shot;
    }
    ASSERT_FALSE(burning.empty());
    Projectile* flying = burning[0]->GetComponent<Projectile>();
    flying->OnImpactTargetCallback.Invoke(enemy, nullptr);
    EXPECT_EQ(casts, 1);
    for (int i = 0; i < 40 && harpSkill->CurrentSelect() != &(*harpSkill->configs)[1]; ++i) Shot(harp);
    ASSERT_EQ(harpSkill->CurrentSelect(), &(*harpSkill->configs)[1]);
    flying->OnImpactTargetCallback.Invoke(enemy, nullptr);
    EXPECT_EQ(casts, 1);
}

// Bounds 2 and 5 at level 1 without a rule: every attack fires between 2 and 5 rockets, and every
// count in between comes up.
TEST_F(WeaponShapersTest, TheRocketLauncherFiresBetweenItsTwoBoundsEachAttackBothIncluded) {
    Engine::Random::InitState(11);
    ProjectileWeapon* launcher = Pistol();
    auto rocket = Use(std::make_shared<RocketLegend>(), launcher);
    ASSERT_EQ(rocket->Weapon(), launcher);
    std::map<size_t, int> counts;
    for (int i = 0; i < 80; ++i) {
        const size_t n = Shot(launcher).size();
        EXPECT_GE(n, 2u);
        EXPECT_LE(n, 5u);
        ++counts[n];
        Seconds(0.2f);
    }
    for (size_t n = 2; n <= 5; ++n) EXPECT_GT(counts[n], 0) << n << " rockets";
    hero->RemoveUseItemController(rocket);
    launcher->spawner->emission.bursts.front().count = 3;
    EXPECT_EQ(Shot(launcher).size(), 3u) << "ended, the launcher's bursts are its own";
}

// A needle storm with CountProjectile 4: its projectile runs 4 burst cycles within 0.25 s and lives
// 0.25 s; one reused while its emitter still plays starts over with no needle left.
TEST_F(WeaponShapersTest, TheNeedleStormRunsItsBurstsForExactlyItsProjectilesLife) {
    Weapon* gun = Engine::GameObject::Create("NeedleGun")->AddComponent<Weapon>();
    gun->Init(hero, nullptr);
    auto prototype = std::make_shared<BaoVuLeHoaChamConfig>();
    prototype->id = "storm";
    prototype->countProjectile = 4;
    Use(prototype, gun);

    auto storm = [&](const std::string& name) {
        Engine::GameObject* object = Engine::GameObject::Create(name);
        auto* emitter = object->AddComponent<Engine::ParticleSystem>();
        emitter->Stop();
        emitter->main.playOnAwake = false;
        emitter->main.loop = false;
        emitter->main.startLifetime = 1;
        emitter->emission.rateOverTime = 0;
        emitter->emission.bursts.push_back(Engine::ParticleBurst{0, 2.0f, 1, 0.05f, 1});
        object->AddComponent<DoubleControlParticleInfo>();
        // Before the projectile, which takes its data-refresh parts when it is enabled.
        auto* trigger = object->AddComponent<GRV::Scripts::Core::TriggerUseItemController>();
        trigger->useItemControllerID = "storm";
        auto* projectile = object->AddComponent<Projectile>();
        trigger->_projectTile = projectile;
        return projectile;
    };
    Projectile* needles = storm("Needles");
    needles->Init(hero, gun, nullptr);
    auto* emitter = needles->GetComponent<Engine::ParticleSystem>();
    EXPECT_TRUE(emitter->isPlaying());
    EXPECT_EQ(emitter->emission.bursts.front().cycleCount, 4);
    EXPECT_FLOAT_EQ(emitter->main.duration, 0.25f);
    EXPECT_FLOAT_EQ(needles->lifeTime, 0.25f);
    Seconds(0.1f);
    ASSERT_GT(emitter->particleCount(), 0);
    needles->Init(hero, gun, nullptr);
    EXPECT_EQ(emitter->particleCount(), 0) << "a reused projectile's storm starts over";
    EXPECT_TRUE(emitter->isPlaying());
    Engine::Ref<Engine::GameObject> kept = &needles->gameObject();
    Seconds(0.2f);
    ASSERT_TRUE(kept.Get());
    EXPECT_EQ(emitter->particleCount(), 8) << "4 cycles of 2 needles";
    Seconds(0.1f);
    EXPECT_FALSE(kept.Get() && kept->activeInHierarchy()) << "the projectile lives as long as its bursts";

    // Another id on the projectile's trigger reaches nothing.
    Projectile* other = storm("Other");
    other->GetComponent<GRV::Scripts::Core::TriggerUseItemController>()->useItemControllerID = "rain";
    other->Init(hero, gun, nullptr);
    EXPECT_FALSE(other->GetComponent<Engine::ParticleSystem>()->isPlaying());
}

// With the defaults each attack keeps the flame out for 1 s and what it touches is hurt every 0.5 s.
TEST_F(WeaponShapersTest, TheFlamethrowerKeepsItsFlameOutForTheBurnAndHurtsAtItsInterval) {
    auto* torch = Make<MeleeWeapon>("MeleeWeaponExample", hero);
    torch->reloadTime = 2;
    torch->requireTargetToAttack = false;
    Use(std::make_shared<FlamethrowerConfig>(), torch);
    torch->SemiTriggerAttack();
    EXPECT_FLOAT_EQ(torch->usingTime, 1);
    for (IDamageBehavior* damage : torch->CacheDamageAble()) {
        if (auto* touch = dynamic_cast<DamageOnTouch*>(damage)) {
            EXPECT_FLOAT_EQ(touch->intervalDamage, 0.5f);
        }
    }
    EXPECT_EQ(torch->weaponState.CurrentState(), WeaponState::Using);
    Seconds(0.9f);
    EXPECT_EQ(torch->weaponState.CurrentState(), WeaponState::Using);
    Seconds(0.2f);
    EXPECT_NE(torch->weaponState.CurrentState(), WeaponState::Using) << "the flame is out for 1 s";
}

// The five are read from item data by type; a harp without configurations fires its own bullets.
TEST_F(WeaponShapersTest, ConfigsAreReadFromItemDataByTypeAndAnEmptyHarpChangesNothing) {
    const std::string text = R"({
  "type": "BaseItem",
  "ID": "Orchestra",
  "useItemControllers": [
    {"type": "SkillIceGun", "countActiveLaser": 2, "prefabLaser": "TestIceLaser"},
    {"type": "SkillHarp", "configs": [{"projectile": "TestHarpNote", "factorDamage": {"baseUnit": 2}}]},
    {"type": "RocketLegend", "rocketRandomCountFrom": 1, "rocketRandomCountTo": 3},
    {"type": "BaoVuLeHoaChamConfig", "countProjectile": 6},
    {"type": "FlamethrowerConfig", "durationBurn": 2, "intervalDamage": 0.25}
  ]
})";
    Engine::DataIssues::Clear();
    auto source = std::make_shared<Engine::FieldReader::Source>();
    source->file = "Item_Orchestra.json";
    source->text = &text;
    const nlohmann::json data = nlohmann::json::parse(text);
    Engine::FieldReader reader(data, source);
    BaseItem item;
    item.Read(reader);
    EXPECT_TRUE(Engine::DataIssues::All().empty());
    ASSERT_EQ(item.useItemControllers.size(), 5u);
    auto* ice = dynamic_cast<SkillIceGun*>(item.useItemControllers[0].get());
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->CountActiveLaser(), 2);
    EXPECT_EQ(ice->prefabLaser.Get(), Engine::Template::Find("TestIceLaser"));
    auto* harp = dynamic_cast<SkillHarp*>(item.useItemControllers[1].get());
    ASSERT_NE(harp, nullptr);
    ASSERT_TRUE(harp->configs);
    ASSERT_EQ(harp->configs->size(), 1u);
    EXPECT_DOUBLE_EQ((*harp->configs)[0].factorDamage.GetValueLevel(1), 2);
    EXPECT_EQ(std::dynamic_pointer_cast<SkillHarp>(harp->Clone())->configs, harp->configs);
    auto* rocket = dynamic_cast<RocketLegend*>(item.useItemControllers[2].get());
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(rocket->RocketRandomCountTo(), 3);
    auto* storm = dynamic_cast<BaoVuLeHoaChamConfig*>(item.useItemControllers[3].get());
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(storm->CountProjectile(), 6);
    auto* flame = dynamic_cast<FlamethrowerConfig*>(item.useItemControllers[4].get());
    ASSERT_NE(flame, nullptr);
    auto flameClone = std::dynamic_pointer_cast<FlamethrowerConfig>(flame->Clone());
    EXPECT_FLOAT_EQ(flameClone->durationBurn, 2);
    EXPECT_FLOAT_EQ(flameClone->intervalDamage, 0.25f);

    ProjectileWeapon* pistol = Pistol();
    Use(std::make_shared<SkillHarp>(), pistol);
    std::vector<Engine::GameObject*> shot = Shot(pistol);
    ASSERT_EQ(shot.size(), 3u);
    EXPECT_EQ(shot[0]->name(), "TestPistolProjectile");
}

}  // namespace
