#pragma once
// The bases every global object of the game stands on. Each is parameterised by the deriving class
// (class GameManager : public PersistentSingleton<GameManager>), so each concrete T has its own slot.
//
// PersistentSingleton: one instance for the whole application. Instance gives the stored one, else
//   the first active one in the loaded scenes, else a new object carrying a T. The first instance
//   created keeps the slot and survives scene loads; a later one destroys its own object.
// Singleton: one instance per loaded scene. Instance searches the loaded scenes while the slot is
//   empty (or its object was destroyed), may give nothing, and never creates. The last created wins.
// SingletonStillDestroy: stores itself when created, clears the slot when destroyed.

#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace ZentrikEngine::Core {

template <class T>
class PersistentSingleton : public Engine::Component {
public:
    static T* Instance() {
        if (!instance_) {
            instance_ = Engine::SceneManager::FindObjectOfType<T>();
            if (!instance_) {
                // The engine's default name for a new object; the add runs Awake, which registers it.
                Engine::GameObject* go = Engine::GameObject::Create("New Game Object");
                T* made = go->AddComponent<T>();
                if (!instance_) instance_ = made;
            }
        }
        return instance_.Get();
    }
    static T* InstanceRaw() { return instance_.Get(); }
    bool isRegistered() const { return enabled_; }

protected:
    void Awake() override {
        if (!Engine::Application::isPlaying()) return;
        T* self = static_cast<T*>(this);
        if (!instance_) {
            instance_ = self;
            Engine::SceneManager::DontDestroyOnLoad(&gameObject());
            enabled_ = true;
        } else if (instance_.Get() != self) {
            Engine::GameObject::Destroy(&gameObject());
        } else {
            // Instance found this component before its creation hook ran. Mark it to survive scene
            // loads too, or it would die at the next load and a blank one would silently replace it.
            Engine::SceneManager::DontDestroyOnLoad(&gameObject());
            enabled_ = true;
        }
    }

    static inline Engine::Ref<T> instance_;

private:
    bool enabled_ = false;
};

template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() {
        if (!instance_) instance_ = Engine::SceneManager::FindObjectOfType<T>();
        return instance_.Get();
    }
    static T* InstanceRaw() { return instance_.Get(); }

protected:
    void Awake() override {
        if (Engine::Application::isPlaying()) instance_ = static_cast<T*>(this);
    }

    static inline Engine::Ref<T> instance_;
};

}  // namespace ZentrikEngine::Core

template <class T>
class SingletonStillDestroy : public Engine::Component {
public:
    static T* Instance() { return instance_.Get(); }

protected:
    void Awake() override { instance_ = static_cast<T*>(this); }
    void OnDestroy() override { instance_ = nullptr; }

    static inline Engine::Ref<T> instance_;
};
