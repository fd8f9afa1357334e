#pragma once
// The game's one audio manager, alive for the whole application.
//
// Settings: the three switches (effects, music, vibration) are read from the engine's preferences
// "Sound", "Music" and "Vibration" when the manager is created (absent means on, any stored value
// but 1 means off), mirrored into the shared variables sfx, music and vibrate that the settings and
// pause boxes toggle, written back on every set and announced on the event bus as SfxNotifi.
//
// Effects: a sound group is played by name; one of its weighted variants is picked and every clip
// element of it plays, after its own real-time delay, on an effect source of the pool under the
// scene object "Sound". A source that does not loop is switched off again (idle, ready for the
// next play of its clip) exactly its clip's length later, on real time; idle sources are kept per
// clip, so taking one costs nothing however large the pool grows. Looping sources started for a
// living owner are registered in `callers` per owner, group and condition label until a stop.
//
// Music: a music group is played the same way on looping music sources that are children of the
// manager (they survive scene loads and are found again by clip name), registered in
// `musicCallers`; fades, stops and ducking are tween sequences on unscaled time, StopAllMusic on
// scaled time. A music source has at most one fade at a time: its tweens are killed whenever it is
// used again, so an old fade-out never silences a new request.
//
// Everything runs on the main thread. Plays and stops are traced ("sound_play", "sound_stop",
// "music_play", "music_stop") with group, variant and volume.

#include <functional>
#include <queue>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/AudioDatabase.h"
#include "engine/EventBus.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "framework/core/Singleton.h"

namespace Engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace Engine

