#pragma once
// A weapon held by an actor, the hero's and the enemies' alike. Its numbers come from its own stat
// contributors plus its owner's stats of the same ids, pushed through the virtual setters.
//
// The fire cycle is a small state machine: Start staggers the first shot and goes to Reloading;
// when the reload is used up the weapon is Idle and, while it has a target, asks for an attack every
// frequencyRequestAttack seconds; a valid attack switches the damage objects on, stays in Using for
// usingTime seconds and reloads again. Everything runs on scaled time, so the cycle stands still
// while the run's time scale is 0. Targets come from the radar on the weapon's object.

#include <memory>
#include <string>
#include <vector>

#include "combat/projectiles/IUpdateData.h"
#include "combat/radar/IReceiveTarget.h"
#include "combat/weapons/WeaponState.h"
#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Pool.h"
#include "run/actors/Character.h"
#include "run/actors/FeedbackAction.h"
#include "run/damage/DamageEvents.h"

namespace ZentrikEngine::RPG {
class AIFindTargetInRange;
}

namespace Engine {
class TweenPlayer;
}

namespace GRV::Scripts::Core {

class IBaseStatController;
class IDamageBehavior;
class RotateToTarget;
class WeaponInstance;

// A hit through one of the hero's weapons: owner the weapon's owner, target the actor hit.
struct ImpactEvent {
    Character* owner = nullptr;
    Character* target = nullptr;
    IDamageBehavior* damageObject = nullptr;
};

// Which anchor object of the owner a weapon follows: the first descendant, depth first, with this
// tag (and this name when one is given); remembered while it lives.
struct TagSelector {
    std::string tagObjectSpaceMode;
    std::string nameObject;
    Engine::Ref<Engine::GameObject> cacheObject;

    Engine::GameObject* GetAnchor(Engine::GameObject* owner);
};

class Weapon : public Engine::Component, public ZentrikEngine::RPG::IReceiveTarget, public Engine::IPoolable {
public:
    bool autoActive = true;
    std::shared_ptr<WeaponInstance> Data;
    WeaponMode mode = WeaponMode::Burst;
    float delayActive = 0;
    bool delayActiveFollowRangeReloadTime = true;
    float reloadTime = 1;
    float usingTime = 0;
    bool requireTargetToAttack = true;
    bool checkDistanceTarget = true;
    bool forceRotateToTargetBeforeAttack = true;
    bool freezeRotateOnAttack = false;
    bool updatePositionOwnerTagObject = false;
    TagSelector objectFollow;
    FeedbackAction LockTargetFeedbacks;
    FeedbackAction StartWeaponFeedbacks;
    FeedbackAction AttackFeedbacks;
    bool customFlowWeapon = false;  // the attack is CustomManualAttack instead of Attack
    // The tween a custom-flow attack plays from its start; with driveAnimFollowReloadTime its
    // duration is the reload time.
    Engine::Ref<Engine::TweenPlayer> tweenAnimManual;
    FeedbackAction attackFeedBackManual;  // played in place of AttackFeedbacks by a custom-flow attack
    bool driveAnimFollowReloadTime = false;
    float reloadingTime = 0;
    double CurrentDamage = 10;
    Engine::Ref<Engine::Pool> cachePool;
    Engine::CallbackList<> OnAttackEvent;
    // A damage object of the weapon touched an actor with health.
    Engine::CallbackList<Character*, IDamageBehavior*> OnImpactTargetCallback;
    // Every hit dealt through one of the weapon's damage objects, after the formula (boosters and
    // skills hook it).
    Engine::CallbackList<const GRVUltis::DamageEvent&> OnDamageEvent;
    // The weapon's own stat controllers and weapon boosters.
    std::vector<std::shared_ptr<IBaseStatController>> statsInstance;
    Engine::Ref<Engine::GameObject> OrbInterfaceInstance;
    float rangeAttack = 0;
    int orderComponent = 0;
    float frequencyRequestAttack = 0.1f;

    WeaponStateMachine weaponState;

