/*
 * Plays sound effects and music from the groups of AudioDatabase and keeps track of what can be
 * stopped later. A play by name draws a weighted variant, resolves each element's clip, waits out
 * the element's delay and then starts a source. Effect loops are registered by owner, group and
 * label in callers, music in musicCallers, and the stop and volume calls work through those lists.
 * Delays still pending sit in delays_, so a stop has to cancel them too. Effect sources are reused
 * through idleByClip_, music sources as children of the manager named like their clip.
 */
#include "audio/QMXSoundManager.h"

#include <algorithm>

#include "audio/SfxNotifi.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/core/VqEventManager.h"

namespace QMX::Audio {

namespace {

const char* const SoundKey = "Sound";
const char* const MusicKey = "Music";
const char* const VibrationKey = "Vibration";

// A pointer can still be set while its object is being destroyed; such an object counts as gone
// here, so no new loop is registered to it.
bool Alive(const Engine::GameObject* object) {
    return object && !object->IsBeingDestroyed();
}

template <class Group>
int DrawVariant(const Group& group) {
    int total = TotalWeight(group.clips);
    if (total <= 0) {
        // Nothing to draw from: the group is authored without a playable variant (reported when
        // the database loads; not again on every play).
        Engine::Log::Debug("audio group '", group.groupName,
                           "' has no variant of positive weight; nothing plays");
        return -1;
    }
    // Weights 3 and 1 give a total of 4: rolls 0, 1 and 2 pick variant 0, and roll 3 picks variant
    // 1.
    return PickVariant(group.clips, Engine::Random::Range(0, total));
}

// A volume tween of a source; it dies with the source.
Engine::TweenHandle VolumeTween(Engine::AudioSource* source, float to, float duration) {
    // The lambdas hold a Ref instead of the pointer, so a step that runs after the source is gone
    // reads 0 and writes nothing.
    Engine::Ref<Engine::AudioSource> ref(source);
    return Engine::Tween::To<float>([ref] { return ref ? ref->volume() : 0.0f; },
                                    [ref](float v) {
                                        if (ref) ref->SetVolume(v);
                                    },
                                    to, duration)
        .SetTarget(source);
}

// A source at another volume for a while, on real time: after delay, fade to volume over fade
// seconds (0: at once); when duration is above 0, back to the volume it had, that long after.
void ChangeVolumeFor(Engine::AudioSource& source, float volume, float fade, float duration, float delay) {
    // Read at the call, before any delay or fade, so this is the level that comes back. With delay
    // 1, fade 2 and duration 5 the volume starts to change at 1 s, is reached at 3 s and jumps
    // back at 8 s.
    const float remembered = source.volume();
    Engine::Ref<Engine::AudioSource> keep(&source);
    // The sequence is tied to the source, so a KillTarget on that source, as the music calls make,
    // also drops the pending return to the old volume.
    Engine::TweenHandle sequence = Engine::Tween::Sequence().SetUnscaled().SetTarget(&source);
    if (delay > 0) sequence.AppendInterval(delay);
    if (fade != 0) sequence.Append(VolumeTween(&source, volume, fade));
    // Sets the level also when fade is 0 and no tween was appended.
    sequence.AppendCallback([keep, volume] {
        if (keep) keep->SetVolume(volume);
    });
    if (duration > 0) {
        sequence.AppendInterval(duration);
        sequence.AppendCallback([keep, remembered] {
            if (keep) keep->SetVolume(remembered);
        });
    }
}

}  // namespace

QMXSoundManager* QMXSoundManager::Instance() {
    // The search runs only while no instance is held. The result is still null when the search
    // finds no manager, so callers have to check it.
    if (!instance_) instance_ = Engine::SceneManager::FindObjectOfType<QMXSoundManager>();
    return instance_.Get();
}

// --- creation and lifetime ---

void QMXSoundManager::Awake() {
    PersistentSingleton::Awake();
    if (InstanceRaw() != this) return;  // a duplicate, going
    // A setting that was never saved reads as 1, so all three start switched on; a stored value
    // other than 1 means off.
    sfxOn = Engine::Preferences::GetInt(SoundKey, 1) == 1;
    musicOn = Engine::Preferences::GetInt(MusicKey, 1) == 1;
    vibaration = Engine::Preferences::GetInt(VibrationKey, 1) == 1;
    // The assets are loaded by name only for fields that are not already set.
    if (!database) database = Engine::Assets::Load<AudioDatabase>("AudioDatabase");
    if (!sfx) sfx = Engine::Assets::Load<Engine::BoolVariable>("sfx");
    if (!music) music = Engine::Assets::Load<Engine::BoolVariable>("music");
    if (!vibrate) vibrate = Engine::Assets::Load<Engine::BoolVariable>("vibrate");
}

void QMXSoundManager::OnEnable() {
    if (InstanceRaw() != this) return;
    // The settings go into the shared variables before the listeners are added, so this first
    // write does not come back through SetSfxOn, SetMusicOn and SetVibration.
    if (sfx) sfx->SetValue(sfxOn);
    if (music) music->SetValue(musicOn);
    if (vibrate) vibrate->SetValue(vibaration);
    if (sfx) sfxListener_ = sfx->AddListener([this](const bool& v) { SetSfxOn(v); });
    if (music) musicListener_ = music->AddListener([this](const bool& v) { SetMusicOn(v); });
    if (vibrate) vibrateListener_ = vibrate->AddListener([this](const bool& v) { SetVibration(v); });
    Engine::EventBus::AddListener<LoadNewSceneEvent>(this);
    // Each loaded scene raises LoadNewSceneEvent. The manager listens for that event itself and
    // prunes its lists in OnBusEvent.
    sceneLoadedListener_ = int(Engine::SceneManager::sceneLoaded().AddListener(
        [this](Engine::Scene&, Engine::LoadSceneMode) { RaiseLoadNewScene(); }));
    listening_ = true;
}

void QMXSoundManager::OnDisable() {
    // The flag is set only at the end of OnEnable, so a duplicate that left OnEnable early does
    // not remove listeners it never added.
    if (!listening_) return;
    listening_ = false;
    if (sfx) sfx->RemoveListener(sfxListener_);
    if (music) music->RemoveListener(musicListener_);
    if (vibrate) vibrate->RemoveListener(vibrateListener_);
    Engine::EventBus::RemoveListener<LoadNewSceneEvent>(this);
    Engine::SceneManager::sceneLoaded().RemoveListener(uint32_t(sceneLoadedListener_));
    delays_.clear();  // the routines stop with the component
}

void QMXSoundManager::Start() {
    for (auto& source : preloadSource)
        if (source) source->gameObject().SetActive(false);
}

void QMXSoundManager::Update() {
    // Effects that do not loop go idle once their clip has played, on real time.
    const double now = Engine::Time::realtimeSinceStartup();
    // The queue has to give the earliest end first, since the loop stops at the first entry that
    // is not yet due. A source may have been played again in the meantime: its play count then
    // differs from the recorded one, and the old entry is dropped without cutting the newer play
    // short.
    while (!returns_.empty() && returns_.top().at <= now) {
        PendingReturn r = returns_.top();
        returns_.pop();
        Engine::AudioSource* source = r.source.Get();
        if (source && source->playCount() == r.playCount && source->gameObject().activeSelf())
            SwitchOff(source);
    }
}

void QMXSoundManager::RaiseLoadNewScene() {
    ZentrikEngine::Core::VqEventManager::TriggerEvent(LoadNewSceneEvent{});
}

// --- settings ---

void QMXSoundManager::SetSfxOn(bool value) {
    bool old = sfxOn;
    sfxOn = value;
    // Stored even when the value is unchanged; only the loops and the notification are skipped in
    // that case.
    Engine::Preferences::SetInt(SoundKey, value ? 1 : 0);
    if (value == old) return;
    for (auto& record : callers)
        for (auto& entry : record.dictAudios)
            for (auto& ref : entry.audios) {
                Engine::AudioSource* source = ref.Get();
                if (!source || !source->gameObject().activeInHierarchy() || !source->loop()) continue;
                // A loop that is switched off keeps playing at volume 0 instead of stopping, so it
                // can be heard again without a new play or a new registration.
                if (!value)
                    source->SetVolume(0);
                else if (source->isPlaying())
                    source->SetVolume(1.0f);
            }
    ZentrikEngine::Core::VqEventManager::TriggerEvent(SfxNotifi(TypeNotifySfx::TurnSound, value));
}

void QMXSoundManager::SetMusicOn(bool value) {
    bool old = musicOn;
    musicOn = value;
    Engine::Preferences::SetInt(MusicKey, value ? 1 : 0);
    if (value != old)
        ZentrikEngine::Core::VqEventManager::TriggerEvent(SfxNotifi(TypeNotifySfx::TurnMusic, value));
    // Pausing keeps each source's position, so the music goes on from where it was. This part runs
    // even when the value has not changed, unlike the notification above.
    for (auto& record : musicCallers)
        for (auto& entry : record.dictAudios)
            for (auto& ref : entry.audios) {
                Engine::AudioSource* source = ref.Get();
                if (!source || !source->gameObject().activeInHierarchy()) continue;
                if (value)
                    source->UnPause();
                else
                    source->Pause();
            }
}

void QMXSoundManager::SetVibration(bool value) {
    bool old = vibaration;
    vibaration = value;
    Engine::Preferences::SetInt(VibrationKey, value ? 1 : 0);
    if (value != old)
        ZentrikEngine::Core::VqEventManager::TriggerEvent(SfxNotifi(TypeNotifySfx::TurnVibration, value));
}

// --- effect sources ---

Engine::AudioSource* QMXSoundManager::PlaySound(Engine::AudioClip* clip, Engine::Vector2 location, bool loop,
                                                float pFactorSpeed) {
    // Despite its name, pFactorSpeed scales the volume. The null result tells PlayEffectElement
    // that nothing was started and nothing is to be registered.
    if (!sfxOn || !clip) return nullptr;
    if (!parrentSound) parrentSound = Engine::GameObject::Create("Sound");

    Engine::AudioSource* source = nullptr;
    auto& idle = idleByClip_[clip];
    // An idle entry can be out of date, as its source may have been destroyed or be in use again.
    // Each candidate leaves the list when it is looked at, and only an inactive one that still
    // holds this clip is taken.
    while (!idle.empty() && !source) {
        Engine::AudioSource* candidate = idle.back().Get();
        idle.pop_back();
        if (candidate && !candidate->gameObject().activeSelf() && candidate->clip() == clip &&
            !candidate->gameObject().IsBeingDestroyed())
            source = candidate;
    }
    if (!source) {
        Engine::GameObject* object = Engine::GameObject::Create(clip->name(), parrentSound.Get());
        object->transform().SetPosition(location);
        source = object->AddComponent<Engine::AudioSource>();
        source->SetClip(clip);
        PoolInGameAudios.emplace_back(source);
    }
    source->gameObject().SetActive(true);
    // A reused source still has the settings of its last play, so volume, loop and position are
    // all set again before it starts.
    source->SetVolume(SfxVolume * pFactorSpeed);
    source->SetLoop(loop);
    source->SetTime(0);
    source->Play();
    // A loop does not end by itself, so only other plays are queued for Update. A clip of 1.5 s
    // started at 10 s of real time is due at 11.5 s.
    if (!loop)
        returns_.push({Engine::Time::realtimeSinceStartup() + clip->length(), source, source->playCount()});
    return source;
}

void QMXSoundManager::SwitchOff(Engine::AudioSource* source) {
    if (!source) return;
    source->gameObject().SetActive(false);
    // Music sources are found again by name under the manager; effect sources by clip.
    if (source->gameObject().parent() != &gameObject()) idleByClip_[source->clip()].emplace_back(source);
}

void QMXSoundManager::StopLoopingSound(Engine::AudioSource* source) {
    // Destroys the whole object instead of making it idle for reuse. A reference to the source
    // that callers still holds is pruned at the next LoadNewSceneEvent.
    if (source) Engine::GameObject::Destroy(&source->gameObject());
}

void QMXSoundManager::MuteAll() {
    Engine::AudioListener::SetVolume(0);
}

void QMXSoundManager::UnMuteAll() {
    Engine::AudioListener::SetVolume(1);
    // The volume is set once more at the end of the frame, which overrides a value written in
    // between. The lambda must stay without captures: it is a temporary that is gone before the
    // routine resumes, and captures would go with it.
    StartCoroutine([]() -> Engine::Routine {
        co_await Engine::WaitForEndOfFrame();
        Engine::AudioListener::SetVolume(1);
    }());
}

void QMXSoundManager::cleanAudio() {
    // Goes backwards, so that erasing a record does not shift those still to be visited. Stop
    // calls find loops by their owner, so a loop whose owner is gone would otherwise play on with
    // nothing to stop it.
    for (size_t r = callers.size(); r-- > 0;) {
        if (Alive(callers[r].owner.Get())) continue;
        for (auto& entry : callers[r].dictAudios)
            for (auto& ref : entry.audios)
                if (Engine::AudioSource* source = ref.Get()) Engine::GameObject::Destroy(source);
        callers.erase(callers.begin() + long(r));
    }
}

void QMXSoundManager::OnBusEvent(const LoadNewSceneEvent&) {
    // The order matters: dead references go first, then entries left without a source, then
    // records left without an entry. The records that cleanAudio meets afterwards hold only live
    // sources.
    std::erase_if(PoolInGameAudios, [](const Engine::Ref<Engine::AudioSource>& s) { return !s; });
    for (auto& [clip, idle] : idleByClip_)
        std::erase_if(idle, [](const Engine::Ref<Engine::AudioSource>& s) { return !s; });
    for (size_t r = callers.size(); r-- > 0;) {
        auto& entries = callers[r].dictAudios;
        for (size_t e = entries.size(); e-- > 0;) {
            std::erase_if(entries[e].audios, [](const Engine::Ref<Engine::AudioSource>& s) { return !s; });
            if (entries[e].audios.empty()) entries.erase(entries.begin() + long(e));
        }
        if (entries.empty()) callers.erase(callers.begin() + long(r));
    }
    cleanAudio();
}

bool QMXSoundManager::checkStateCondition(const std::string& pState) const {
    return std::find(states.begin(), states.end(), pState) != states.end();
}

void QMXSoundManager::delayAction(float pDelay, std::function<void()> action) {
    // The empty group name keeps this action out of CancelDelays, and the false for music keeps it
    // out of StopAllMusic, so stopping a sound does not drop it.
    AfterDelay(pDelay, {}, {}, false, std::move(action));
}

// The parameters are taken by value because the routine still uses them after its wait, when a
// referenced argument could already be gone.
Engine::Routine QMXSoundManager::DelayRoutine(float delay, uint64_t key, std::function<void()> action) {
    co_await Engine::WaitForSecondsRealtime(delay);
    // The entry goes before the action runs, so a cancel made from inside the action cannot find
    // and stop the routine it is running in.
    delays_.erase(key);
    if (action) action();
}

void QMXSoundManager::AfterDelay(float delay, const Engine::Ref<Engine::GameObject>& owner,
                                 const std::string& group, bool music, std::function<void()> action) {
    // Written as a negation, so that a NaN delay also runs at once. The action is then called
    // before AfterDelay returns and has no entry in delays_, so there is nothing to cancel.
    if (!(delay > 0)) {
        if (action) action();
        return;
    }
    uint64_t key = ++nextDelayKey_;
    // Registered before the routine starts: it runs to its first wait at once.
    delays_[key] = {owner, group, music, {}};
    Engine::RoutineHandle handle = StartCoroutine(DelayRoutine(delay, key, std::move(action)));
    // Looked up again instead of kept as a reference, because the routine may already have
    // finished and erased its entry.
    if (auto it = delays_.find(key); it != delays_.end()) it->second.routine = handle;
}

void QMXSoundManager::CancelDelays(const Engine::GameObject* owner, const std::string* group, bool music) {
    if (delays_.empty()) return;
    for (auto it = delays_.begin(); it != delays_.end();) {
        // A null group matches any named group of the owner, and a null owner matches delays
        // registered without one. Delays with an empty group name, such as those of delayAction,
        // do not match.
        const PendingDelay& d = it->second;
        bool match =
            d.music == music && d.owner.Get() == owner && !d.group.empty() && (!group || d.group == *group);
        if (match) {
            StopCoroutine(d.routine);
            it = delays_.erase(it);
        } else {
            ++it;
        }
    }
}

// --- sound groups ---

void QMXSoundManager::FastPlaySound(const std::string& pGroupName, bool singleton, Engine::GameObject* pOwner,
                                    const std::string& conditionstate) {
    // Without a live manager the request is dropped quietly, so a caller needs no check of its
    // own.
    QMXSoundManager* manager = InstanceRaw();
    if (manager && !manager->IsBeingDestroyed())
        manager->PlaySound(pGroupName, singleton, pOwner, conditionstate);
}

void QMXSoundManager::PlaySound(const std::string& pGroupName, bool singleton, Engine::GameObject* pOwner,
                                const std::string& conditionstate) {
    // Each group with this name plays, with a draw of its own; an unknown name plays nothing.
    AudioDatabase* db = AudioDatabase::Instance();
    if (!db) return;
    // By index: a play may not change the database, but the list is the asset's, not ours.
    for (size_t i = 0; i < db->groups.size(); ++i)
        if (db->groups[i].groupName == pGroupName)
            playGroupSound(&db->groups[i], singleton, pOwner, conditionstate);
}

void QMXSoundManager::PlaySound(const std::string& pGroupName, bool singleton, Engine::Vector2,
                                Engine::GameObject* pOwner, const std::string& conditionstate) {
    // The position is not passed on, so this call plays just as the overload without one.
    PlaySound(pGroupName, singleton, pOwner, conditionstate);
}

void QMXSoundManager::playGroupSound(const AudioGroupInfo* pInfo, bool singleton, Engine::GameObject* pOwner,
                                     const std::string& conditionstate) {
    if (!conditionstate.empty() && !checkStateCondition(conditionstate)) return;
    if (!pInfo) return;
    const float factor = pInfo->volume;
    int variant = DrawVariant(*pInfo);
    if (variant < 0) return;
    // Clip and LoadFromReference write to the element's cache, so the elements are needed
    // non-const although the group comes in as const.
    auto& elements = const_cast<AudioGroupInfo*>(pInfo)->clips[size_t(variant)].elements;
    // Without a live owner the sound still plays, but PlayEffectElement does not register it.
    Engine::GameObject* owner = Alive(pOwner) ? pOwner : nullptr;
    for (auto& element : elements) {
        // A direct or cached clip is preferred. The reference is loaded only when there is none,
        // and a successful load fills the cache, so later plays skip this step.
        if (!element.Clip() && element.HasReference()) element.LoadFromReference();
        Engine::AudioClip* clip = element.Clip();
        if (!clip) continue;
        // An element volume of 0.5 in a group of volume 0.8 gives 0.4, which PlaySound then
        // multiplies by SfxVolume.
        const float volume = element.volume * factor;
        if (!(element.delay > 0)) {
            // The common case, a hit or a cast: played here, with nothing copied or allocated.
            PlayEffectElement(clip, pInfo->groupName, conditionstate, variant, volume, element.isLoop,
                              singleton, owner);
            continue;
        }
        // The play is stored as a value with the owner in a Ref, because it runs after this call
        // has returned and its arguments may be gone. Owner and group also go to AfterDelay, so
        // that StopSoundGroupName can cancel the element while it waits.
        ElementPlay play{clip,   pInfo->groupName, conditionstate, variant,
                         volume, element.isLoop,   singleton,      owner};
        AfterDelay(element.delay, play.owner, pInfo->groupName, false, [this, play] {
            PlayEffectElement(play.clip, play.group, play.label, play.variant, play.volume, play.loop,
                              play.singleton, play.owner.Get());
        });
    }
}

void QMXSoundManager::PlayEffectElement(Engine::AudioClip* clip, const std::string& group,
                                        const std::string& label, int variant, float volume, bool loop,
                                        bool singleton, Engine::GameObject* owner) {
    // Checked again here, since the owner may have died during the element's delay.
    if (!Alive(owner)) owner = nullptr;
    // The owner's newest record that holds the group, under any label (only loops are registered).
    long found = -1;
    if (owner && loop)
        for (size_t r = 0; r < callers.size(); ++r)
            if (callers[r].owner.Get() == owner &&
                std::any_of(callers[r].dictAudios.begin(), callers[r].dictAudios.end(),
                            [&](const SoundInfoFromCaller& e) { return e.groupName == group; }))
                found = long(r);

    Engine::AudioSource* source = PlaySound(clip, {}, loop, volume);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("sound_play", {{"group", group},
                                            {"variant", variant},
                                            {"clip", clip->name()},
                                            {"volume", source ? source->volume() : 0.0f},
                                            {"loop", loop},
                                            {"played", source != nullptr}});
    // Sounds that do not loop go idle through Update, so they need no entry to be stopped by.
    if (!owner || !source || !loop) return;
    // The search ignored the label, so a loop of the group under another label counts as well. The
    // source just started goes straight back to the idle list.
    if (found >= 0 && singleton) {
        // One loop of the group per owner: the one registered goes on.
        SwitchOff(source);
        return;
    }
    // A group new to the owner gets a record of its own, so one owner can have several;
    // StopSoundGroupName therefore goes through the whole list. The record is kept as an index,
    // because push_back may move the records.
    if (found < 0) {
        callers.push_back({owner, {}});
        found = long(callers.size()) - 1;
    }
    auto& entries = callers[size_t(found)].dictAudios;
    auto entry = std::find_if(entries.begin(), entries.end(), [&](const SoundInfoFromCaller& e) {
        return e.groupName == group && e.conditionstate == label;
    });
    if (entry == entries.end()) {
        entries.push_back({group, label, {}});
        // push_back can invalidate the iterator, so it is taken anew.
        entry = entries.end() - 1;
    }
    entry->audios.emplace_back(source);
}

void QMXSoundManager::PruneEmptyRecords(std::vector<SoundCallerInfo>& list) {
    std::erase_if(list, [](const SoundCallerInfo& r) { return r.dictAudios.empty(); });
}

void QMXSoundManager::StopSoundGroupName(const std::string& pGroupName, Engine::GameObject* pOwner) {
    // Elements still waiting for their delay are cancelled as well, or one of them would start
    // after the stop.
    CancelDelays(pOwner, &pGroupName, false);
    int stopped = 0;
    for (auto& record : callers) {
        if (record.owner.Get() != pOwner) continue;
        auto& entries = record.dictAudios;
        // A group can have several entries, one for each label it was played under, and all of
        // them go. Walking backwards keeps the remaining indexes valid while entries are erased.
        for (size_t e = entries.size(); e-- > 0;) {
            if (entries[e].groupName != pGroupName) continue;
            for (auto& ref : entries[e].audios)
                if (Engine::AudioSource* source = ref.Get()) {
                    SwitchOff(source);
                    ++stopped;
                }
            entries.erase(entries.begin() + long(e));
        }
    }
    // Done after the loop, since erasing a record inside it would invalidate the iteration over
    // callers.
    PruneEmptyRecords(callers);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("sound_stop", {{"group", pGroupName}, {"sources", stopped}});
}

void QMXSoundManager::StopSoundGroupState(const std::string& pState, Engine::GameObject* pOwner) {
    // A loop played without a condition is stored with an empty label, so an empty state would
    // match it and stop it.
    if (pState.empty()) return;
    auto record = std::find_if(callers.begin(), callers.end(),
                               [&](const SoundCallerInfo& r) { return r.owner.Get() == pOwner; });
    if (record == callers.end()) return;
    auto& entries = record->dictAudios;
    auto entry = std::find_if(entries.begin(), entries.end(),
                              [&](const SoundInfoFromCaller& e) { return e.conditionstate == pState; });
    if (entry == entries.end()) return;
    // Copied, because the entry is erased before the name is used for CancelDelays and the trace.
    std::string group = entry->groupName;
    int stopped = 0;
    for (auto& ref : entry->audios)
        if (Engine::AudioSource* source = ref.Get()) {
            SwitchOff(source);
            ++stopped;
        }
    entries.erase(entry);
    PruneEmptyRecords(callers);
    CancelDelays(pOwner, &group, false);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("sound_stop", {{"group", group}, {"state", pState}, {"sources", stopped}});
}

// Looks only at registered loops, so a sound that does not loop or an element still waiting for
// its delay does not count. The owner is compared as given. AudioActionFeedback uses the answer to
// decide whether its step stays running.
bool QMXSoundManager::HasLoops(const std::string& pGroupName, const Engine::GameObject* pOwner) const {
    for (auto& record : callers)
        if (record.owner.Get() == pOwner)
            for (auto& entry : record.dictAudios)
                if (entry.groupName == pGroupName && !entry.audios.empty()) return true;
    return false;
}

// The volume is taken as the source's level itself and is not multiplied by SfxVolume, whereas
// ChangeVolumePlayList does scale its value by MusicVolume. Loops of the group are changed under
// every label.
void QMXSoundManager::ChangeVolumeSoundGroupName(const std::string& pGroupName, float volume,
                                                 float pTimeSmooth, float duration, float delay,
                                                 Engine::GameObject* pOwner) {
    for (auto& record : callers) {
        if (record.owner.Get() != pOwner) continue;
        for (auto& entry : record.dictAudios) {
            if (entry.groupName != pGroupName) continue;
            for (auto& ref : entry.audios)
                if (Engine::AudioSource* source = ref.Get())
                    ChangeVolumeFor(*source, volume, pTimeSmooth, duration, delay);
        }
    }
}

// --- music ---

void QMXSoundManager::FastPlayMusic(const std::string& pGroupName, bool singleton, Engine::GameObject* pOwner,
                                    const std::string& conditionstate) {
    QMXSoundManager* manager = InstanceRaw();
    if (manager && !manager->IsBeingDestroyed())
        manager->PlayMusic(pGroupName, singleton, pOwner, conditionstate, 0, 0);
}

void QMXSoundManager::PlayMusic(const std::string& pGroupName, bool singleton, Engine::GameObject* pOwner,
                                const std::string& conditionstate, float pSmoothTime, float delay) {
    AudioDatabase* db = AudioDatabase::Instance();
    if (!db) return;
    for (size_t i = 0; i < db->musics.size(); ++i)
        if (db->musics[i].groupName == pGroupName)
            PlayMusic(&db->musics[i], singleton, pOwner, conditionstate, pSmoothTime, delay);
}

// The result points into musicCallers and is valid only until a record is added there, so the code
// asks again after each push_back instead of keeping it.
SoundCallerInfo* QMXSoundManager::FirstMusicRecord(const Engine::GameObject* owner) {
    for (auto& record : musicCallers)
        if (record.owner.Get() == owner) return &record;
    return nullptr;
}

void QMXSoundManager::PlayMusic(const MusicGroupInfo* pInfo, bool singleton, Engine::GameObject* pOwner,
                                const std::string& conditionstate, float pSmoothTime, float delay) {
    if (!conditionstate.empty() && !checkStateCondition(conditionstate)) return;
    if (!pInfo) return;
    // Music without a live owner is given to the manager's own object. StopMusicGroupName and
    // ChangeVolumePlayList make the same choice for a null owner, so such music can be found
    // again.
    Engine::GameObject* owner = Alive(pOwner) ? pOwner : &gameObject();
    if (!FirstMusicRecord(owner)) musicCallers.push_back({owner, {}});

    // A singleton request replaces the owner's play of the group. Every pass removes one entry of
    // the group, so this ends after at most as many passes as the record has entries.
    auto hasEntry = [&] {
        SoundCallerInfo* record = FirstMusicRecord(owner);
        return record && std::any_of(record->dictAudios.begin(), record->dictAudios.end(),
                                     [&](const SoundInfoFromCaller& e) {
                                         return e.groupName == pInfo->groupName &&
                                                e.conditionstate == conditionstate;
                                     });
    };
    // StopMusicGroupName removes the first entry of the group whatever its label, so one call may
    // not be enough. With entries under labels a and b, in that order, a request under b takes two
    // passes. The sources go idle at once, and LevelOrStartMusic can start them again.
    if (singleton)
        for (size_t passes = FirstMusicRecord(owner)->dictAudios.size(); passes-- > 0 && hasEntry();)
            StopMusicGroupName(pInfo->groupName, owner, 0, 0);
    if (!FirstMusicRecord(owner)) musicCallers.push_back({owner, {}});

    const float factor = pInfo->volume;
    int variant = -1;
    // A variant drawn by Preload is used for one play and then forgotten, so the next play draws
    // anew. The index is checked against the list, and one out of range leads to a fresh draw.
    if (auto cached = preloadCache.find(pInfo->groupName); cached != preloadCache.end()) {
        if (cached->second >= 0 && size_t(cached->second) < pInfo->clips.size()) variant = cached->second;
        preloadCache.erase(cached);
    }
    if (variant < 0) variant = DrawVariant(*pInfo);
    if (variant < 0) return;

    auto& elements = const_cast<MusicGroupInfo*>(pInfo)->clips[size_t(variant)].elements;
    Engine::Ref<Engine::GameObject> ownerRef(owner);
    for (auto& element : elements) {
        if (!element.Clip()) element.LoadFromReference();
        Engine::AudioClip* clip = element.Clip();
        if (!clip) {
            Engine::Log::Warning("music group '", pInfo->groupName,
                                 "': an element has no clip; it is skipped");
            continue;
        }
        ElementPlay play{clip, pInfo->groupName, conditionstate, variant,     factor * element.volume,
                         true, singleton,        ownerRef,       pSmoothTime, delay};
        // Two delays are at work: the element's holds back the start, the caller's holds back only
        // the fade-in. With an element delay of 2, a fade of 1 and a caller's delay of 3, the clip
        // starts silent at 2 s and rises from 5 s to 6 s.
        AfterDelay(element.delay, ownerRef, pInfo->groupName, true, [this, play] { PlayMusicElement(play); });
    }
}

bool QMXSoundManager::IsMusicRegistered(const Engine::AudioSource* source) const {
    // A singleton play can re-level a source that belongs to another owner, so the records of all
    // owners are searched.
    for (auto& record : musicCallers)
        for (auto& entry : record.dictAudios)
            for (auto& ref : entry.audios)
                if (ref.Get() == source) return true;
    return false;
}

void QMXSoundManager::PlayMusicElement(const ElementPlay& play) {
    bool relevelled = false;
    Engine::AudioSource* source =
        LevelOrStartMusic(play.clip, play.singleton, play.volume, play.fade, play.fadeDelay, relevelled);
    // A re-levelled source that no entry holds (its group was stopped while it faded out) is taken
    // in again, or it could never be stopped.
    if (relevelled && source && IsMusicRegistered(source)) source = nullptr;
    // The traced volume is the target level, not the momentary one, which is 0 at the start of a
    // fade.
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("music_play", {{"group", play.group},
                                            {"variant", play.variant},
                                            {"clip", play.clip->name()},
                                            {"volume", MusicVolume * play.volume},
                                            {"paused", !musicOn}});
    Engine::GameObject* owner = play.owner.Get();
    if (!Alive(owner) || !source) return;
    // Looked up by owner at this point, because a delayed element runs after PlayMusic has
    // returned and musicCallers may have changed since.
    SoundCallerInfo* record = FirstMusicRecord(owner);
    if (!record) {
        musicCallers.push_back({owner, {}});
        record = &musicCallers.back();
    }
    auto entry =
        std::find_if(record->dictAudios.begin(), record->dictAudios.end(), [&](const SoundInfoFromCaller& e) {
            return e.groupName == play.group && e.conditionstate == play.label;
        });
    if (entry == record->dictAudios.end()) {
        record->dictAudios.push_back({play.group, play.label, {}});
        entry = record->dictAudios.end() - 1;
    }
    entry->audios.emplace_back(source);
}

Engine::AudioSource* QMXSoundManager::PlayBackgroundMusic(Engine::AudioClip* Music, bool singleton,
                                                          float pFactorVolume, float pSmoothTime,
                                                          float delay) {
    bool relevelled = false;
    Engine::AudioSource* source =
        LevelOrStartMusic(Music, singleton, pFactorVolume, pSmoothTime, delay, relevelled);
    // The caller gets a source only when a play was started; null also stands for one that was
    // already playing and was merely re-levelled.
    return relevelled ? nullptr : source;
}

Engine::AudioSource* QMXSoundManager::LevelOrStartMusic(Engine::AudioClip* clip, bool singleton, float factor,
                                                        float fade, float delay, bool& relevelled) {
    relevelled = false;
    if (!clip) return nullptr;
    Engine::GameObject* idle = nullptr;
    Engine::GameObject* playing = nullptr;
    // Music sources are recognised by their object's name. An active object counts as playing even
    // while it is paused or fading out, and with several matches the last child of each kind is
    // used.
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        Engine::GameObject* child = gameObject().GetChild(i);
        if (child->IsBeingDestroyed() || child->name() != clip->name()) continue;
        (child->activeSelf() ? playing : idle) = child;
    }
    const float target = MusicVolume * factor;
    if (playing && singleton) {
        Engine::AudioSource* source = playing->GetComponent<Engine::AudioSource>();
        if (!source) return nullptr;
        Engine::Tween::KillTarget(source);  // its one fade, a fade-out included
        relevelled = true;
        if (fade != 0) {
            // Only the volume starts again from 0; the clip goes on from its current position,
            // since neither SetTime nor Play is called here.
            source->SetVolume(0);
            Engine::TweenHandle sequence = Engine::Tween::Sequence().SetUnscaled().SetTarget(source);
            if (delay > 0) sequence.AppendInterval(delay);
            sequence.Append(VolumeTween(source, target, fade));
        } else {
            source->SetVolume(target);
        }
        return source;
    }
    // A play that is not a singleton comes here even when the clip is already playing, so the same
    // clip can sound twice at once.
    Engine::GameObject* object = idle ? idle : Engine::GameObject::Create(clip->name(), &gameObject());
    Engine::AudioSource* source = object->GetOrAddComponent<Engine::AudioSource>();
    // A reused source may still carry a tween from its last use, which would go on changing the
    // volume or switch the object off during the new play.
    Engine::Tween::KillTarget(source);
    source->SetClip(clip);
    object->SetActive(true);
    if (fade != 0) {
        source->SetVolume(0);
        Engine::TweenHandle sequence = Engine::Tween::Sequence().SetUnscaled().SetTarget(source);
        if (delay > 0) sequence.AppendInterval(delay);
        sequence.Append(VolumeTween(source, target, fade));
    } else {
        source->SetVolume(target);
    }
    source->SetLoop(true);
    source->SetTime(0);
    source->Play();
    // Started and then paused, so that SetMusicOn can let it go on with UnPause once music is
    // switched on.
    if (!musicOn) source->Pause();
    return source;
}

