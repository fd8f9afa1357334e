#pragma once
// The subtitle view of the story dialogues. For each line the runner sends it shows the speaker's
// name in the speaker's colour, fades the speaker's portrait in and every other one out, then types
// the text out letter by letter with typing sounds (longer pauses after punctuation), or plays the
// line's voice clip with the whole text shown; it then waits for a final delay or a tap, hides the
// panel and lets the dialogue continue. Everything but a voice clip's wait runs on real time, so
// the view works while the run is paused.

#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/run/dialogue/DialogueTree.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Quorvale::Scripts::UI::Dialogue {

// Typing delays, seconds of real time.
struct SubtitleDelays {
    float characterDelay = 0.05f;
    float sentenceDelay = 0.5f;
    float commaDelay = 0.1f;
    float finalDelay = 1.2f;
};

// A portrait slot: shows the model it was last given (its label on a panel of its colour). Its
// canvas group fades it.
class DialoguePortrait : public Engine::Component {
public:
    PortraitModel model;
    Engine::Ref<Engine::Image> body;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::CanvasGroup> group;

    void Rebuild();
};

class GRVDialogueView : public Engine::Component {
public:
    bool skipOnInput = true;
    bool waitForInput = false;
    Engine::Ref<Engine::RectTransform> subtitlesGroup;
    Engine::Ref<Engine::Text> actorSpeech;
    Engine::Ref<Engine::Text> actorName;
    std::vector<Engine::Ref<DialoguePortrait>> actorPortraits;
    Engine::Ref<Engine::RectTransform> waitInputIndicator;
    SubtitleDelays subtitleDelays;
    std::vector<Engine::AudioClip*> typingSounds;

    // The source of the voice clip playing, or none.
    Engine::AudioSource* playSource() const { return playSource_.Get(); }

    void OnDialogueStarted(DialogueTreeController& tree);
    void OnDialoguePaused(DialogueTreeController& tree);
    void OnDialogueFinished(DialogueTreeController& tree);
    void OnSubtitlesRequest(const SubtitlesRequest& request);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Hide();
    void Stop();
    Engine::Routine LineRoutine(SubtitlesRequest request);
    Engine::Routine WatchTap(std::shared_ptr<bool> seen);
    Engine::Routine WaitReal(float delay);
    void PlayTypingSound();
    Engine::AudioSource& LocalSource();

    Engine::Ref<Engine::AudioSource> playSource_;
    Engine::Ref<Engine::AudioSource> localSource_;
    uint32_t started_ = 0, paused_ = 0, finished_ = 0, subtitles_ = 0;  // notice listener ids
};

}  // namespace Quorvale::Scripts::UI::Dialogue
