#pragma once
// Authored audio actions: a group and what to do with it, run by audio behaviours (components that
// react to their object's life and to AudioEvent) and by the audio feedback steps.

#include <string>
#include <vector>

#include "audio/AudioDatabase.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace QMX::Audio {

enum class AudioActionType {
    PlaySoundGroup = 0,
    Playlist = 1,
    StopSoundGroup = 2,
    StopPlaylist = 3,
    ChangeVolumeSoundGroup = 4,
    ChangeVolumePLaylist = 5,
    StopAllPlaylist = 6,
    PreloadMusicGroup = 7,
};

struct AudioAction {
    std::string conditionState;
    AudioActionType actionType = AudioActionType::PlaySoundGroup;
    float volumeChange = 0;  // a sound group's volume itself; a factor of the music volume
    float duration = 0;      // seconds a volume change holds; 0 or less: it stays
    AudioGroupSelector groupName;
    bool singleton = false;
    Engine::Ref<Engine::GameObject> owner;  // set by the builder of the object; none: a default per type
    float smoothTime = 0;                   // seconds of fades
    float delay = 0;                        // seconds before a music fade-in, a music stop or a volume change

    template <class V>
    void Fields(V& v) {
        v("conditionState", conditionState);
        v("actionType", actionType);
        v("volumeChange", volumeChange);
        v("duration", duration);
        v("groupName", groupName);
        v("singleton", singleton);
        v("smoothTime", smoothTime);
        v("delay", delay);
    }
};

// Who runs an action decides the defaults: a behaviour passes its delay and its volume changes, a
// feedback step neither.
enum class AudioActionCarrier { Behaviour, Feedback };

// Dispatch one action to the sound manager (nothing without one). effectOwner is the owner of
// effect plays and stops when the action names none.
void RunAudioAction(const AudioAction& action, Engine::GameObject* effectOwner, AudioActionCarrier carrier);

// The event that triggers behaviours by id: every behaviour with a matching custom controller
// runs it when target is none or the behaviour's object.
struct AudioEvent {
    AudioEvent(std::string eventID, Engine::GameObject* target = nullptr)
        : eventID(std::move(eventID)), target(target) {}
    std::string eventID;
    Engine::Ref<Engine::GameObject> target;
    bool hasTarget() const { return hadTarget; }

private:
    bool hadTarget = target.Get() != nullptr;
};

}  // namespace QMX::Audio

ENGINE_ENUM_NAMES(QMX::Audio::AudioActionType, "PlaySoundGroup", "Playlist", "StopSoundGroup", "StopPlaylist",
                  "ChangeVolumeSoundGroup", "ChangeVolumePLaylist", "StopAllPlaylist", "PreloadMusicGroup");
