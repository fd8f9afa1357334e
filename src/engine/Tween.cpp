/*
 * Animates values, transforms and sequences over time from a shared pool of tween slots. A factory
 * call takes a slot and returns an index with a generation; the handle's setters configure that
 * slot until the tween is killed. Once per frame Step walks the root tweens: StepRoot uses up the
 * delay, Goto moves the position and runs the loop callbacks, and RenderAt either writes an eased
 * value or renders a sequence's children, which go through Goto again. Callbacks may kill, restart
 * or create tweens along the way, so aliveness is checked again after them and killed slots are
 * not reused before the step ends.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

namespace {

constexpr uint32_t NoParent = UINT32_MAX;

// The caller's getter and setter for one value type. Whatever they capture is held until the slot
// is released in Step or Reset.
template <class T>
struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};

// What a tween writes to.
enum class Kind : uint8_t { Value, Alpha, Position, LocalPosition, Scale, Rotation, Sequence };
enum class IdKind : uint8_t { None, Text, Number };

// One pooled tween or sequence. Allocate sets the fields back one by one, so a new field must be
// added there as well or a reused slot keeps its old value. Only the generation carries over on
// purpose, because it tells old handles from new ones.
struct Core {
    uint32_t generation = 1;
    bool alive = false;  // the slot holds a tween that has not been killed
    Kind kind = Kind::Value;
    TweenValue::Type valueType = TweenValue::Type::Float;
    // Read and Write switch on the index of the alternative (1 float, 2 int, 3 Vector2, 4 Color),
    // so the order here must match theirs.
    std::variant<std::monostate, Access<float>, Access<int>, Access<Vector2>, Access<Color>> access;
    Ref<GameObject> owner;  // the object of a Transform tween

    // endInput keeps the end as the caller gave it, while end and change are derived from it in
    // Startup. Keeping them apart lets Startup run again without adding a relative offset twice.
    TweenValue start, end, endInput, change;
    bool hasStart = false, relative = false;
    double duration = 0, delay = 0, delayElapsed = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool useCurve = false;
    AnimationCurve curve;
    bool unscaled = false, autoKill = true, playing = true, started = false, complete = false;
    double position = 0;  // seconds into the loops, delay excluded

    IdKind idKind = IdKind::None;
    std::string idText;
    int64_t idNumber = 0;
    bool hasTarget = false;
    Ref<EngineObject> target;
    // The target's address, used for comparison and not dereferenced; target tells whether the
    // object still exists.
    const EngineObject* targetKey = nullptr;

    std::function<void()> onUpdate, onStepComplete, onComplete;

    uint32_t parent = NoParent;
    // An element of a sequence; at is in the sequence's inner time and does not include the
    // child's own delay.
    struct Child {
        uint32_t index;
        double at;
    };
    std::vector<Child> children;
    struct Callback {
        double at;
        std::function<void()> fn;
    };
    std::vector<Callback> callbacks;  // in time order
    double lastStart = 0;             // where Join puts the next element
    int lastLoop = -1;                // the loop and inner time a sequence last rendered
    double lastInner = -1;
};

// The pool and its lists. Cores are held by pointer so that a Core& stays valid when a callback
// creates a tween and the vector grows. The other lists hold indices into cores.
struct State {
    std::vector<std::unique_ptr<Core>> cores;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> roots;        // tweens not inside a sequence, in creation order
    std::vector<uint32_t> pendingFree;  // killed; their slots are reused after the next step
    bool installed = false;
};

State& S() {
    static State state;
    return state;
}

// Registers the frame hook and the quit listener when the first tween is allocated. Reset leaves
// installed set, so tweens made after a reset do not register them a second time.
void Install() {
    State& s = S();
    if (s.installed) return;
    s.installed = true;
    Runtime::AddHook(FramePhase::Tweens, [] { Tween::Step(Time::deltaTime(), Time::unscaledDeltaTime()); });
    Application::onQuit().AddListener([] { Tween::Reset(); });
}

// Turns a handle into its tween, or null once the tween was killed. The generation has to match
// too: a slot killed at generation 4 moves on to 5, so a handle still holding 4 finds nothing even
// when the slot is in use again.
Core* Live(uint32_t index, uint32_t generation) {
    // An empty handle names no tween: it is answered without the state, so one held by an object
    // that outlives the tweens (a catalogue's prototype, freed at exit) is still safe to ask.
    if (generation == 0) return nullptr;
    State& s = S();
    if (index >= s.cores.size()) return nullptr;
    Core* c = s.cores[index].get();
    return c->alive && c->generation == generation ? c : nullptr;
}

// Takes a free slot or grows the pool, and lists the tween as a root. A tween that later joins a
// sequence is skipped through its parent field and leaves the root list at the end of the next
// step.
uint32_t Allocate(Kind kind) {
    Install();
    State& s = S();
    uint32_t index;
    if (!s.freeSlots.empty()) {
        index = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        index = uint32_t(s.cores.size());
        s.cores.push_back(std::make_unique<Core>());
    }
    Core& c = *s.cores[index];
    // Back to defaults, keeping the capacity of strings and lists so a warm pool allocates nothing.
    c.alive = true;
    c.kind = kind;
    c.valueType = TweenValue::Type::Float;
    c.access = std::monostate{};
    c.owner.Reset();
    c.start = c.end = c.endInput = c.change = TweenValue{};
    c.hasStart = c.relative = false;
    c.duration = c.delay = c.delayElapsed = 0;
    c.loops = 1;
    c.loopType = LoopType::Restart;
    // Sequences default to linear so that their children and callbacks run on unbent time.
    c.ease = kind == Kind::Sequence ? Ease::Linear : Ease::OutQuad;
    c.useCurve = false;
    c.curve.keys.clear();
    c.unscaled = false;
    c.autoKill = c.playing = true;
    c.started = c.complete = false;
    c.position = 0;
    c.idKind = IdKind::None;
    c.idText.clear();
    c.idNumber = 0;
    c.hasTarget = false;
    c.target.Reset();
    c.targetKey = nullptr;
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.onComplete = nullptr;
    c.parent = NoParent;
    c.children.clear();
    c.callbacks.clear();
    c.lastStart = 0;
    c.lastLoop = -1;
    c.lastInner = -1;
    s.roots.push_back(index);
    return index;
}

int Width(TweenValue::Type t) {
    switch (t) {
        case TweenValue::Type::Vector2:
            return 2;
        case TweenValue::Type::Color:
            return 4;
        default:
            return 1;
    }
}

bool IsTransformKind(Kind k) {
    return k == Kind::Position || k == Kind::LocalPosition || k == Kind::Scale || k == Kind::Rotation;
}

// True when the tween had an object to follow and that object no longer exists. hasTarget
// separates this from a tween that was never given a target. Transform tweens also check their
// owner, which SetTarget does not replace.
bool TargetGone(const Core& c) {
    return (c.hasTarget && !c.target) || (IsTransformKind(c.kind) && !c.owner);
}

// Seconds for all loops, without the delay. Zero duration is tested first, so an endless tween of
// no length gives 0 and finishes, rather than giving infinity.
double FullDuration(const Core& c) {
    if (c.duration <= 0) return 0;
    if (c.loops < 0) return std::numeric_limits<double>::infinity();
    return c.duration * c.loops;
}

// Fetches the current value from the getter or the transform. Callers check TargetGone first, as
// the owner is dereferenced here without a test.
TweenValue Read(Core& c) {
    switch (c.kind) {
        case Kind::Value:
            switch (c.access.index()) {
                case 1:
                    return TweenPack(std::get<1>(c.access).get());
                case 2:
                    return TweenPack(std::get<2>(c.access).get());
                case 3:
                    return TweenPack(std::get<3>(c.access).get());
                case 4:
                    return TweenPack(std::get<4>(c.access).get());
            }
            break;
        case Kind::Alpha:
            return TweenPack(std::get<4>(c.access).get().a);
        case Kind::Position:
            return TweenPack(c.owner->transform().position());
        case Kind::LocalPosition:
            return TweenPack(c.owner->transform().localPosition());
        case Kind::Scale:
            return TweenPack(c.owner->transform().localScale());
        case Kind::Rotation:
            return TweenPack(c.owner->transform().rotation());
        case Kind::Sequence:
            break;
    }
    return {};
}

void Write(Core& c, const double* v) {
    switch (c.kind) {
        case Kind::Value:
            switch (c.access.index()) {
                case 1:
                    std::get<1>(c.access).set(float(v[0]));
                    break;
                case 2:
                    // Rounds to the nearest integer instead of truncating, so 2.7 is written as 3
                    // and an eased value just below the end still reaches it.
                    std::get<2>(c.access).set(int(std::llround(v[0])));
                    break;
                case 3:
                    std::get<3>(c.access).set(Vector2{float(v[0]), float(v[1])});
                    break;
                case 4:
                    std::get<4>(c.access).set(Color{float(v[0]), float(v[1]), float(v[2]), float(v[3])});
                    break;
            }
            break;
        case Kind::Alpha: {
            auto& a = std::get<4>(c.access);
            // Reads the colour again on each write, so changes made elsewhere to red, green and
            // blue are kept while alpha fades.
            a.set(a.get().WithAlpha(float(v[0])));
            break;
        }
        case Kind::Position:
            c.owner->transform().SetPosition({float(v[0]), float(v[1])});
            break;
        case Kind::LocalPosition:
            c.owner->transform().SetLocalPosition({float(v[0]), float(v[1])});
            break;
        case Kind::Scale:
            c.owner->transform().SetLocalScale({float(v[0]), float(v[1])});
            break;
        case Kind::Rotation:
            c.owner->transform().SetRotation(float(v[0]));
            break;
        case Kind::Sequence:
            break;
    }
}

// The start values, read once when the tween first plays.
void Startup(Core& c) {
    c.started = true;
    if (c.kind == Kind::Sequence) return;
    if (!c.hasStart) c.start = Read(c);
    c.end = c.endInput;
    if (c.relative)
        for (int i = 0; i < 4; ++i) c.end.v[i] = c.start.v[i] + c.endInput.v[i];
    for (int i = 0; i < 4; ++i) c.change.v[i] = c.end.v[i] - c.start.v[i];
}

void Goto(uint32_t index, double t);

// Children ordered so that the one that matters writes last: elements still ahead (the earliest of
// them wins), then finished ones (the latest wins), then the running ones.
void RenderChildren(Core& seq, double inner) {
    State& s = S();
    auto render = [&](const Core::Child& child, int pass) {
        Core& k = *s.cores[child.index];
        if (!k.alive || TargetGone(k)) return;
        double local = inner - child.at - k.delay;
        double full = FullDuration(k);
        int kindOf = local < 0 ? 0 : (local >= full ? 1 : 2);
        if (kindOf != pass) return;
        if (local < 0 && !k.started) return;  // not reached yet: leaves its value alone
        double clamped = std::clamp(local, 0.0, full);
        // Without this test a finished child would write its end value every frame and run its
        // onUpdate again.
        if (k.started && clamped == k.position && k.complete == (clamped >= full)) return;  // at rest already
        Goto(child.index, clamped);
    };
    for (size_t i = seq.children.size(); i-- > 0 && seq.alive;) render(seq.children[i], 0);
    for (size_t i = 0; i < seq.children.size() && seq.alive; ++i) render(seq.children[i], 1);
    for (size_t i = 0; i < seq.children.size() && seq.alive; ++i) render(seq.children[i], 2);
}

void Fire(const std::function<void()>& fn) {
    if (fn) fn();
}

// Render one loop of a tween at local seconds into that loop.
void RenderAt(Core& c, int loop, double local) {
    bool forward = c.loopType == LoopType::Restart || loop % 2 == 0;
    double t = c.duration > 0 ? local / c.duration : 1;
    // Time is mirrored before easing, so the way back retraces the same curve.
    if (!forward) t = 1 - t;
    float eased = c.useCurve ? c.curve.Evaluate(float(t)) : EaseEvaluate(c.ease, float(t));
    if (c.kind != Kind::Sequence) {
        double v[4];
        for (int i = 0; i < 4; ++i) v[i] = c.start.v[i] + c.change.v[i] * eased;
        Write(c, v);
        return;
    }
    // A linear sequence keeps exact times, so callbacks fall on the frame their time is reached.
    double inner =
        c.useCurve || c.ease != Ease::Linear ? c.duration * eased : (forward ? local : c.duration - local);
    // A new loop resets where callbacks count from. Forward starts at -1 so that a callback at 0
    // still passes the "greater than" test. Backward starts at the duration, which leaves out a
    // callback exactly at the end: the forward loop before it has run that one.
    if (loop != c.lastLoop) {
        c.lastLoop = loop;
        c.lastInner = forward ? -1 : c.duration;
    }
    // lastInner is moved on before any child or callback runs, so a callback that renders this
    // sequence again does not start from the old time.
    double from = c.lastInner;
    c.lastInner = inner;
    RenderChildren(c, inner);
    // Callbacks passed since the last render, in the direction of travel.
    if (inner >= from) {
        for (size_t i = 0; i < c.callbacks.size() && c.alive; ++i)
            if (c.callbacks[i].at > from && c.callbacks[i].at <= inner) Fire(c.callbacks[i].fn);
    } else {
        for (size_t i = c.callbacks.size(); i-- > 0 && c.alive;)
            if (c.callbacks[i].at >= inner && c.callbacks[i].at < from) Fire(c.callbacks[i].fn);
    }
}

// Move a tween to t seconds into its loops and render it, running the callbacks passed.
void Goto(uint32_t index, double t) {
    Core& c = *S().cores[index];
    if (!c.started) Startup(c);
    double full = FullDuration(c);
    t = std::clamp(t, 0.0, full);
    double prev = c.position;
    c.position = t;
    // Splits a position into a loop number and the seconds within it. The very end belongs to the
    // last loop: with duration 2 and 3 loops, position 6 gives loop 3, which is lowered to 2 with
    // local 2, not the start of a loop that does not exist.
    auto loopOf = [&](double x, double& local) {
        if (c.duration <= 0) {
            local = 0;
            return c.loops > 0 ? c.loops - 1 : 0;
        }
        int k = int(std::floor(x / c.duration));
        if (c.loops > 0 && k >= c.loops) k = c.loops - 1;
        local = x - k * c.duration;
        return k;
    };
    double prevLocal, local;
    int prevLoop = loopOf(prev, prevLocal);
    int loop = loopOf(t, local);
    if (c.duration <= 0) local = 0, prevLoop = loop;
    // Finishes each loop that was left behind, so a long frame skips no loop end. With duration 1,
    // going from 0.5 to 2.3 renders the ends of loops 0 and 1, runs onStepComplete twice, then
    // renders loop 2 at 0.3.
    for (int k = prevLoop; k < loop && c.alive; ++k) {
        RenderAt(c, k, c.duration);
        if (c.alive) Fire(c.onStepComplete);
    }
    if (!c.alive) return;
    RenderAt(c, loop, c.duration <= 0 ? c.duration : local);
    if (!c.alive) return;
    Fire(c.onUpdate);
    if (!c.alive || c.position != t) return;  // a callback moved it: that call finished the job
    if (t >= full && !c.complete) {
        // Set before the callbacks so they see a finished tween. If onStepComplete restarts the
        // tween, complete is cleared again and onComplete is held back.
        c.complete = true;
        Fire(c.onStepComplete);
        if (c.alive && c.complete) Fire(c.onComplete);
    } else if (t < full) {
        c.complete = false;
    }
}

// Marks the tween dead and raises its generation, which empties all handles to it at once. The
// slot waits in pendingFree because the loops above may still hold its index or a reference. The
// early return keeps a slot from being queued twice. Children die with their sequence.
void KillCore(uint32_t index) {
    State& s = S();
    Core& c = *s.cores[index];
    if (!c.alive) return;
    c.alive = false;
    ++c.generation;
    s.pendingFree.push_back(index);
    for (auto& child : c.children) KillCore(child.index);
}

// Jumps to the end, skipping what is left of the delay, and runs the callbacks passed on the way.
// Tweens that are finished or whose target is gone are left as they are.
void CompleteCore(uint32_t index) {
    Core& c = *S().cores[index];
    if (!c.alive || c.complete || TargetGone(c)) return;
    c.delayElapsed = c.delay;
    double full = FullDuration(c);
    if (std::isinf(full)) {
        // Endless: finish the loop under way and stop there.
        if (!c.started) Startup(c);
        double end = (std::floor(c.position / c.duration) + 1) * c.duration;
        Goto(index, end);
        if (!c.alive) return;
        c.complete = true;
        Fire(c.onComplete);
    } else {
        Goto(index, full);
    }
    // A callback may have killed or restarted the tween, and then it must not be stopped here.
    if (!c.alive || !c.complete) return;
    c.playing = false;
    if (c.autoKill) KillCore(index);
}

// After completion the tween may already be dead through autoKill. KillCore then returns at once,
// and the index still means the same tween because slots are not reused before the step ends.
void KillRoot(uint32_t index, bool complete) {
    if (complete) CompleteCore(index);
    KillCore(index);
}

void StepRoot(uint32_t index, double scaled, double unscaled) {
    Core& c = *S().cores[index];
    if (TargetGone(c)) {  // paused and finished ones too: nothing may touch the target again
        KillCore(index);
        return;
    }
    if (!c.playing || c.complete) return;
    double dt = c.unscaled ? unscaled : scaled;
    // With scaled time at a standstill, only tweens set to unscaled time move on.
    if (dt <= 0) return;
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += dt;
        if (c.delayElapsed < c.delay) return;
        // Time beyond the delay goes into the tween, so timing does not depend on the frame rate:
        // delay 0.5, elapsed 0.45 and a frame of 0.1 start it at 0.05.
        dt = c.delayElapsed - c.delay;
        c.delayElapsed = c.delay;
    }
    Goto(index, c.position + dt);
    if (c.alive && c.complete) {
        c.playing = false;
        if (c.autoKill) KillCore(index);
    }
}

// Runs action on the living root tweens that match and returns how many there were. Children of a
// sequence are passed over, so ids and targets set on them are not found here. Access is by index
// because an action may append to roots.
template <class Match, class Action>
int ForRoots(Match match, Action action) {
    State& s = S();
    int count = 0;
    size_t n = s.roots.size();  // tweens made by callbacks on the way are left alone
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = s.roots[i];
        Core& c = *s.cores[index];
        if (!c.alive || c.parent != NoParent || !match(c)) continue;
        action(index);
        ++count;
    }
    return count;
}

auto MatchText(std::string_view id) {
    return [id](const Core& c) { return c.idKind == IdKind::Text && c.idText == id; };
}
auto MatchNumber(int64_t id) {
    return [id](const Core& c) { return c.idKind == IdKind::Number && c.idNumber == id; };
}
// The address alone is not enough: a new object could be given the address of a destroyed one, so
// the stored target must also still exist.
auto MatchTarget(const EngineObject* target) {
    return [target](const Core& c) { return c.hasTarget && c.targetKey == target && c.target; };
}
void PauseIndex(uint32_t index) {
    S().cores[index]->playing = false;
}
void PlayIndex(uint32_t index) {
    S().cores[index]->playing = true;
}

// The game object serves as both owner and default target. The tween therefore ends with the
// object, and KillTarget finds it by the object rather than by its Transform.
uint32_t MakeTransform(Kind kind, Transform& transform, TweenValue end, float duration) {
    uint32_t index = Allocate(kind);
    Core& c = *S().cores[index];
    GameObject* object = &transform.gameObject();
    c.owner.Reset(object);
    c.hasTarget = true;
    c.target.Reset(object);
    c.targetKey = object;
    c.valueType = end.type;
    c.endInput = end;
    c.duration = std::max(0.0f, duration);
    return index;
}

template <class T>
uint32_t MakeAccess(std::function<T()> get, std::function<void(T)> set, TweenValue end, float duration,
                    Kind kind = Kind::Value) {
    uint32_t index = Allocate(kind);
    Core& c = *S().cores[index];
    c.access = Access<T>{std::move(get), std::move(set)};
    c.valueType = end.type;
    c.endInput = end;
    c.duration = std::max(0.0f, duration);
    return index;
}

}  // namespace

// --- TweenHandle ---

#define TWEEN_CORE(ret)                  \
    Core* c = Live(index_, generation_); \
    if (!c) return ret;

// Calls on a handle whose tween is gone do nothing and return a default, here false, so callers
// may keep handles for as long as they like.
bool TweenHandle::IsActive() const {
    return Live(index_, generation_) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    // The loop that follows climbs from a child to its sequence, so a child counts as playing only
    // while it and the sequences around it play and are unfinished.
    TWEEN_CORE(false);
    while (c->playing && !c->complete && c->parent != NoParent) c = S().cores[c->parent].get();
    return c->playing && !c->complete;
}

bool TweenHandle::IsComplete() const {
    TWEEN_CORE(false);
    return c->complete;
}

float TweenHandle::Duration() const {
    TWEEN_CORE(0);
    return float(c->duration);
}

float TweenHandle::Elapsed() const {
    TWEEN_CORE(0);
    return float(c->position);
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    TWEEN_CORE(*this);
    c->ease = ease;
    c->useCurve = false;
    return *this;
}

TweenHandle TweenHandle::SetEase(const AnimationCurve& curve) const {
    TWEEN_CORE(*this);
    // Copies the keys into the list the slot already has, so the caller's curve need not outlive
    // the call.
    c->curve.keys.assign(curve.keys.begin(), curve.keys.end());
    c->useCurve = true;
    return *this;
}

// Set the delay before adding the tween to a sequence, as AddChild reads it to work out the
// sequence's length.
TweenHandle TweenHandle::SetDelay(float seconds) const {
    TWEEN_CORE(*this);
    c->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    TWEEN_CORE(*this);
    // Any negative count means endless and is stored as -1, while 0 becomes 1: a tween plays at
    // least once.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
    return *this;
}

TweenHandle TweenHandle::SetUnscaled(bool unscaled) const {
    TWEEN_CORE(*this);
    c->unscaled = unscaled;
    return *this;
}

// A tween has one id at a time. Setting a text id makes an earlier number stop matching, and the
// other way round.
TweenHandle TweenHandle::SetId(std::string_view id) const {
    TWEEN_CORE(*this);
    c->idKind = IdKind::Text;
    c->idText.assign(id);
    return *this;
}

TweenHandle TweenHandle::SetId(int64_t id) const {
    TWEEN_CORE(*this);
    c->idKind = IdKind::Number;
    c->idNumber = id;
    return *this;
}

// Null removes the target. For a transform tween that affects lookup by target only, since the
// owner still ends it.
TweenHandle TweenHandle::SetTarget(const EngineObject* target) const {
    TWEEN_CORE(*this);
    c->hasTarget = target != nullptr;
    c->target.Reset(const_cast<EngineObject*>(target));
    c->targetKey = target;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    TWEEN_CORE(*this);
    c->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    TWEEN_CORE(*this);
    c->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    TWEEN_CORE(*this);
    c->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnStepComplete(std::function<void()> fn) const {
    TWEEN_CORE(*this);
    c->onStepComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    TWEEN_CORE(*this);
    c->onComplete = std::move(fn);
    return *this;
}

// Replaces the start, the end or the duration; a negative duration keeps the present one. Types
// are compared by number of components, so a float may stand in for an int, but a Vector2 is
// refused for a float and nothing is changed.
TweenHandle TweenHandle::ChangePacked(TweenValue start, bool hasStart, TweenValue end, bool hasEnd,
                                      float duration) const {
    TWEEN_CORE(*this);
    if (c->kind == Kind::Sequence) return *this;
    if ((hasStart && Width(start.type) != Width(c->valueType)) ||
        (hasEnd && Width(end.type) != Width(c->valueType))) {
        Log::Warning("tween: new values of another type than the tween's are ignored");
        return *this;
    }
    if (hasStart) {
        c->start = start;
        c->hasStart = true;
    }
    if (hasEnd) c->endInput = end;
    if (duration >= 0) c->duration = duration;
    // Startup leaves the position alone, so the tween goes on from the same moment with new
    // values. Without an explicit start it reads the current value as the new one.
    if (c->started && !TargetGone(*c)) Startup(*c);  // started already: the new values count at once
    return *this;
}

namespace {
// Elements are refused once the sequence has started, because its length and the callbacks already
// passed depend on them.
Core* OpenSequence(uint32_t index, uint32_t generation) {
    Core* s = Live(index, generation);
    if (!s) return nullptr;
    if (s->kind != Kind::Sequence || s->started) {
        Log::Warning("tween: only a sequence that has not started takes new elements");
        return nullptr;
    }
    return s;
}

// Puts a tween under the sequence's clock. Its delay and loops count towards the length: a child
// at 1 with delay 0.5, duration 2 and 2 loops ends at 5.5, and the sequence grows to that if it
// was shorter. An endless child would make the length infinite, hence the single loop.
void AddChild(uint32_t seqIndex, Core& seq, uint32_t childIndex, uint32_t childGen, double at) {
    Core* k = Live(childIndex, childGen);
    if (!k) return;
    if (k->parent != NoParent || k->started || k == &seq) {
        Log::Warning("tween: a tween already in a sequence, or already started, cannot join a sequence");
        return;
    }
    if (k->loops < 0) {
        Log::Warning("tween: an endless tween inside a sequence plays once");
        k->loops = 1;
    }
    k->parent = seqIndex;
    seq.children.push_back({childIndex, at});
    seq.lastStart = at;
    seq.duration = std::max(seq.duration, at + k->delay + FullDuration(*k));
}

// upper_bound places a new callback after others at the same time, so equal times run in the order
// they were added when playing forward.
void AddCallback(Core& seq, double at, std::function<void()> fn) {
    auto it = std::upper_bound(seq.callbacks.begin(), seq.callbacks.end(), at,
                               [](double t, const Core::Callback& cb) { return t < cb.at; });
    seq.callbacks.insert(it, {at, std::move(fn)});
    seq.duration = std::max(seq.duration, at);
}
}  // namespace

TweenHandle TweenHandle::Append(TweenHandle tween) const {
    if (Core* s = OpenSequence(index_, generation_))
        AddChild(index_, *s, tween.index_, tween.generation_, s->duration);
    return *this;
}

// Starts together with the element added last, wherever that was put. In an empty sequence this is
// 0.
TweenHandle TweenHandle::Join(TweenHandle tween) const {
    if (Core* s = OpenSequence(index_, generation_))
        AddChild(index_, *s, tween.index_, tween.generation_, s->lastStart);
    return *this;
}

TweenHandle TweenHandle::Insert(float atSeconds, TweenHandle tween) const {
    if (Core* s = OpenSequence(index_, generation_))
        AddChild(index_, *s, tween.index_, tween.generation_, std::max(0.0f, atSeconds));
    return *this;
}

TweenHandle TweenHandle::AppendInterval(float seconds) const {
    if (Core* s = OpenSequence(index_, generation_)) s->duration += std::max(0.0f, seconds);
    return *this;
}

TweenHandle TweenHandle::AppendCallback(std::function<void()> fn) const {
    // The callback sits at the present end, so elements appended later start at that same time;
    // RenderAt renders children before it runs callbacks.
    if (Core* s = OpenSequence(index_, generation_)) AddCallback(*s, s->duration, std::move(fn));
    return *this;
}

TweenHandle TweenHandle::InsertCallback(float atSeconds, std::function<void()> fn) const {
    if (Core* s = OpenSequence(index_, generation_))
        AddCallback(*s, std::max(0.0f, atSeconds), std::move(fn));
    return *this;
}

// Children follow their sequence and ignore this call. A finished tween does not run again either,
// since StepRoot skips complete ones; Restart is the way to do that.
void TweenHandle::Play() const {
    TWEEN_CORE();
    if (c->parent == NoParent) c->playing = true;
}

void TweenHandle::Pause() const {
    TWEEN_CORE();
    if (c->parent == NoParent) c->playing = false;
}

void TweenHandle::TogglePause() const {
    TWEEN_CORE();
    if (c->parent == NoParent) c->playing = !c->playing;
}

// Runs the delay again as well. Clearing lastLoop lets a sequence's callback at 0 fire once more.
// A started tween is rendered at 0 immediately and keeps the start value it read the first time.
void TweenHandle::Restart() const {
    TWEEN_CORE();
    if (c->parent != NoParent) return;
    c->delayElapsed = 0;
    c->complete = false;
    c->playing = true;
    c->lastLoop = -1;
    if (c->started && !TargetGone(*c))
        Goto(index_, 0);
    else
        c->position = 0;
}

void TweenHandle::Complete() const {
    TWEEN_CORE();
    if (c->parent == NoParent) CompleteCore(index_);
}

void TweenHandle::Kill(bool complete) const {
    TWEEN_CORE();
    if (c->parent == NoParent) KillRoot(index_, complete);
}

#undef TWEEN_CORE

// --- Tween ---

TweenHandle Tween::MakeValue(std::function<float()> get, std::function<void(float)> set, float end,
                             float duration) {
    uint32_t i = MakeAccess<float>(std::move(get), std::move(set), TweenPack(end), duration);
    return TweenHandle(i, S().cores[i]->generation);
}
TweenHandle Tween::MakeValue(std::function<int()> get, std::function<void(int)> set, int end,
                             float duration) {
    uint32_t i = MakeAccess<int>(std::move(get), std::move(set), TweenPack(end), duration);
    return TweenHandle(i, S().cores[i]->generation);
}
TweenHandle Tween::MakeValue(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end,
                             float duration) {
    uint32_t i = MakeAccess<Vector2>(std::move(get), std::move(set), TweenPack(end), duration);
    return TweenHandle(i, S().cores[i]->generation);
}
TweenHandle Tween::MakeValue(std::function<Color()> get, std::function<void(Color)> set, Color end,
                             float duration) {
    uint32_t i = MakeAccess<Color>(std::move(get), std::move(set), TweenPack(end), duration);
    return TweenHandle(i, S().cores[i]->generation);
}

// Width is one component although the accessor deals in colours, so ChangePacked expects a single
// number for the new start or end.
TweenHandle Tween::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float endAlpha,
                           float duration) {
    uint32_t i =
        MakeAccess<Color>(std::move(get), std::move(set), TweenPack(endAlpha), duration, Kind::Alpha);
    return TweenHandle(i, S().cores[i]->generation);
}

TweenHandle Tween::Move(Transform& transform, Vector2 end, float duration) {
    uint32_t i = MakeTransform(Kind::Position, transform, TweenPack(end), duration);
    return TweenHandle(i, S().cores[i]->generation);
}

TweenHandle Tween::LocalMove(Transform& transform, Vector2 end, float duration) {
    uint32_t i = MakeTransform(Kind::LocalPosition, transform, TweenPack(end), duration);
    return TweenHandle(i, S().cores[i]->generation);
}

TweenHandle Tween::Scale(Transform& transform, Vector2 end, float duration) {
    uint32_t i = MakeTransform(Kind::Scale, transform, TweenPack(end), duration);
    return TweenHandle(i, S().cores[i]->generation);
}

TweenHandle Tween::Rotate(Transform& transform, float endDegrees, float duration) {
    uint32_t i = MakeTransform(Kind::Rotation, transform, TweenPack(endDegrees), duration);
    return TweenHandle(i, S().cores[i]->generation);
}

TweenHandle Tween::Sequence() {
    uint32_t i = Allocate(Kind::Sequence);
    return TweenHandle(i, S().cores[i]->generation);
}

int Tween::Kill(std::string_view id, bool complete) {
    return ForRoots(MatchText(id), [complete](uint32_t i) { KillRoot(i, complete); });
}
int Tween::Kill(int64_t id, bool complete) {
    return ForRoots(MatchNumber(id), [complete](uint32_t i) { KillRoot(i, complete); });
}
int Tween::KillTarget(const EngineObject* target, bool complete) {
    return ForRoots(MatchTarget(target), [complete](uint32_t i) { KillRoot(i, complete); });
}
int Tween::KillAll(bool complete) {
    return ForRoots([](const Core&) { return true; }, [complete](uint32_t i) { KillRoot(i, complete); });
}
int Tween::Pause(std::string_view id) {
    return ForRoots(MatchText(id), PauseIndex);
}
int Tween::Pause(int64_t id) {
    return ForRoots(MatchNumber(id), PauseIndex);
}
int Tween::PauseTarget(const EngineObject* target) {
    return ForRoots(MatchTarget(target), PauseIndex);
}
int Tween::Play(std::string_view id) {
    return ForRoots(MatchText(id), PlayIndex);
}
int Tween::Play(int64_t id) {
    return ForRoots(MatchNumber(id), PlayIndex);
}
int Tween::PlayTarget(const EngineObject* target) {
    return ForRoots(MatchTarget(target), PlayIndex);
}

// Counts living root tweens, including paused ones and finished ones kept because autoKill is off.
// A sequence counts as one.
size_t Tween::ActiveCount() {
    return size_t(ForRoots([](const Core&) { return true; }, [](uint32_t) {}));
}

size_t Tween::PlayingCount() {
    return size_t(ForRoots([](const Core& c) { return c.playing && !c.complete; }, [](uint32_t) {}));
}

// Advances the roots in creation order, then cleans up. Dead entries leave roots before their
// slots become free: otherwise Allocate would list a reused index a second time and the tween
// would advance twice per frame.
void Tween::Step(float scaledDelta, float unscaledDelta) {
    State& s = S();
    size_t n = s.roots.size();  // tweens made during the step start with the next one
    for (size_t i = 0; i < n; ++i) {
        uint32_t index = s.roots[i];
        Core& c = *s.cores[index];
        if (c.alive && c.parent == NoParent) StepRoot(index, scaledDelta, unscaledDelta);
    }
    std::erase_if(s.roots, [&](uint32_t index) {
        const Core& c = *s.cores[index];
        return !c.alive || c.parent != NoParent;
    });
    for (uint32_t index : s.pendingFree) {
        Core& c = *s.cores[index];
        // Release what the callbacks and accessors hold (captured objects) now, not at reuse.
        c.access = std::monostate{};
        c.onUpdate = nullptr;
        c.onStepComplete = nullptr;
        c.onComplete = nullptr;
        for (auto& cb : c.callbacks) cb.fn = nullptr;
        s.freeSlots.push_back(index);
    }
    s.pendingFree.clear();
}

// Drops every tween without completing it or running its callbacks, but keeps the slots for reuse.
void Tween::Reset() {
    State& s = S();
    // Generations survive so that handles kept from before the reset stay empty.
    for (auto& c : s.cores) {
        // Tweens killed earlier had their generation raised by KillCore, so only the living ones
        // need it here.
        if (c->alive) ++c->generation;
        c->alive = false;
    }
    s.freeSlots.clear();
    // Filled from the highest index down, because Allocate takes from the back and so starts again
    // at slot 0.
    for (uint32_t i = uint32_t(s.cores.size()); i-- > 0;) s.freeSlots.push_back(i);
    for (auto& c : s.cores) {
        c->access = std::monostate{};
        c->onUpdate = nullptr;
        c->onStepComplete = nullptr;
        c->onComplete = nullptr;
        c->callbacks.clear();
        c->children.clear();
    }
    s.roots.clear();
    s.pendingFree.clear();
}

}  // namespace Engine
