#pragma once
// A component that runs authored audio actions at moments of its object's life: creation, every
// enabling, every enabling from the second on, the first frame, disabling, and an AudioEvent with a
// matching id (aimed at no object or at this one). Actions with a condition label run only while
// the sound manager has that label enabled.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/AudioAction.h"
#include "engine/Component.h"
#include "engine/EventBus.h"

namespace QMX::Audio {

enum class EventAudiBehaviorType {
    onEnable = 0,
    onDisable = 1,
    onStart = 2,
    onAwake = 3,
    onCustomEvent = 4,
    onEnableFromSecond = 5,
};

struct AudioController {
    EventAudiBehaviorType eventType = EventAudiBehaviorType::onEnable;
    std::string eventID;  // custom events
    std::vector<AudioAction> action;

    template <class V>
    void Fields(V& v) {
        v("eventType", eventType);
        v("eventID", eventID);
        v("action", action);
    }
};

class AudioBehavior : public Engine::Component, public Engine::EventListener<AudioEvent> {
public:
    std::vector<AudioController> controller;
    bool registerListenEvent = false;
    int countEnable = 0;

    template <class V>
    void Fields(V& v) {
        v("controller", controller);
        v("registerListenEvent", registerListenEvent);
    }

    void excuteActionAudio(const std::vector<AudioAction>* actions);
    void OnBusEvent(const AudioEvent& event) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void RunAll(EventAudiBehaviorType type);
};

}  // namespace QMX::Audio

ENGINE_ENUM_NAMES(QMX::Audio::EventAudiBehaviorType, "onEnable", "onDisable", "onStart", "onAwake", "onCustomEvent",
                  "onEnableFromSecond");

namespace QMX::Audio {

// Add an audio behaviour to an object with its controllers read from authored data (a template's
// {"controller": [...]}); file names the data in messages. The behaviour's creation runs after the
// fields are read, so its onAwake actions see them.
AudioBehavior* AddAudioBehavior(Engine::GameObject& object, const nlohmann::json& data, const std::string& file);

}  // namespace QMX::Audio
