#pragma once
// An animator controller: the data of a parameter-driven state machine, one asset a file
// ({"type": "AnimatorController", ...}).
//
// Parameters are named floats, ints, bools and triggers. States carry the motion the shapes show
// while in them (see AnimatorMotion) and named animation events at points of their normalized
// time. Transitions go from a state (or from any state, when `from` is empty) to another when all
// their conditions hold and, with an exit time, once the state has played that far; a trigger that
// lets a transition fire is used up. Conditions and transitions that name an unknown parameter or
// state are reported with the file and left out.

#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Math.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("type", type);
        v("defaultFloat", defaultFloat);
        v("defaultInt", defaultInt);
        v("defaultBool", defaultBool);
    }
};

// What a state does to the model while it plays, at normalized time t (0 to 1 over `length`):
// a hop of `bobHeight` units twice a cycle (a walk), a swing of `swingAngle` degrees out and back
// (an attack), a `pulse` of the scale out and back (a punch), a pose scale (a boss stands larger), a
// tint that fades back to white over the state (a hit flash) and a fade of the alpha to 0 (a death).
struct AnimatorMotion {
    float bobHeight = 0;
    float swingAngle = 0;
    float pulse = 0;
    Vector2 scale = Vector2::one();
    Color tint = Color::white();
    bool tintFades = true;  // false: the tint holds for the whole state
    bool fadeOut = false;
    template <class V>
    void Fields(V& v) {
        v("bobHeight", bobHeight);
        v("swingAngle", swingAngle);
        v("pulse", pulse);
        v("scale", scale);
        v("tint", tint);
        v("tintFades", tintFades);
        v("fadeOut", fadeOut);
    }
};

struct AnimationEventKey {
    float time = 0;  // normalized time in the state
    std::string functionName;
    template <class V>
    void Fields(V& v) {
        v("time", time);
        v("functionName", functionName);
    }
};

struct AnimatorStateData {
    std::string name;
    float length = 1;  // seconds of one cycle at speed 1
    bool loop = true;
    float speed = 1;
    std::string speedParameter;  // a float multiplying the speed, or empty
    AnimatorMotion motion;
    std::vector<AnimationEventKey> events;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("length", length);
        v("loop", loop);
        v("speed", speed);
        v("speedParameter", speedParameter);
        v("motion", motion);
        v("events", events);
    }
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
    template <class V>
    void Fields(V& v) {
        v("parameter", parameter);
        v("mode", mode);
        v("threshold", threshold);
    }
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the state
    float duration = 0;                // seconds of blending into the new state
    bool canTransitionToSelf = false;  // for transitions from any state
    template <class V>
    void Fields(V& v) {
        v("from", from);
        v("to", to);
        v("conditions", conditions);
        v("hasExitTime", hasExitTime);
        v("exitTime", exitTime);
        v("duration", duration);
        v("canTransitionToSelf", canTransitionToSelf);
    }
};

class AnimatorController : public Asset {
    ENGINE_SERIALIZABLE(AnimatorController)
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    template <class V>
    void Fields(V& v) {
        v("parameters", parameters);
        v("states", states);
        v("transitions", transitions);
        v("defaultState", defaultState);
    }

    // Resolve names to indexes and report what does not resolve (run after loading; call again
    // after building a controller in code).
    void OnAfterDeserialize() override;

    // --- resolved, for the animator ---
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime, duration;
        bool canTransitionToSelf;
    };
    int ParameterIndex(std::string_view name) const;
    int ParameterIndexByHash(int hash) const;
    int StateIndex(std::string_view name) const;
    int StateIndexByHash(int hash) const;
    int defaultStateIndex() const { return defaultIndex_; }
    const std::vector<Transition>& resolvedTransitions() const { return resolved_; }
    int ParameterHash(int index) const { return parameterHashes_[index]; }
    int StateHash(int index) const { return stateHashes_[index]; }
    int stateSpeedParameter(int index) const { return stateSpeedParameters_[index]; }

private:
    std::vector<Transition> resolved_;
    std::vector<int> parameterHashes_, stateHashes_, stateSpeedParameters_;
    int defaultIndex_ = 0;
};

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::AnimatorParameterType, "Float", "Int", "Bool", "Trigger");
ENGINE_ENUM_NAMES(Engine::AnimatorConditionMode, "If", "IfNot", "Greater", "Less", "Equals", "NotEqual");
