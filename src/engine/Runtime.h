#pragma once
// The object runtime: which components are enabled, which wait for Start, what is queued for the
// end of the frame, and the order of one frame.
//
// One frame: input, fixed steps (FixedUpdate, then physics and its contact callbacks), Start of
// components added before this frame, Update, routines, tweens, LateUpdate, render, end-of-frame
// routines, then the end-of-frame queue (destroys, scene loads and unloads).
// Subsystems (physics, tweens, rendering, input) hook into the frame as named phases.

#include <functional>
#include <string>
#include <vector>

#include "engine/Handle.h"

namespace Engine {

class Component;
class GameObject;

enum class FramePhase {
    Input,       // before anything else this frame
    FixedStep,   // once per fixed step, before FixedUpdate
    AfterFixed,  // once per fixed step, after FixedUpdate (the physics step goes here)
    Update,      // after every component's Update and the routines
    Tweens,      // between routines and LateUpdate
    LateUpdate,  // after every component's LateUpdate
    Render,      // drawing
    EndOfFrame,  // after the end-of-frame routines, before destruction
};

class Runtime {
public:
    // Run one frame with the given unscaled delta in seconds.
    static void Frame(float unscaledDelta);

    // Add a hook run at a phase of every frame; hooks of one phase run in the order added.
    static int AddHook(FramePhase phase, std::function<void()> fn);
    static void RemoveHook(int id);

    // Tear everything down: scenes, routines, hooks stay registered (tests and shutdown).
    static void Shutdown();

    static size_t EnabledComponentCount();

private:
    // The object model's side of the runtime, for GameObject, Component and the scene manager only.
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    static void ComponentAttached(Component& c);
    static void Activate(Component& c);    // object became active in hierarchy
    static void Deactivate(Component& c);  // object stopped being active in hierarchy
    static void EnabledChanged(Component& c);
    static void QueueDestroy(GameObject& object);
    static void QueueDestroy(Component& component);
    static void QueueDestroy(GameObject& object, float delay);
    // Destroy now (scene unload, shutdown): callbacks then delete.
    static void DestroyTree(GameObject& object);
    static void ProcessDestroyQueue();

    static void Enable(Component& c);
    static void Disable(Component& c);
    static void RunStarts();
    static void QueueDueTimedDestroys();
    static void CompactEnabled();
    // Calls f on every enabled component whose class has a version of one per-frame call.
    template <class F>
    static void CallEnabled(int call, F&& f);
    static void RunHooks(FramePhase phase);
    static void DeliverTeardown(GameObject& object);
};

}  // namespace Engine
