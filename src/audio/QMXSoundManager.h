#pragma once
// The game's one audio manager, alive for the whole application.
//
// It owns the three sound switches (effects, music, vibration): they are read from the engine's
// preferences "Sound", "Music" and "Vibration" when the manager is created (absent means on, any
// stored value but 1 means off), written back whenever a switch is set, and a change is announced
// on the event bus as an SfxNotifi.

#include "framework/core/Singleton.h"

namespace QMX::Audio {

class QMXSoundManager : public ZentrikEngine::Core::PersistentSingleton<QMXSoundManager> {
public:
    // The stored manager, else the first live one in the loaded scenes; never creates one, so it
    // may give nullptr (callers then play nothing).
    static QMXSoundManager* Instance();

    bool musicOn = true;
    float MusicVolume = 0.3f;
    bool sfxOn = true;
    float SfxVolume = 1.0f;
    bool vibaration = false;  // read from "Vibration" on creation

    bool SfxOn() const { return sfxOn; }
    // Stores the switch and writes "Sound" (1 or 0) every time; on a change it also sets the volume
    // of the registered looping effects (1 on, 0 off) and raises SfxNotifi {TurnSound, value}.
    void SetSfxOn(bool value);
    bool MusicOn() const { return musicOn; }
    bool Vibration() const { return vibaration; }

protected:
    void Awake() override;
};

}  // namespace QMX::Audio
