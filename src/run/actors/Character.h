#pragma once
// The actor of a run: the hero and every enemy, told apart only by data and by what the run manager
// sets on them (IsMain, teamID, the physics layer).
//
// An actor owns a counted stack of condition states that blocks its abilities and plays condition
// feedbacks; its abilities (the CharacterAbility components on its object, called in orderAbility
// order every frame, after every frame and every physics step); four lists of plain-object
// controllers it starts, updates and ends (stat contributors, use-item controllers, status effects,
// skills); a stack of tints on its model; an optional animator back end; and, on the hero, the level
// label and experience bar.
//
// The per-frame walks of controllers go from the last entry to the first, so an entry that ends
// itself, or an update that adds or removes others (a burn that kills the actor), leaves the walk
// valid. Entries are removed by identity, never by an index taken before the update ran. A frame
// costs one pass over each list; nothing is allocated on it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/inventory/ChangeExpEvent.h"
#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/Pool.h"
#include "engine/SharedVariable.h"
#include "run/actors/CharacterConditionStates.h"
#include "run/actors/FacingCharacter.h"
#include "run/actors/FeedbackAction.h"
#include "run/damage/IHeathController.h"
#include "run/effects/FillColorInfo.h"

namespace Engine {
class Image;
class Renderer;
class Text;
}  // namespace Engine

