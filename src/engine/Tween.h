#pragma once
// The tween engine: values driven from a start to an end over time, and sequences of them.
//
//   Tween::Move(transform(), {0, 3}, 0.5f).SetEase(Ease::OutExpo).SetUnscaled();
//   Tween::To([this] { return fill; }, [this](float v) { fill = v; }, 1.0f, 0.2f).SetTarget(this);
//   TweenHandle s = Tween::Sequence().SetId("SpawnEnemy").SetLoops(5);
//   s.AppendCallback([] { ... }).AppendInterval(1.0f);
//   Tween::Kill("SpawnEnemy");                       // without completing
//
// A tween reads its start value when it starts (after its delay), so a tween built now starts from
// wherever its value stands then. Tweens play on creation and are stepped once a frame in the
// runtime's Tweens phase, on scaled time (stops at time scale 0) or unscaled time (SetUnscaled).
// A finished tween is killed unless SetAutoKill(false) keeps it for Restart. Tweens ease with
// OutQuad unless told otherwise; sequences run linearly.
//
// Handles are 8-byte values; once the tween is killed (or completes and is discarded) its handle
// tests empty and every call on it does nothing, so a handle kept in a field is always safe. A
// tween with a target (SetTarget, or the object of a Transform tween) kills itself silently once
// the target is destroyed: no callback runs and no setter is called again.
//
// Callbacks run inside the tween step on the main thread and may create, kill or restart tweens,
// this one included. Tween objects are pooled: once warm, creating a tween whose callbacks and
// accessors fit std::function's small buffer allocates nothing, and stepping never allocates.
//
// Adding a helper for a component's property (a sprite's colour, an image's fill) is one line on
// top of To/ToAlpha; set the component as target so the tween dies with it:
//   inline TweenHandle FadeTween(Image& i, float a, float d) {
//       return Tween::ToAlpha([&i] { return i.color(); }, [&i](Color c) { i.SetColor(c); }, a,
//       d).SetTarget(&i);
//   }

#include <cstdint>
#include <functional>
#include <string_view>
#include <type_traits>

#include "engine/AnimationCurve.h"
#include "engine/Ease.h"
#include "engine/Math.h"

namespace Engine {

class EngineObject;
class Transform;

enum class LoopType { Restart, Yoyo };
// Which clock drives a tween or a tween player.
enum class TimeMode { Scaled, Unscaled };

// A tween value packed for the engine: up to four components and the type it came from.
struct TweenValue {
    enum class Type : uint8_t { Float, Int, Vector2, Color };
    double v[4] = {0, 0, 0, 0};
    Type type = Type::Float;
};
inline TweenValue TweenPack(float f) {
    return {{f, 0, 0, 0}, TweenValue::Type::Float};
}
inline TweenValue TweenPack(int i) {
    return {{double(i), 0, 0, 0}, TweenValue::Type::Int};
}
inline TweenValue TweenPack(Vector2 p) {
    return {{p.x, p.y, 0, 0}, TweenValue::Type::Vector2};
}
inline TweenValue TweenPack(Color c) {
    return {{c.r, c.g, c.b, c.a}, TweenValue::Type::Color};
}

template <class T>
concept TweenValueType = std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vector2> ||
    std::is_same_v<T, Color>;

class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not killed and not discarded after completing.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not complete (a nested tween plays while its sequence plays).
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop in seconds (a sequence: up to its last element), and seconds played into the loops,
    // the delay not counted.
    float Duration() const;
    float Elapsed() const;

    // --- settings; give them before the tween starts (and before appending it to a sequence) ---
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetEase(const AnimationCurve& curve) const;  // copied: the tween keeps no reference
    TweenHandle SetDelay(float seconds) const;               // once, before the first loop
    // loops: the number of plays (1 = once), -1 endless. Yoyo plays every second loop backward.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    TweenHandle SetUnscaled(bool unscaled = true) const;
    TweenHandle SetTimeMode(TimeMode mode) const { return SetUnscaled(mode == TimeMode::Unscaled); }
    TweenHandle SetId(std::string_view id) const;
    TweenHandle SetId(int64_t id) const;
    TweenHandle SetTarget(const EngineObject* target) const;
    // The end value counts from the start value read when the tween starts.
    TweenHandle SetRelative(bool relative = true) const;
    TweenHandle SetAutoKill(bool autoKill) const;
    TweenHandle OnUpdate(std::function<void()> fn) const;        // after every step that moved it
    TweenHandle OnStepComplete(std::function<void()> fn) const;  // at the end of every loop
    TweenHandle OnComplete(std::function<void()> fn) const;      // once, at the end of the last loop

