/*
 * Plays a state machine and shows its motion. SetController copies the parameter defaults into
 * values_ and enters the default state. Each Step then takes at most one transition, advances the
 * normalized times, fires the events passed, evaluates one pose, or two while blending, and writes
 * the result. applied_ remembers what was last written, so that Apply can take it back before
 * adding the next pose. Indexes come resolved from the controller, so its OnAfterDeserialize must
 * have run first.
 */
#include "engine/animation/Animator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Renderer.h"

namespace Engine {

namespace {
// currentStateName returns a reference, so its answer for no state must be an object that outlives
// the call.
const std::string noState;
}

int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and builds, so hashes may be kept in data.
    uint32_t h = 2166136261u;
    for (char c : name) {
        // Where char is signed, a byte above 127 would be sign-extended without the cast and hash
        // differently from one platform to another.
        h ^= uint8_t(c);
        h *= 16777619u;
    }
    // The same 32 bits, so a hash may be negative: an empty name gives 2166136261, returned as
    // -2128831035.
    return int(h);
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return state && state->name == name;
}

void Animator::Awake() {
    // A controller set earlier that found no renderers is set again to gather them. This also puts
    // the parameters back to their defaults and restarts the default state.
    if (controller_ && renderers_.empty()) SetController(controller_);
}

void Animator::SetController(const AnimatorController* controller) {
    // Must come first, while controller_ and renderers_ are still the old ones: ClearPose needs
    // both to undo the last pose.
    ClearPose();
    controller_ = controller;
    values_.clear();
    renderers_.clear();
    state_ = previous_ = -1;
    blendLeft_ = 0;
    if (!controller_) return;
    // One value per parameter in the same order, so an index from Find fits both lists. A trigger
    // starts unset whatever its defaultBool says.
    for (const AnimatorParameter& p : controller_->parameters)
        values_.push_back(
            {p.defaultFloat, p.defaultInt, p.type == AnimatorParameterType::Trigger ? false : p.defaultBool});
    std::vector<Renderer*> found;
    gameObject().GetComponentsInChildren(found, true);
    for (Renderer* r : found) renderers_.emplace_back(r);
    if (!controller_->states.empty()) Enter(controller_->defaultStateIndex(), 0, 0);
}

bool Animator::HasParameter(std::string_view name) const {
    return Find(name) >= 0;
}
int Animator::parameterCount() const {
    return controller_ ? int(controller_->parameters.size()) : 0;
}
const AnimatorParameter* Animator::GetParameter(int index) const {
    return index >= 0 && index < parameterCount() ? &controller_->parameters[index] : nullptr;
}

int Animator::Find(std::string_view name) const {
    return controller_ ? controller_->ParameterIndex(name) : -1;
}
int Animator::Find(int hash) const {
    return controller_ ? controller_->ParameterIndexByHash(hash) : -1;
}

// Find gives -1 for an unknown name or without a controller, so the setters test the index before
// they touch controller_. A parameter of another type is left alone.
void Animator::SetFloatAt(int index, float value) {
    if (index >= 0 && controller_->parameters[index].type == AnimatorParameterType::Float)
        values_[index].f = value;
}
void Animator::SetIntAt(int index, int value) {
    if (index >= 0 && controller_->parameters[index].type == AnimatorParameterType::Int)
        values_[index].i = value;
}
// The trigger flag says which kind the caller means: SetBool cannot set a trigger, and SetTrigger
// and ResetTrigger cannot change a bool.
void Animator::SetBoolAt(int index, bool value, bool trigger) {
    if (index < 0) return;
    bool isTrigger = controller_->parameters[index].type == AnimatorParameterType::Trigger;
    if (isTrigger == trigger &&
        (isTrigger || controller_->parameters[index].type == AnimatorParameterType::Bool))
        values_[index].b = value;
}
// The getters do not check the type. GetFloat on an Int parameter gives its defaultFloat, since
// the setters write only the field of the declared type.
float Animator::FloatAt(int index) const {
    return index >= 0 ? values_[index].f : 0;
}
int Animator::IntAt(int index) const {
    return index >= 0 ? values_[index].i : 0;
}
bool Animator::BoolAt(int index) const {
    return index >= 0 ? values_[index].b : false;
}

