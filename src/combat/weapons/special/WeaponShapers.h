#pragma once
// Weapon shapers: use-item controllers on a weapon item that shape their weapon instead of
// a weapon class of its own. Each takes its weapon from the controller's instance object.
//
//   SkillIceGun          lasers by level: the child "Lasers" of the weapon holds CountActiveLaser
//                        lasers made from prefabLaser (extra ones switched off), laid out by its
//                        ILayoutGroup, each hurting for the weapon's owner and playing its feedback
//                        at every attack (the weapon's attack feedback plays them);
//   SkillHarp            one of configs, drawn at every attack: its projectile template is what the
//                        weapon's emitter carries, its factorDamage (at the controller's level) the
//                        projectiles' damage factor, its effects what they cast on a hit;
//   RocketLegend         each attack's burst emits between RocketRandomCountFrom and
//                        RocketRandomCountTo rockets, both included;
//   BaoVuLeHoaChamConfig a needle storm: the projectile that calls it (TriggerUseItemController)
//                        runs CountProjectile burst cycles within (CountProjectile + 1) x 0.05 s and
//                        lives exactly that long;
//   FlamethrowerConfig   each attack of a melee weapon keeps its flame out for durationBurn and hurts
//                        what it touches every intervalDamage seconds.
//
// The settings stay on the weapon until the next attack or refresh sets them again; the ice gun's
// lasers stay children of the weapon object.

#include <memory>
#include <string>
#include <vector>

#include "combat/boosters/BaseUseItemController.h"
#include "combat/boosters/DamageAreas.h"
#include "combat/boosters/ImpactCastEffect.h"
#include "data/stats/DoubleValueLevel.h"
#include "data/stats/IMathUpLevel.h"
#include "engine/CallbackList.h"
#include "engine/Handle.h"

namespace GRV::Scripts::Core {

class MeleeWeapon;
class ProjectileWeapon;
class IDamageBehavior;

class SkillIceGun : public BaseUseItemController<SkillIceGun> {
    ENGINE_SERIALIZABLE(SkillIceGun)
public:
    int countActiveLaser = 1;
    PrefabRef prefabLaser;
    std::shared_ptr<IMathUpLevel> levelupCountActiveLaser;

    int CountActiveLaser() const;

    void OnStart() override;
    // Run by the weapon's RefreshData: the lasers follow the slot's level.
    void RefreshData() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("countActiveLaser", countActiveLaser);
        v("prefabLaser", prefabLaser);
        v("levelupCountActiveLaser", levelupCountActiveLaser);
    }

private:
    void UpdateLasers();
    bool warned = false;
};

class SkillHarp : public BaseUseItemController<SkillHarp> {
    ENGINE_SERIALIZABLE(SkillHarp)
public:
    struct ProjectileConfig {
        PrefabRef projectile;
        std::shared_ptr<std::vector<ImpactCastEffect>> effects;
        DoubleValueLevel factorDamage{1, nullptr};
        template <class V>
        void Fields(V& v) {
            v("projectile", projectile);
            v("effects", effects);
            v("factorDamage", factorDamage);
        }
    };

    // Shared by a prototype and its clones.
    std::shared_ptr<std::vector<ProjectileConfig>> configs;

    // The configuration of the latest attack; none before the first.
    const ProjectileConfig* CurrentSelect() const { return currentSelect; }
    ProjectileWeapon* Weapon() const;

    ~SkillHarp() override;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("configs", configs);
    }

    void OnAttack();
    void OnSpawnProjectile(Engine::GameObject* projectile);
    void OnImpact(Character* affected, IDamageBehavior* damageObject);

private:
    void Unhook();
    const ProjectileConfig* currentSelect = nullptr;
    Engine::Ref<ProjectileWeapon> weapon;
    Engine::CallbackList<>::Id attackId = 0;
    Engine::CallbackList<Engine::GameObject*>::Id spawnId = 0;
    // Cleared when the controller ends: listeners left on live projectiles then do nothing.
    std::shared_ptr<bool> alive;
};

class RocketLegend : public BaseUseItemController<RocketLegend> {
    ENGINE_SERIALIZABLE(RocketLegend)
public:
    int rocketRandomCountFrom = 2;
    int rocketRandomCountTo = 5;
    std::shared_ptr<IMathUpLevel> levelUp;

    int RocketRandomCountFrom() const;
    int RocketRandomCountTo() const;
    ProjectileWeapon* Weapon() const;

    ~RocketLegend() override;
    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("rocketRandomCountFrom", rocketRandomCountFrom);
        v("rocketRandomCountTo", rocketRandomCountTo);
        v("levelUp", levelUp);
    }

    void OnAttack();

private:
    void Unhook();
    Engine::Ref<ProjectileWeapon> weapon;
    Engine::CallbackList<>::Id attackId = 0;
};

class BaoVuLeHoaChamConfig : public BaseUseItemController<BaoVuLeHoaChamConfig> {
    ENGINE_SERIALIZABLE(BaoVuLeHoaChamConfig)
public:
    int countProjectile = 0;
    std::shared_ptr<IMathUpLevel> levelUpCountProjectile;

    // Seconds of one burst cycle of the storm.
    static constexpr float CycleSeconds = 0.05f;

    int CountProjectile() const;
    void TriggerUseItemController(const TriggerUseItemControllerEvent& trigger) override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("countProjectile", countProjectile);
        v("levelUpCountProjectile", levelUpCountProjectile);
    }
};

class FlamethrowerConfig : public BaseUseItemController<FlamethrowerConfig> {
    ENGINE_SERIALIZABLE(FlamethrowerConfig)
public:
    float durationBurn = 1;      // seconds the flame stays out at each attack
    float intervalDamage = 0.5;  // seconds between two hits of what the flame touches

    MeleeWeapon* Weapon() const;

    ~FlamethrowerConfig() override;
    void Init(Character* owner, const BaseItem* mainItem,
              std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) override;
    void OnStart() override;
    void OnDestroy() override;
    std::shared_ptr<IBaseUseItemController> Clone() const override;
    template <class V>
    void Fields(V& v) {
        BaseUseItemControllerCore::Fields(v);
        v("durationBurn", durationBurn);
        v("intervalDamage", intervalDamage);
    }

    void OnAttack();

private:
    void Unhook();
    Engine::Ref<MeleeWeapon> weapon;
    Engine::CallbackList<>::Id attackId = 0;
};

}  // namespace GRV::Scripts::Core
