#pragma once
// The animator: runs an AnimatorController on its object and shows the current state's motion on
// the object's transform and on the renderers below it.
//
// Parameters are set and read by name or by hash (StringToHash, the same for every controller);
// setting an unknown one does nothing, reading it gives the type's zero. Each frame (scaled time,
// or real time with UpdateMode::UnscaledTime) the animator takes the first transition whose
// conditions hold, advances the state's time, tells its animation events to the listeners of
// onAnimationEvent, and applies the motion as offsets on top of the transform's own values, so code
// that moves, turns or flips the object keeps working. Costs a walk of the transitions of the
// current state and of any state per frame; no allocation after the controller is set.
//
// Put the animator on the model (a child of the actor), not on an object with a Rigidbody2D: its
// offsets move its own transform, and a moved body is taken to have been put there.

#include <string>
#include <string_view>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/animation/AnimatorController.h"

namespace Engine {

class Renderer;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    float normalizedTime = 0;  // cycles played: 2.5 is half-way through the third
    float length = 0;          // seconds of one cycle
    bool loop = false;
    const AnimatorStateData* state = nullptr;
    bool IsName(std::string_view name) const;
};

class Animator : public Component {
public:
    enum class UpdateMode { Normal, UnscaledTime };

    static int StringToHash(std::string_view name);

    const AnimatorController* runtimeAnimatorController() const { return controller_; }
    // Set the controller: parameters take their defaults and the default state starts.
    void SetController(const AnimatorController* controller);
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Normal;

    bool HasParameter(std::string_view name) const;
    int parameterCount() const;
    const AnimatorParameter* GetParameter(int index) const;

    void SetFloat(std::string_view name, float value) { SetFloatAt(Find(name), value); }
    void SetFloat(int hash, float value) { SetFloatAt(Find(hash), value); }
    void SetInteger(std::string_view name, int value) { SetIntAt(Find(name), value); }
    void SetInteger(int hash, int value) { SetIntAt(Find(hash), value); }
    void SetBool(std::string_view name, bool value) { SetBoolAt(Find(name), value); }
    void SetBool(int hash, bool value) { SetBoolAt(Find(hash), value); }
    void SetTrigger(std::string_view name) { SetBoolAt(Find(name), true, true); }
    void SetTrigger(int hash) { SetBoolAt(Find(hash), true, true); }
    void ResetTrigger(std::string_view name) { SetBoolAt(Find(name), false, true); }
    void ResetTrigger(int hash) { SetBoolAt(Find(hash), false, true); }
    float GetFloat(std::string_view name) const { return FloatAt(Find(name)); }
    float GetFloat(int hash) const { return FloatAt(Find(hash)); }
    int GetInteger(std::string_view name) const { return IntAt(Find(name)); }
    int GetInteger(int hash) const { return IntAt(Find(hash)); }
    bool GetBool(std::string_view name) const { return BoolAt(Find(name)); }
    bool GetBool(int hash) const { return BoolAt(Find(hash)); }

    // The play state: the state playing now (the one being blended into during a transition).
    AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
    const std::string& currentStateName() const;
    bool IsInTransition() const { return blendLeft_ > 0; }
    // Start a state at a normalized time, now; false for an unknown name.
    bool Play(std::string_view stateName, float normalizedTime = 0);

    // Named events of the states' timelines, told as the state's time passes them.
    CallbackList<const std::string&> onAnimationEvent;

    // Advance by seconds now (the frame's own update calls this with its delta).
    void Step(float seconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Pose {
        Vector2 offset;
        float degrees = 0;
        Vector2 scale = Vector2::one();
        Color tint = Color::white();
    };
    int Find(std::string_view name) const;
    int Find(int hash) const;
    void SetFloatAt(int index, float value);
    void SetIntAt(int index, int value);
    void SetBoolAt(int index, bool value, bool trigger = false);
    float FloatAt(int index) const;
    int IntAt(int index) const;
    bool BoolAt(int index) const;
    bool Holds(const AnimatorController::Condition& c) const;
    void Enter(int state, float normalizedTime, float blend);
    void TryTransitions();
    float StateSpeed(int state) const;
    Pose Evaluate(int state, float normalizedTime) const;
    void Apply(const Pose& pose);
    void ClearPose();

    const AnimatorController* controller_ = nullptr;
    std::vector<Value> values_;
    std::vector<Ref<Renderer>> renderers_;  // below the object, taken when the controller is set
    int state_ = -1, previous_ = -1;
    float time_ = 0, previousTime_ = 0;  // normalized
    float blendLeft_ = 0, blendTotal_ = 0;
    Pose applied_;
};

}  // namespace Engine