// c.parameter needs no range check, as the controller leaves out transitions with unknown
// parameters. A mode that does not suit the type, such as Greater on a bool, never holds and so
// blocks its transition.
bool Animator::Holds(const AnimatorController::Condition& c) const {
    const Value& v = values_[c.parameter];
    switch (controller_->parameters[c.parameter].type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            return c.mode == AnimatorConditionMode::If      ? v.b
                   : c.mode == AnimatorConditionMode::IfNot ? !v.b
                                                            : false;
        case AnimatorParameterType::Int:
            switch (c.mode) {
                case AnimatorConditionMode::Greater:
                    return v.i > c.threshold;
                case AnimatorConditionMode::Less:
                    return v.i < c.threshold;
                case AnimatorConditionMode::Equals:
                    // The threshold is truncated here but not for Greater and Less: with 2.7, a
                    // value of 2 counts as equal, while Greater first holds at 3.
                    return v.i == int(c.threshold);
                case AnimatorConditionMode::NotEqual:
                    return v.i != int(c.threshold);
                default:
                    return false;
            }
        case AnimatorParameterType::Float:
            switch (c.mode) {
                case AnimatorConditionMode::Greater:
                    return v.f > c.threshold;
                case AnimatorConditionMode::Less:
                    return v.f < c.threshold;
                default:
                    return false;
            }
    }
    return false;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    AnimatorStateInfo info;
    if (!controller_ || state_ < 0) return info;
    const AnimatorStateData& s = controller_->states[state_];
    info.shortNameHash = controller_->StateHash(state_);
    info.normalizedTime = time_;
    info.length = s.length;
    info.loop = s.loop;
    info.state = &s;
    return info;
}

const std::string& Animator::currentStateName() const {
    return controller_ && state_ >= 0 ? controller_->states[state_].name : noState;
}

// An unknown name leaves the running state alone. A known one cuts in without a blend, and events
// earlier than normalizedTime are not fired.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
    int s = controller_ ? controller_->StateIndex(stateName) : -1;
    if (s < 0) return false;
    Enter(s, normalizedTime, 0);
    return true;
}

// The old time is saved before it is overwritten, so a state entered again can blend from its own
// earlier position. Entering during a blend drops the older of the two states.
void Animator::Enter(int state, float normalizedTime, float blend) {
    previous_ = blend > 0 ? state_ : -1;
    previousTime_ = time_;
    state_ = state;
    time_ = normalizedTime;
    blendLeft_ = blendTotal_ = previous_ >= 0 ? blend : 0;
}

// Transitions are tried in the controller's order, so the earlier one wins when several could
// fire.
void Animator::TryTransitions() {
    for (const AnimatorController::Transition& t : controller_->resolvedTransitions()) {
        if (t.from >= 0 && t.from != state_) continue;
        // Otherwise a condition that stays true would enter the state anew every frame and hold it
        // at its start.
        if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) continue;
        if (t.hasExitTime) {
            const AnimatorStateData& s = controller_->states[state_];
            // Once the state has played to the exit time; a looping state reaches it again in
            // every cycle.
            float frac = time_ - std::floor(time_);
            bool reached = time_ >= t.exitTime || (s.loop && t.exitTime < 1 && frac >= t.exitTime);
            if (!reached) continue;
        }
        bool all = true;
        for (const auto& c : t.conditions)
            if (!Holds(c)) {
                all = false;
                break;
            }
        if (!all) continue;
        // Triggers are used up only once all conditions hold. One that is set while another
        // condition fails stays set and can fire the transition in a later frame.
        for (const auto& c : t.conditions)
            if (controller_->parameters[c.parameter].type == AnimatorParameterType::Trigger)
                values_[c.parameter].b = false;
        Enter(t.to, 0, t.duration);
        return;  // one transition a frame
    }
}

float Animator::StateSpeed(int state) const {
    const AnimatorStateData& s = controller_->states[state];
    int p = controller_->stateSpeedParameter(state);
    return s.speed * (p >= 0 ? values_[p].f : 1);
}

