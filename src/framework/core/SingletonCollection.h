#pragma once
// A shared collection asset with one global instance per type, like a configuration asset: the
// instance is set every time an asset of the type is loaded, and Instance gives it (nullptr until
// one has been loaded, and again once that one is unloaded). Nothing in the game derives from it
// yet; it is the framework's base for a list asset that screens reach without a reference.

#include "engine/SharedVariable.h"

namespace ZentrikEngine::Core {

template <class T, class TItem>
class SingletonCollection : public Engine::SharedCollection<TItem> {
public:
    static T* Instance() { return instance_; }
    ~SingletonCollection() override {
        if (instance_ == static_cast<Engine::Asset*>(this)) instance_ = nullptr;
    }

    void OnAfterDeserialize() override {
        Engine::SharedCollection<TItem>::OnAfterDeserialize();
        instance_ = static_cast<T*>(this);
    }

private:
    static inline T* instance_ = nullptr;
};

}  // namespace ZentrikEngine::Core