    // The actor holding the weapon; nullptr when none (or once it is gone).
    Character* Owner() const { return owner.Get(); }
    void SetOwner(Character* character) { owner = character; }
    // The weapon's id from its record, or its object's name when it has none.
    const std::string& WeaponID() const;

    // --- IReceiveTarget ---
    void AddTarget(Engine::GameObject* target) override;
    void RemoveTarget(Engine::GameObject* target) override;
    int OrderComponent() const override { return orderComponent; }

    // --- pool notices ---
    void OnSpawned() override;
    void OnDespawned() override;

    virtual void LockPositionTarget(Engine::GameObject* target);
    // A damage object of the weapon touched a Health: target is its actor (or none).
    virtual void OnImpactTarget(Character* target, IDamageBehavior* damageObject);
    virtual void SetRange(float range) { rangeAttack = range; }
    // Attacks per second; 0 or less leaves the weapon unable to attack.
    virtual void SpeedAttack(float sa);
    virtual void SpeedProjectile(float) {}
    virtual void SetLivesProjectile(int) {}
    virtual void SetDamage(double damage);
    virtual void SetKnockBackPower(double power);
    virtual void SetRangeDamage(double) {}
    virtual void Init(Character* characterOwner, std::shared_ptr<WeaponInstance> data);
    virtual void StartWeaponRequest();
    virtual void StopWeaponRequest();
    virtual void ResetWeapon() { reloadingTime = 0; }
    virtual void SemiTriggerAttack();
    virtual void AttackRequest();
    virtual void RefreshData();

    bool ValidToAttack() const;
    bool CanAttack() const { return canAttack; }
    // The first target, or nullptr.
    Engine::GameObject* Target() const;
    ZentrikEngine::RPG::AIFindTargetInRange* Radar();
    const std::vector<RotateToTarget*>& RotateToTargets();
    RotateToTarget* FirstRotateToTarget();
    const std::vector<IDamageBehavior*>& CacheDamageAble();
    // Forget the cached damage objects and set the current ones up again.
    void ClearCacheDamage();
    // Hand the weapon back to its pool, or destroy it when no pool spawned it.
    void DespawnWeapon();
    bool LockTarget() const { return lockTarget; }
    Engine::Vector2 LockPosition() const { return lockPosition; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    virtual void EarlyAttack();
    virtual void CustomManualAttack();
    // The weapon kinds fire here.
    virtual void Attack() {}
    virtual void StopAttack();
    virtual void StartReload() {}
    virtual void WeaponReloading();
    virtual void WeaponIdle();
    virtual void WeaponStart();

    void DelayActive();
    void RawAttack();
    void ChangeStateReload();
    void OnChangeState(WeaponState previous, WeaponState current);
    void SetUpDamage(IDamageBehavior& damage);
    void AfterAttack();

    Engine::Ref<Character> owner;
    std::vector<Engine::Ref<Engine::GameObject>> targets;
    float durationInvalid = 0;
    float currentTimeRequestAttack = 0;
    bool lockTarget = false;
    Engine::Vector2 lockPosition;
    bool canAttack = true;
    bool warnedCannotAttack = false;

private:
    std::vector<IDamageBehavior*> damages;
    bool damagesTaken = false;
    std::vector<RotateToTarget*> rotateToTargets;
    bool rotatesTaken = false;
    std::vector<IUpdateData*> updateDataControllers;
    bool updateDataTaken = false;
    Engine::Ref<ZentrikEngine::RPG::AIFindTargetInRange> radar;
    bool radarTaken = false;
    WeaponStateMachine::Id stateListener = 0;
};

// A companion of a weapon's animator: the Weapon on its own object, taken on creation.
class WeaponAnimatorListener : public Engine::Component {
public:
    Weapon* weapon() const { return weapon_.Get(); }

protected:
    void Awake() override { weapon_ = GetComponent<Weapon>(); }

private:
    Engine::Ref<Weapon> weapon_;
};

}  // namespace GRV::Scripts::Core
