/*
 * Plays sources through SDL2_mixer. Start finds or makes the clip's chunk, gives the source a
 * channel and plays the one on the other; the remaining calls act only on a source whose stored
 * channel and generation match the current device. Free channels wait on a stack that Release
 * refills. Independently of these calls, SDL's audio callback runs PostMix over each mixed buffer
 * to track the peak.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Engine {

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // allowed_changes 0: SDL converts to whatever the hardware wants, so chunks stay in our format.
    if (Mix_OpenAudioDevice(AudioClip::Frequency, AUDIO_S16SYS, 1, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        // SDL counts subsystem inits, so each successful one needs its own quit, here and in the
        // destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerAudioDevice> device(new MixerAudioDevice());
    // Drops the channels SDL_mixer opens by default, so its count agrees with channelCount_ at 0
    // and ChannelOf does all the growing.
    Mix_AllocateChannels(0);
    // The callback keeps this raw address; moving the unique_ptr later does not move the object.
    Mix_SetPostMix(&MixerAudioDevice::PostMix, device.get());
    return device;
}

MixerAudioDevice::~MixerAudioDevice() {
    // Order matters: the callback is unhooked before the object it points to goes, and channels
    // are halted before the chunks they play are freed. Mix_FreeChunk leaves the sample memory
    // alone, because a quick-loaded chunk does not own it.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioDevice::PostMix(void* self, unsigned char* stream, int length) {
    auto* device = static_cast<MixerAudioDevice*>(self);
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    int peak = device->peak_.load(std::memory_order_relaxed);
    for (int i = 0; i < length / 2; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    // Relaxed order is enough, as the peak is a lone number that guards no other data.
    device->peak_.store(peak, std::memory_order_relaxed);
}

int MixerAudioDevice::ChannelOf(AudioSource& source) {
    if (source.deviceChannel >= 0 && source.deviceGeneration == AudioDevice::generation())
        return source.deviceChannel;
    if (freeChannels_.empty()) {
        // Channels grow by doubling, so a game that adds sources pays for it a few times only.
        int grown = std::max(16, channelCount_ * 2);
        Mix_AllocateChannels(grown);
        // Pushed from high to low so that the lowest new number is taken first: growing from 16 to
        // 32 hands out 16 next.
        for (int c = grown - 1; c >= channelCount_; --c) freeChannels_.push_back(c);
        channelCount_ = grown;
    }
    int channel = freeChannels_.back();
    freeChannels_.pop_back();
    source.deviceChannel = channel;
    source.deviceGeneration = AudioDevice::generation();
    return channel;
}

Mix_Chunk* MixerAudioDevice::ChunkOf(const AudioClip& clip) {
    // Keyed by address, so sources sharing a clip share one chunk. A clip without samples gets no
    // entry and is looked at again on the next start.
    if (auto it = chunks_.find(&clip); it != chunks_.end()) return it->second;
    if (clip.samples().empty()) return nullptr;
    auto* data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(clip.samples().data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(data, Uint32(clip.samples().size() * sizeof(int16_t)));
    if (chunk) chunks_[&clip] = chunk;
    return chunk;
}

void MixerAudioDevice::Start(AudioSource& source) {
    if (!source.clip()) return;
    Mix_Chunk* chunk = ChunkOf(*source.clip());
    if (!chunk) return;  // a clip that failed to render stays silent
    int channel = ChannelOf(source);
    // Rounds to the nearest of SDL_mixer's steps up to 128: 0.7 gives 90. The volume is set before
    // playing so the first buffer already has it.
    Mix_Volume(channel, int(source.volume() * MIX_MAX_VOLUME + 0.5f));
    // The last argument counts extra repeats: -1 repeats without end, 0 plays once.
    Mix_PlayChannel(channel, chunk, source.loop() ? -1 : 0);
}

void MixerAudioDevice::Pause(AudioSource& source) {
    if (source.deviceChannel >= 0 && source.deviceGeneration == AudioDevice::generation())
        Mix_Pause(source.deviceChannel);
}

void MixerAudioDevice::Resume(AudioSource& source) {
    if (source.deviceChannel >= 0 && source.deviceGeneration == AudioDevice::generation())
        Mix_Resume(source.deviceChannel);
}

void MixerAudioDevice::Stop(AudioSource& source) {
    if (source.deviceChannel >= 0 && source.deviceGeneration == AudioDevice::generation())
        Mix_HaltChannel(source.deviceChannel);
}

void MixerAudioDevice::SetVolume(AudioSource& source, float volume) {
    if (source.deviceChannel >= 0 && source.deviceGeneration == AudioDevice::generation())
        Mix_Volume(source.deviceChannel, int(volume * MIX_MAX_VOLUME + 0.5f));
}

void MixerAudioDevice::SetListenerVolume(float volume) { Mix_MasterVolume(int(volume * MIX_MAX_VOLUME + 0.5f)); }

void MixerAudioDevice::Release(AudioSource& source) {
    // A channel from an earlier device must not enter this free list, where its number could
    // already be in use.
    if (source.deviceChannel < 0 || source.deviceGeneration != AudioDevice::generation()) return;
    Mix_HaltChannel(source.deviceChannel);
    freeChannels_.push_back(source.deviceChannel);
    source.deviceChannel = -1;
}

}  // namespace Engine
