/*
 * Turns the dialogue notices into coroutines that present a line of dialogue. The four notice
 * listeners are added and removed as one set while the component wakes, enables, disables and is
 * destroyed. A subtitles request starts LineRoutine, which times itself with WaitReal or the voice
 * clip's length, learns of presses from WatchTap through a shared flag, and ends by calling the
 * request's Continue to hand control back. A pause or finish goes through Stop, which hides the
 * panel and halts the coroutines, so a line interrupted that way ends without that call.
 */
#include "screens/run/dialogue/GRVDialogueView.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/GraphicTweens.h"

namespace Quorvale::Scripts::UI::Dialogue {

namespace {
constexpr const char* DialogueTweenId = "Dialogue";
constexpr float PortraitFade = 0.25f;

void SetShown(const Engine::Ref<Engine::RectTransform>& element, bool shown) {
    if (Engine::RectTransform* rect = element.Get()) rect->gameObject().SetActive(shown);
}
// An unset element counts as hidden. LineRoutine uses this test to notice an interruption, so
// typing needs subtitlesGroup to be set.
bool IsShown(const Engine::Ref<Engine::RectTransform>& element) {
    Engine::RectTransform* rect = element.Get();
    return rect && rect->gameObject().activeInHierarchy();
}
}  // namespace

void DialoguePortrait::Rebuild() {
    if (Engine::Image* image = body.Get()) image->color = model.color;
    if (Engine::Text* text = label.Get()) text->SetText(model.label);
}

void GRVDialogueView::Awake() {
    Subscribe();
    Hide();
}

void GRVDialogueView::OnEnable() {
    // Again on every enable, without doubling the subscription made on creation.
    Unsubscribe();
    Subscribe();
}

void GRVDialogueView::OnDisable() {
    Unsubscribe();
}

void GRVDialogueView::OnDestroy() {
    Unsubscribe();
}

void GRVDialogueView::Subscribe() {
    started_ =
        DialogueNotices::Started().AddListener([this](DialogueTreeController& t) { OnDialogueStarted(t); });
    paused_ =
        DialogueNotices::Paused().AddListener([this](DialogueTreeController& t) { OnDialoguePaused(t); });
    finished_ =
        DialogueNotices::Finished().AddListener([this](DialogueTreeController& t) { OnDialogueFinished(t); });
    subtitles_ = DialogueNotices::Subtitles().AddListener(
        [this](const SubtitlesRequest& r) { OnSubtitlesRequest(r); });
}

void GRVDialogueView::Unsubscribe() {
    // The one id stands for all four, because they are set together in Subscribe and zeroed
    // together below. Zero means not subscribed, which makes a repeated call harmless, as when
    // OnDisable is followed by OnDestroy.
    if (!started_) return;
    DialogueNotices::Started().RemoveListener(started_);
    DialogueNotices::Paused().RemoveListener(paused_);
    DialogueNotices::Finished().RemoveListener(finished_);
    DialogueNotices::Subtitles().RemoveListener(subtitles_);
    started_ = paused_ = finished_ = subtitles_ = 0;
}

void GRVDialogueView::Hide() {
    SetShown(subtitlesGroup, false);
    SetShown(waitInputIndicator, false);
}

void GRVDialogueView::OnDialogueStarted(DialogueTreeController&) {}

void GRVDialogueView::OnDialoguePaused(DialogueTreeController&) {
    Stop();
}

void GRVDialogueView::OnDialogueFinished(DialogueTreeController&) {
    Stop();
}

void GRVDialogueView::Stop() {
    SetShown(subtitlesGroup, false);
    StopAllCoroutines();
    if (Engine::AudioSource* source = playSource_.Get()) source->Stop();
}

void GRVDialogueView::OnSubtitlesRequest(const SubtitlesRequest& request) {
    // Does not stop a line that is still running, so it relies on requests coming one at a time,
    // each after the previous line's Continue.
    StartCoroutine(LineRoutine(request));
}

// A delay of zero or less returns without giving up a frame. Otherwise the wait rounds up to whole
// frames: 0.05 s at 0.02 s a frame sums 0.02, 0.04, 0.06 and so takes three.
Engine::Routine GRVDialogueView::WaitReal(float delay) {
    // Real time summed frame by frame and checked once a frame: a positive delay lasts a frame at
    // least.
    for (float timer = 0; timer < delay; timer += Engine::Time::unscaledDeltaTime())
        co_await Engine::NextFrame();
}

// Polls each frame until the first press, sets the flag and ends. The flag is shared, so it stays
// valid whichever of the two coroutines ends first.
Engine::Routine GRVDialogueView::WatchTap(std::shared_ptr<bool> seen) {
    for (;;) {
        if (Engine::Input::AnyPressThisFrame()) {
            *seen = true;
            co_return;
        }
        co_await Engine::NextFrame();
    }
}

// The request is taken by value so that it lives in the coroutine frame; the statement reference
// below points into it and must survive every wait.
Engine::Routine GRVDialogueView::LineRoutine(SubtitlesRequest request) {
    const DialogueStatement& statement = request.statement;
    // A non-empty metaData is the localization key and wins over the literal text.
    const std::string text =
        statement.metaData.empty() ? statement.text : Engine::Localization::Translate(statement.metaData);
    Engine::AudioClip* voice = nullptr;
    if (!statement.audio.empty() && !(voice = Engine::AudioClips::Find(statement.audio)))
        Engine::Log::Warning("dialogue view: no voice clip \"", statement.audio, "\"; the line is typed");

    auto* speaker = dynamic_cast<IGRVDialogueActor*>(request.actor);
    if (!speaker) {
        // A speaker the view cannot show: said once, and the dialogue goes on rather than hanging.
        Engine::Log::Error("dialogue view: the speaker \"", request.actor ? request.actor->actorName() : "",
                           "\" is not a story speaker; its line is skipped");
        // Continue may be empty, so it is tested before each call.
        if (request.Continue) request.Continue();
        co_return;
    }

    SetShown(subtitlesGroup, true);
    if (Engine::Text* speech = actorSpeech.Get()) {
        speech->SetText("");
        speech->color = speaker->dialogueColor();
    }
    if (Engine::Text* name = actorName.Get()) name->SetText(speaker->actorName());

    const int slot = speaker->Index();
    // A bad slot is logged but does not end the line. No index then matches in the fade loop, so
    // all portraits go to alpha 0. With three portraits, slot 1 gives targets 0, 1, 0, while slot
    // 3 gives 0, 0, 0.
    if (slot < 0 || size_t(slot) >= actorPortraits.size()) {
        Engine::Log::Error("dialogue view: the speaker \"", speaker->actorName(), "\" names portrait slot ",
                           slot, " of ", actorPortraits.size());
    } else {
        const PortraitModel model = speaker->DataAsset();
        // With an empty model the portrait keeps what it showed before and is still faded in.
        if (DialoguePortrait* portrait = actorPortraits[size_t(slot)].Get(); portrait && !model.empty()) {
            portrait->model = model;
            portrait->Rebuild();
        }
    }
    for (size_t i = 0; i < actorPortraits.size(); ++i)
        if (DialoguePortrait* portrait = actorPortraits[i].Get())
            if (Engine::CanvasGroup* group = portrait->group.Get())
                Engine::TweenAlpha(*group, int(i) == slot ? 1.0f : 0.0f, PortraitFade)
                    .SetUnscaled()
                    .SetId(DialogueTweenId);

    if (voice) {
        Engine::AudioSource* source =
            speaker->actorTransform().gameObject().GetComponent<Engine::AudioSource>();
        // A speaker without an audio source of its own is voiced from the view's source.
        if (!source) source = &LocalSource();
        playSource_ = Engine::Ref<Engine::AudioSource>(source);
        source->SetClip(voice);
        source->Play();
        if (Engine::Text* speech = actorSpeech.Get()) speech->SetText(text);
        // The voice plays out on game time; a tap (when allowed) cuts it short.
        for (float timer = 0; timer < voice->length();) {
            if (skipOnInput && Engine::Input::AnyPressThisFrame()) {
                source->Stop();
                break;
            }
            timer += Engine::Time::deltaTime();
            co_await Engine::NextFrame();
        }
    } else {
        auto tapped = std::make_shared<bool>(false);
        Engine::RoutineHandle watcher;
        // The typing loop looks for a tap just once per character, between waits that can span
        // several frames. The watcher looks every frame, so a press during a wait is not lost.
        if (skipOnInput) watcher = StartCoroutine(WatchTap(tapped));
        std::string shown;
        for (char c : text) {
            if (*tapped) {
                if (Engine::Text* speech = actorSpeech.Get()) speech->SetText(text);
                // Lets the frame pass, so the press that completed the text is not also taken by
                // the wait-for-input loop below.
                co_await Engine::NextFrame();
                break;
            }
            if (!IsShown(subtitlesGroup)) {  // paused or finished meanwhile
                // The watcher is a coroutine of its own and would go on polling after this one
                // returns.
                if (watcher.IsRunning()) StopCoroutine(watcher);
                co_return;
            }
            shown += c;
            // The pauses come before the character is shown. With the default delays, "Hi, you."
            // takes eight character delays (0.4 s), a comma pause (0.1 s) and a sentence pause
            // (0.5 s): about 1 s before frame rounding, with ten typing sounds.
            co_await WaitReal(subtitleDelays.characterDelay);
            PlayTypingSound();
            if (c == '.' || c == '!' || c == '?') {
                co_await WaitReal(subtitleDelays.sentenceDelay);
                PlayTypingSound();
            } else if (c == ',') {
                co_await WaitReal(subtitleDelays.commaDelay);
                PlayTypingSound();
            }
            if (Engine::Text* speech = actorSpeech.Get()) speech->SetText(shown);
        }
        if (watcher.IsRunning()) StopCoroutine(watcher);
        // Applies to typed lines alone; a voiced line has already lasted as long as its clip.
        if (!waitForInput) co_await WaitReal(subtitleDelays.finalDelay);
    }

    if (waitForInput) {
        SetShown(waitInputIndicator, true);
        while (!Engine::Input::AnyPressThisFrame()) co_await Engine::NextFrame();
        SetShown(waitInputIndicator, false);
    } else {
        co_await Engine::NextFrame();
    }
    // Hidden before Continue, so a next line shown from within that call is not hidden again.
    SetShown(subtitlesGroup, false);
    if (request.Continue) request.Continue();
}

void GRVDialogueView::PlayTypingSound() {
    if (typingSounds.empty()) return;
    // Relies on the integer Range leaving out its upper bound; otherwise the index could run one
    // past the end.
    Engine::AudioClip* clip = typingSounds[size_t(Engine::Random::Range(0, int(typingSounds.size())))];
    if (!clip) return;
    Engine::AudioSource& source = LocalSource();
    source.SetVolume(Engine::Random::Range(0.6f, 1.0f));
    source.SetClip(clip);
    source.Play();
}

// Adds the audio source on first need and keeps it for later calls, adding another only if the
// reference has gone empty.
Engine::AudioSource& GRVDialogueView::LocalSource() {
    if (Engine::AudioSource* source = localSource_.Get()) return *source;
    Engine::AudioSource* source = gameObject().AddComponent<Engine::AudioSource>();
    localSource_ = Engine::Ref<Engine::AudioSource>(source);
    return *source;
}

}  // namespace Quorvale::Scripts::UI::Dialogue
