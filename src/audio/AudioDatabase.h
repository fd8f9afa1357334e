#pragma once
// The audio database: the sound-effect groups and the music groups, each a list of weighted
// variants, each variant the clip elements that play together when it is picked. A configuration
// asset with one global instance; every look-up goes through that instance.
//
// Clips are named in data. An element's `clip` is a clip of the banks loaded with the database (the
// effects, rendered when the game starts); its `clipRef` is a clip loaded on demand (the music
// loops, rendered on their first play or preload). Once an element holds a clip in its cache, that
// is the clip it plays.

#include <string>
#include <vector>

#include "engine/Serialization.h"
#include "framework/core/GlobalConfig.h"

namespace Engine {
class AudioClip;
}

namespace QMX::Audio {

enum class MusicPlayType { Sequence = 0, All = 1 };

struct AudioElementInfo {
    std::string clip;     // a clip of the loaded banks, by name
    std::string clipRef;  // a clip loaded on demand, by name
    float volume = 1;
    float delay = 0;  // seconds of real time before the element starts
    bool isLoop = false;

    // The clip in use: the cached one, else the direct clip copied into the cache (none when the
    // element has no direct clip).
    Engine::AudioClip* Clip();
    void SetClip(Engine::AudioClip* value) { cacheClip = value; }
    bool HasReference() const { return !clipRef.empty(); }
    // Load the clip of clipRef into the cache; nullptr when the reference names no clip.
    Engine::AudioClip* LoadFromReference();

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("clipRef", clipRef);
        v("volume", volume);
        v("delay", delay);
        v("isLoop", isLoop);
    }

private:
    Engine::AudioClip* cacheClip = nullptr;
};

struct AudioElementInfos {
    std::vector<AudioElementInfo> elements;
    int weight = 1;
    template <class V>
    void Fields(V& v) {
        v("elements", elements);
        v("weight", weight);
    }
};

struct MusicElementInfos : AudioElementInfos {
    MusicPlayType playType = MusicPlayType::Sequence;  // kept with the variant; nothing reads it
    template <class V>
    void Fields(V& v) {
        AudioElementInfos::Fields(v);
        v("playType", playType);
    }
};

struct AudioGroupInfo {
    std::string groupName;
    float volume = 1;
    std::vector<AudioElementInfos> clips;
    template <class V>
    void Fields(V& v) {
        v("groupName", groupName);
        v("volume", volume);
        v("clips", clips);
    }
};

struct MusicGroupInfo {
    std::string groupName;
    float volume = 1;
    std::vector<MusicElementInfos> clips;
    template <class V>
    void Fields(V& v) {
        v("groupName", groupName);
        v("volume", volume);
        v("clips", clips);
    }
};

// The weighted pick over a list of variants: roll is drawn in [0, total weight) and the chosen
// variant is the first whose running sum of weights exceeds it. -1 when the weights add up to 0 or
// less (nothing is drawn then).
template <class Variant>
int TotalWeight(const std::vector<Variant>& variants) {
    int total = 0;
    for (auto& v : variants) total += v.weight;
    return total;
}
template <class Variant>
int PickVariant(const std::vector<Variant>& variants, int roll) {
    int sum = 0;
    for (size_t i = 0; i < variants.size(); ++i) {
        sum += variants[i].weight;
        if (roll < sum) return int(i);
    }
    return -1;
}

class AudioDatabase : public ZentrikEngine::Core::GlobalConfig<AudioDatabase> {
    ENGINE_SERIALIZABLE(AudioDatabase)
public:
    // The label of the clip banks loaded with the database.
    static constexpr const char* AudioLabel = "audio";

    std::vector<AudioGroupInfo> groups;
    std::vector<MusicGroupInfo> musics;

    std::vector<std::string> ArrayGroupNameSound() const;
    std::vector<std::string> ArrayGroupNameMusics() const;
    // The splash loader's clip cache: the clip serves the first element of the first variant of
    // the first sound group named exactly like it; false when there is no such element.
    bool StorePreloadedClip(Engine::AudioClip* clip);

    template <class V>
    void Fields(V& v) {
        v("groups", groups);
        v("musics", musics);
    }

protected:
    void OnConfigLoaded() override;
};

// The group field of an authored audio action: a sound or a music group by name.
struct AudioGroupSelector {
    bool isMusic = false;
    std::string groupName;

    AudioGroupSelector() = default;
    AudioGroupSelector(std::string name) : groupName(std::move(name)) {}
    AudioGroupSelector(const char* name) : groupName(name) {}

    // The names offered when the action is authored: the music groups' or the sound groups'.
    std::vector<std::string> ArrayGroup() const;
    operator const std::string&() const { return groupName; }
    const std::string& ToString() const { return groupName; }
    // Exact, case-sensitive comparison of the name with a text.
    bool operator==(const std::string& text) const { return groupName == text; }
    bool operator==(const char* text) const { return groupName == text; }

    template <class V>
    void Fields(V& v) {
        v("isMusic", isMusic);
        v("groupName", groupName);
    }
};

}  // namespace QMX::Audio

template <>
struct std::hash<QMX::Audio::AudioGroupSelector> {
    size_t operator()(const QMX::Audio::AudioGroupSelector& s) const { return std::hash<std::string>()(s.groupName); }
};

ENGINE_ENUM_NAMES(QMX::Audio::MusicPlayType, "Sequence", "All");
