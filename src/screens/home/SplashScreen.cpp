/*
 * Drives start-up as one coroutine, DelayLoadScene, which Start launches and which takes the
 * managers, the sounds and the next scene in that order. The exit is reached by two routes that
 * meet in PlayExit: the home scene's load callback, or the first run reaching PrePlay. exitPlayed_
 * lets only the first call through. PlayExit starts the tween wired up in BuildSplashScene, and
 * its arrival calls UnLoadSplashScreen, which destroys the object.
 */
#include "screens/home/SplashScreen.h"

#include "audio/AudioDatabase.h"
#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/save/SaveKeys.h"
#include "engine/Asset.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Trace.h"
#include "engine/Tween.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSynth.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/game_util/GRVUltisConstant.h"
#include "screens/common/UiFactory.h"
#include "screens/home/ResourceObject.h"
#include "services/QMXCloudManager.h"

namespace {

using GRV::Scripts::Core::GameState;
using GRV::Scripts::Core::GRVUltis;
using Quorvale::Scripts::SoScript::SaveData::SaveKeys::FirstDialogue;

// The longest the first play waits for remote configuration before it opens the run, in seconds.
constexpr float kRemoteConfigWait = 1.0f;

}  // namespace

void SplashScreen::Start() {
    StartCoroutine(DelayLoadScene());
}

void SplashScreen::OnDestroy() {
    // Covers a loader destroyed before PrePlay arrives; once PlayExit has run, listenedState_ is
    // already null.
    if (listenedState_) listenedState_->RemoveListener(stateListener_);
    listenedState_ = nullptr;
    Engine::Tween::KillTarget(&gameObject());
}

void SplashScreen::SetBar(float fill) {
    if (processLoading) processLoading->SetFillAmount(fill);
}

void SplashScreen::StartDots() {
    time = 0;
    if (loadingText) loadingText->SetText("Loading");
    Engine::Ref<SplashScreen> self(this);
    // The tween steps time from 0 to 3 in 1.5 s and repeats without end, so it stops only when
    // killed through its target, the game object.
    Engine::Tween::To<int>(
        [self] { return self ? self->time : 0; },
        [self](int value) {
            if (!self) return;
            self->time = value;
            // The clamp keeps a negative value from becoming a huge length when cast to size_t.
            if (self->loadingText)
                self->loadingText->SetText("Loading" + std::string(size_t(std::max(0, value)), '.'));
        },
        3, 1.5f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1)
        .SetUnscaled()
        .SetTarget(&gameObject());
}

