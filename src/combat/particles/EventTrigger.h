#pragma once
// A trigger: a condition on one particle's state that the dispatcher tests in every pass, calling
// the trigger's handlers when it is met. Every tracked particle holds one EventTriggerState per
// trigger it evaluates, so the same trigger counts and re-arms separately for each particle.
//
// Triggers are shared: the dispatcher's uid table, its global list and every particle's state point
// at the same object (a shared_ptr; copying one costs a reference count).

#include <cstdint>
#include <memory>
#include <string>

#include "combat/particles/ParticleEventInfo.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Serialization.h"

namespace Dovrelle::Emberline {

enum class EventTriggerType {
    TimeLived = 0,
    DistanceTraveled = 1,
    Size = 2,
    RemainingLifetime = 3,
    DistanceTo = 4,
    Frame = 5,
    Custom = 6,
    Speed = 7,
};

enum class EventTriggerMode {
    OneShot = 0,
    Repeat = 1,
    RepeatByIncrement = 2,
    RepeatByDecrement = 3,
    None = 4
};

enum class EventTriggerRepeatCount { RepeatInfinite = 0, RepeatForCount = 1 };

class EventTrigger {
public:
    std::string name;
    int uid = 0;
    EventTriggerType type = EventTriggerType::TimeLived;
    EventTriggerMode mode = EventTriggerMode::OneShot;
    bool isPersistent = false;  // authored: its handler lists survive the listener clean-up
    bool isGlobal = false;      // every particle receives it
    float timeLived = 0;
    float distanceTraveled = 0;
    float size = 0;
    float remainingLifetime = 0;
    float distanceTo = 0;
    Engine::Ref<Engine::GameObject> distanceToTarget;
    std::unique_ptr<CustomTriggerEvent> customEvaluator;  // a Custom trigger's evaluators, else none
    float speed = 0;
    float toleranceFloat = 0;
    EventTriggerRepeatCount repeatCountType = EventTriggerRepeatCount::RepeatInfinite;
    uint32_t triggerLimit = 0;  // firings per particle; 0: no limit
    float increment = 0;
    float decrement = 0;
    std::unique_ptr<ParticleConditionalEvent> eventHandlers;

    EventTrigger() = default;
    // A trigger of the type and mode: targetValue goes to the type's target field, delta to the
    // mode's step; a limit other than 0 makes it RepeatForCount.
    EventTrigger(EventTriggerType type, EventTriggerMode mode, float targetValue, float delta,
                 uint32_t triggerLimit, float tolerance, Engine::GameObject* targetTransform,
                 ParticleConditionalEvent::Fn call, std::string name, int uid);
    // The same with target, step, limit and tolerance 0, plus an evaluator list.
    EventTrigger(EventTriggerType type, EventTriggerMode mode, CustomTriggerEvent::Fn evaluator,
                 ParticleConditionalEvent::Fn call, std::string name, int uid);

    // The target field of the trigger's type (0 for Frame and Custom).
    float TargetValue() const;
};

using EventTriggerPtr = std::shared_ptr<EventTrigger>;

struct EventTriggerState {
    EventTriggerPtr triggerDescriptor;
    int numTimesTriggered = 0;
    float nextTriggerFloat = 0;  // the current target
    float deltaFloat = 0;        // the step of the two stepping modes
    bool waitingForNonEquality = false;
    double ticksInEventHandlers = 0;  // steady-clock ticks spent in this state's handlers
};

}  // namespace Dovrelle::Emberline

ENGINE_ENUM_NAMES(Dovrelle::Emberline::EventTriggerType, "TimeLived", "DistanceTraveled", "Size",
                  "RemainingLifetime", "DistanceTo", "Frame", "Custom", "Speed");
ENGINE_ENUM_NAMES(Dovrelle::Emberline::EventTriggerMode, "OneShot", "Repeat", "RepeatByIncrement",
                  "RepeatByDecrement", "None");
ENGINE_ENUM_NAMES(Dovrelle::Emberline::EventTriggerRepeatCount, "RepeatInfinite", "RepeatForCount");
