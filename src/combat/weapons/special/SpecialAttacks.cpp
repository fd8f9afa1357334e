/*
 * Four item controllers that count the attacks of a boomerang weapon and turn the one completing
 * the count into a special attack, by writing the weapon's timing, damage factor or movement
 * fields. Each follows the same path: Init finds the weapon, OnStart hooks its attack event,
 * OnAttack chooses between ordinary and special, and OnDestroy puts the weapon back and unhooks.
 * The support object holds what they share: the weapon handle, the counter, the sibling
 * controllers and the hit box tween. The scythe also listens for deaths and turns its kills into a
 * damage bonus. Init has to come before OnStart, because hooking needs the weapon handle.
 */
#include "combat/weapons/special/SpecialAttacks.h"

#include "combat/boosters/HitTriggers.h"
#include "combat/weapons/BoomerangWeapon.h"
#include "combat/weapons/SubWeaponSpawner.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/stats/BoosterWeaponStat.h"
#include "engine/GameObject.h"
#include "engine/Pool.h"
#include "engine/TweenPlayer.h"
#include "engine/feedback/FeedbackPlayer.h"
#include "engine/physics/Collider2D.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/GameObjectExtensions.h"
#include "run/actors/Character.h"
#include "run/core/GameState.h"
#include "run/damage/IDamageBehavior.h"

