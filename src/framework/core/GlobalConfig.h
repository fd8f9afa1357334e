#pragma once
// Configuration assets with one global instance per type: the instance is set every time an asset of
// the type is loaded, and Instance gives it (nullptr until one has been loaded).

#include "engine/Asset.h"

namespace ZentrikEngine::Core {

template <class T>
class GlobalConfig : public Engine::Asset {
public:
    static T* Instance() { return instance_; }
    ~GlobalConfig() override {
        if (instance_ == static_cast<Engine::Asset*>(this)) instance_ = nullptr;
    }

    void OnBeforeSerialize() {}
    void OnAfterDeserialize() final {
        instance_ = static_cast<T*>(this);
        OnConfigLoaded();
    }

protected:
    virtual void OnConfigAutoCreated() {}
    // For the game's configurations that finish setting themselves up after loading.
    virtual void OnConfigLoaded() {}

    static inline T* instance_ = nullptr;
};

// The serialised variant keeps field kinds a plain asset cannot (maps, interfaces); here every
// asset reads those through its declared fields, so it only differs by name.
template <class T>
class GlobalConfigSerialized : public GlobalConfig<T> {};

}  // namespace ZentrikEngine::Core