Engine::Routine SplashScreen::DelayLoadScene() {
    StartDots();

    // The global managers.
    auto database = Engine::Resources::LoadAsync<ResourceObject>(DatabaseName);
    // Waiting frame by frame lets the bar and the dots move during the load.
    while (!database->isDone) {
        SetBar(0.2f * database->progress);
        co_await Engine::NextFrame();
    }
    // A failed load is logged and start-up goes on, so the steps below must cope with managers
    // that do not exist.
    if (const ResourceObject* managers = database->result())
        managers->InstantiateChildren();
    else
        Engine::Log::Error("SplashScreen: the resource object \"", DatabaseName,
                           "\" could not be loaded; the global managers are not made");
    SetBar(0.4f);

    // The sound clips of the label, each cached in the sound group of its name as it arrives.
    QMX::Audio::AudioDatabase* audio = QMX::Audio::AudioDatabase::Instance();
    // Falls back to loading the asset directly when there is no instance yet. The result may still
    // be null, which the loop below checks before storing a clip.
    if (!audio) audio = Engine::Assets::Load<QMX::Audio::AudioDatabase>("AudioDatabase");
    auto banks = Engine::Resources::LoadAsyncWithLabel<Engine::SynthClipBank>(sfxLabel);
    size_t arrived = 0;
    // Results are drained before isDone is tested, so banks that arrive together with completion
    // are not missed. The arrived index carries over between frames, so a bank is handled once.
    for (;;) {
        for (; arrived < banks->results.size(); ++arrived)
            for (const Engine::SynthDescription& description : banks->results[arrived]->clips)
                if (Engine::AudioClip* clip = Engine::AudioClips::Find(description.name); clip && audio)
                    audio->StorePreloadedClip(clip);
        if (banks->isDone) break;
        SetBar(0.4f + 0.2f * banks->progress);
        co_await Engine::NextFrame();
    }

    // The next scene: the first run on the very first play, else the home scene.
    GRV::Scripts::Core::GameManager* manager = GRV::Scripts::Core::GameManager::InstanceRaw();
    // Without a manager the flag is read straight from its save key.
    const bool firstPlay = manager ? manager->GetFirstTimePlay()
                                   : Quorvale::Scripts::SoScript::SaveData::SaveKeys::FirstTimePlay.Get();
    std::shared_ptr<Engine::AsyncOperation> load;
    // Both flags must be set for the run scene; a first play whose FirstDialogue flag is off goes
    // to the home scene.
    if (firstPlay && FirstDialogue.Get()) {
        // Time is added after the test, so the wait ends on the first frame at or past the limit:
        // with frames of 0.4 s it takes three, reaching 1.2 s. If the configuration is already
        // there, no frame is spent.
        float waited = 0;
        // Real time: a frozen game clock must not hold the start for ever.
        while (!QMXCloudManager::FetchDataSuccess && waited < kRemoteConfigWait) {
            waited += Engine::Time::unscaledDeltaTime();
            co_await Engine::NextFrame();
        }
        nextScene_ = GRVUltis::Constant::SceneName::BattleScene;
        // Listening starts before the load, so that a PrePlay reached while the scene is still
        // coming up is not missed.
        ListenFirstRun();
        load = Engine::SceneManager::LoadSceneAsync(nextScene_, Engine::LoadSceneMode::Additive);
    } else {
        nextScene_ = GRVUltis::Constant::SceneName::HomeScene;
        load = Engine::SceneManager::LoadSceneAsync(nextScene_, Engine::LoadSceneMode::Additive);
        if (load) {
            Engine::Ref<SplashScreen> self(this);
            // On this path the finished load is itself the signal to exit, whereas the run path
            // waits for PrePlay.
            load->OnCompleted([self](Engine::AsyncOperation& operation) {
                if (self) self->AsyncOncompleted(operation);
            });
        }
    }
    Engine::Trace::Event("splash", {{"next", nextScene_}, {"fetched", QMXCloudManager::FetchDataSuccess}});
    if (!load) {
        Engine::Log::Error("SplashScreen: there is no scene \"", nextScene_, "\" to open");
        co_return;
    }
    while (!load->isDone) {
        SetBar(0.6f + 0.4f * load->progress);
        co_await Engine::NextFrame();
    }
    // The loop ends without drawing the last progress value, so it is written once more: progress
    // 1 gives 0.6 + 0.4 = 1, a full bar.
    SetBar(0.6f + 0.4f * load->progress);
    loadFinished_ = true;
}

void SplashScreen::AsyncOncompleted(Engine::AsyncOperation&) {
    // The text reveal animator needs no global set-up here: its texts are laid out when shown.
    PlayExit();
    // Made in this callback only, so the first-run path does not create it here.
    if (const Engine::Template* eventSystem = Engine::Template::Find("EventSystem"))
        eventSystem->Instantiate();
}

void SplashScreen::GameSceneLoadDone() {
    PlayExit();
}

void SplashScreen::ListenFirstRun() {
    auto* reg = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    // Without the register's state variable, only an outside call to GameSceneLoadDone can start
    // the exit on this path.
    if (!reg || !reg->gameState) return;
    listenedState_ = reg->gameState.Get();
    Engine::Ref<SplashScreen> self(this);
    stateListener_ = listenedState_->AddListener([self](const GameState& state) {
        if (self && state == GameState::PrePlay) self->GameSceneLoadDone();
    });
}