void QMXSoundManager::PlayBackgroundMusic(Engine::AudioSource* Music) {
    if (!Music) return;
    // The same clip, by pointer or by name, is left as it is, so asking again for the current
    // music does not restart it or reset its volume.
    Engine::AudioSource* current = _backgroundMusic.Get();
    if (current && current->clip() &&
        (current->clip() == Music->clip() ||
         (Music->clip() && current->clip()->name() == Music->clip()->name())))
        return;
    if (current) current->Stop();
    _backgroundMusic = Music;
    Music->SetVolume(MusicVolume);
    Music->SetLoop(true);
    Music->Play();
}

void QMXSoundManager::StopMusicGroupName(const std::string& pGroupName, Engine::GameObject* pOwner,
                                         float pTimeSmooth, float delay) {
    Engine::GameObject* owner = pOwner ? pOwner : &gameObject();
    // Comes before the look-ups, so waiting elements are cancelled even when no record or entry is
    // found.
    CancelDelays(owner, &pGroupName, true);
    SoundCallerInfo* record = FirstMusicRecord(owner);
    if (!record) return;
    auto entry = std::find_if(record->dictAudios.begin(), record->dictAudios.end(),
                              [&](const SoundInfoFromCaller& e) { return e.groupName == pGroupName; });
    if (entry == record->dictAudios.end()) return;
    for (auto& ref : entry->audios) {
        Engine::AudioSource* source = ref.Get();
        if (!source) continue;
        // An earlier fade has to go first, or two tweens would write to the same volume.
        Engine::Tween::KillTarget(source);
        Engine::Ref<Engine::AudioSource> target(source);
        // Switching the object off is enough to make it reusable: LevelOrStartMusic finds it by
        // name among the manager's children, so it needs no place in idleByClip_.
        auto off = [target] {
            if (target) target->gameObject().SetActive(false);
        };
        // With a fade of 2 and a delay of 1 the music keeps its level until 1 s, reaches 0 at 3 s
        // and is then switched off, all on real time.
        if (pTimeSmooth != 0) {
            Engine::TweenHandle sequence = Engine::Tween::Sequence().SetUnscaled().SetTarget(source);
            if (delay > 0) sequence.AppendInterval(delay);
            sequence.Append(VolumeTween(source, 0, pTimeSmooth));
            sequence.AppendCallback(off);
        } else if (delay > 0) {
            Engine::Tween::Sequence().SetUnscaled().SetTarget(source).AppendInterval(delay).AppendCallback(
                off);
        } else {
            off();
        }
    }
    // The entry goes at once, though its sources may still be fading. If a singleton play
    // re-levels such a source meanwhile, PlayMusicElement registers it again.
    record->dictAudios.erase(entry);
    if (Engine::Trace::Enabled())
        Engine::Trace::Event("music_stop", {{"group", pGroupName}, {"fade", pTimeSmooth}, {"delay", delay}});
}

