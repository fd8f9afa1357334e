#pragma once
// A decision-and-action brain: a component that runs one of its states at a time. A state holds
// actions, performed every frame while it is current, and transitions, each guarded by a decision
// that is asked at the brain's decision interval; the first transition whose answer leads somewhere
// (its true state for a true answer, its false state for a false one; an empty name leads nowhere)
// moves the brain there, and the rest of the list is not asked.
//
// Actions and decisions are plain objects chosen by "type" in data, owned by the brain and named
// in it: states, transitions and the blocks that point at other blocks (a random pick among
// actions, a wait for an action, a group of decisions) refer to them by name. The brain's data is an
// asset (AIBrainData, assets/brains/); each brain makes its own copies of the blocks through their
// declared fields, so run state never leaks from one actor to the next.
//
// Steps, in the order the brain calls them: Initialization once for every block when the brain is
// built; OnEnterState for the actions of a state entered and the decisions of its transitions;
// PerformAction every frame; Decide at the decision interval; OnExitState when the state is left.
// Enabling the brain enters its first state; disabling it leaves the current one. Entering a state
// costs a walk of that state's blocks; a frame costs one pass over the current state's actions, and
// a decision round one pass over its transitions. Nothing is allocated once the brain is built.
//
// The interval is counted in scaled time, so a brain stands still while the game is frozen. The
// trace has "aiState" (object, state) at every entry into a state.

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Serialization.h"
#include "engine/ai/Blackboard.h"

namespace Engine {

class AIBrain;

// An action of a brain state. Overrides call the base step first.
class AIAction : public Serializable {
public:
    std::string name;  // how states and other blocks refer to it
    AIBrain* brain = nullptr;
    bool completed = false;  // the action has done what it set out to do (cleared on entry)

    virtual void Initialization() {}
    virtual void OnEnterState() { completed = false; }
    virtual void PerformAction() = 0;
    virtual void OnExitState() {}
    // The names of other actions this one points at, for the check of a brain's data.
    virtual void ActionReferences(std::vector<const std::string*>& out) const {}

    template <class V>
    void Fields(V& v) {
        v("name", name);
    }
};

// A decision guarding transitions. Overrides call the base step first.
class AIDecision : public Serializable {
public:
    std::string name;
    AIBrain* brain = nullptr;

    virtual void Initialization() {}
    virtual void OnEnterState() {}
    virtual bool Decide() = 0;
    virtual void OnExitState() {}
    virtual void ActionReferences(std::vector<const std::string*>& out) const {}
    virtual void DecisionReferences(std::vector<const std::string*>& out) const {}

    template <class V>
    void Fields(V& v) {
        v("name", name);
    }
};

struct AITransition {
    std::string decision;
    std::string trueState;   // empty: a true answer leads nowhere
    std::string falseState;  // empty: a false answer leads nowhere

    template <class V>
    void Fields(V& v) {
        v("decision", decision);
        v("trueState", trueState);
        v("falseState", falseState);
    }
};

struct AIState {
    std::string name;
    std::vector<std::string> actions;
    std::vector<AITransition> transitions;

    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("actions", actions);
        v("transitions", transitions);
    }
};

// A brain as authored. A reference to a state, action or decision the brain does not have is
// reported with the file and the field when the asset loads, and the brain goes on without it; so
// is a decision interval that is not above 0 (the default is kept).
class AIBrainData : public Asset {
    ENGINE_SERIALIZABLE(AIBrainData)

public:
    static constexpr float DefaultDecisionInterval = 0.1f;
    float decisionInterval = DefaultDecisionInterval;  // seconds between decision rounds
    std::vector<std::shared_ptr<AIAction>> actions;
    std::vector<std::shared_ptr<AIDecision>> decisions;
    std::vector<AIState> states;                // the first is where the brain starts
    std::vector<BlackboardVariable> variables;  // declared on the object's blackboard

    template <class V>
    void Fields(V& v) {
        v("decisionInterval", decisionInterval);
        v("actions", actions);
        v("decisions", decisions);
        v("states", states);
        v("variables", variables);
    }
    void OnAfterDeserialize() override;
};

class AIBrain : public Component {
public:
    float decisionInterval = AIBrainData::DefaultDecisionInterval;

    // Makes the brain's own copies of the data's blocks and states and runs their creation step.
    // The object's blackboard (added when missing) gets the data's variables. Call once, before
    // the brain is enabled.
    void Build(const AIBrainData& data);
    // The same from blocks made in code (tests, tools): the brain takes them as they are.
    void Build(std::vector<std::unique_ptr<AIAction>> actions,
               std::vector<std::unique_ptr<AIDecision>> decisions, std::vector<AIState> states);

    AIAction* FindAction(const std::string& name) const;
    AIDecision* FindDecision(const std::string& name) const;
    Blackboard* blackboard() const { return blackboard_.Get(); }

    // The state running now, nullptr before the first entry or while disabled.
    const AIState* CurrentState() const;
    const std::string& CurrentStateName() const;
    // Leaves the current state and enters the named one (also when it is the current one, which
    // starts it afresh); an unknown name changes nothing.
    void TransitionToState(const std::string& stateName);
    // Leaves the current state and enters the first.
    void ResetBrain();
    // One frame of the brain, as its every-frame call runs it (benchmarks call it directly).
    void Think();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct State {
        const AIState* authored = nullptr;
        std::vector<AIAction*> actions;
        struct Transition {
            AIDecision* decision = nullptr;
            int trueState = -1, falseState = -1;
        };
        std::vector<Transition> transitions;
    };
    int StateIndex(const std::string& name) const;
    void Resolve();
    void Enter(int index);
    void Exit();
    void EvaluateTransitions();

    std::vector<std::unique_ptr<AIAction>> actions_;
    std::vector<std::unique_ptr<AIDecision>> decisions_;
    std::vector<AIState> authored_;
    std::vector<State> states_;
    int current_ = -1;
    float sinceDecisions_ = 0;
    Ref<Blackboard> blackboard_;
};

}  // namespace Engine
