#pragma once
// A booted headless game with a sound manager and a small audio database of test clips, so a test
// can set up exactly the groups it plays. The shipped database is the global one again afterwards.

#include <memory>
#include <string>
#include <vector>

#include "audio/AudioDatabase.h"
#include "audio/QMXSoundManager.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

namespace Testing {

class AudioFixture : public EngineFixture {
protected:
    using Manager = QMX::Audio::QMXSoundManager;

    void SetUp() override {
        Boot({});
        manager = Engine::GameObject::Create("QMXSoundManager")->AddComponent<Manager>();
        db = std::make_unique<QMX::Audio::AudioDatabase>();
    }
    void TearDown() override {
        Engine::Time::SetTimeScale(1);
        db.reset();
        EngineFixture::TearDown();
        if (auto* shipped = Engine::Assets::Load<QMX::Audio::AudioDatabase>("AudioDatabase"))
            shipped->OnAfterDeserialize();
    }

    // A clip of that many seconds (made once per process).
    static Engine::AudioClip* Clip(const std::string& name, float seconds = 1) {
        if (Engine::AudioClip* c = Engine::AudioClips::Find(name)) return c;
        return Engine::AudioClips::Add(std::make_unique<Engine::AudioClip>(
            name, std::vector<int16_t>(size_t(seconds * Engine::AudioClip::Frequency), 1000)));
    }
    static QMX::Audio::AudioElementInfo Element(const std::string& clip, bool loop = false, float delay = 0,
                                                float volume = 1) {
        QMX::Audio::AudioElementInfo e;
        e.clip = clip;
        e.isLoop = loop;
        e.delay = delay;
        e.volume = volume;
        return e;
    }
    // A sound group with one variant per clip, weights 1 unless given.
    QMX::Audio::AudioGroupInfo& Group(const std::string& name,
                                      std::vector<QMX::Audio::AudioElementInfo> variants,
                                      std::vector<int> weights = {}, float volume = 1) {
        QMX::Audio::AudioGroupInfo g;
        g.groupName = name;
        g.volume = volume;
        for (size_t i = 0; i < variants.size(); ++i) {
            QMX::Audio::AudioElementInfos v;
            v.elements.push_back(variants[i]);
            v.weight = i < weights.size() ? weights[i] : 1;
            g.clips.push_back(v);
        }
        db->groups.push_back(g);
        return db->groups.back();
    }
    QMX::Audio::MusicGroupInfo& Music(const std::string& name,
                                      std::vector<QMX::Audio::AudioElementInfo> variants,
                                      std::vector<int> weights = {}, float volume = 1) {
        QMX::Audio::MusicGroupInfo g;
        g.groupName = name;
        g.volume = volume;
        for (size_t i = 0; i < variants.size(); ++i) {
            QMX::Audio::MusicElementInfos v;
            v.elements.push_back(variants[i]);
            v.weight = i < weights.size() ? weights[i] : 1;
            g.clips.push_back(v);
        }
        db->musics.push_back(g);
        return db->musics.back();
    }
    // Make the test database the global one (after its groups are in).
    void UseDatabase() { db->OnAfterDeserialize(); }

    // The sources of an owner's entry for a group, from the effect or music registry.
    static std::vector<Engine::AudioSource*> Registered(const std::vector<QMX::Audio::SoundCallerInfo>& list,
                                                        const Engine::GameObject* owner,
                                                        const std::string& group) {
        std::vector<Engine::AudioSource*> out;
        for (auto& r : list)
            if (r.owner.Get() == owner)
                for (auto& e : r.dictAudios)
                    if (e.groupName == group)
                        for (auto& s : e.audios)
                            if (s) out.push_back(s.Get());
        return out;
    }
    // Effect sources under "Sound" that are switched on.
    size_t ActiveEffects() const {
        size_t n = 0;
        if (Engine::GameObject* parent = manager->parrentSound.Get())
            for (size_t i = 0; i < parent->childCount(); ++i) n += parent->GetChild(i)->activeSelf();
        return n;
    }

    Manager* manager = nullptr;
    std::unique_ptr<QMX::Audio::AudioDatabase> db;
};

}  // namespace Testing