// The parameters come in another order than in ChangeVolumeSoundGroupName: here duration and owner
// stand before the fade time. Only the first entry of the group under this owner is changed.
void QMXSoundManager::ChangeVolumePlayList(const std::string& groupName, float volume, float duration,
                                           Engine::GameObject* pOwner, float pTimeSmooth, float delay) {
    const float target = MusicVolume * volume;
    Engine::GameObject* owner = pOwner ? pOwner : &gameObject();
    SoundCallerInfo* record = FirstMusicRecord(owner);
    if (!record) return;
    auto entry = std::find_if(record->dictAudios.begin(), record->dictAudios.end(),
                              [&](const SoundInfoFromCaller& e) { return e.groupName == groupName; });
    if (entry == record->dictAudios.end()) return;
    for (auto& ref : entry->audios)
        if (Engine::AudioSource* source = ref.Get())
            ChangeVolumeFor(*source, target, pTimeSmooth, duration, delay);
}

void QMXSoundManager::StopAllMusic(float pTimeSmooth, float delay) {
    // Waiting music of every owner is cancelled first, so none of it starts after the stop.
    // Delayed effects and delayAction calls stay pending.
    for (auto it = delays_.begin(); it != delays_.end();) {
        if (it->second.music) {
            StopCoroutine(it->second.routine);
            it = delays_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& record : musicCallers) {
        auto& entries = record.dictAudios;
        for (size_t e = entries.size(); e-- > 0;) {
            for (auto& ref : entries[e].audios) {
                Engine::AudioSource* source = ref.Get();
                if (!source) continue;
                Engine::Tween::KillTarget(source);
                Engine::Ref<Engine::AudioSource> target(source);
                auto off = [target] {
                    if (target) target->gameObject().SetActive(false);
                };
                // Scaled time: at simulation speed 0 the music goes on until play resumes.
                Engine::TweenHandle sequence = Engine::Tween::Sequence().SetTarget(source);
                // The delay counts only without a fade: a fade of 2 with a delay of 1 starts
                // fading at once, while a fade of 0 with a delay of 1 switches off after 1 s. A
                // negative delay is taken as 0.
                if (pTimeSmooth != 0)
                    sequence.Append(VolumeTween(source, 0, pTimeSmooth));
                else
                    sequence.AppendInterval(std::max(delay, 0.0f));
                sequence.AppendCallback(off);
            }
            if (Engine::Trace::Enabled())
                Engine::Trace::Event("music_stop",
                                     {{"group", entries[e].groupName}, {"fade", pTimeSmooth}, {"all", true}});
            // Only the entry goes; the owner's record stays with what is left of its list, and
            // FirstMusicRecord finds it for the next play.
            entries.erase(entries.begin() + long(e));
        }
    }
}

void QMXSoundManager::Preload(const std::string& pGroupName) {
    AudioDatabase* db = AudioDatabase::Instance();
    if (!db) return;
    for (auto& group : db->musics) {
        if (group.groupName != pGroupName) continue;
        int variant = DrawVariant(group);
        if (variant < 0) continue;
        // Remembered for PlayMusic, so that the next play uses the variant loaded here and not a
        // new draw. A second preload of the name before that play replaces it.
        preloadCache[group.groupName] = variant;
        for (auto& element : group.clips[size_t(variant)].elements) {
            // LoadFromReference loads the audio data itself, so only an element that already has a
            // clip needs the separate call.
            if (!element.Clip())
                element.LoadFromReference();
            else
                element.Clip()->LoadAudioData();
        }
    }
}

// The sound manager as the global managers' resource object carries it.
ENGINE_TEMPLATE("QMXSoundManager", [](Engine::GameObject& root, const Engine::TemplateData&) {
    root.AddComponent<QMXSoundManager>();
});

}  // namespace QMX::Audio
