/*
 * Shows posted dialogs and character unlocks, and runs scene changes beneath a dissolve cover.
 * OnEnable subscribes to the dialog variable, the go-game event and the unlock event; OnDisable
 * undoes this. A scene change must first claim changingScene_ through BeginSceneChange, and
 * DoLoadSceneAsync releases the claim whether or not the scene was found. The cover follows
 * _cutoff, which TweenCutOff moves to 1 before a faded load and back to -1 afterwards. The
 * builders at the end create the panels and fill in the handles the methods rely on.
 */
#include "screens/run/dialog/GlobalCanvasDialog.h"

#include "data/config/VariablesAndEventsRegister.h"
#include "data/items/CharacterCollection.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Trace.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutGroup.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/game_util/GRVUltisConstant.h"
#include "screens/common/UiFactory.h"
#include "screens/home/BoxUnlockCharacter.h"
#include "screens/run/dialog/BoxNotification.h"
#include "services/QMXManager.h"

namespace Quorvale::Scripts::UI::Popup {

using GRV::Scripts::Core::VariablesAndEventsRegister;
using Constant = GRV::Scripts::Core::GRVUltis::Constant;

void GlobalCanvasDialog::Start() {
    if (dialogElement) _boxNotification = dialogElement->GetComponent<BoxNotification>();
    if (boxCharacterUnlock)
        _boxUnlockCharacter = boxCharacterUnlock->GetComponent<Characters::BoxUnlockCharacter>();
}

void GlobalCanvasDialog::OnEnable() {
    auto* reg = VariablesAndEventsRegister::Instance();
    if (reg && reg->dialogNotificationDataSoVariable) {
        // The variable itself is remembered, so OnDisable removes the listener from the object it
        // was added to without asking the register again.
        listenedDialog_ = reg->dialogNotificationDataSoVariable.Get();
        dialogListener_ = listenedDialog_->AddListener([this] { OnShowDialog(); });
    }
    if (goGameEvent) {
        listenedGoGame_ = goGameEvent;
        goGameListener_ = listenedGoGame_->AddListener([this] { GoGame(); });
    }
    Engine::EventBus::AddListener<UnlockCharacterEvent>(this);
}

void GlobalCanvasDialog::OnDisable() {
    if (listenedDialog_) listenedDialog_->RemoveListener(dialogListener_);
    if (listenedGoGame_) listenedGoGame_->RemoveListener(goGameListener_);
    // Clearing these makes a repeated disable harmless to the listeners and makes OnShowDialog
    // return early.
    listenedDialog_ = nullptr;
    listenedGoGame_ = nullptr;
    Engine::EventBus::RemoveListener<UnlockCharacterEvent>(this);
}

void GlobalCanvasDialog::OnShowDialog() {
    // The dialog may be posted before the canvas's first frame.
    if (!_boxNotification && dialogElement) _boxNotification = dialogElement->GetComponent<BoxNotification>();
    BoxNotification* box = _boxNotification.Get();
    if (!box || !listenedDialog_) return;
    // This local shared pointer keeps the request alive while ShowDialog reads its fields by
    // reference, even if the variable is given another request meanwhile.
    const std::shared_ptr<DialogNotificationDataSo> request = listenedDialog_->Value();
    // Setting the variable to null opens nothing and leaves the panel as it is.
    if (!request) return;
    Engine::Trace::Event("dialog", {{"type", int(request->dialogCanvasType)}, {"content", request->content}});
    const bool shown =
        box->ShowDialog(request->dialogCanvasType, request->content, request->rewardInfo,
                        request->ConfirmAction, request->confirmData, request->listIapBoughtSuccessData);
    // The panel opens only after its layout is filled, and not at all when the box refused the
    // request.
    if (shown && dialogElement) dialogElement->show();
}

void GlobalCanvasDialog::GoGame() {
    // The claim is taken before the fade, so a second request during that second is refused too.
    // The load itself starts only when the tween completes.
    if (!BeginSceneChange("GoGame")) return;
    SceneTransitionEffectFadeIn([this] { LoadScene(Constant::SceneName::BattleScene); });
}

void GlobalCanvasDialog::SceneTransitionEffectFadeIn(std::function<void()> callback) {
    // TweenCutOff does not raise this flag, it only clears it on completion, so each fade sets it
    // before starting the tween.
    if (screenTransition) screenTransition->transitioning = true;
    TweenCutOff(1, std::move(callback));
}

void GlobalCanvasDialog::SceneTransitionEffectFadeOut() {
    StartCoroutine(DelayFadeOut());
}

void GlobalCanvasDialog::LoadSceneHome() {
    // Unlike GoGame, this loads at once, with no fade-in; the fade-out still follows in
    // DoLoadSceneAsync.
    if (!BeginSceneChange("LoadSceneHome")) return;
    LoadScene(Constant::SceneName::HomeScene);
}

void GlobalCanvasDialog::LoadSceneBattle() {
    if (!BeginSceneChange("LoadSceneBattle")) return;
    LoadScene(Constant::SceneName::BattleScene);
}

// Lets one scene change run at a time. The first caller gets true and must go on to LoadScene,
// because nothing else here releases the claim. If LoadSceneHome is called during GoGame's fade,
// it gets false, logs a warning and is dropped, not queued.
bool GlobalCanvasDialog::BeginSceneChange(const char* request) {
    if (changingScene_) {
        Engine::Log::Warning("GlobalCanvasDialog: ", request,
                             " ignored: a scene change is already under way");
        return false;
    }
    changingScene_ = true;
    return true;
}

void GlobalCanvasDialog::LoadScene(const std::string& sceneName) {
    StartCoroutine(DoLoadSceneAsync(sceneName));
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Engine::Routine GlobalCanvasDialog::DoLoadSceneAsync(std::string sceneName) {
    std::shared_ptr<Engine::AsyncOperation> load =
        Engine::SceneManager::LoadSceneAsync(sceneName, Engine::LoadSceneMode::Single);
    // A scene that cannot be found still has to release the claim and fade out, or later changes
    // would be refused and the cover left by GoGame would stay up.
    if (!load) {
        Engine::Log::Error("GlobalCanvasDialog: there is no scene \"", sceneName, "\" to load");
        changingScene_ = false;
        SceneTransitionEffectFadeOut();
        co_return;
    }
    // Activation is held back so that the switch happens when the loop below allows it, not at a
    // moment chosen by the loader.
    load->allowSceneActivation = false;
    if (sceneName == Constant::SceneName::HomeScene) {
        // The completion callback can fire after this component is gone, so it holds a handle and
        // tests it.
        Engine::Ref<GlobalCanvasDialog> self(this);
        load->OnCompleted([self](Engine::AsyncOperation&) {
            if (self) self->OnAsyncLoadSceneOnCompleted();
        });
    }
    for (;;) {
        if (load->isDone) break;
        // At a progress of 0.5 the loop waits for another frame; from 0.9 on it allows activation
        // and stops without waiting for isDone. The claim is therefore released once activation is
        // allowed.
        if (load->progress >= 0.9f) {
            load->allowSceneActivation = true;
            break;
        }
        co_await Engine::NextFrame();
    }
    changingScene_ = false;
    SceneTransitionEffectFadeOut();
}

Engine::Routine GlobalCanvasDialog::DelayFadeOut() {
    // Half a second of waiting plus the one-second tween clears the cover about 1.5 seconds after
    // this routine starts.
    co_await Engine::WaitForSecondsRealtime(0.5f);
    if (screenTransition) screenTransition->transitioning = true;
    TweenCutOff(-1, nullptr);
}

// Runs for the home scene only, since DoLoadSceneAsync subscribes it under that name alone. It
// gives the scene its EventSystem object and hides the banner.
void GlobalCanvasDialog::OnAsyncLoadSceneOnCompleted() {
    if (const Engine::Template* eventSystem = Engine::Template::Find("EventSystem"))
        eventSystem->Instantiate();
    if (QMXManager* hub = QMXManager::InstanceRaw()) hub->HideBanner();
}

void GlobalCanvasDialog::TweenCutOff(float to, std::function<void()> onComplete) {
    // The running tween is stopped first, so two fades never write _cutoff together. The new one
    // starts from the current value, so an interrupted fade carries on from where it stood.
    cutoffTween_.Kill();
    // The change is linear and unscaled: from -1 to 1 it passes 0 after half a second, even while
    // game time is stopped.
    cutoffTween_ = Engine::Tween::To<float>([this] { return _cutoff; },
                                            [this](float value) {
                                                _cutoff = value;
                                                if (screenTransition) screenTransition->SetCutOff(value);
                                            },
                                            to, 1.0f)
                       .SetEase(Engine::Ease::Linear)
                       .SetUnscaled()
                       .SetTarget(this);
    // The flag is cleared before the callback runs, so a callback that starts another fade can
    // raise it without having it overwritten.
    cutoffTween_.OnComplete([this, onComplete = std::move(onComplete)] {
        if (screenTransition) screenTransition->transitioning = false;
        if (onComplete) onComplete();
    });
}

void GlobalCanvasDialog::OnBusEvent(const UnlockCharacterEvent& record) {
    // Unlocks that do not ask for the panel are ignored here.
    if (!record.isShowPanel) return;
    // The event may arrive before Start has looked the box up, so the lookup is repeated when
    // needed.
    if (!_boxUnlockCharacter && boxCharacterUnlock)
        _boxUnlockCharacter = boxCharacterUnlock->GetComponent<Characters::BoxUnlockCharacter>();
    if (boxCharacterUnlock) boxCharacterUnlock->show();
    const auto* reg = VariablesAndEventsRegister::Instance();
    const auto* collection = reg ? reg->characterCollection.Get() : nullptr;
    const auto* character = collection ? collection->GetCharacterData(record.idCharacter) : nullptr;
    if (character && _boxUnlockCharacter) _boxUnlockCharacter->ShowUnlockCharacter(*character);
}

namespace {

const Engine::Color kPanelColor{0.12f, 0.13f, 0.2f, 0.97f};
// An alpha of 0.6 leaves 40 percent of the screen behind showing through.
const Engine::Color kShade{0, 0, 0, 0.6f};

// A modal panel: a shade over the whole frame that takes the pointer, with a box in the middle.
Engine::GameObject* CreateModal(const std::string& name, Engine::GameObject* parent, Engine::Vector2 boxSize,
                                ZentrikEngine::UI::UIElement** element) {
    // The shade is the root that is returned and that carries the UIElement, so opening or closing
    // it takes the box and all later children along.
    Engine::RectTransform* modal = CreateStretched(name, parent);
    modal->gameObject().AddComponent<Engine::Image>()->color = kShade;
    *element = modal->gameObject().AddComponent<ZentrikEngine::UI::UIElement>();
    // The background is created before the caller adds any content, so that content is drawn over
    // it.
    CreatePanel(name + "Box", &modal->gameObject(), {{0, 0}, boxSize}, kPanelColor);
    return &modal->gameObject();
}

void BuildBoxNotification(Engine::GameObject& canvas, GlobalCanvasDialog& dialog) {
    ZentrikEngine::UI::UIElement* element = nullptr;
    Engine::GameObject* panel = CreateModal("BoxNotification", &canvas, {1000, 620}, &element);
    auto* box = panel->AddComponent<BoxNotification>();
    // The box and the canvas get the same element: the canvas opens the panel through it and the
    // armed buttons close it.
    box->uiElement = element;
    dialog.dialogElement = element;

    Engine::GameObject* normal = &CreateStretched("objContentNormal", panel)->gameObject();
    box->objContentNormal = normal;
    box->des = CreateLabel("des", normal, {{0, 60}, {880, 340}}, "", 40);
    box->btnConfirm = CreateButton("btnConfirm", normal, {{0, -220}, {320, 110}}, "OK");

    Engine::GameObject* reward = &CreateStretched("objContentReward", panel)->gameObject();
    box->objContentReward = reward;
    // Both pictures are centred on the same point, which works because ShowReward turns on one and
    // turns off the other.
    box->iconGem = CreatePanel("iconGem", reward, {{0, 90}, {220, 220}}, Engine::Color::white());
    box->iconCharacter = CreatePanel("iconCharacter", reward, {{0, 90}, {240, 240}}, Engine::Color::white());
    box->txtValue = CreateLabel("txtValue", reward, {{0, -80}, {600, 80}}, "", 56);
    box->btnConfirmReward = CreateButton("btnConfirmReward", reward, {{0, -220}, {320, 110}}, "OK");

    Engine::GameObject* confirm = &CreateStretched("objContentConfirm", panel)->gameObject();
    box->objContentConfirm = confirm;
    box->textContentConfirm = CreateLabel("textContentConfirm", confirm, {{0, 60}, {880, 340}}, "", 40);
    // Centred at -200 and 200 with a width of 320, the two buttons span -360 to -40 and 40 to 360,
    // leaving a gap of 80.
    box->btnConfirmYes = CreateButton("btnConfirmYes", confirm, {{-200, -220}, {320, 110}}, "Yes");
    box->btnConfirmNo =
        CreateButton("btnConfirmNo", confirm, {{200, -220}, {320, 110}}, "No", {0.55f, 0.55f, 0.6f, 1});
    // The captions are kept so that ShowConfirm can replace the default words with the request's
    // own.
    box->textConfirmYes = ButtonCaption(*box->btnConfirmYes);
    box->textConfirmNo = ButtonCaption(*box->btnConfirmNo);

    Engine::GameObject* iap = &CreateStretched("objContentIapReward", panel)->gameObject();
    box->objContentIapReward = iap;
    box->txtDesRewardIap = CreateLabel("txtDesRewardIap", iap, {{0, 220}, {880, 100}}, "", 40);
    Engine::RectTransform* list = CreateElement("boxRewardDialog", iap, {{0, 10}, {900, 240}});
    auto* layout = list->gameObject().AddComponent<Engine::HorizontalLayoutGroup>();
    layout->spacing = 20;
    // Without forced expansion the entries stay together in the middle, 20 units apart, instead of
    // spreading over the list's width.
    layout->childForceExpandWidth = layout->childForceExpandHeight = false;
    layout->childAlignment = Engine::TextAnchor::MiddleCenter;
    auto* rows = list->gameObject().AddComponent<BoxRewardDialog>();
    rows->attachMent = &list->gameObject();
    // The row template is found by name, so this string must match the name it is registered
    // under.
    rows->prefabItem = Engine::Template::Find("ItemRewardIapDialog");
    box->boxRewardDialog = rows;
    box->btnConfirmIapReward = CreateButton("btnConfirmIapReward", iap, {{0, -220}, {320, 110}}, "OK");

    // The parent is the panel, not a layout group, so the button can be shown while all four
    // groups are hidden.
    box->btnClose = CreateButton("btnClose", panel, {{440, 250}, {90, 90}}, "X", {0.8f, 0.25f, 0.25f, 1});

    // Everything starts hidden; ShowDialog later turns on a group, and the canvas opens the panel.
    for (Engine::GameObject* group : {normal, reward, confirm, iap}) group->SetActive(false);
    box->btnClose->gameObject().SetActive(false);
    panel->SetActive(false);
}

void BuildBoxUnlockCharacter(Engine::GameObject& canvas, GlobalCanvasDialog& dialog) {
    ZentrikEngine::UI::UIElement* element = nullptr;
    Engine::GameObject* panel = CreateModal("BoxUnlockCharacter", &canvas, {900, 700}, &element);
    auto* box = panel->AddComponent<Characters::BoxUnlockCharacter>();
    dialog.boxCharacterUnlock = element;
    CreateLabel("title", panel, {{0, 290}, {800, 70}}, "NEW HERO", 48)->bold = true;
    box->txtCharacterName = CreateLabel("txtCharacterName", panel, {{0, 215}, {800, 60}}, "", 44);
    box->attachmentModel =
        CreatePanel("attachmentModel", panel, {{0, 40}, {260, 260}}, Engine::Color::white());
    box->characterDescription = CreateLabel("characterDescription", panel, {{0, -170}, {800, 150}}, "", 32);
    Engine::Button* ok = CreateButton("btnCloseUnlock", panel, {{0, -285}, {300, 100}}, "OK");
    Engine::Ref<ZentrikEngine::UI::UIElement> panelRef(element);
    // This listener is added once, at build time, and leaves the button enabled, so it serves
    // later openings too.
    ok->onClick.AddListener([panelRef] {
        if (panelRef) panelRef->close();
    });
    panel->SetActive(false);
}

}  // namespace

// The dialog layer as the global managers carry it: its own canvas above every screen, the dialog
// box, the character-unlocked box and the dissolve cover on top of all.
ENGINE_TEMPLATE("GlobalCanvasDialog", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* dialog = root.AddComponent<GlobalCanvasDialog>();
    auto* canvas = root.AddComponent<Engine::Canvas>();
    canvas->sortingOrder = 100;
    if (auto* reg = VariablesAndEventsRegister::Instance()) dialog->goGameEvent = reg->goGameEvent.Get();
    BuildBoxNotification(root, *dialog);
    BuildBoxUnlockCharacter(root, *dialog);
    // Created after both boxes, so the cover is drawn over them.
    Engine::RectTransform* cover = CreateStretched("ScreenTransition", &root);
    auto* transition = cover->gameObject().AddComponent<Engine::DissolveTransition>();
    // A cutoff of -1 is also where the fade-out ends, so the layer starts with the screen
    // uncovered.
    transition->SetCutOff(-1);
    dialog->screenTransition = transition;
});

// The object that routes touches to the interface once the home scene is up. Pointer routing is
// the engine's own; the object only marks that the scene has it.
ENGINE_TEMPLATE("EventSystem", [](Engine::GameObject&, const Engine::TemplateData&) {});

}  // namespace Quorvale::Scripts::UI::Popup
