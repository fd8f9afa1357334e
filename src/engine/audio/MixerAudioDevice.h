#pragma once
// The audio device on SDL2_mixer: the output is opened as mono 16-bit at 44100 Hz (the clips'
// format; SDL converts for the hardware), every source gets a channel of its own at its first start
// and keeps it until it is destroyed, and every clip becomes one chunk that points at the clip's
// samples (clips live for the process, so the chunk never outlives its data).
//
// The loudest sample mixed since the last reset is kept, so a test can render the mixer's output
// (with SDL's disk driver, say) and check that it is not silent.

#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace Engine {

class AudioClip;

class MixerAudioDevice : public AudioDevice {
public:
    // Open the audio output; nullptr with the reason when the machine has none.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& error);
    ~MixerAudioDevice() override;

    const char* name() const override { return "mixer"; }
    void Start(AudioSource& source) override;
    void Pause(AudioSource& source) override;
    void Resume(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void SetVolume(AudioSource& source, float volume) override;
    void SetListenerVolume(float volume) override;
    void Release(AudioSource& source) override;

    // The largest absolute sample of the mixed output since the last reset (0 to 32767).
    int peak() const { return peak_.load(); }
    void ResetPeak() { peak_ = 0; }

private:
    MixerAudioDevice() = default;
    int ChannelOf(AudioSource& source);
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    static void PostMix(void* self, unsigned char* stream, int length);

    std::unordered_map<const AudioClip*, Mix_Chunk*> chunks_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    std::atomic<int> peak_{0};
};

}  // namespace Engine
