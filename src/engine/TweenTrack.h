#pragma once
// Tracks of the component tween player. Each track drives one value of one target between a start
// and an end value while the player runs its normalised time from 0 to 1.
//
// The base is small on purpose: a track only has to Interpolate by a factor. TweenValueTrack<T>
// adds what most tracks share: start and end values, the current value's Read and Write, taking
// the start from the target when the animation is entered, relative ends through Add, and an
// unclamped linear Blend written through Write. TweenTargetTrack adds a target object (a game
// object or a component; a Ref, so a destroyed target reads as absent). A new kind of track
// overrides Read and Write, and Blend, Add, OnEnter or Interpolate where it needs to; without a
// target, a track should read a neutral value and write nothing.

#include <functional>
#include <utility>

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace Engine {

class TweenTrack {
public:
    virtual ~TweenTrack() = default;

    bool enabled = true;
    Ease ease = Ease::Linear;
    AnimationCurve curve;  // when it has keys it replaces the ease

    // Told when the animation is entered (played from its start, or for the first time).
    virtual void OnEnter() {}
    // Put the value at this blend factor: 0 the start, 1 the end; an overshooting ease leaves 0..1.
    virtual void Interpolate(float factor) = 0;

    // The player's call: the eased normalised time (clamped to 0..1) goes to Interpolate.
    void Sample(float normalizedTime) {
        float t = Mathf::Clamp01(normalizedTime);
        Interpolate(curve.empty() ? EaseEvaluate(ease, t) : curve.Evaluate(t));
    }
};

// Unclamped linear blends of the value types tracks use.
inline float TweenBlend(float a, float b, float f) {
    return a + (b - a) * f;
}
inline Vector2 TweenBlend(Vector2 a, Vector2 b, float f) {
    return Vector2::LerpUnclamped(a, b, f);
}
inline Vector3 TweenBlend(Vector3 a, Vector3 b, float f) {
    return a + (b - a) * f;
}
inline Color TweenBlend(Color a, Color b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

template <class T>
class TweenValueTrack : public TweenTrack {
public:
    T from{};
    T to{};
    bool startFromTarget = false;  // read `from` from the target when the animation is entered
    bool relative = false;         // the end is Add(from, to)

    virtual T Read() const = 0;
    virtual void Write(const T& value) = 0;
    virtual T Add(const T& a, const T& b) const { return a + b; }
    virtual T Blend(const T& a, const T& b, float factor) const { return TweenBlend(a, b, factor); }

    T End() const { return relative ? Add(from, to) : to; }
    void OnEnter() override {
        if (startFromTarget) from = Read();
    }
    void Interpolate(float factor) override { Write(Blend(from, End(), factor)); }
};

template <class TTarget, class T>
class TweenTargetTrack : public TweenValueTrack<T> {
public:
    Ref<TTarget> target;
};

// A value reached through a getter and a setter: colours, alphas and fills of components that
// have no track of their own yet. Without a setter it writes nothing; without a getter it reads T{}.
template <class T>
class TweenFunctionTrack : public TweenValueTrack<T> {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    T Read() const override { return get ? get() : T{}; }
    void Write(const T& value) override {
        if (set) set(value);
    }
};

// The transform of the target object: world position, local position, local scale, world rotation.
class TweenPositionTrack : public TweenTargetTrack<GameObject, Vector2> {
public:
    Vector2 Read() const override { return target ? target->transform().position() : Vector2{}; }
    void Write(const Vector2& v) override {
        if (target) target->transform().SetPosition(v);
    }
};

class TweenLocalPositionTrack : public TweenTargetTrack<GameObject, Vector2> {
public:
    Vector2 Read() const override { return target ? target->transform().localPosition() : Vector2{}; }
    void Write(const Vector2& v) override {
        if (target) target->transform().SetLocalPosition(v);
    }
};

class TweenScaleTrack : public TweenTargetTrack<GameObject, Vector2> {
public:
    Vector2 Read() const override { return target ? target->transform().localScale() : Vector2::one(); }
    void Write(const Vector2& v) override {
        if (target) target->transform().SetLocalScale(v);
    }
};

class TweenRotationTrack : public TweenTargetTrack<GameObject, float> {
public:
    float Read() const override { return target ? target->transform().rotation() : 0.0f; }
    void Write(const float& degrees) override {
        if (target) target->transform().SetRotation(degrees);
    }
};

}  // namespace Engine