namespace GRV::Scripts::Core {

ENGINE_REGISTER_TYPE(ScytheOfDeath);
ENGINE_REGISTER_TYPE(SkillSwordLaser);
ENGINE_REGISTER_TYPE(SkillGayNhuY);
ENGINE_REGISTER_TYPE(SkillThunder);

namespace {

constexpr int POOL_SIZE = 10;
// Seconds a kill visual of the scythe stays before it goes back to its pool.
constexpr float StealVisualSeconds = 0.6f;

// The factor is overwritten, not multiplied in, so passing 1 brings back ordinary damage whatever
// was set before.
void SetDamageFactor(BoomerangWeapon& weapon, float factor) {
    for (IDamageBehavior* damage : weapon.CacheDamageAble()) damage->factorDamage = factor;
}

// Without a levelling rule the base value holds at each level.
float LevelValue(const std::shared_ptr<IMathUpLevel>& rule, float base, int level) {
    return rule ? float(rule->GetValueAtLevel(base, level)) : base;
}

bool AnyController(const IBaseUseItemController&) {
    return true;
}

// The filter for a controller that switches only the on-impact effects of its weapon and leaves
// its other controllers alone.
bool IsCastEffectOnImpact(const IBaseUseItemController& controller) {
    return dynamic_cast<const CastEffectOnImpact*>(&controller) != nullptr;
}

// Null when the register does not exist, so callers test the result before adding or removing a
// listener.
GameStateVariable* RunState() {
    VariablesAndEventsRegister* shared = VariablesAndEventsRegister::Instance();
    return shared ? shared->gameState.Get() : nullptr;
}

}  // namespace

// ---------------- what the four share ----------------

void SpecialAttackSupport::Take(const IBaseUseItemController& controller) {
    // With no bound object, or one without a BoomerangWeapon, the handle is empty and the later
    // steps that need the weapon return early or skip it.
    Engine::GameObject* bound = controller.InstanceObject();
    weapon = bound ? bound->GetComponent<BoomerangWeapon>() : nullptr;
}

void SpecialAttackSupport::Hook(std::function<void()> onAttack) {
    // Dropping the earlier listener first keeps a repeated call from leaving two behind, which
    // would count one attack twice.
    Unhook();
    if (BoomerangWeapon* w = weapon.Get()) attackId = w->OnAttackEvent.AddListener(std::move(onAttack));
}

void SpecialAttackSupport::Unhook() {
    // An id of 0 means nothing is hooked, so calling this twice, or after the weapon is gone, does
    // no harm to the listener list.
    if (BoomerangWeapon* w = weapon.Get(); w && attackId) w->OnAttackEvent.RemoveListener(attackId);
    attackId = 0;
}

// True on the attack that completes the count, which also restarts it. With a count of 3, calls
// one and two bring index to 1 and 2 and return false; the third reaches 3, resets index to 0 and
// returns true. A count of 1 or less makes each attack special.
bool SpecialAttackSupport::Count(int count) {
    ++index;
    if (index < count) return false;
    index = 0;
    return true;
}

// Collects the controllers bound to the same weapon object that pass the filter. The list is built
// once, at the first call, so controllers the owner gains later are not in it. The flag is set
// before the owner is checked, so a call without an owner or bound object leaves the list empty
// for good.
void SpecialAttackSupport::TakeSiblings(const IBaseUseItemController& self,
                                        bool (*passes)(const IBaseUseItemController&)) {
    if (siblingsTaken) return;
    siblingsTaken = true;
    Character* owner = self.Owner();
    Engine::GameObject* bound = self.InstanceObject();
    if (!owner || !bound) return;
    for (const auto& controller : owner->GetAllUseItemController())
        if (controller && controller->InstanceObject() == bound && passes(*controller))
            siblings.push_back(controller);
}

void SpecialAttackSupport::SwitchSiblings(const IBaseUseItemController& self, bool active) {
    // The list holds weak references, so a controller that has since been released is skipped. The
    // caller may be in the list itself and is passed over, or it would switch itself off with the
    // rest.
    for (const auto& entry : siblings)
        if (auto sibling = entry.lock(); sibling && sibling.get() != &self) sibling->SetIsActive(active);
}

Engine::FeedbackPlayer* SpecialAttackSupport::SkillFeedback() {
    BoomerangWeapon* w = weapon.Get();
    if (!w) return nullptr;
    // The buffer is static to spare an allocation on each call; it is shared by all weapons and
    // its contents are valid only until the next call.
    static std::vector<Engine::FeedbackPlayer*> players;
    players.clear();
    w->gameObject().GetComponentsInChildren(players, true);
    // The first player on a child whose name contains "Skill", with that capital, is taken. One on
    // the weapon's own object is ignored even if the name matches.
    for (Engine::FeedbackPlayer* player : players)
        if (&player->gameObject() != &w->gameObject() &&
            player->gameObject().name().find("Skill") != std::string::npos)
            return player;
    return nullptr;
}

// Remembers the resting scale that Swell returns to. Call it while the hit box is at rest, since a
// scale read in mid-swell would become the new resting one.
void SpecialAttackSupport::TakeHitBoxScale() {
    BoomerangWeapon* w = weapon.Get();
    Engine::Collider2D* box = w ? w->hitBox.Get() : nullptr;
    hitBoxObject = box ? &box->gameObject() : nullptr;
    if (Engine::GameObject* object = hitBoxObject.Get()) cacheScale = object->transform().localScale();
}

// Grows the hit box to factor times its resting scale and back, half the time each way: factor 2
// over 0.5 s reaches double size at 0.25 s and is back at 0.5 s, when onDone runs.
void SpecialAttackSupport::Swell(float factor, float seconds, std::function<void()> onDone) {
    Engine::GameObject* object = hitBoxObject.Get();
    // Without a hit box there is nothing to animate, but onDone still runs, at once and inside
    // this call, so the caller's closing steps are not lost.
    if (!object) {
        if (onDone) onDone();
        return;
    }
    swell.Kill();
    Engine::Transform& box = object->transform();
    // Starting again from the resting scale keeps a swell that interrupts another from beginning
    // at a half-grown size.
    box.SetLocalScale(cacheScale);
    swell = Engine::Tween::Sequence()
                .Append(Engine::Tween::Scale(box, cacheScale * factor, seconds / 2))
                .Append(Engine::Tween::Scale(box, cacheScale, seconds / 2))
                .AppendCallback(std::move(onDone));
}

void SpecialAttackSupport::EndSwell() {
    // Read before Kill, which ends the tween. A swell cut short does not reach the callback that
    // clears usingTime, so it is cleared below instead; after a finished swell the field is left
    // alone.
    const bool running = swell.IsActive();
    swell.Kill();
    swell = {};
    if (Engine::GameObject* object = hitBoxObject.Get()) object->transform().SetLocalScale(cacheScale);
    if (BoomerangWeapon* w = weapon.Get(); w && running) w->usingTime = 0;
}

// ---------------- ScytheOfDeath ----------------

ScytheOfDeath::~ScytheOfDeath() {
    // Covers a controller destroyed without OnDestroy: the bus and the state listener both hold
    // this object's address and would otherwise call into freed memory.
    if (listening) Engine::EventBus::RemoveListener<CharacterDeathEvent>(this);
    DropStateListener();
}

float ScytheOfDeath::DamageBoosterOnKill() const {
    return LevelValue(levelUpBoosterDamage, damageBoosterOnKill, Level());
}

void ScytheOfDeath::Init(Character* owner, const BaseItem* mainItem,
                         std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) {
    BaseUseItemControllerCore::Init(owner, mainItem, std::move(slot));
    support.Take(*this);
}

void ScytheOfDeath::OnStart() {
    BaseUseItemControllerCore::OnStart();
    BoomerangWeapon* w = support.weapon.Get();
    if (!w) return;
    support.Hook([this] { OnAttack(); });
    Engine::EventBus::AddListener<CharacterDeathEvent>(this);
    listening = true;
    // The controller and the weapon's stat list share this one object, so a later write to its
    // baseUnit reaches the weapon without touching the list. The guard keeps a second start from
    // adding it twice.
    if (!cacheBoosterOnKill) {
        cacheBoosterOnKill = std::make_shared<BoosterWeaponStat>();
        cacheBoosterOnKill->stat.StatID = GRVUltis::Constant::STAT_DAMAGE_ID;
        cacheBoosterOnKill->stat.baseUnit = DamageBoosterOnKill();
        w->statsInstance.push_back(cacheBoosterOnKill);
    }
    // Kills add up over a run and start again from zero once the game ends. Only the count changes
    // here; the bonus follows when RefreshData next runs.
    if (GameStateVariable* state = RunState())
        stateListener = state->AddListener([this](const GameState& value) {
            if (value == GameState::EndGame) killCount = 0;
        });
    support.TakeHitBoxScale();
}

void ScytheOfDeath::DropStateListener() {
    if (GameStateVariable* state = RunState(); state && stateListener) state->RemoveListener(stateListener);
    stateListener = 0;
}

void ScytheOfDeath::OnAttack() {
    BoomerangWeapon* w = support.weapon.Get();
    if (!w) return;
    support.TakeSiblings(*this, &AnyController);
    if (!support.Count(countActive)) {
        // On ordinary attacks the weapon's other controllers are off, so their effects accompany
        // the special attack only.
        support.SwitchSiblings(*this, false);
        return;
    }
    // Set before Swell, which takes its duration from this field.
    w->usingTime = usingTime;
    support.SwitchSiblings(*this, true);
    Engine::Ref<Engine::FeedbackPlayer> feedback = support.SkillFeedback();
    if (Engine::FeedbackPlayer* player = feedback.Get()) player->PlayFeedbacks();
    // The tween can outlast the weapon or this controller, so the callback captures handles that
    // it checks again, and not this.
    Engine::Ref<BoomerangWeapon> held = w;
    support.Swell(factorScale, w->usingTime, [feedback, held] {
        if (Engine::FeedbackPlayer* player = feedback.Get()) player->StopFeedbacks();
        if (BoomerangWeapon* weapon = held.Get()) weapon->usingTime = 0;
    });
}

void ScytheOfDeath::RefreshData() {
    // The bonus is worked out afresh from the count, not added to, so repeated refreshes do not
    // pile up: 0.5 a kill with 4 kills gives 2 each time.
    if (cacheBoosterOnKill) cacheBoosterOnKill->stat.baseUnit = double(DamageBoosterOnKill()) * killCount;
}

void ScytheOfDeath::OnBusEvent(const CharacterDeathEvent& record) {
    BoomerangWeapon* w = support.weapon.Get();
    Character* owner = Owner();
    // Only kills made by this owner with this very weapon count, so two scythes on one actor keep
    // separate totals; the owner's own death is ignored.
    if (!w || !owner || !record.deathEntity || record.deathEntity == owner) return;
    if (record.characterCause != owner || record.weaponCause != w) return;
    const Engine::Template* visual = prefabStealDamage.Get();
    if (!visual) return;
    Engine::Ref<Engine::Pool> pool;
    if (Engine::GameObject* spawned =
            GameObjectExtensions::SpawnFromPool(*visual, GRVUltis::Constant::POOL_VFX, pool, POOL_SIZE)) {
        spawned->transform().SetPosition(record.deathEntity->transform().position());
        if (Engine::Pool* p = pool.Get()) p->Despawn(spawned, StealVisualSeconds);
    }
    // The count goes up before the refresh, so that a bonus recomputed from it includes this kill.
    ++killCount;
    w->RefreshData();
}

void ScytheOfDeath::OnDestroy() {
    if (listening) Engine::EventBus::RemoveListener<CharacterDeathEvent>(this);
    listening = false;
    DropStateListener();
    // The booster is matched by address, so other boosters of the same stat stay. Left in the
    // list, it would keep giving the kill bonus after this controller is gone.
    if (BoomerangWeapon* w = support.weapon.Get(); w && cacheBoosterOnKill)
        std::erase_if(w->statsInstance,
                      [this](const auto& s) { return s.get() == cacheBoosterOnKill.get(); });
    support.EndSwell();
    support.Unhook();
    BaseUseItemControllerCore::OnDestroy();
}

// Copies the authored settings; the kill count, the booster and the listeners belong to one
// equipped scythe and are not copied here.
std::shared_ptr<IBaseUseItemController> ScytheOfDeath::Clone() const {
    auto clone = CloneBase();
    clone->prefabStealDamage = prefabStealDamage;
    clone->damageBoosterOnKill = damageBoosterOnKill;
    clone->levelUpBoosterDamage = levelUpBoosterDamage;
    clone->factorScale = factorScale;
    clone->countActive = countActive;
    clone->usingTime = usingTime;
    return clone;
}

// ---------------- SkillSwordLaser ----------------

float SkillSwordLaser::DamageFactor() const {
    return LevelValue(levelUpDamageFactor, damageFactor, Level());
}

// The levelled value is cut to a whole number, so 2.9 means every second attack.
int SkillSwordLaser::CountActive() const {
    return int(LevelValue(levelUpCountActive, float(countActive), Level()));
}

void SkillSwordLaser::Init(Character* owner, const BaseItem* mainItem,
                           std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) {
    BaseUseItemControllerCore::Init(owner, mainItem, std::move(slot));
    support.Take(*this);
}

void SkillSwordLaser::OnStart() {
    BaseUseItemControllerCore::OnStart();
    support.Hook([this] { OnAttack(); });
}

void SkillSwordLaser::OnAttack() {
    BoomerangWeapon* w = support.weapon.Get();
    if (!w) return;
    // The count is worked out at each attack, so a level gained between two specials already
    // applies to the run in progress. An ordinary attack undoes what the special one before it
    // set.
    if (!support.Count(CountActive())) {
        w->usingTime = 0;
        w->customFlowWeapon = false;
        SetDamageFactor(*w, 1);
        return;
    }
    w->usingTime = usingTime;
    SetDamageFactor(*w, DamageFactor());
    w->customFlowWeapon = true;
}

void SkillSwordLaser::OnDestroy() {
    // A weapon going back to its pool in the middle of a special attack comes back ordinary.
    if (BoomerangWeapon* w = support.weapon.Get(); w && w->customFlowWeapon) {
        w->usingTime = 0;
        w->customFlowWeapon = false;
        SetDamageFactor(*w, 1);
    }
    support.Unhook();
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> SkillSwordLaser::Clone() const {
    auto clone = CloneBase();
    clone->damageFactor = damageFactor;
    clone->levelUpDamageFactor = levelUpDamageFactor;
    clone->usingTime = usingTime;
    clone->countActive = countActive;
    clone->levelUpCountActive = levelUpCountActive;
    return clone;
}

// ---------------- SkillGayNhuY ----------------

float SkillGayNhuY::DamageFactor() const {
    return LevelValue(levelUpDamageFactor, damageFactor, Level());
}

void SkillGayNhuY::Init(Character* owner, const BaseItem* mainItem,
                        std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) {
    BaseUseItemControllerCore::Init(owner, mainItem, std::move(slot));
    support.Take(*this);
}

void SkillGayNhuY::OnStart() {
    BaseUseItemControllerCore::OnStart();
    support.Hook([this] { OnAttack(); });
    support.TakeHitBoxScale();
}

void SkillGayNhuY::OnAttack() {
    BoomerangWeapon* w = support.weapon.Get();
    if (!w) return;
    support.TakeSiblings(*this, &AnyController);
    // The raised damage factor lasts past the end of the swell, until the next ordinary attack or
    // OnDestroy sets it back to 1.
    if (!support.Count(countActive)) {
        SetDamageFactor(*w, 1);
        support.SwitchSiblings(*this, false);
        return;
    }
    w->usingTime = usingTime;
    SetDamageFactor(*w, DamageFactor());
    support.SwitchSiblings(*this, true);
    Engine::Ref<Engine::FeedbackPlayer> feedback = support.SkillFeedback();
    if (Engine::FeedbackPlayer* player = feedback.Get()) player->PlayFeedbacks();
    Engine::Ref<BoomerangWeapon> held = w;
    // When the swell ends usingTime goes back to 0 and the feedback stops; without a hit box this
    // happens immediately.
    support.Swell(factorScale, w->usingTime, [feedback, held] {
        if (BoomerangWeapon* weapon = held.Get()) weapon->usingTime = 0;
        if (Engine::FeedbackPlayer* player = feedback.Get()) player->StopFeedbacks();
    });
}

void SkillGayNhuY::OnDestroy() {
    // The factor may still be raised from the last special attack, so it is reset whether or not a
    // swell is running.
    if (BoomerangWeapon* w = support.weapon.Get()) SetDamageFactor(*w, 1);
    support.EndSwell();
    support.Unhook();
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> SkillGayNhuY::Clone() const {
    auto clone = CloneBase();
    clone->factorScale = factorScale;
    clone->damageFactor = damageFactor;
    clone->levelUpDamageFactor = levelUpDamageFactor;
    clone->usingTime = usingTime;
    clone->countActive = countActive;
    return clone;
}

// ---------------- SkillThunder ----------------

void SkillThunder::Init(Character* owner, const BaseItem* mainItem,
                        std::shared_ptr<::GRV::Scripts::Core::SlotInventory> slot) {
    BaseUseItemControllerCore::Init(owner, mainItem, std::move(slot));
    support.Take(*this);
}

void SkillThunder::OnStart() {
    BaseUseItemControllerCore::OnStart();
    support.Hook([this] { OnAttack(); });
}

void SkillThunder::OnAttack() {
    BoomerangWeapon* w = support.weapon.Get();
    if (!w) return;
    support.TakeSiblings(*this, &IsCastEffectOnImpact);
    // Counted here and not through Count because countActive is compared as a float: 2.5 makes the
    // third attack special, where a cast to int would make it the second.
    ++support.index;
    if (float(support.index) < countActive) {
        special = false;
        support.SwitchSiblings(*this, false);
        w->freeSpace = false;
        w->moveToTarget = false;
        // Puts the skill tween back at its start pose. The handle is empty until a special attack
        // has found the tween, so earlier ordinary attacks skip this.
        if (Engine::TweenPlayer* tween = tweenSkill.Get()) tween->Sample(0);
        w->usingTime = 0;
        w->holdingTime = 0;
        return;
    }
    support.SwitchSiblings(*this, true);
    support.index = 0;
    special = true;
    w->freeSpace = true;
    w->moveToTarget = true;
    // The attack is a move out, a hold and a move back. The weapon's holdingTime is a share of the
    // whole, not seconds: moving 0.5 s and holding 1 s gives a usingTime of 2 and a share of 0.5.
    // The test avoids dividing by zero when both times are 0.
    const float total = 2 * movingTime + holdingTime;
    w->usingTime = total;
    w->holdingTime = total > 0 ? holdingTime / total : 0;
    skillFeedBack = support.SkillFeedback();
    if (Engine::FeedbackPlayer* feedback = skillFeedBack.Get()) {
        feedback->PlayFeedbacks();
        tweenSkill = feedback->GetComponent<Engine::TweenPlayer>();
    }
    if (Engine::TweenPlayer* tween = tweenSkill.Get()) {
        tween->Rewind();
        // The same total as the weapon's usingTime, so the visual and the attack end together.
        tween->duration = holdingTime + 2 * movingTime;
        tween->Play();
    }
    // A strike still waiting from the previous special attack is dropped, so at most one is
    // pending.
    thunder.Kill();
    Engine::Ref<BoomerangWeapon> held = w;
    // The strike comes timeExecuteThunder seconds into the attack. The weapon is held by handle
    // because it may be gone by then, and one without a SubWeaponSpawner spawns nothing.
    thunder = Engine::Tween::Sequence().AppendInterval(timeExecuteThunder).AppendCallback([held] {
        if (BoomerangWeapon* weapon = held.Get())
            if (auto* spawner = weapon->GetComponent<SubWeaponSpawner>()) spawner->Spawn();
    });
}

void SkillThunder::OnDestroy() {
    // Stops a pending strike from being spawned by a weapon that has already been put away.
    thunder.Kill();
    thunder = {};
    // A weapon going back to its pool after a special attack comes back ordinary.
    if (BoomerangWeapon* w = support.weapon.Get(); w && special) {
        w->freeSpace = false;
        w->moveToTarget = false;
        w->usingTime = 0;
        w->holdingTime = 0;
    }
    support.Unhook();
    BaseUseItemControllerCore::OnDestroy();
}

std::shared_ptr<IBaseUseItemController> SkillThunder::Clone() const {
    auto clone = CloneBase();
    clone->factorScale = factorScale;
    clone->movingTime = movingTime;
    clone->holdingTime = holdingTime;
    clone->timeExecuteThunder = timeExecuteThunder;
    return clone;
}

}  // namespace GRV::Scripts::Core
