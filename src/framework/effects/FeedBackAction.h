#pragma once
// A play/stop pair of editor-wired events, with the time element of the time groups: a visual style
// plays one to start its effects and stops it to end them.

#include "engine/CallbackList.h"
#include "framework/time/TimeControlBehavior.h"

namespace Copperwick {

class FeedBackAction : public ZentrikEngine::Timer::TimeControlBehavior {
public:
    Engine::CallbackList<> onPlayEvent;
    Engine::CallbackList<> onStopEvent;

    void Play() { onPlayEvent.Invoke(); }
    void Stop() { onStopEvent.Invoke(); }
};

}  // namespace Copperwick