void Animator::Update() {
    Step(updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void Animator::Step(float seconds) {
    if (!controller_ || state_ < 0) return;
    TryTransitions();
    const AnimatorStateData& s = controller_->states[state_];
    float before = time_;
    // With 0.1 seconds, speed 1, a state speed of 2 and a length of 0.5, the time moves on by 0.4
    // of a cycle. The controller has made sure that length is above 0.
    time_ += seconds * speed * StateSpeed(state_) / s.length;
    if (!s.loop) time_ = std::min(time_, 1.0f);
    if (previous_ >= 0) {
        const AnimatorStateData& p = controller_->states[previous_];
        // The old state keeps playing while it fades. The fade itself runs in plain seconds,
        // unaffected by speed.
        previousTime_ += seconds * speed * StateSpeed(previous_) / p.length;
        if (!p.loop) previousTime_ = std::min(previousTime_, 1.0f);
        blendLeft_ -= seconds;
        if (blendLeft_ <= 0) previous_ = -1;
    }

    // Events whose time was passed in this step, cycle by cycle for a looping state. By index: a
    // listener may change the state.
    if (!s.events.empty() && time_ > before) {
        int state = state_;
        // At its end such a state stands at 1, whose floor would open a second cycle and fire an
        // event at time 0 again.
        float last = s.loop ? std::floor(time_) : 0;  // a state that does not loop plays once
        for (float cycle = std::floor(before); cycle <= last && state_ == state; ++cycle)
            for (size_t i = 0; i < s.events.size() && state_ == state; ++i) {
                float at = cycle + s.events[i].time;
                // Counts events after the old time up to and including the new one, so none fires
                // twice in a row of steps. An event at 0 needs the extra test on the first step.
                // From 0.9 to 2.1, an event at 0.5 fires once, at 1.5.
                if ((at > before || (before == 0 && at == 0)) && at <= time_)
                    onAnimationEvent.Invoke(s.events[i].functionName);
            }
    }
    // A listener may have taken the controller away.
    if (state_ < 0 || !controller_) return;

    Pose pose = Evaluate(state_, time_);
    if (previous_ >= 0 && blendTotal_ > 0) {
        // The share of the new state: with 0.15 of 0.2 seconds left, k is 0.25.
        float k = std::clamp(1 - blendLeft_ / blendTotal_, 0.0f, 1.0f);
        Pose from = Evaluate(previous_, previousTime_);
        pose.offset = Vector2::Lerp(from.offset, pose.offset, k);
        pose.degrees = from.degrees + (pose.degrees - from.degrees) * k;
        pose.scale = Vector2::Lerp(from.scale, pose.scale, k);
        pose.tint = Color::Lerp(from.tint, pose.tint, k);
    }
    Apply(pose);
}

Animator::Pose Animator::Evaluate(int state, float normalizedTime) const {
    const AnimatorStateData& s = controller_->states[state];
    const AnimatorMotion& m = s.motion;
    // A state that does not loop is clamped, not wrapped, so at 1 it keeps its final pose instead
    // of jumping back to the first.
    float t = s.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    Pose p;
    // The absolute value turns both halves of the sine into hops, with peaks at t 0.25 and 0.75.
    // The swing below keeps the sign and goes to either side.
    p.offset = {0, m.bobHeight * std::fabs(std::sin(2 * PI * t))};
    p.degrees = m.swingAngle * std::sin(2 * PI * t);
    // Half a sine wave, largest at t 0.5: a pulse of 0.2 gives 1.2 times the scale there.
    float punch = 1 + m.pulse * std::sin(PI * t);
    p.scale = m.scale * punch;
    Color tint = m.tintFades ? Color::Lerp(m.tint, Color::white(), t) : m.tint;
    if (m.fadeOut) tint.a *= 1 - t;
    p.tint = tint;
    return p;
}

void Animator::Apply(const Pose& pose) {
    // Offsets over the transform's own values: take back what was added last time, add the new.
    Transform& t = transform();
    t.SetLocalPosition(t.localPosition() - applied_.offset + pose.offset);
    t.SetLocalRotation(t.localRotation() - applied_.degrees + pose.degrees);
    Vector2 s = t.localScale();
    // Scale is undone by division, which keeps a flip: -2 going from factor 1 to 1.2 becomes -2.4.
    // A last factor near 0 cannot be divided out, so the new factor becomes the scale.
    auto rescale = [](float v, float was, float now) { return std::fabs(was) > 1e-6f ? v / was * now : now; };
    t.SetLocalScale(
        {rescale(s.x, applied_.scale.x, pose.scale.x), rescale(s.y, applied_.scale.y, pose.scale.y)});
    for (auto& r : renderers_)
        if (Renderer* renderer = r.Get()) renderer->animatorTint = pose.tint;
    applied_ = pose;
}

void Animator::ClearPose() {
    // Applying the neutral pose takes back the last one. If nothing is applied, the transform is
    // not written at all.
    if (controller_ && (applied_.offset != Vector2{} || applied_.degrees != 0 ||
                        applied_.scale != Vector2::one() || !(applied_.tint == Color::white())))
        Apply(Pose{});
    applied_ = Pose{};
}

// Only the pose is taken back. State, time and parameters stay, so a later Step carries on from
// there.
void Animator::OnDisable() {
    ClearPose();
}

}  // namespace Engine
