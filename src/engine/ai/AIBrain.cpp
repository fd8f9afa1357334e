/*
 * Checks an authored brain's names at load, then turns them into pointers and indexes, so that a
 * frame needs no lookup by name of its own. Building clones the blocks, resolves the states and
 * initializes the blocks, but enters no state: that waits for OnEnable or a call to ResetBrain or
 * TransitionToState. Each move then goes through Exit and Enter, which keep current_, the index of
 * the running state, at -1 while none runs. Blocks may move the brain from inside their own calls,
 * so the frame's loops over actions and transitions recheck current_ after each call.
 */
#include "engine/ai/AIBrain.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Trace.h"

namespace Engine {

ENGINE_REGISTER_TYPE(AIBrainData);

// ---------------- the authored data ----------------

// Every name is checked once here, where the file is known, so that a brain built from the data
// for each of a field of actors stays silent about the same mistake.
void AIBrainData::OnAfterDeserialize() {
    auto report = [this](const std::string& field, const std::string& message) {
        DataIssues::Report({file(), 0, field, message});
    };
    // Written as a negated test so that NaN, which fails every comparison, is replaced as well as
    // 0 and negative values.
    if (!(decisionInterval > 0)) {
        report("decisionInterval",
               "must be above 0; " + std::to_string(DefaultDecisionInterval) + " is used");
        decisionInterval = DefaultDecisionInterval;
    }
    auto hasAction = [this](const std::string& n) {
        return std::any_of(actions.begin(), actions.end(), [&](const auto& a) { return a && a->name == n; });
    };
    auto hasDecision = [this](const std::string& n) {
        return std::any_of(decisions.begin(), decisions.end(),
                           [&](const auto& d) { return d && d->name == n; });
    };
    auto hasState = [this](const std::string& n) {
        return std::any_of(states.begin(), states.end(), [&](const AIState& s) { return s.name == n; });
    };
    // Holds pointers to strings inside the blocks, not copies; cleared before each collection so
    // that one block's names are not reported against another.
    std::vector<const std::string*> names;
    for (size_t i = 0; i < actions.size(); ++i) {
        // A null entry is skipped but still counted, so the index in a report matches the position
        // in the list.
        if (!actions[i]) continue;
        names.clear();
        actions[i]->ActionReferences(names);
        for (const std::string* n : names)
            if (!hasAction(*n)) report("actions[" + std::to_string(i) + "]", "no action named '" + *n + "'");
    }
    for (size_t i = 0; i < decisions.size(); ++i) {
        if (!decisions[i]) continue;
        const std::string field = "decisions[" + std::to_string(i) + "]";
        names.clear();
        decisions[i]->ActionReferences(names);
        for (const std::string* n : names)
            if (!hasAction(*n)) report(field, "no action named '" + *n + "'");
        names.clear();
        decisions[i]->DecisionReferences(names);
        for (const std::string* n : names)
            if (!hasDecision(*n)) report(field, "no decision named '" + *n + "'");
    }
    if (states.empty()) report("states", "the brain has no state; it does nothing");
    for (size_t i = 0; i < states.size(); ++i) {
        const AIState& state = states[i];
        const std::string field = "states[" + std::to_string(i) + "]";
        for (const std::string& a : state.actions)
            if (!hasAction(a)) report(field + ".actions", "no action named '" + a + "'");
        for (size_t t = 0; t < state.transitions.size(); ++t) {
            const AITransition& transition = state.transitions[t];
            const std::string tf = field + ".transitions[" + std::to_string(t) + "]";
            // An empty decision name gets no exemption here, while an empty target state below is
            // a valid way to lead nowhere. A bad target in the second state's first transition is
            // reported as "states[1].transitions[0].trueState".
            if (!hasDecision(transition.decision))
                report(tf + ".decision", "no decision named '" + transition.decision + "'");
            if (!transition.trueState.empty() && !hasState(transition.trueState))
                report(tf + ".trueState", "no state named '" + transition.trueState + "'");
            if (!transition.falseState.empty() && !hasState(transition.falseState))
                report(tf + ".falseState", "no state named '" + transition.falseState + "'");
        }
    }
}

// ---------------- building ----------------

void AIBrain::Build(const AIBrainData& data) {
    decisionInterval = data.decisionInterval;
    std::vector<std::unique_ptr<AIAction>> actions;
    for (const auto& prototype : data.actions)
        if (prototype)
            if (auto copy = CloneThroughFields(*prototype)) actions.push_back(std::move(copy));
    std::vector<std::unique_ptr<AIDecision>> decisions;
    for (const auto& prototype : data.decisions)
        if (prototype)
            if (auto copy = CloneThroughFields(*prototype)) decisions.push_back(std::move(copy));
    // Declared before the blocks are built, so their Initialization can already read the authored
    // values.
    if (!data.variables.empty()) gameObject().GetOrAddComponent<Blackboard>()->Declare(data.variables);
    Build(std::move(actions), std::move(decisions), data.states);
}

void AIBrain::Build(std::vector<std::unique_ptr<AIAction>> actions,
                    std::vector<std::unique_ptr<AIDecision>> decisions, std::vector<AIState> states) {
    // The running state points into the old blocks, so it has to be left while they still exist.
    if (current_ >= 0) Exit();
    actions_ = std::move(actions);
    decisions_ = std::move(decisions);
    authored_ = std::move(states);
    blackboard_ = gameObject().GetOrAddComponent<Blackboard>();  // the blocks that use one need not check
    Resolve();
    // Every block gets its brain before the first Initialization runs, so a block can look up any
    // other by name there, whatever their order.
    for (auto& action : actions_) action->brain = this;
    for (auto& decision : decisions_) decision->brain = this;
    for (auto& action : actions_) action->Initialization();
    for (auto& decision : decisions_) decision->Initialization();
}

// Builds states_ parallel to authored_, so one index serves both. Each entry points into
// authored_, actions_ and decisions_, so this must run again whenever one of those is replaced.
// Names that match nothing are dropped, and the remaining actions and transitions keep their
// order.
void AIBrain::Resolve() {
    states_.assign(authored_.size(), {});
    for (size_t i = 0; i < authored_.size(); ++i) {
        State& state = states_[i];
        state.authored = &authored_[i];
        for (const std::string& name : authored_[i].actions)
            if (AIAction* action = FindAction(name)) state.actions.push_back(action);
        for (const AITransition& transition : authored_[i].transitions) {
            AIDecision* decision = FindDecision(transition.decision);
            if (!decision) continue;
            // An empty name and an unknown one both end as -1, which leads nowhere. The test for
            // empty comes first because StateIndex would otherwise match a state that has an empty
            // name itself.
            state.transitions.push_back(
                {decision, transition.trueState.empty() ? -1 : StateIndex(transition.trueState),
                 transition.falseState.empty() ? -1 : StateIndex(transition.falseState)});
        }
    }
}

// A linear search in which the first match wins: a later action with the same name is still
// initialized but cannot be reached by name.
AIAction* AIBrain::FindAction(const std::string& name) const {
    for (const auto& action : actions_)
        if (action->name == name) return action.get();
    return nullptr;
}

AIDecision* AIBrain::FindDecision(const std::string& name) const {
    for (const auto& decision : decisions_)
        if (decision->name == name) return decision.get();
    return nullptr;
}

int AIBrain::StateIndex(const std::string& name) const {
    for (size_t i = 0; i < authored_.size(); ++i)
        if (authored_[i].name == name) return int(i);
    return -1;
}

// ---------------- running ----------------

const AIState* AIBrain::CurrentState() const {
    return current_ >= 0 ? states_[current_].authored : nullptr;
}

const std::string& AIBrain::CurrentStateName() const {
    // Static because the method returns a reference, which must outlive the call when no state
    // runs.
    static const std::string none;
    return current_ >= 0 ? states_[current_].authored->name : none;
}

void AIBrain::TransitionToState(const std::string& stateName) {
    // Looked up before Exit, so an unknown name leaves the running state untouched.
    const int index = StateIndex(stateName);
    if (index < 0) return;
    Exit();
    Enter(index);
}

void AIBrain::ResetBrain() {
    Exit();
    if (!states_.empty()) Enter(0);
}

// Sets current_ before the hooks, so a block asking for the current state in OnEnterState sees the
// new one. Clearing the timer puts the first decision round a full interval after entry. A
// decision used by two transitions of the state gets the call twice.
void AIBrain::Enter(int index) {
    current_ = index;
    sinceDecisions_ = 0;
    State& state = states_[index];
    if (Trace::Enabled())
        Trace::Event("aiState", {{"object", gameObject().name()}, {"state", state.authored->name}});
    for (AIAction* action : state.actions) action->OnEnterState();
    for (const State::Transition& transition : state.transitions) transition.decision->OnEnterState();
}

void AIBrain::Exit() {
    if (current_ < 0) return;
    State& state = states_[current_];
    // Cleared before the hooks run, so an Exit reached from inside one returns at once instead of
    // running them a second time.
    current_ = -1;
    for (AIAction* action : state.actions) action->OnExitState();
    for (const State::Transition& transition : state.transitions) transition.decision->OnExitState();
}

void AIBrain::OnEnable() {
    // Enabling again starts from the first state, not from the one left when the brain was
    // disabled.
    ResetBrain();
}

void AIBrain::OnDisable() {
    Exit();
}

void AIBrain::Update() {
    Think();
}

void AIBrain::Think() {
    if (current_ < 0) return;
    // By index: an action may move the brain to another state (or disable it) while it performs.
    const int running = current_;
    for (size_t i = 0; i < states_[running].actions.size() && current_ == running; ++i)
        states_[running].actions[i]->PerformAction();
    if (current_ < 0) return;
    sinceDecisions_ += Time::deltaTime();
    // The small margin keeps float rounding from delaying a round by a frame when the summed frame
    // times land just under the interval.
    if (sinceDecisions_ + 1e-6f < decisionInterval) return;
    // The remainder is carried over but capped at one interval. With an interval of 0.1, a sum of
    // 0.112 leaves 0.012, while a long frame's 0.35 leaves 0.1 instead of 0.25, so the next frame
    // runs one catch-up round and no backlog builds up.
    sinceDecisions_ = std::min(sinceDecisions_ - decisionInterval, decisionInterval);
    EvaluateTransitions();
}

void AIBrain::EvaluateTransitions() {
    const int from = current_;
    for (const State::Transition& transition : states_[from].transitions) {
        const bool answer = transition.decision->Decide();
        if (current_ != from) return;  // the decision itself moved the brain
        const int to = answer ? transition.trueState : transition.falseState;
        // An answer that leads nowhere passes the turn on: a false answer with an empty falseState
        // gives -1, and the next transition is asked.
        if (to < 0) continue;
        Exit();
        Enter(to);
        return;
    }
}

}  // namespace Engine