namespace GRV::Scripts::Core {

class Character;
class CharacterAbility;
class CharacterInstanceSave;
class IAnimator;
class IBaseEffectController;
class IBaseStatController;
class IBaseUseItemController;
class ISkillController;
class MasterInput;
class Weapon;
struct EffectInstance;
struct SlotInventory;

// The feedback played while the actor is in a condition (stars while stunned).
struct CharacterConditionAnimation {
    CharacterConditionStates conditionState = CharacterConditionStates::Normal;
    FeedbackAction feedbackAction;
};

// The feedbacks played when the actor fires one of its active skills.
struct CharacterActiveSkillFeedBack {
    std::string skillID;
    FeedbackAction feedbackAction;
    FeedbackAction feedbackActionOnTarget;
};

// Handed to the caster's cast listeners before an effect is applied; they may tune the controller.
struct CastEffectInfo {
    IBaseEffectController* controllerEffect = nullptr;
    Weapon* weaponCause = nullptr;
    Character* owner = nullptr;  // the caster
};

class Character : public Engine::Component,
                  public Engine::IPoolable,
                  public IHeathController,
                  public Engine::EventListener<ChangeExpEvent> {
public:
    Character();
    ~Character() override;

    // --- set up by data or by the run manager ---
    std::string teamID = "Team0";  // the side: "Player" on the hero, "Enemies" on enemies
    FacingCharacter initializationFacing = FacingCharacter::NONE;
    // The visual model, a child object carrying the actor's renderers: flipped by scale and tinted.
    Engine::Ref<Engine::GameObject> modelCharacter;
    std::shared_ptr<IAnimator> _animatorModel;  // may be empty
    std::vector<CharacterConditionAnimation> animationBehaviorOnChangeCondition;
    std::vector<CharacterActiveSkillFeedBack> characterActiveSkillFeedBack;
    bool ActiveInputByDefault = false;  // the actor reads the player's input (the hero)
    // Switched on by EnableCharacter, off by DisableCharacter.
    std::vector<Engine::Ref<Engine::Component>> enableWithCharacter;
    std::shared_ptr<CharacterInstanceSave> Data;  // the actor's run record
    // The hero's experience bar and run level label; an actor without fillExp does not listen to
    // experience changes.
    Engine::Ref<Engine::Image> fillExp;
    Engine::Ref<Engine::Text> levelCharacterLabel;
    FeedbackAction upLevelFeedBack;  // played when the level label changes
    // Raised before an effect cast by this actor is applied.
    Engine::CallbackList<const CastEffectInfo&> CastEffectEvent;
    bool IsMain = false;  // set by the run manager on the hero
    // The shared boss-introduction flag: while it is true no actor advances.
    Engine::BoolVariable* isShowingBoss = nullptr;

    // --- state ---
    std::vector<CharacterConditionStates> conditionStates;  // counted: a state may occur several times
    std::vector<Engine::Ref<CharacterAbility>> abilities;   // sorted at Initialization
    // Stat contributors: the character's stat controllers, then boosters of equipment, classes,
    // effects and skills. A stat's total is the sum over the entries of its id.
    std::vector<std::shared_ptr<IBaseStatController>> statsInstance;
    std::vector<std::shared_ptr<IBaseUseItemController>> useItemControllers;
    std::vector<std::shared_ptr<IBaseEffectController>> effectControllers;
    std::vector<std::shared_ptr<ISkillController>> skillControllers;
    static inline const std::string DEATH_ANIMATION = "Death";
    bool animationDeathExist = false;
    FacingCharacter currentFacing = FacingCharacter::NONE;
    std::vector<std::shared_ptr<FillColorInfo>> fillColors;  // the tint stack, newest last

    // Binds the run record and prepares the abilities: the inventory's owner becomes this actor,
    // the condition stack is emptied, the abilities are sorted, given their owner and initialised,
    // the initial facing is applied and the experience bar drawn.
    void Initialization(std::shared_ptr<CharacterInstanceSave> data);
    // Brings the actor into play: input for an actor that reads it, abilities, the components
    // switched with it, and clones of its character's skills.
    void EnableCharacter();
    // Takes it out of play: input off, abilities off, those components off, its skills ended.
    void DisableCharacter();
    bool IsInitialized() const { return isInitialized; }

    MasterInput* Controller() const { return controller.get(); }
    bool EnableInput() const { return enableInput; }
    bool ActiveInput() const { return ActiveInputByDefault; }
    // Switching it on for an actor that did not read input creates and enables its input.
    void SetActiveInput(bool value);

    // --- the condition stack ---
    // Pushes the state (also when present) and plays its feedback, on every push.
    void AddConditionState(CharacterConditionStates state);
    // Removes the earliest occurrence; the feedback stops once no occurrence is left.
    void RemoveConditionState(CharacterConditionStates state);
    void RemoveAllConditionState(CharacterConditionStates state);
    bool HasConditionState(CharacterConditionStates state) const;
    bool IsDead() const { return HasConditionState(CharacterConditionStates::Dead); }

    // --- status effects ---
    // Run on the caster: clones the effect's prototype when it has to, sets its level and
    // definition, lets the cast listeners tune it, and applies it to affected.
    void CastEffect(Character* affected, const EffectInstance& effectInstance, Weapon* weaponCause,
                    int level);
    // A running effect of the same definition and channel is ended and replaced (the new one
    // merges it); an effect that is over as soon as it is enabled does not stay.
    void ApplyEffect(std::shared_ptr<IBaseEffectController> controller, Weapon* weaponCause);

    // --- use-item controllers ---
    // A singleton controller replaces the running one of the same item and owner; then it starts,
    // and is kept only while it needs updates.
    void AddUseItemController(std::shared_ptr<IBaseUseItemController> controller);
    void RemoveUseItemController(const std::shared_ptr<IBaseUseItemController>& controller);
    // The controllers whose slot is that very slot object.
    std::vector<std::shared_ptr<IBaseUseItemController>> GetUseItemController(
        const SlotInventory* slot) const;
    std::vector<std::shared_ptr<IBaseUseItemController>> GetAllUseItemController() const {
        return useItemControllers;
    }

    // --- skills ---
    // Runs the actor's first active skill (IActiveController, src/combat/skills/) whose ID is
    // skillID and plays the actor's first characterActiveSkillFeedBack record of that id. onFinish
    // (may be empty) is called synchronously at each completion of this execution: when its active
    // period runs out, or when something completes it again later (a chained skill), so a caller
    // that waits for the end should act on the first call only. There is no cooldown: running it
    // again while active restarts it and replaces onFinish (the replaced one is never called).
    // Skills that aim take the first target of the actor's own AIFindTargetInRange. Without such a
    // skill nothing happens and onFinish is never called (reported once per id and actor). Costs one
    // walk of the actor's own skill list.
    void ActiveSkill(const std::string& skillID, std::function<void()> onFinish);
    const std::vector<std::shared_ptr<ISkillController>>& SkillControllers() const {
        return skillControllers;
    }

    // Pushes the stat totals into the actor's parts, then refreshes the use-item controllers that
    // are not bound to a weapon object.
    void RefreshData();

    // --- tints ---
    // The newest tint shows: the model is filled toward its colour by its alpha. Without a
    // renderer the stack is only recorded.
    void AppendFillColor(std::shared_ptr<FillColorInfo> info);
    void RemoveFillColor(const std::shared_ptr<FillColorInfo>& info);
    // What the model shows now: the fill strength and colour (strength 0.01 with no tint).
    float FillPhase() const { return fillPhase; }
    Engine::Color FillColor() const { return fillColor; }

    // --- animator, forwarded when there is a back end ---
    void SetTrigger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    void SetBool(const std::string& name, bool value);

    // Gives the model the character animator when the actor has no animator back end: an animator
    // under the model is used, else one is added to the model with the "CharacterAnimator" controller.
    void UseModelAnimator();

    // The first renderer under the model, and the actor's collider, looked up once.
    Engine::Renderer* MeshRenderer();
    Engine::Collider2D* Collider2D();

    // --- health-controller and pool notices ---
    // Its health died: Dead is pushed, the actor is taken out of play, its effects end and its
    // record waits in the run manager for reuse.
    void OnDeath() override;
    // Its health came back: the actor leaves Dead (every push of it, its feedbacks stopped) and its
    // abilities see the change.
    void OnRevive() override;
    void OnChangeHeath(double before, double after, Character* characterCause, Weapon* weaponCause) override {
    }
    void OnSpawned() override {}
    void OnDespawned() override;
    virtual void UpdateAnimator(bool forceUpdate);
    // Experience changes of this actor's record redraw the level label and the bar.
    void OnBusEvent(const ChangeExpEvent& event) override;
    // Turns the model: its x scale takes the facing's sign. NONE is stored but leaves the scale as
    // it is (a scale of 0 would make the model vanish).
    virtual void Flip(FacingCharacter facing);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    bool BossIntroduction() const { return isShowingBoss && isShowingBoss->Value(); }
    void OnStateChange();
    void PlayConditionFeedback(CharacterConditionStates state);
    void StopConditionFeedbacks(CharacterConditionStates state);
    void ApplyFill(float phase, Engine::Color color);
    void ShowExperience();

    std::unique_ptr<MasterInput> controller;
    bool enableInput = false;
    bool isInitialized = false;
    bool listeningExp = false;
    float fillPhase = 0.01f;
    Engine::Color fillColor = Engine::Color::white();
    Engine::Ref<Engine::Renderer> meshRenderer;
    bool meshRendererLooked = false;
    Engine::Ref<Engine::Collider2D> collider;
    std::vector<std::string> reportedUnknownSkills;
};

}  // namespace GRV::Scripts::Core
