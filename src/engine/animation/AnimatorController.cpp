/*
 * Turns the authored names of a controller into indexes and hashes once, so that the animator need
 * not compare state names each frame. OnAfterDeserialize fills lists that run parallel to
 * parameters and states, plus the list of usable transitions, and reports each name it cannot
 * resolve. The lookups by hash read those lists and find nothing until it has run.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

namespace Engine {

ENGINE_REGISTER_TYPE(AnimatorController);

namespace {
// A controller without a file is reported under its own name.
void Report(const AnimatorController& c, std::string field, std::string message) {
    DataIssues::Report({c.file().empty() ? c.name() : c.file(), 0, std::move(field), std::move(message)});
}
}  // namespace

// The lookups return the first match, so a later entry with the same name is never reached by
// name.
int AnimatorController::ParameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return int(i);
    return -1;
}

int AnimatorController::ParameterIndexByHash(int hash) const {
    for (size_t i = 0; i < parameterHashes_.size(); ++i)
        if (parameterHashes_[i] == hash) return int(i);
    return -1;
}

int AnimatorController::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

int AnimatorController::StateIndexByHash(int hash) const {
    for (size_t i = 0; i < stateHashes_.size(); ++i)
        if (stateHashes_[i] == hash) return int(i);
    return -1;
}

// Starts from empty lists, so it can run again after a change. An Animator sizes its values when
// the controller is set, so after adding parameters it needs SetController again.
void AnimatorController::OnAfterDeserialize() {
    parameterHashes_.clear();
    stateHashes_.clear();
    stateSpeedParameters_.clear();
    resolved_.clear();
    for (const AnimatorParameter& p : parameters) parameterHashes_.push_back(Animator::StringToHash(p.name));
    for (size_t i = 0; i < states.size(); ++i) {
        AnimatorStateData& s = states[i];
        stateHashes_.push_back(Animator::StringToHash(s.name));
        // Written as a negated test so that NaN is caught too. Animator divides by the length, so
        // the authored value itself is replaced.
        if (!(s.length > 0)) {
            Report(*this, "states[" + std::to_string(i) + "].length", "must be above 0; 1 is used");
            s.length = 1;
        }
        int speed = s.speedParameter.empty() ? -1 : ParameterIndex(s.speedParameter);
        if (!s.speedParameter.empty() &&
            (speed < 0 || parameters[speed].type != AnimatorParameterType::Float)) {
            Report(*this, "states[" + std::to_string(i) + "].speedParameter",
                   "no float parameter is named '" + s.speedParameter + "'");
            // With -1 the animator uses a factor of 1, so the state still plays at its own speed.
            speed = -1;
        }
        stateSpeedParameters_.push_back(speed);
    }
    // Stays 0 even with no states at all; Animator checks for that before it enters the default
    // state.
    defaultIndex_ = 0;
    if (!defaultState.empty()) {
        int d = StateIndex(defaultState);
        if (d < 0)
            Report(*this, "defaultState", "no state is named '" + defaultState + "'; the first is used");
        else
            defaultIndex_ = d;
    }
    for (size_t t = 0; t < transitions.size(); ++t) {
        const AnimatorTransition& tr = transitions[t];
        std::string field = "transitions[" + std::to_string(t) + "]";
        // The order of the authored list is kept, because the animator takes the first transition
        // that fits. A negative duration becomes 0, which means no blend.
        Transition r{tr.from.empty() ? -1 : StateIndex(tr.from),
                     StateIndex(tr.to),
                     {},
                     tr.hasExitTime,
                     tr.exitTime,
                     std::max(tr.duration, 0.0f),
                     tr.canTransitionToSelf};
        // StateIndex also gives -1 for an unknown name, the value that stands for any state.
        // Without this check a misspelt name would let the transition fire from everywhere.
        if (!tr.from.empty() && r.from < 0) {
            Report(*this, field + ".from", "no state is named '" + tr.from + "'; the transition is left out");
            continue;
        }
        if (r.to < 0) {
            Report(*this, field + ".to", "no state is named '" + tr.to + "'; the transition is left out");
            continue;
        }
        bool ok = true;
        for (size_t c = 0; c < tr.conditions.size(); ++c) {
            int p = ParameterIndex(tr.conditions[c].parameter);
            if (p < 0) {
                Report(
                    *this, field + ".conditions[" + std::to_string(c) + "].parameter",
                    "no parameter is named '" + tr.conditions[c].parameter + "'; the transition is left out");
                // The whole transition goes, not just the condition: with one condition fewer it
                // would fire too easily.
                ok = false;
                break;
            }
            r.conditions.push_back({p, tr.conditions[c].mode, tr.conditions[c].threshold});
        }
        if (ok) resolved_.push_back(std::move(r));
    }
}

}  // namespace Engine
