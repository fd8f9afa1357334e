#include "audio/QMXSoundManager.h"

#include "audio/SfxNotifi.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "framework/core/VqEventManager.h"

namespace QMX::Audio {

namespace {

const char* const SoundKey = "Sound";
const char* const MusicKey = "Music";
const char* const VibrationKey = "Vibration";

}  // namespace

QMXSoundManager* QMXSoundManager::Instance() {
    if (!instance_) instance_ = Engine::SceneManager::FindObjectOfType<QMXSoundManager>();
    return instance_.Get();
}

void QMXSoundManager::Awake() {
    PersistentSingleton::Awake();
    sfxOn = Engine::Preferences::GetInt(SoundKey, 1) == 1;
    musicOn = Engine::Preferences::GetInt(MusicKey, 1) == 1;
    vibaration = Engine::Preferences::GetInt(VibrationKey, 1) == 1;
}

void QMXSoundManager::SetSfxOn(bool value) {
    bool old = sfxOn;
    sfxOn = value;
    Engine::Preferences::SetInt(SoundKey, value ? 1 : 0);
    if (value == old) return;
    // Looping effects registered by their owners follow the switch here once effect sources exist.
    ZentrikEngine::Core::VqEventManager::TriggerEvent(SfxNotifi(TypeNotifySfx::TurnSound, value));
}

}  // namespace QMX::Audio
