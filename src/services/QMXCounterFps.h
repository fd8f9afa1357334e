#pragma once
// The frame-rate counter: averages the per-frame rate over short intervals of game time and keeps
// the last reading as a short text, which the ad manager sends as "fps" with its analytics events.
// When a text element is attached it shows the reading there too.
//
// The text comes from a prepared table of "00" to "300", so an interval's end formats nothing and
// allocates nothing. While the game runs at speed 0 no interval ends and the last reading stays; the
// first interval to end after it reads "00".

#include <string>

#include "engine/Handle.h"
#include "framework/core/Singleton.h"

namespace Engine {
class Text;
}

class QMXCounterFps : public ZentrikEngine::Core::PersistentSingleton<QMXCounterFps> {
public:
    float UpdateInterval = 0.3f;  // seconds of scaled game time per reading
    float _framesAccumulated = 0;
    float _framesDrawnInTheInterval = 0;
    float _timeLeft = 0;
    int _currentFPS = 0;
    std::string _stringFPS;  // the "fps" value; empty until the first interval ends
    Engine::Ref<Engine::Text> _text;

    static constexpr int MaxReading = 300;

protected:
    void Start() override;
    void Update() override;

private:
    void EndInterval();
};
