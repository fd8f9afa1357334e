#pragma once
// The splash loader of the first scene: it brings the application from an empty process to the
// home scene. It makes the global managers from the stored object "Database", preloads the sound
// clips of its label into the audio database, and then opens the home scene, or on the very first
// play the run scene (the first run), additively, with a progress bar and an animated "Loading"
// text meanwhile. When the next scene is up it plays its exit tween, whose end removes it.
//
// The bar: 0.2 of the managers' load, 0.4 once they are made, 0.4 to 0.6 with the sounds, 0.6 to 1
// with the scene. On the first play the scene load waits until remote configuration has been
// fetched or 1 s has passed.
//
// On the first-play path the run's tutorial calls GameSceneLoadDone when the first run reaches
// PrePlay. The loader listens for that PrePlay itself as well, so that its exit never waits on a
// tutorial that does not run; the exit plays once whoever asks first.

#include <memory>
#include <string>

#include "engine/AsyncOperation.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/SharedVariable.h"
#include "engine/TweenPlayer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"
#include "run/core/GameState.h"

class SplashScreen : public ZentrikEngine::Core::PersistentSingleton<SplashScreen> {
public:
    static constexpr const char* SceneName = "Splash";  // the first scene
    static constexpr const char* DatabaseName = "Database";

    Engine::Ref<Engine::Image> processLoading;        // the bar, filled 0 to 1
    Engine::Ref<Engine::Text> loadingText;            // "Loading" and 0 to 3 dots
    Engine::Ref<Engine::TweenPlayer> tweenNextScene;  // the exit; its arrival removes the loader
    std::string sfxLabel = "audio";                   // the label of the preloaded clips
    int time = 0;                                     // the dots shown

    // The first run is up (its PrePlay): play the exit.
    void GameSceneLoadDone();
    // The exit's end: the dots stop and the loader goes.
    void UnLoadSplashScreen();

    // The scene the routine chose to open ("Home" or "SampleScene"); empty until it chose.
    const std::string& nextScene() const { return nextScene_; }
    // The loading routine has finished (the next scene is loaded).
    bool loadFinished() const { return loadFinished_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine DelayLoadScene();
    void AsyncOncompleted(Engine::AsyncOperation& operation);
    void StartDots();
    void SetBar(float fill);
    void PlayExit();
    void ListenFirstRun();

    std::string nextScene_;
    bool loadFinished_ = false;
    bool exitPlayed_ = false;
    GRV::Scripts::Core::GameStateVariable* listenedState_ = nullptr;
    uint32_t stateListener_ = 0;
};

// Opens a scene by name from a button, in place of every loaded scene.
class OpenSceneManager : public Engine::Component {
public:
    void OpenScene(const std::string& name);
};
