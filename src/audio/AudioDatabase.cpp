/*
 * Resolves the clip names of authored groups to loaded clips and keeps each result in its element.
 * OnConfigLoaded fills the banks and then checks the names, so a wrong one is reported at load
 * with its path. Later look-ups happen on demand through Clip and LoadFromReference, and a clip
 * stored by StorePreloadedClip is returned by Clip without a look-up.
 */
#include "audio/AudioDatabase.h"

#include "engine/Log.h"
#include "engine/audio/AudioClip.h"

namespace QMX::Audio {

Engine::AudioClip* AudioElementInfo::Clip() {
    // A failed look-up leaves the cache null, so the next call searches again.
    if (!cacheClip && !clip.empty()) cacheClip = Engine::AudioClips::Find(clip);
    return cacheClip;
}

Engine::AudioClip* AudioElementInfo::LoadFromReference() {
    Engine::AudioClip* loaded = clipRef.empty() ? nullptr : Engine::AudioClips::Find(clipRef);
    if (loaded) {
        loaded->LoadAudioData();
        cacheClip = loaded;
    }
    return loaded;
}

std::vector<std::string> AudioDatabase::ArrayGroupNameSound() const {
    std::vector<std::string> names;
    names.reserve(groups.size());
    for (auto& g : groups) names.push_back(g.groupName);
    return names;
}

std::vector<std::string> AudioDatabase::ArrayGroupNameMusics() const {
    std::vector<std::string> names;
    names.reserve(musics.size());
    for (auto& g : musics) names.push_back(g.groupName);
    return names;
}

bool AudioDatabase::StorePreloadedClip(Engine::AudioClip* clip) {
    if (!clip) return false;
    for (auto& group : groups) {
        if (group.groupName != clip->name()) continue;
        // The first group of that name decides: without an element the answer is false, and later
        // groups of the same name are not tried.
        if (group.clips.empty() || group.clips.front().elements.empty()) return false;
        group.clips.front().elements.front().SetClip(clip);
        return true;
    }
    return false;
}

namespace {

// A clip named in data that no bank holds would stay silent without a word: say so at load.
template <class Group>
void CheckGroups(const std::vector<Group>& list, const char* field, const std::string& file) {
    for (size_t g = 0; g < list.size(); ++g)
        for (size_t v = 0; v < list[g].clips.size(); ++v)
            for (size_t e = 0; e < list[g].clips[v].elements.size(); ++e) {
                const AudioElementInfo& element = list[g].clips[v].elements[e];
                // A path reads like groups[2].clips[0].elements[1].clip, with positions counted
                // from 0.
                auto path = [&](const char* name) {
                    return Engine::Concat(field, "[", g, "].clips[", v, "].elements[", e, "].", name);
                };
                if (!element.clip.empty() && !Engine::AudioClips::Find(element.clip))
                    Engine::DataIssues::Report({file, 0, path("clip"), "no clip bank holds '" + element.clip + "'"});
                if (!element.clipRef.empty() && !Engine::AudioClips::Find(element.clipRef))
                    Engine::DataIssues::Report(
                        {file, 0, path("clipRef"), "no clip bank holds '" + element.clipRef + "'"});
            }
}

}  // namespace

void AudioDatabase::OnConfigLoaded() {
    // The banks come first, since CheckGroups looks names up and would otherwise report clips that
    // a bank does hold.
    Engine::AudioClips::LoadBanks(AudioLabel);
    CheckGroups(groups, "groups", file());
    CheckGroups(musics, "musics", file());
}

std::vector<std::string> AudioGroupSelector::ArrayGroup() const {
    AudioDatabase* db = AudioDatabase::Instance();
    if (!db) return {};
    return isMusic ? db->ArrayGroupNameMusics() : db->ArrayGroupNameSound();
}

ENGINE_REGISTER_TYPE(AudioDatabase);

}  // namespace QMX::Audio
