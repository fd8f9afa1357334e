#pragma once
// A key of the save store with its type and the default its readers use when it is absent. Every
// flag, counter and time stamp of the game is one such key (SaveKeys.h lists them all); records
// are whole values under one key.
//
//     int day = SaveKeys::Level.Get();           // 1 when absent
//     SaveKeys::Level.Set(day + 1);
//     SaveKeys::CurrentPacing.For(zone).Get();  // "CurrentPacing0" for zone 0

#include <optional>
#include <string>

#include "engine/SaveStore.h"

namespace Quorvale::Scripts::SoScript::SaveData {

template <class T>
class SaveKey {
public:
    SaveKey(std::string key, T defaultValue) : key_(std::move(key)), default_(std::move(defaultValue)) {}

    const std::string& Key() const { return key_; }
    const T& Default() const { return default_; }
    T Get() const { return Engine::SaveStore::Load<T>(key_, default_); }
    // For keys whose readers disagree on the default.
    T Get(const T& defaultValue) const { return Engine::SaveStore::Load<T>(key_, defaultValue); }
    bool Set(const T& value) const { return Engine::SaveStore::Save(key_, value); }
    bool Exists() const { return Engine::SaveStore::KeyExists(key_); }
    bool Delete() const { return Engine::SaveStore::DeleteKey(key_); }

private:
    std::string key_;
    T default_;
};

// A key that is absent until first written ("key absent: none").
template <class T>
class OptionalSaveKey {
public:
    explicit OptionalSaveKey(std::string key) : key_(std::move(key)) {}

    const std::string& Key() const { return key_; }
    std::optional<T> Get() const { return Engine::SaveStore::TryLoad<T>(key_); }
    bool Set(const T& value) const { return Engine::SaveStore::Save(key_, value); }
    bool Exists() const { return Engine::SaveStore::KeyExists(key_); }
    bool Delete() const { return Engine::SaveStore::DeleteKey(key_); }

private:
    std::string key_;
};

// A key followed by the zone: the literal with the zone index appended as decimal text.
template <class T>
class ZoneSaveKey {
public:
    ZoneSaveKey(std::string prefix, T defaultValue)
        : prefix_(std::move(prefix)), default_(std::move(defaultValue)) {}

    const std::string& Prefix() const { return prefix_; }
    SaveKey<T> For(int zone) const { return SaveKey<T>(prefix_ + std::to_string(zone), default_); }

private:
    std::string prefix_;
    T default_;
};

}  // namespace Quorvale::Scripts::SoScript::SaveData