void SplashScreen::PlayExit() {
    if (exitPlayed_) return;
    exitPlayed_ = true;
    // This can run from inside the listener itself, by way of GameSceneLoadDone, so the listener
    // may be removed during its own notification.
    if (listenedState_) listenedState_->RemoveListener(stateListener_);
    listenedState_ = nullptr;
    // With no tween there is no arrival to trigger the removal, so the loader is removed directly.
    if (tweenNextScene)
        tweenNextScene->Play();
    else
        UnLoadSplashScreen();
}

void SplashScreen::UnLoadSplashScreen() {
    Engine::Tween::KillTarget(&gameObject());
    Engine::GameObject::Destroy(&gameObject());
}

void OpenSceneManager::OpenScene(const std::string& name) {
    // The returned operation serves only as a check that the scene exists; progress and completion
    // are not followed.
    if (!Engine::SceneManager::LoadSceneAsync(name, Engine::LoadSceneMode::Single))
        Engine::Log::Error("OpenSceneManager: there is no scene \"", name, "\" to open");
}

namespace {

using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;
using Quorvale::Scripts::UI::CreateStretched;

// The first scene: the splash over the whole frame, a title, the bar and the loading text. Its
// exit fades the splash out in half a second of real time and then removes it.
void BuildSplashScene(Engine::Scene&) {
    Engine::GameObject* root = Engine::GameObject::Create("SplashScreen");
    // Kept inactive until the bar, text and exit are wired, so that Start does not run on a
    // half-built splash.
    root->SetActive(false);
    root->AddComponent<Engine::Canvas>()->sortingOrder = 90;
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    auto* splash = root->AddComponent<SplashScreen>();
    Engine::RectTransform* frame = CreateStretched("Background", root);
    frame->gameObject().AddComponent<Engine::Image>()->color = {0.07f, 0.08f, 0.14f, 1};
    CreateLabel("Title", root, {{0, 160}, {1400, 160}}, "QUORVALE", 120)->bold = true;
    CreatePanel("processLoadingBack", root, {{0, -220}, {900, 36}}, {0.2f, 0.22f, 0.3f, 1});
    // Has the same position and size as processLoadingBack, so the part not yet filled shows the
    // panel behind it.
    Engine::Image* bar = CreatePanel("processLoading", root, {{0, -220}, {900, 36}}, {0.35f, 0.75f, 1, 1});
    bar->type = Engine::Image::Type::Filled;
    bar->fillMethod = Engine::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    splash->processLoading = bar;
    splash->loadingText = CreateLabel("loadingText", root, {{-60, -300}, {400, 60}}, "Loading", 40,
                                      Engine::TextAnchor::MiddleLeft);

    auto* exit = root->AddComponent<Engine::TweenPlayer>();
    exit->duration = 0.5f;
    // Unscaled time lets the fade finish even when the game clock is stopped.
    exit->timeMode = Engine::TimeMode::Unscaled;
    auto* fade = exit->AddTrack<Engine::TweenFunctionTrack<float>>();
    Engine::Ref<Engine::CanvasGroup> groupRef(group);
    fade->get = [groupRef] { return groupRef ? groupRef->alpha : 0.0f; };
    fade->set = [groupRef](float a) {
        if (groupRef) groupRef->alpha = a;
    };
    fade->from = 1;
    fade->to = 0;
    Engine::Ref<SplashScreen> splashRef(splash);
    // Ties the loader's removal to the end of the fade; without this listener the object would
    // stay, fully transparent.
    exit->onForwardArrived.AddListener([splashRef] {
        if (splashRef) splashRef->UnLoadSplashScreen();
    });
    splash->tweenNextScene = exit;
    root->SetActive(true);
}

// The comma expression registers the scene during static initialisation and yields true only to
// give the constant a value.
const bool registered =
    (Engine::SceneManager::RegisterScene(SplashScreen::SceneName, BuildSplashScene), true);

}  // namespace
