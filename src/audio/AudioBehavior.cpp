#include "audio/AudioBehavior.h"

#include "audio/QMXSoundManager.h"
#include "engine/Template.h"

namespace QMX::Audio {

void AudioBehavior::excuteActionAudio(const std::vector<AudioAction>* actions) {
    QMXSoundManager* manager = QMXSoundManager::Instance();
    if (!actions || !manager || manager->IsBeingDestroyed()) return;
    for (size_t i = 0; i < actions->size(); ++i) {
        const AudioAction& action = (*actions)[i];
        manager = QMXSoundManager::Instance();
        if (!manager || manager->IsBeingDestroyed()) continue;
        // The label gates every action type, stops and volume changes too.
        if (!action.conditionState.empty() && !manager->checkStateCondition(action.conditionState)) continue;
        RunAudioAction(action, &gameObject(), AudioActionCarrier::Behaviour);
    }
}

void AudioBehavior::RunAll(EventAudiBehaviorType type) {
    for (size_t i = 0; i < controller.size(); ++i)
        if (controller[i].eventType == type) excuteActionAudio(&controller[i].action);
}

void AudioBehavior::Awake() {
    RunAll(EventAudiBehaviorType::onAwake);
    for (auto& c : controller)
        if (c.eventType == EventAudiBehaviorType::onCustomEvent) registerListenEvent = true;
    if (registerListenEvent) Engine::EventBus::AddListener<AudioEvent>(this);
}

void AudioBehavior::OnEnable() {
    if (registerListenEvent) Engine::EventBus::AddListener<AudioEvent>(this);
    for (size_t i = 0; i < controller.size(); ++i) {
        EventAudiBehaviorType type = controller[i].eventType;
        if (type == EventAudiBehaviorType::onEnable ||
            (type == EventAudiBehaviorType::onEnableFromSecond && countEnable >= 1))
            excuteActionAudio(&controller[i].action);
    }
    ++countEnable;
}

void AudioBehavior::Start() {
    RunAll(EventAudiBehaviorType::onStart);
}

void AudioBehavior::OnDisable() {
    if (registerListenEvent) Engine::EventBus::RemoveListener<AudioEvent>(this);
    RunAll(EventAudiBehaviorType::onDisable);
}

void AudioBehavior::OnDestroy() {
    Engine::EventBus::RemoveListener<AudioEvent>(this);
}

void AudioBehavior::OnBusEvent(const AudioEvent& event) {
    if (event.hasTarget() && event.target.Get() != &gameObject()) return;
    for (size_t i = 0; i < controller.size(); ++i)
        if (controller[i].eventType == EventAudiBehaviorType::onCustomEvent &&
            controller[i].eventID == event.eventID)
            excuteActionAudio(&controller[i].action);
}

}  // namespace QMX::Audio

namespace QMX::Audio {

AudioBehavior* AddAudioBehavior(Engine::GameObject& object, const Engine::TemplateData& data) {
    const bool wasActive = object.activeSelf();
    object.SetActive(false);
    auto* behaviour = object.AddComponent<AudioBehavior>();
    data.Read(*behaviour);
    object.SetActive(wasActive);
    return behaviour;
}

// The run's music: a behaviour of the run scene that starts the game music when the run begins and
// fades it out when the run scene goes.
ENGINE_TEMPLATE("RunMusic", [](Engine::GameObject& root, const Engine::TemplateData& data) {
    AddAudioBehavior(root, data);
});

// The boss warning's sound: a behaviour the run's HUD puts under its boss warning, so it plays each
// time the warning opens.
ENGINE_TEMPLATE("BossWarningAudio", [](Engine::GameObject& root, const Engine::TemplateData& data) {
    AddAudioBehavior(root, data);
});

}  // namespace QMX::Audio
