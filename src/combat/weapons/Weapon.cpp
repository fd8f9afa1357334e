/*
 * Runs a weapon's attack cycle as a state machine: None, Start, Reloading, Idle, then Using when
 * an attack takes time, and back to Reloading. Update drives the reload and the idle retries,
 * while targets arrive through AddTarget and RemoveTarget. In Burst mode the weapon attacks by
 * itself and reloads afterwards; in other modes an attack ends in StopWeaponRequest, back at None.
 * Init sets the owner, from which damage objects and radars get the side they act against. Child
 * components are collected once and cached.
 */
#include "combat/weapons/Weapon.h"

#include <algorithm>
#include <cmath>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/radar/AIFindTargetInRange.h"
#include "combat/weapons/RotateToTarget.h"
#include "data/inventory/WeaponInstance.h"
#include "data/stats/IBaseStatController.h"
#include "engine/EventBus.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/Transform.h"
#include "engine/TweenPlayer.h"
#include "engine/physics/LayerMask.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

using Engine::GameObject;
using Engine::LayerMask;
using ZentrikEngine::RPG::AIFindTargetInRange;

namespace {

bool OnPlayerSide(const Character* character) {
    static const int player = LayerMask::NameToLayer("Player");
    return character && character->gameObject().layer() == player;
}

// Depth-first search in which a child's whole subtree is tried before its next sibling. The root
// itself is not tested, and an empty name accepts any object with the tag.
GameObject* FindTagged(GameObject* root, const std::string& tag, const std::string& name) {
    for (size_t i = 0; i < root->childCount(); ++i) {
        GameObject* child = root->GetChild(i);
        if (child->tag() == tag && (name.empty() || child->name() == name)) return child;
        if (GameObject* found = FindTagged(child, tag, name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject* TagSelector::GetAnchor(GameObject* owner) {
    // The owner is searched only while no live anchor is cached.
    if (GameObject* cached = cacheObject.Get()) return cached;
    if (!owner) return nullptr;
    cacheObject = FindTagged(owner, tagObjectSpaceMode, nameObject);
    return cacheObject.Get();
}

const std::string& Weapon::WeaponID() const {
    return Data ? Data->weaponID : gameObject().name();
}

void Weapon::Awake() {}

void Weapon::OnEnable() {
    // The listener exists only while the weapon is enabled, so entering Start on a disabled weapon
    // would not run WeaponStart.
    stateListener = weaponState.onChange.AddListener(
        [this](WeaponState previous, WeaponState current) { OnChangeState(previous, current); });
}

void Weapon::OnDisable() {
    weaponState.onChange.RemoveListener(stateListener);
}

void Weapon::OnChangeState(WeaponState, WeaponState current) {
    if (current == WeaponState::Start) WeaponStart();
}

GameObject* Weapon::Target() const {
    // Entries whose object is gone are skipped, so the result is the earliest added target that
    // still exists.
    for (const auto& t : targets)
        if (GameObject* g = t.Get()) return g;
    return nullptr;
}

AIFindTargetInRange* Weapon::Radar() {
    if (!radarTaken) {
        radar = GetComponent<AIFindTargetInRange>();
        radarTaken = true;
    }
    return radar.Get();
}

const std::vector<RotateToTarget*>& Weapon::RotateToTargets() {
    if (!rotatesTaken) {
        gameObject().GetComponentsInChildren(rotateToTargets, true);
        rotatesTaken = true;
    }
    return rotateToTargets;
}

RotateToTarget* Weapon::FirstRotateToTarget() {
    const auto& parts = RotateToTargets();
    return parts.empty() ? nullptr : parts.front();
}

const std::vector<IDamageBehavior*>& Weapon::CacheDamageAble() {
    if (!damagesTaken) {
        gameObject().GetComponentsInChildren(damages, true);
        damagesTaken = true;
    }
    return damages;
}

// Rebuilds a damage object's side from the current owner, so owner must be set before the call. A
// player's weapon hits "Enemies" from layer "Projectile"; any other owner, or none, hits "Player"
// from "ProjectileEnemies".
void Weapon::SetUpDamage(IDamageBehavior& damage) {
    Character* character = owner.Get();
    const bool player = OnPlayerSide(character);
    static const int projectile = LayerMask::NameToLayer("Projectile");
    static const int projectileEnemies = LayerMask::NameToLayer("ProjectileEnemies");
    damage.ClearIgnoreList();
    damage.SetOwner(character);
    if (character) damage.IgnoreGameObject(&character->gameObject());
    damage.SetWeaponOwner(this);
    damage.SetDamageLayerMask(LayerMask::GetMask({player ? "Enemies" : "Player"}));
    const int layer = player ? projectile : projectileEnemies;
    // A negative index means the project has no such layer, and the object keeps the one it has.
    if (layer >= 0) damage.gameObject().SetLayer(layer);
}

void Weapon::Init(Character* characterOwner, std::shared_ptr<WeaponInstance> data) {
    owner = characterOwner;
    Data = std::move(data);
    for (IDamageBehavior* damage : CacheDamageAble()) SetUpDamage(*damage);
    const int32_t opposite = LayerMask::GetMask({OnPlayerSide(characterOwner) ? "Enemies" : "Player"});
    for (AIFindTargetInRange* r : gameObject().GetComponentsInChildren<AIFindTargetInRange>(true)) {
        r->maskTarget = opposite;
        // The list is cleared so that a previous owner is not still ignored when the weapon
        // changes hands.
        r->ignoreObject.clear();
        if (characterOwner) r->ignoreObject.push_back(&characterOwner->gameObject());
        r->CollectTarget();
    }
}

// Drops the cached list and collects again, for when damage objects were added or removed below
// the weapon. The new ones get owner, mask and layer at once.
void Weapon::ClearCacheDamage() {
    damages.clear();
    damagesTaken = false;
    for (IDamageBehavior* damage : CacheDamageAble()) SetUpDamage(*damage);
}

void Weapon::StartWeaponRequest() {
    // Damage objects stay off until EarlyAttack turns them on.
    for (IDamageBehavior* damage : CacheDamageAble()) damage->SetEnabled(false);
    if (delayActive != 0) {
        Invoke("DelayActive", delayActive, [this] { DelayActive(); });
        return;
    }
    if (weaponState.CurrentState() != WeaponState::None) return;
    // A random first reload keeps weapons started together from firing in step. With a reloadTime
    // of 3 it lies between 1 and 3 seconds, with 0.5 between 0 and 0.5.
    if (delayActiveFollowRangeReloadTime && canAttack)
        reloadingTime = Engine::Random::Range(reloadTime > 1 ? 1.0f : 0.0f, reloadTime);
    weaponState.ChangeState(WeaponState::Start);
}

void Weapon::DelayActive() {
    // The state may have changed during the delay, so only a weapon still at None is started.
    if (weaponState.CurrentState() == WeaponState::None) weaponState.ChangeState(WeaponState::Start);
}

void Weapon::WeaponStart() {
    if (StartWeaponFeedbacks) StartWeaponFeedbacks->PlayFeedbacks(transform().position());
    // Start lasts only for its feedback: the weapon moves on to Reloading from within the change
    // to Start.
    weaponState.ChangeState(WeaponState::Reloading);
}

void Weapon::Update() {
    if (updatePositionOwnerTagObject)
        if (Character* character = owner.Get())
            if (GameObject* anchor = objectFollow.GetAnchor(&character->gameObject()))
                transform().SetPosition(anchor->transform().position());
    const WeaponState state = weaponState.CurrentState();
    // An idle weapon that holds a target refreshes its radar after every half second so spent, and
    // skips the idle step in that frame.
    if (state == WeaponState::Idle && Target())
        if (AIFindTargetInRange* r = Radar()) {
            durationInvalid += Engine::Time::deltaTime();
            if (durationInvalid >= 0.5f) {
                r->RefreshTarget();
                durationInvalid = 0;
                return;
            }
        }
    if (state == WeaponState::Idle)
        WeaponIdle();
    else if (state == WeaponState::Reloading)
        WeaponReloading();
}

void Weapon::WeaponReloading() {
    if (!canAttack) return;  // an attack speed of 0 or less: the reload never ends
    if (reloadingTime > 0) reloadingTime -= Engine::Time::deltaTime();
    if (reloadingTime <= 0) {
        // Idle has to come before the request, since ValidToAttack refuses every other state. A
        // Burst weapon thus fires in the frame its reload ends.
        weaponState.ChangeState(WeaponState::Idle);
        if (mode == WeaponMode::Burst) AttackRequest();
    }
}

void Weapon::WeaponIdle() {
    if (!Target()) return;
    // Requests are spaced by frequencyRequestAttack, so a target that was out of range when added
    // is tried again later.
    currentTimeRequestAttack -= Engine::Time::deltaTime();
    if (currentTimeRequestAttack <= 0) {
        currentTimeRequestAttack = frequencyRequestAttack;
        if (mode == WeaponMode::Burst) AttackRequest();
    }
}

void Weapon::AddTarget(GameObject* target) {
    targets.push_back(target);
    if (mode == WeaponMode::Burst && autoActive) AttackRequest();
}

void Weapon::RemoveTarget(GameObject* target) {
    auto it =
        std::find_if(targets.begin(), targets.end(), [target](const auto& r) { return r.Get() == target; });
    // Only the first match is erased; a target added twice stays until it is removed twice.
    if (it != targets.end()) targets.erase(it);
}

bool Weapon::ValidToAttack() const {
    if (!canAttack || reloadingTime > 0 || weaponState.CurrentState() != WeaponState::Idle) return false;
    if (GameObject* target = Target()) {
        if (checkDistanceTarget) {
            const Engine::Vector2 d = target->transform().position() - transform().position();
            // Range is inclusive: an offset of (3, 4) is a distance of 5 and passes with a
            // rangeAttack of 5. Distance blocks the attack only when a target is required.
            if (std::sqrt(d.x * d.x + d.y * d.y) > rangeAttack && requireTargetToAttack) return false;
        }
    } else if (requireTargetToAttack) {
        return false;
    }
    auto* manager = GameCoreManager::InstanceRaw();
    // No attack is valid while the boss is being shown.
    if (manager && manager->isShowingBoss && manager->isShowingBoss->Value()) return false;
    return true;
}

void Weapon::AfterAttack() {
    // Without a using time the reload follows in the same call. Otherwise the weapon stays in
    // Using, which also blocks further requests, until the timer runs out.
    if (usingTime <= 0) {
        ChangeStateReload();
        return;
    }
    weaponState.ChangeState(WeaponState::Using);
    Invoke("ChangeStateReload", usingTime, [this] { ChangeStateReload(); });
}

void Weapon::AttackRequest() {
    if (ValidToAttack()) {
        RawAttack();
        AfterAttack();
        return;
    }
    const WeaponState state = weaponState.CurrentState();
    if (state == WeaponState::Using) return;
    // A refused request with nothing to aim at makes the radar look again, then the state is
    // brought in line with the remaining reload time.
    if (!Target() && state == WeaponState::Idle)
        if (AIFindTargetInRange* r = Radar()) r->RefreshTarget();
    if (reloadingTime > 0)
        weaponState.ChangeState(WeaponState::Reloading);
    else if (weaponState.CurrentState() != WeaponState::Idle)
        weaponState.ChangeState(WeaponState::Idle);
}

// Skips ValidToAttack, so neither state, reload, target nor range is checked here; only the attack
// speed can forbid it.
void Weapon::SemiTriggerAttack() {
    if (!canAttack) return;
    RawAttack();
    AfterAttack();
}

void Weapon::RawAttack() {
    if (Engine::Trace::Enabled()) {
        GameObject* target = Target();
        Engine::Trace::Event("weapon_attack", {{"weapon", WeaponID()},
                                               {"owner", owner.Get() ? owner->gameObject().name() : ""},
                                               {"target", target ? target->name() : ""}});
    }
    EarlyAttack();
    if (customFlowWeapon)
        CustomManualAttack();
    else
        Attack();
}

void Weapon::EarlyAttack() {
    Character* character = owner.Get();
    for (IDamageBehavior* damage : CacheDamageAble()) {
        // Clearing lets this attack hit objects ignored since the last one; the owner has to be
        // put back each time.
        damage->ClearIgnoreList();
        if (character) damage->IgnoreGameObject(&character->gameObject());
        damage->SetEnabled(true);
    }
    for (RotateToTarget* part : RotateToTargets()) {
        if (freezeRotateOnAttack) part->SetEnabled(false);
        // The direct call aims the part even when the line above has just disabled it, so it
        // freezes on the target's current direction.
        if (forceRotateToTargetBeforeAttack) part->ForceRotateToTarget();
    }
    OnAttackEvent.Invoke();
    const FeedbackAction& feedback = customFlowWeapon ? attackFeedBackManual : AttackFeedbacks;
    if (feedback) feedback->PlayFeedbacks(transform().position());
}

void Weapon::CustomManualAttack() {
    Engine::TweenPlayer* tween = tweenAnimManual.Get();
    if (!tween) return;
    // Stretches or shortens the animation to one reload, so a faster attack speed also plays it
    // faster.
    if (driveAnimFollowReloadTime) tween->duration = reloadTime;
    tween->Play();
}

void Weapon::ChangeStateReload() {
    // Only an attack that went through Using is stopped here; StopWeaponRequest below stops it in
    // any state.
    if (weaponState.CurrentState() == WeaponState::Using) StopAttack();
    if (mode == WeaponMode::Burst) {
        reloadingTime = reloadTime;
        weaponState.ChangeState(WeaponState::Reloading);
        StartReload();
    } else {
        StopWeaponRequest();
    }
}

void Weapon::StopAttack() {
    for (IDamageBehavior* damage : CacheDamageAble()) damage->SetEnabled(false);
    // A locked weapon keeps its aiming parts disabled so they hold the locked direction.
    if (!lockTarget && freezeRotateOnAttack)
        for (RotateToTarget* part : RotateToTargets()) part->SetEnabled(true);
    const FeedbackAction& feedback = customFlowWeapon ? attackFeedBackManual : AttackFeedbacks;
    if (feedback) feedback->StopFeedbacks();
}

void Weapon::StopWeaponRequest() {
    StopAttack();
    weaponState.ChangeState(WeaponState::None);
    StopAllCoroutines();
    // Pending delayed calls are dropped, or a waiting DelayActive could start the weapon again
    // after it was stopped.
    CancelInvoke();
}

void Weapon::LockPositionTarget(GameObject* target) {
    if (!target) return;
    lockTarget = true;
    lockPosition = target->transform().position();
    AIFindTargetInRange* r = Radar();
    if (r) r->ForceTarget(target);
    if (RotateToTarget* part = FirstRotateToTarget()) {
        // The part must turn before it is disabled, because from then on it no longer follows
        // anything.
        part->ForceRotateToTarget();
        part->SetEnabled(false);
    }
    if (r) r->autoFindTarget = false;
    if (LockTargetFeedbacks) LockTargetFeedbacks->PlayFeedbacks(transform().position());
}

void Weapon::OnImpactTarget(Character* target, IDamageBehavior* damageObject) {
    // The weapon's own callback runs for every owner, the global event only for the player's side.
    OnImpactTargetCallback.Invoke(target, damageObject);
    Character* character = owner.Get();
    if (OnPlayerSide(character)) Engine::EventBus::Trigger(ImpactEvent{character, target, damageObject});
}

void Weapon::SpeedAttack(float sa) {
    // Attack speed is shots per second: 2 gives a reload of 0.5 seconds. At 0 or less the old
    // reloadTime stays, which also avoids dividing by zero, and the warning is logged once per
    // weapon object.
    canAttack = sa > 0;
    if (canAttack) {
        reloadTime = 1 / sa;
        return;
    }
    if (!warnedCannotAttack)
        Engine::Log::Warning("weapon '", WeaponID(), "' has an attack speed of ", sa, ": it cannot attack");
    warnedCannotAttack = true;
}

void Weapon::SetDamage(double damage) {
    CurrentDamage = damage;
    // Damage objects take whole numbers, so 12.9 becomes 12 there while CurrentDamage keeps the
    // fraction.
    for (IDamageBehavior* d : CacheDamageAble()) d->DamageCaused = int(damage);
}

void Weapon::SetKnockBackPower(double power) {
    for (IDamageBehavior* d : CacheDamageAble()) d->SetKnockBackPower(float(power));
}

// Refreshes the owner's item controller for this very object first, then the stats, and the
// dependent components last, so that UpdateData runs after both.
void Weapon::RefreshData() {
    if (Character* character = owner.Get())
        for (const auto& controller : character->GetAllUseItemController())
            if (controller && controller->InstanceObject() == &gameObject()) controller->RefreshData();
    for (const auto& stat : statsInstance)
        if (stat) stat->OnRefreshData();
    if (!updateDataTaken) {
        gameObject().GetComponentsInChildren(updateDataControllers, true);
        updateDataTaken = true;
    }
    for (IUpdateData* data : updateDataControllers) data->UpdateData();
}

void Weapon::OnSpawned() {
    // Remembered so that DespawnWeapon can return the object to its pool; without a live pool it
    // is destroyed instead.
    cachePool = Engine::Pool::PoolOf(&gameObject());
}

void Weapon::OnDespawned() {
    durationInvalid = 0;
    // A pooled weapon is used again, so stats from this use must not carry over to the next.
    statsInstance.clear();
    if (GameObject* orb = OrbInterfaceInstance.Get()) orb->SetActive(true);
}

void Weapon::DespawnWeapon() {
    if (Engine::Pool* pool = cachePool.Get()) {
        pool->Despawn(&gameObject());
        return;
    }
    GameObject::Destroy(&gameObject());
}

}  // namespace GRV::Scripts::Core