    // New start and/or end values (a reused tween moving from somewhere new). An explicit start is
    // used instead of reading the value when the tween starts; duration < 0 keeps the duration.
    template <TweenValueType T>
    TweenHandle ChangeValues(T start, T end, float duration = -1) const {
        return ChangePacked(TweenPack(start), true, TweenPack(end), true, duration);
    }
    template <TweenValueType T>
    TweenHandle ChangeStartValue(T start) const {
        return ChangePacked(TweenPack(start), true, {}, false, -1);
    }
    template <TweenValueType T>
    TweenHandle ChangeEndValue(T end) const {
        return ChangePacked({}, false, TweenPack(end), true, -1);
    }

    // --- sequences (this handle is a sequence that has not started yet) ---
    // The tween becomes part of the sequence: from now on the sequence steps, pauses and kills it.
    TweenHandle Append(TweenHandle tween) const;
    TweenHandle Join(TweenHandle tween) const;  // at the start of the element added last
    TweenHandle Insert(float atSeconds, TweenHandle tween) const;
    TweenHandle AppendInterval(float seconds) const;
    TweenHandle AppendCallback(std::function<void()> fn) const;
    TweenHandle InsertCallback(float atSeconds, std::function<void()> fn) const;

    // --- control (ignored on a tween inside a sequence: control the sequence) ---
    void Play() const;
    void Pause() const;
    void TogglePause() const;
    // Back to the start, delay included, and playing; start values read earlier are kept.
    void Restart() const;
    // Jump to the end: callbacks passed on the way run, then OnComplete.
    void Complete() const;
    void Kill(bool complete = false) const;

    bool operator==(const TweenHandle&) const = default;

private:
    friend class Tween;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), generation_(generation) {}
    TweenHandle ChangePacked(TweenValue start, bool hasStart, TweenValue end, bool hasEnd,
                             float duration) const;

    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 never matches a live tween
};

class Tween {
public:
    // A value through a getter and setter. T is float, int (rounded), Vector2 or Color.
    template <TweenValueType T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> get,
                          std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
        return MakeValue(std::move(get), std::move(set), end, duration);
    }
    // Only the alpha of a colour; the other channels are read back at every step.
    static TweenHandle ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
                               float duration);

    // A transform's world position, local position, local scale and world rotation (degrees). The
    // transform's object is the target.
    static TweenHandle Move(Transform& transform, Vector2 end, float duration);
    static TweenHandle LocalMove(Transform& transform, Vector2 end, float duration);
    static TweenHandle Scale(Transform& transform, Vector2 end, float duration);
    static TweenHandle Scale(Transform& transform, float end, float duration) {
        return Scale(transform, Vector2{end, end}, duration);
    }
    static TweenHandle Rotate(Transform& transform, float endDegrees, float duration);

    // An empty sequence, to be filled with Append, Join, Insert and callbacks.
    static TweenHandle Sequence();

    // By id or target: the tweens and sequences that are not inside a sequence. Each returns how
    // many tweens it touched. Killing with complete runs every OnComplete first.
    static int Kill(std::string_view id, bool complete = false);
    static int Kill(int64_t id, bool complete = false);
    static int KillTarget(const EngineObject* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Pause(std::string_view id);
    static int Pause(int64_t id);
    static int PauseTarget(const EngineObject* target);
    static int Play(std::string_view id);
    static int Play(int64_t id);
    static int PlayTarget(const EngineObject* target);

    // Tweens alive outside sequences, and those of them playing.
    static size_t ActiveCount();
    static size_t PlayingCount();

    // Advance every tween by the frame's deltas (the runtime's Tweens phase calls this).
    static void Step(float scaledDelta, float unscaledDelta);
    // Drop every tween without callbacks (application shutdown; tests).
    static void Reset();

private:
    static TweenHandle MakeValue(std::function<float()> get, std::function<void(float)> set, float end,
                                 float duration);
    static TweenHandle MakeValue(std::function<int()> get, std::function<void(int)> set, int end,
                                 float duration);
    static TweenHandle MakeValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                                 float duration);
    static TweenHandle MakeValue(std::function<Color()> get, std::function<void(Color)> set, Color end,
                                 float duration);
};

}  // namespace Engine
