/*
 * Carries one actor from set-up through play to death and reuse. Initialization binds the record
 * and orders the abilities, EnableCharacter starts input, abilities and skills, and the frame
 * loops then drive whatever is in the lists until OnDeath pushes Dead, calls DisableCharacter and
 * ends the effects. Abilities learn of changes through callbacks made from here, so the actor's
 * own state is set before they are told. Controllers can re-enter the actor and change the lists
 * they sit in, which is why the code holds a shared pointer around their calls and erases by
 * identity.
 */
#include "run/actors/Character.h"

#include <algorithm>
#include <cmath>

#include "combat/boosters/IBaseUseItemController.h"
#include "combat/skills/IActiveController.h"
#include "combat/skills/ISkillController.h"
#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/BaseItem.h"
#include "data/items/CharacterItem.h"
#include "data/stats/IBaseStatController.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "run/actors/AnimatorMachine.h"
#include "run/actors/CharacterAbility.h"
#include "run/actors/CharacterHandleWeapon.h"
#include "run/core/GameCoreManager.h"
#include "run/damage/Health.h"
#include "run/effects/EffectInstance.h"
#include "run/effects/IBaseEffectController.h"
#include "run/input/MasterInput.h"

namespace GRV::Scripts::Core {

namespace {

// Removes this very entry (by identity) when it is still in the list.
template <class T>
bool EraseEntry(std::vector<std::shared_ptr<T>>& list, const T* entry) {
    // The caller has to hold its own shared pointer to the entry, because the erase may drop the
    // last one in the list. The result tells whether the entry was still there, which callers use
    // to avoid ending an effect twice.
    auto it = std::find_if(list.begin(), list.end(), [entry](const auto& e) { return e.get() == entry; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

}  // namespace

Character::Character() {
    // The lists the actor fills while it plays are sized once, so a steady frame allocates nothing.
    effectControllers.reserve(8);
    useItemControllers.reserve(8);
    fillColors.reserve(4);
}

// Defined here because the header only declares MasterInput, and the unique_ptr member needs the
// complete type to delete it.
Character::~Character() = default;

// ---------------- set-up and the way into and out of play ----------------

void Character::Initialization(std::shared_ptr<CharacterInstanceSave> data) {
    Data = std::move(data);
    if (Data && Data->inventory) Data->inventory->Owner = this;
    // Cleared directly, without stopping feedbacks or telling the abilities, which are initialised
    // again below.
    conditionStates.clear();

    std::vector<CharacterAbility*> found;
    gameObject().GetComponents(found);
    // The sort is stable, so abilities of equal order keep the order of the components: orders 2,
    // 1, 1 become 1, 1, 2 with the two 1s as they were found.
    std::stable_sort(found.begin(), found.end(), [](const CharacterAbility* a, const CharacterAbility* b) {
        return a->orderAbility < b->orderAbility;
    });
    // The whole list is filled before the first ability is initialised, so an ability that looks
    // through its siblings finds all of them in their final order.
    abilities.assign(found.begin(), found.end());
    for (CharacterAbility* ability : found) {
        ability->SetCharacterOnwer(this);
        ability->Initialization();
    }
    // Comes after the loop because Flip also calls the abilities, which need their owner by then.
    // When the initial facing equals the current one, as with NONE on a new actor, the call does
    // nothing.
    Flip(initializationFacing);
    if (fillExp) ShowExperience();
    isInitialized = true;
}

void Character::SetActiveInput(bool value) {
    // Acts only on the change from off to on; a second call with true neither replaces the input
    // object nor tells the abilities again.
    if (value && !ActiveInputByDefault) {
        controller = std::make_unique<MasterInput>();
        controller->Enable();
        enableInput = true;
        for (auto& ability : abilities)
            if (ability) ability->OnEnableInput(true);
    }
    ActiveInputByDefault = value;
}

void Character::EnableCharacter() {
    // The input object outlives DisableCharacter, so a reused actor enables the one it has instead
    // of creating another.
    if (ActiveInputByDefault) {
        if (!controller) controller = std::make_unique<MasterInput>();
        controller->Enable();
        enableInput = true;
    }
    // A reused actor comes back at its initial health (a fresh one gets it on its first frame).
    if (Health* health = GetComponent<Health>(); health && health->IsDead()) health->Revive();
    // Every ability hears the input state before the first one is enabled, also when the state is
    // false, so none starts with the value of an earlier life.
    for (auto& ability : abilities)
        if (ability) ability->OnEnableInput(enableInput);
    for (auto& ability : abilities)
        if (ability) ability->EnableAbility();
    for (auto& component : enableWithCharacter)
        if (component) component->SetEnabled(true);
    // item can be non-null only when Data is, so the loop reads Data without a check of its own.
    const CharacterItem* item = Data ? Data->CharacterItem() : nullptr;
    if (item)
        for (const auto& prototype : item->SkillController) {
            if (!prototype) continue;
            // The prototypes belong to the item, so each actor runs its own clones. The level is
            // set before Init and OnStart so that both can use it. Clones are appended on each
            // call, so a second EnableCharacter without DisableCharacter in between would double
            // the skills.
            std::shared_ptr<ISkillController> skill = prototype->Clone();
            skill->SetLevel(Data->levelCharacterUpgrade);
            skill->Init(this);
            skill->OnStart();
            skillControllers.push_back(std::move(skill));
        }
}

void Character::DisableCharacter() {
    // Only the running state is cleared. ActiveInputByDefault stays as it was, so the next
    // EnableCharacter gives the input back.
    if (enableInput) {
        if (controller) controller->Disable();
        enableInput = false;
    }
    for (auto& ability : abilities)
        if (ability) ability->DisableAbility();
    for (auto& ability : abilities)
        if (ability) ability->OnEnableInput(enableInput);
    for (auto& component : enableWithCharacter)
        if (component) component->SetEnabled(false);
    // Takes the last skill until none is left, rather than iterating, because OnDestroy may itself
    // change the list. The local pointer keeps the skill alive during the call, and a skill that
    // has already removed itself is simply not found by the erase.
    while (!skillControllers.empty()) {
        std::shared_ptr<ISkillController> skill = skillControllers.back();
        skill->OnDestroy();
        EraseEntry(skillControllers, skill.get());
    }
}

void Character::OnDeath() {
    // Dead goes on the stack first, so abilities see it in OnChangeState before they are disabled,
    // and anything that asks IsDead during the clean-up gets true.
    AddConditionState(CharacterConditionStates::Dead);
    DisableCharacter();
    while (!effectControllers.empty()) {
        std::shared_ptr<IBaseEffectController> effect = effectControllers.back();
        effect->OnDisable();
        EraseEntry(effectControllers, effect.get());
    }
    // The actor has to pass through Initialization again before it counts as initialised. The
    // shared pointer put in the cache keeps the record alive apart from this actor.
    isInitialized = false;
    if (GameCoreManager* core = GameCoreManager::Instance())
        if (Data) core->CacheDataEnemy.push_back(Data);
}

void Character::OnRevive() {
    // Also when Initialization has emptied the stack already: the death feedback still stops.
    RemoveAllConditionState(CharacterConditionStates::Dead);
    // Sends the cleared death flag to the animator at once instead of on the next Update.
    UpdateAnimator(false);
}

void Character::OnDespawned() {
    // A stat's total is the sum of its contributors, so entries left from this life would be added
    // to those of the next one.
    statsInstance.clear();
}

// ---------------- the frame loops ----------------

void Character::Awake() {
    // The answer is cached so that a frame does not search the parameters by name. A back end set
    // later needs UpdateAnimator(true) to have it read again.
    animationDeathExist = _animatorModel && _animatorModel->HasParameter(DEATH_ANIMATION);
}

void Character::OnEnable() {
    // The flag keeps a repeated enable from registering twice. fillExp has to be set by the time
    // the component is enabled, or the actor does not listen until it is enabled again.
    if (fillExp && !listeningExp) {
        Engine::EventBus::AddListener<ChangeExpEvent>(this);
        listeningExp = true;
    }
}

void Character::OnDisable() {
    // Tests the flag and not fillExp, since the bar may be gone by now while the registration
    // still has to be taken back.
    if (listeningExp) {
        Engine::EventBus::RemoveListener<ChangeExpEvent>(this);
        listeningExp = false;
    }
}

void Character::Update() {
    if (BossIntroduction()) return;
    // Runs before the early return below, so that a dead or paused actor still passes its death
    // flag to the animator.
    UpdateAnimator(false);
    if (HasConditionState(CharacterConditionStates::Paused) || IsDead()) return;

    for (size_t i = 0; i < abilities.size(); ++i)
        if (CharacterAbility* ability = abilities[i].Get(); ability && ability->AbilityAuthorized())
            ability->EveryFrame();

    // Each walk holds the entry while it runs, so an update that ends the actor or removes entries
    // cannot pull it from under the call; indices past the end after such an update are skipped.
    for (size_t i = useItemControllers.size(); i-- > 0;) {
        if (i >= useItemControllers.size()) continue;
        std::shared_ptr<IBaseUseItemController> running = useItemControllers[i];
        // An inactive controller is neither updated nor asked whether it is complete; it stays in
        // the list until it becomes active again or is removed.
        if (!running->IsActive()) continue;
        running->UpdateController();
        if (running->isComplete()) {
            running->OnDestroy();
            EraseEntry(useItemControllers, running.get());
        }
    }
    for (size_t i = effectControllers.size(); i-- > 0;) {
        if (i >= effectControllers.size()) continue;
        std::shared_ptr<IBaseEffectController> effect = effectControllers[i];
        effect->Update();
        // The update killed the actor, whose death ended every effect.
        if (effectControllers.empty()) break;
        // OnDisable runs only if this call took the effect out of the list. If something during
        // the update had already ended and removed it, the erase fails and the effect is not ended
        // a second time.
        if (effect->EndEffect() && EraseEntry(effectControllers, effect.get())) effect->OnDisable();
    }
    for (size_t i = skillControllers.size(); i-- > 0;) {
        if (i >= skillControllers.size()) continue;
        std::shared_ptr<ISkillController> skill = skillControllers[i];
        // Inactive skills keep their place, ready for ActiveSkill; this walk removes none, and
        // they leave the list in DisableCharacter.
        if (skill->IsActive()) skill->Update();
    }
}

void Character::LateUpdate() {
    if (BossIntroduction()) return;
    // Paused and Dead are not tested here or in FixedUpdate, unlike in Update: whether an ability
    // runs in these steps rests on its AbilityAuthorized alone.
    for (size_t i = 0; i < abilities.size(); ++i)
        if (CharacterAbility* ability = abilities[i].Get(); ability && ability->AbilityAuthorized())
            ability->LateEveryFrame();
}

void Character::FixedUpdate() {
    if (BossIntroduction()) return;
    for (size_t i = 0; i < abilities.size(); ++i)
        if (CharacterAbility* ability = abilities[i].Get(); ability && ability->AbilityAuthorized())
            ability->FixedEveryFrame();
}

// ---------------- the condition stack ----------------

void Character::AddConditionState(CharacterConditionStates state) {
    conditionStates.push_back(state);
    PlayConditionFeedback(state);
    OnStateChange();
}

void Character::RemoveConditionState(CharacterConditionStates state) {
    // Takes out one occurrence only. With Paused pushed twice, the first call leaves one, so
    // HasConditionState stays true and the feedback goes on; the second call stops it. Removing a
    // state that is absent still stops its feedbacks and notifies the abilities.
    auto it = std::find(conditionStates.begin(), conditionStates.end(), state);
    if (it != conditionStates.end()) conditionStates.erase(it);
    if (!HasConditionState(state)) StopConditionFeedbacks(state);
    OnStateChange();
}

void Character::RemoveAllConditionState(CharacterConditionStates state) {
    std::erase(conditionStates, state);
    StopConditionFeedbacks(state);
    OnStateChange();
}

bool Character::HasConditionState(CharacterConditionStates state) const {
    return std::find(conditionStates.begin(), conditionStates.end(), state) != conditionStates.end();
}

void Character::OnStateChange() {
    // Walks by index and reads the size each time, because an ability may push or remove a state
    // from its callback and so re-enter this method.
    for (size_t i = 0; i < abilities.size(); ++i)
        if (CharacterAbility* ability = abilities[i].Get()) ability->OnChangeState();
}

void Character::PlayConditionFeedback(CharacterConditionStates state) {
    for (const auto& entry : animationBehaviorOnChangeCondition)
        if (entry.conditionState == state) {
            if (entry.feedbackAction) entry.feedbackAction->PlayFeedbacks(transform().position());
            // The first record of the state decides, even when its feedback is empty; later
            // records of the same state are not played.
            return;
        }
}

void Character::StopConditionFeedbacks(CharacterConditionStates state) {
    for (const auto& entry : animationBehaviorOnChangeCondition)
        if (entry.conditionState == state && entry.feedbackAction) entry.feedbackAction->StopFeedbacks();
}

// ---------------- status effects ----------------

void Character::CastEffect(Character* affected, const EffectInstance& effectInstance, Weapon* weaponCause,
                           int level) {
    if (!affected || !effectInstance.effectController) return;
    std::shared_ptr<IBaseEffectController> effect = effectInstance.effectController;
    // An effect that stays a while is cloned even when it acts at once: a shared object in several
    // actors' lists would share its countdown, target, tint and visual.
    if (effect->HaveToClone() || effect->DurationEffect() > 0) effect = effect->Clone();
    if (!effect) return;
    effect->SetLevel(level);
    effect->SetDataEffect(effectInstance.effect);
    effect->InitData(affected, weaponCause, effectInstance.effect);
    // Listeners get a raw pointer that the local shared pointer keeps alive for the call. They run
    // after InitData, so their changes are not overwritten by it, and before the target enables
    // the effect.
    CastEffectEvent.Invoke(CastEffectInfo{effect.get(), weaponCause, this});
    affected->ApplyEffect(std::move(effect), weaponCause);
}

void Character::ApplyEffect(std::shared_ptr<IBaseEffectController> controller, Weapon* weaponCause) {
    if (!controller) return;
    // Keeps the replaced effect alive after it has left the list, so that the new one can still
    // read it in MergeOldEffect.
    std::shared_ptr<IBaseEffectController> old;
    for (const auto& running : effectControllers)
        if (running && running->DataEffect() == controller->DataEffect() &&
            running->Chanel() == controller->Chanel()) {
            old = running;
            break;
        }
    if (old) {
        old->OnDisable();
        EraseEntry(effectControllers, old.get());
    }
    effectControllers.push_back(controller);
    // Merging comes before OnEnable, so the effect starts with what it took over from the old one.
    if (old) controller->MergeOldEffect(*old);
    controller->OnEnable();
    // OnEnable may kill the actor, and OnDeath then disables and removes this effect; the erase
    // finds nothing in that case and OnDisable is not repeated.
    if (controller->EndEffect() && EraseEntry(effectControllers, controller.get())) controller->OnDisable();
}

// ---------------- use-item controllers ----------------

void Character::AddUseItemController(std::shared_ptr<IBaseUseItemController> controller) {
    if (!controller) return;
    auto same = std::find_if(useItemControllers.begin(), useItemControllers.end(), [&](const auto& running) {
        return running->MainItem() == controller->MainItem() && running->Owner() == controller->Owner();
    });
    // The new controller decides whether it is a singleton. One that is not runs beside those of
    // the same item and owner.
    if (same != useItemControllers.end() && controller->isSingleton()) {
        std::shared_ptr<IBaseUseItemController> replaced = *same;
        replaced->OnDestroy();
        EraseEntry(useItemControllers, replaced.get());
    }
    // Starts before it joins the list, so a lookup made during OnStart does not find it. One that
    // needs no updates does its work here and is ended straight away.
    controller->OnStart();
    const bool kept = controller->NeedUpdate();
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("useItem", {{"character", gameObject().name()},
                                         {"controller", controller->TypeName()},
                                         {"item", controller->MainItem() ? controller->MainItem()->ID : ""},
                                         {"kept", kept}});
    if (!kept) {
        controller->OnDestroy();
        return;
    }
    useItemControllers.push_back(std::move(controller));
}

void Character::RemoveUseItemController(const std::shared_ptr<IBaseUseItemController>& controller) {
    if (!controller) return;
    auto it = std::find(useItemControllers.begin(), useItemControllers.end(), controller);
    if (it == useItemControllers.end()) return;
    // The argument may refer to an element of this very list, which the erase would shift or
    // destroy, so the code goes on with its own copy.
    std::shared_ptr<IBaseUseItemController> held = *it;
    held->OnDestroy();
    EraseEntry(useItemControllers, held.get());
}

std::vector<std::shared_ptr<IBaseUseItemController>> Character::GetUseItemController(
    const SlotInventory* slot) const {
    // Returns shared copies, so the caller can remove controllers while walking the result. A null
    // slot matches the controllers that have no slot.
    std::vector<std::shared_ptr<IBaseUseItemController>> found;
    for (const auto& running : useItemControllers)
        if (running && running->SlotInventory().get() == slot) found.push_back(running);
    return found;
}

// ---------------- skills and stats ----------------

void Character::ActiveSkill(const std::string& skillID, std::function<void()> onFinish) {
    // Skills exist only between EnableCharacter and DisableCharacter, so outside that span any id
    // counts as unknown.
    IActiveController* active = nullptr;
    for (const auto& skill : skillControllers)
        if (auto* candidate = dynamic_cast<IActiveController*>(skill.get());
            candidate && candidate->ID() == skillID) {
            active = candidate;
            break;
        }
    if (!active) {
        if (std::find(reportedUnknownSkills.begin(), reportedUnknownSkills.end(), skillID) ==
            reportedUnknownSkills.end()) {
            reportedUnknownSkills.push_back(skillID);
            Engine::Log::Warning("Character '", gameObject().name(), "': no active skill '", skillID,
                                 "'; it is not fired");
        }
        return;
    }
    // The feedback starts before the skill does, and both feedbacks of the record play at this
    // actor's position.
    for (const auto& entry : characterActiveSkillFeedBack)
        if (entry.skillID == skillID) {
            if (entry.feedbackAction) entry.feedbackAction->PlayFeedbacks(transform().position());
            if (entry.feedbackActionOnTarget)
                entry.feedbackActionOnTarget->PlayFeedbacks(transform().position());
            break;
        }
    // The wrapper gives the skill a callable function even when the caller passed an empty
    // onFinish.
    active->OnExecuteController([onFinish = std::move(onFinish)] {
        if (onFinish) onFinish();
    });
}

void Character::RefreshData() {
    // The contributors refresh first, because the holder and the use-item controllers after them
    // work from the totals.
    for (size_t i = 0; i < statsInstance.size(); ++i)
        if (auto& stat = statsInstance[i]) stat->OnRefreshData();
    // The holder pushes the totals into the weapons.
    if (auto* holder = gameObject().GetComponent<CharacterHandleWeapon>()) holder->RefreshData();
    for (size_t i = 0; i < useItemControllers.size(); ++i)
        if (auto& controller = useItemControllers[i]; controller && !controller->InstanceObject())
            controller->RefreshData();
}

// ---------------- tints ----------------

Engine::Renderer* Character::MeshRenderer() {
    // The flag remembers a search that found nothing, so a model without a renderer is not
    // searched on every tint. It is not set while there is no model, so a model assigned later is
    // still looked up.
    if (!meshRendererLooked && modelCharacter) {
        meshRenderer = modelCharacter->GetComponentInChildren<Engine::Renderer>(true);
        meshRendererLooked = true;
    }
    return meshRenderer.Get();
}

Engine::Collider2D* Character::Collider2D() {
    if (!collider) collider = GetComponent<Engine::Collider2D>();
    return collider.Get();
}

// The model is drawn as shapes whose colours the renderer multiplies by its tint, so a fill of
// strength p toward colour c is the tint that goes from white to c by p.
void Character::ApplyFill(float phase, Engine::Color color) {
    // Recorded even without a renderer, so FillPhase and FillColor answer the same. The colour's
    // alpha serves as the strength and is set to 1 for the blend, or it would also fade the model:
    // red at strength 0.5 gives the tint (1, 0.5, 0.5).
    fillPhase = phase;
    fillColor = color;
    if (Engine::Renderer* renderer = MeshRenderer())
        renderer->tint = Engine::Color::Lerp(Engine::Color::white(), color.WithAlpha(1), phase);
}

void Character::AppendFillColor(std::shared_ptr<FillColorInfo> info) {
    if (!info) return;
    fillColors.push_back(info);
    ApplyFill(info->color.a, info->color);
}

void Character::RemoveFillColor(const std::shared_ptr<FillColorInfo>& info) {
    // Removing a tint below the top changes nothing visible. With A at 0.3 under B at 0.6, taking
    // A out leaves B showing, while taking B out brings back A at 0.3.
    auto it = std::find(fillColors.begin(), fillColors.end(), info);
    if (it != fillColors.end()) fillColors.erase(it);
    // With no tint left the blend rests just above 0, as the hit-effect shader wants it.
    if (fillColors.empty())
        ApplyFill(0.01f, fillColor);
    else
        ApplyFill(fillColors.back()->color.a, fillColors.back()->color);
}

// ---------------- animator, facing and experience ----------------

void Character::SetTrigger(const std::string& name) {
    if (_animatorModel) _animatorModel->SetTrigger(name);
}
void Character::SetFloat(const std::string& name, float value) {
    if (_animatorModel) _animatorModel->SetFloat(name, value);
}
void Character::SetBool(const std::string& name, bool value) {
    if (_animatorModel) _animatorModel->SetBool(name, value);
}

void Character::UseModelAnimator() {
    // A back end that is already set is kept, so repeated calls are harmless.
    if (_animatorModel || !modelCharacter) return;
    Engine::Animator* animator = modelCharacter->GetComponentInChildren<Engine::Animator>(true);
    if (!animator) {
        animator = modelCharacter->AddComponent<Engine::Animator>();
        if (const auto* controller = Engine::Assets::Load<Engine::AnimatorController>("CharacterAnimator"))
            animator->SetController(controller);
    }
    _animatorModel = std::make_shared<AnimatorMachine>(animator);
    // Forced, because Awake may have looked for the death parameter before this back end existed.
    UpdateAnimator(true);
}

void Character::UpdateAnimator(bool forceUpdate) {
    if (forceUpdate) animationDeathExist = _animatorModel && _animatorModel->HasParameter(DEATH_ANIMATION);
    if (_animatorModel && animationDeathExist) _animatorModel->SetBool(DEATH_ANIMATION, IsDead());
}

void Character::Flip(FacingCharacter facing) {
    if (facing == currentFacing) return;
    // Stored before the abilities are called, so one that asks for the facing or flips again to
    // the same side meets the new value and the early return.
    currentFacing = facing;
    if (facing != FacingCharacter::NONE && modelCharacter) {
        Engine::Transform& model = modelCharacter->transform();
        Engine::Vector2 scale = model.localScale();
        // The absolute value drops the sign of the last flip and keeps the size: a scale of -2
        // with a facing value of 1 becomes 2.
        scale.x = std::fabs(scale.x) * float(static_cast<int>(facing));
        model.SetLocalScale(scale);
    }
    for (size_t i = 0; i < abilities.size(); ++i)
        if (CharacterAbility* ability = abilities[i].Get()) ability->Flip(facing);
}

void Character::OnBusEvent(const ChangeExpEvent& event) {
    // Compares the record by address, so a change to another actor's record is ignored even if its
    // contents are equal.
    if (!event.Data || event.Data != Data.get()) return;
    ShowExperience();
}

void Character::ShowExperience() {
    const VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    const GameConfig* config = GameConfig::Instance();
    const CharacterInstanceSave* record =
        reg && reg->userDataVariable ? reg->userDataVariable->Value().get() : nullptr;
    if (!config || config->levelConfig.empty() || !record) return;
    const float e = record->currentExp;
    const auto& table = config->levelConfig;
    const LevelCharacterConfig* prev = &table.front();
    const LevelCharacterConfig* next = &table.front();
    // Needs the table in ascending exp. With thresholds 0, 100 and 250 and e at 120, prev ends on
    // 100 and next on 250, so the bar shows 20 / 150, about 0.13. From 250 on, both are the last
    // row and the bar is full.
    for (size_t i = 0; i < table.size(); ++i) {
        if (e < table[i].exp) {
            next = &table[i];
            break;
        }
        prev = &table[i];
        if (i + 1 == table.size()) next = &table[i];
    }
    if (Engine::Text* label = levelCharacterLabel.Get()) {
        std::string text = std::to_string(prev->level);
        // Compared as text, so experience gained within a level plays nothing. The first draw does
        // play the feedback if the label starts with another text.
        if (label->text() != text) {
            label->SetText(std::move(text));
            if (upLevelFeedBack) upLevelFeedBack->PlayFeedbacks(transform().position());
        }
    }
    if (Engine::Image* bar = fillExp.Get())
        bar->SetFillAmount(next->level == prev->level
                               ? 1.0f
                               : (e - float(prev->exp)) / (float(next->exp) - float(prev->exp)));
}

}  // namespace GRV::Scripts::Core
