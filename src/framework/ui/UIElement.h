#pragma once
// A panel of a screen shown and closed with its show tween: show plays the tween forward, close
// plays it back and switches the panel off when it arrives at its start. A panel without a tween
// switches on and off at once. With RegisterOnBack, the back button closes it.

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/TweenPlayer.h"

namespace ZentrikEngine::UI {

class IBackBehaviour {
public:
    virtual ~IBackBehaviour() = default;
    virtual void OnBack() = 0;
    virtual int GetIndex() const = 0;
    virtual bool BlockHere() const = 0;
};

class UIElement : public Engine::Component, public IBackBehaviour {
public:
    Engine::Ref<Engine::TweenPlayer> localTweenShow;
    Engine::CallbackList<> onShow;  // editor events, raised after the code listeners
    Engine::CallbackList<> onHide;
    Engine::CallbackList<> onShowEvent;  // code listeners
    Engine::CallbackList<> onHideEvent;
    bool RegisterOnBack = false;
    int indexLayer = 0;

    void show() { show(false); }
    void showRelative() { show(false); }
    void ShowBool(bool active) {
        if (active)
            show(false);
        else
            close();
    }
    void hideRelative() {}
    // On, and the show tween playing forward (from where it stands when it was closing); imediately
    // jumps it to its end.
    void show(bool imediately);
    // The show tween playing back (from where it stands when it was showing); off on arrival.
    void close();
    // imediately: the tween stopped at its start, its back-arrival raised, the panel off at once.
    // Otherwise nothing.
    void close(bool imediately);

    // After the fields are set (by a builder or from data): hook the tween's back arrival.
    void OnAfterDeserialize();

    void OnBack() override {
        if (RegisterOnBack) close();
    }
    int GetIndex() const override { return indexLayer; }
    bool BlockHere() const override { return RegisterOnBack; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Unhook();
    Engine::Ref<Engine::TweenPlayer> hooked_;
    Engine::CallbackList<>::Id backListener_ = 0;
};

}  // namespace ZentrikEngine::UI
