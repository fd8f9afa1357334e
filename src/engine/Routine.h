#pragma once
// Timed routines as C++20 coroutines, stepped by the engine once per frame after Update.
//
//   Routine Blink(Component& c) {
//       co_await WaitForSeconds(0.5f);        // scaled time: stops while the time scale is 0
//       co_await WaitForSecondsRealtime(1);   // real time: goes on at time scale 0
//       co_await NextFrame();                 // the next frame's routine pass
//       co_await WaitForEndOfFrame();         // after this frame's render
//       co_await WaitUntil([&] { return ready; });
//       co_await OtherRoutine();              // runs the child to its end first
//   }
//
// A routine runs to its first wait when started. Routines started through a component stop when the
// component is disabled or destroyed; StopCoroutine and StopAllCoroutines stop them early. A stopped
// routine's frame is destroyed, so its locals' destructors run.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <string_view>
#include <utility>

#include "engine/Handle.h"

namespace Engine {

class Component;

struct RoutineWait {
    enum class Kind : uint8_t { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until, Child };
    Kind kind = Kind::None;
    double until = 0;  // Seconds / RealSeconds: the clock value to reach; NextFrame: the frame
    std::function<bool()> predicate;
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};
struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct WaitAwaiter {
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h) noexcept { h.promise().wait = std::move(wait); }
        void await_resume() const noexcept {}
    };
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
        ~ChildAwaiter() {
            if (child) child.destroy();
        }
    };

    struct promise_type {
        RoutineWait wait;
        Handle child;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitForEndOfFrame);
        WaitAwaiter await_transform(WaitForSeconds w);
        WaitAwaiter await_transform(WaitForSecondsRealtime w);
        WaitAwaiter await_transform(WaitUntil w);
        WaitAwaiter await_transform(WaitWhile w);
        ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.Release()}; }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Identifies a started routine; empty when the routine finished at once.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(uint64_t id, uint32_t slot) : id_(id), slot_(slot) {}
    uint64_t id() const { return id_; }      // in start order, never reused
    uint32_t slot() const { return slot_; }  // where the runner keeps it
    bool IsRunning() const;
    explicit operator bool() const { return id_ != 0; }

private:
    uint64_t id_ = 0;
    uint32_t slot_ = 0;
};

class Routines {
public:
    // Start a routine: it runs to its first wait now. owner may be null (a global routine).
    static RoutineHandle Start(Routine routine, Component* owner = nullptr);
    static void Stop(const RoutineHandle& handle);
    static void StopAll(Component* owner);
    static size_t RunningCount();

    // Invoke-style delayed calls on scaled time, by owner. Calls due in the same frame run earliest
    // due first, then in the order scheduled; a call scheduled while they run waits for the next frame.
    static void Schedule(Component* owner, std::string_view name, float delay, float repeat,
                         std::function<void()> fn);
    static void Cancel(Component* owner, std::string_view name);             // empty name: all
    static bool IsScheduled(const Component* owner, std::string_view name);  // empty name: any

    // Engine steps.
    static void StepFrame();       // after Update: frames, seconds, conditions, delayed calls
    static void StepEndOfFrame();  // after rendering
    static void Reset();

private:
    static void StopEntry(size_t index);
    static void FreeSlot(uint32_t slot);
    static void RunPass(bool endOfFrame);
};

}  // namespace Engine