namespace QMX::Audio {

// Raised when a scene has loaded; the manager prunes what the old scene took with it.
struct LoadNewSceneEvent {};

struct SoundInfoFromCaller {
    std::string groupName;
    std::string conditionstate;
    std::vector<Engine::Ref<Engine::AudioSource>> audios;
};

struct SoundCallerInfo {
    Engine::Ref<Engine::GameObject> owner;
    std::vector<SoundInfoFromCaller> dictAudios;
};

class QMXSoundManager : public ZentrikEngine::Core::PersistentSingleton<QMXSoundManager>,
                        public Engine::EventListener<LoadNewSceneEvent> {
public:
    // The stored manager, else the first live one in the loaded scenes; never creates one, so it
    // may give nullptr (callers then play nothing).
    static QMXSoundManager* Instance();

    bool musicOn = true;
    float MusicVolume = 0.3f;
    bool sfxOn = true;
    float SfxVolume = 1.0f;
    // The shared switches; when not given, the assets "sfx", "music" and "vibrate".
    Engine::BoolVariable* sfx = nullptr;
    Engine::BoolVariable* music = nullptr;
    Engine::BoolVariable* vibrate = nullptr;
    // The audio database; when not given, the asset "AudioDatabase". Look-ups go through its
    // global instance.
    AudioDatabase* database = nullptr;
    // Every effect source the pool made, for the whole process; destroyed ones are pruned.
    static inline std::vector<Engine::Ref<Engine::AudioSource>> PoolInGameAudios;
    Engine::Ref<Engine::AudioSource> _backgroundMusic;  // the single background-music slot
    Engine::Ref<Engine::GameObject> parrentSound;
    // Enabled condition labels: a labelled request plays only when its label is here.
    std::vector<std::string> states;
    std::vector<SoundCallerInfo> callers;
    std::vector<SoundCallerInfo> musicCallers;
    std::vector<Engine::Ref<Engine::AudioSource>> preloadSource;  // switched off on the first frame
    std::unordered_map<std::string, int> preloadCache;
    bool vibaration = false;  // read from "Vibration" on creation

    // --- settings ---
    bool SfxOn() const { return sfxOn; }
    // Stores the switch and writes "Sound" (1 or 0) every time; on a change sets the registered
    // active looping effects to volume 1 (on: those playing) or 0 (off) and raises SfxNotifi.
    void SetSfxOn(bool value);
    bool MusicOn() const { return musicOn; }
    // Writes "Music"; announces a change; always resumes (on) or pauses (off) the active music.
    void SetMusicOn(bool value);
    bool Vibration() const { return vibaration; }
    void SetVibration(bool value);

    // --- effect sources ---
    // Play a clip on a pooled source at volume SfxVolume x factor; the source, or nullptr when
    // effects are off or there is no clip.
    virtual Engine::AudioSource* PlaySound(Engine::AudioClip* clip, Engine::Vector2 location, bool loop,
                                           float pFactorSpeed);
    // Destroys the source's object.
    virtual void StopLoopingSound(Engine::AudioSource* source);
    void MuteAll();
    // Listener volume 1 now and once more at the end of this frame.
    void UnMuteAll();
    // Drops the loop records of owners that are gone, destroying their sources.
    void cleanAudio();
    bool checkStateCondition(const std::string& pState) const;
    // Run action once after pDelay seconds of real time.
    void delayAction(float pDelay, std::function<void()> action);

    // --- sound groups ---
    // Through the stored manager only; nothing when there is none.
    static void FastPlaySound(const std::string& pGroupName, bool singleton = false,
                              Engine::GameObject* pOwner = nullptr, const std::string& conditionstate = "");
    // Every sound group of that exact name, in database order.
    void PlaySound(const std::string& pGroupName, bool singleton, Engine::GameObject* pOwner,
                   const std::string& conditionstate);
    void PlaySound(const std::string& pGroupName, bool singleton, Engine::Vector2 location,
                   Engine::GameObject* pOwner, const std::string& conditionstate);
    void playGroupSound(const AudioGroupInfo* pInfo, bool singleton, Engine::GameObject* pOwner,
                        const std::string& conditionstate);
    // Switches off the owner's loops of the group (any label), drops their entries, records left
    // empty and the group's delayed elements for the owner.
    void StopSoundGroupName(const std::string& pGroupName, Engine::GameObject* pOwner);
    // The same for the first entry of a label in the owner's first record.
    void StopSoundGroupState(const std::string& pState, Engine::GameObject* pOwner);
    // Sets the owner's loops of the group to volume (after delay s, over pTimeSmooth s), and back
    // to their former volume duration s later (duration <= 0: it stays). Unscaled time.
    void ChangeVolumeSoundGroupName(const std::string& pGroupName, float volume, float pTimeSmooth, float duration,
                                    float delay, Engine::GameObject* pOwner);

    // --- music ---
    virtual void PlayMusic(const std::string& pGroupName, bool singleton, Engine::GameObject* pOwner,
                           const std::string& conditionstate, float pSmoothTime, float delay);
    virtual void PlayMusic(const MusicGroupInfo* pInfo, bool singleton, Engine::GameObject* pOwner,
                           const std::string& conditionstate, float pSmoothTime, float delay);
    static void FastPlayMusic(const std::string& pGroupName, bool singleton = false,
                              Engine::GameObject* pOwner = nullptr, const std::string& conditionstate = "");
    // A looping music source for the clip at MusicVolume x factor, faded in over pSmoothTime after
    // delay; nullptr when a playing source of the clip was re-levelled instead (singleton).
    virtual Engine::AudioSource* PlayBackgroundMusic(Engine::AudioClip* Music, bool singleton, float pFactorVolume,
                                                     float pSmoothTime, float delay);
    virtual void PlayBackgroundMusic(Engine::AudioSource* Music);
    void StopMusicGroupName(const std::string& pGroupName, Engine::GameObject* pOwner, float pTimeSmooth,
                            float delay);
    void ChangeVolumePlayList(const std::string& groupName, float volume, float duration, Engine::GameObject* pOwner,
                              float pTimeSmooth, float delay);
    void StopAllMusic(float pTimeSmooth, float delay);
    void Preload(const std::string& pGroupName);

    void OnBusEvent(const LoadNewSceneEvent&) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    struct PendingReturn {
        double at;  // real time
        Engine::Ref<Engine::AudioSource> source;
        uint32_t playCount;
        bool operator>(const PendingReturn& o) const { return at > o.at; }
    };
    struct PendingDelay {
        Engine::Ref<Engine::GameObject> owner;
        std::string group;
        bool music;
        Engine::RoutineHandle routine;
    };
    struct ElementPlay {
        Engine::AudioClip* clip;
        std::string group;
        std::string label;
        int variant;
        float volume;
        bool loop;
        bool singleton;
        Engine::Ref<Engine::GameObject> owner;
        float fade = 0, fadeDelay = 0;
    };

    void PlayEffectElement(const ElementPlay& play);
    void PlayMusicElement(const ElementPlay& play);
    Engine::AudioSource* LevelOrStartMusic(Engine::AudioClip* clip, bool singleton, float factor, float fade,
                                           float delay, bool& relevelled);
    // Run now when delay is 0, else after delay seconds of real time, cancellable per owner and group.
    void AfterDelay(float delay, const Engine::Ref<Engine::GameObject>& owner, const std::string& group, bool music,
                    std::function<void()> action);
    void CancelDelays(const Engine::GameObject* owner, const std::string* group, bool music);
    Engine::Routine DelayRoutine(float delay, uint64_t key, std::function<void()> action);
    void SwitchOff(Engine::AudioSource* source);
    SoundCallerInfo* FirstMusicRecord(const Engine::GameObject* owner);
    bool IsMusicRegistered(const Engine::AudioSource* source) const;
    void PruneEmptyRecords(std::vector<SoundCallerInfo>& list);
    void RaiseLoadNewScene();

    // Idle effect sources per clip, newest last; entries are checked when taken.
    static inline std::unordered_map<const Engine::AudioClip*, std::vector<Engine::Ref<Engine::AudioSource>>>
        idleByClip_;
    std::priority_queue<PendingReturn, std::vector<PendingReturn>, std::greater<PendingReturn>> returns_;
    std::unordered_map<uint64_t, PendingDelay> delays_;
    uint64_t nextDelayKey_ = 0;
    uint32_t sfxListener_ = 0, musicListener_ = 0, vibrateListener_ = 0;
    int sceneLoadedListener_ = -1;
    bool listening_ = false;
};

}  // namespace QMX::Audio
