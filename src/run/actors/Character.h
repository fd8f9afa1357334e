#pragma once
// The actor of a run: the hero and every enemy. It owns its stat contributors and its running
// use-item controllers and skills (plain objects it starts, updates and ends), and the run record it
// was built from.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "run/actors/CharacterConditionStates.h"

namespace GRV::Scripts::Core {

class CharacterInstanceSave;
class IBaseStatController;
class IBaseUseItemController;
class ISkillController;

class Character : public Engine::Component {
public:
    // The actor's run record.
    std::shared_ptr<CharacterInstanceSave> Data;

    // Stat contributors: the character's stat controllers, then boosters of equipment, classes,
    // effects and skills. A stat's total is the sum over the entries of its id.
    std::vector<std::shared_ptr<IBaseStatController>> statsInstance;
    std::vector<std::shared_ptr<IBaseUseItemController>> useItemControllers;
    std::vector<std::shared_ptr<ISkillController>> skillControllers;

    // Takes a use-item controller: a singleton one replaces the running controller of the same
    // item and owner; then it starts, and is kept only while it needs updates.
    void AddUseItemController(std::shared_ptr<IBaseUseItemController> controller);

    // --- identity, input and the condition stack ---
    std::string teamID = "Team0";    // the side: "Player" on the hero, "Enemies" on enemies
    bool ActiveInputByDefault = false;  // the actor reads the player's input (the hero)
    bool IsMain = false;                // set by the run manager on the hero
    // The visual model, a child object carrying the actor's renderers.
    Engine::Ref<Engine::GameObject> modelCharacter;
    std::vector<CharacterConditionStates> conditionStates;  // counted: a state may occur several times

    // Binds the run record: the inventory's owner becomes this actor, the condition stack is emptied.
    void Initialization(std::shared_ptr<CharacterInstanceSave> data);
    // Brings the actor into play: input on for an actor that reads it.
    void EnableCharacter();
    bool IsInitialized() const { return isInitialized; }

    bool EnableInput() const { return enableInput; }
    bool ActiveInput() const { return ActiveInputByDefault; }
    // Switching it on for an actor that did not read input turns its input on.
    void SetActiveInput(bool value);

    void AddConditionState(CharacterConditionStates state);
    // Removes the earliest occurrence.
    void RemoveConditionState(CharacterConditionStates state);
    void RemoveAllConditionState(CharacterConditionStates state);
    bool HasConditionState(CharacterConditionStates state) const;
    bool IsDead() const { return HasConditionState(CharacterConditionStates::Dead); }

    // Its health died: the actor is out of play and its record waits in the run manager for reuse.
    virtual void OnDeath();

    // Pushes the stat totals into the actor's parts, then refreshes the use-item controllers that
    // are not bound to a weapon object.
    void RefreshData();

private:
    bool enableInput = false;
    bool isInitialized = false;
};

}  // namespace GRV::Scripts::Core
