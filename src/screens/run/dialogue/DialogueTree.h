#pragma once
// The dialogue trees of the story and the runner that plays them.
//
// A tree is a list of lines, each a statement said by a named actor. The runner (a component)
// plays one tree at a time: it tells every listener of the dialogue notices that the dialogue
// started, sends one subtitles request per line and moves on when the request's continue callback
// is called, and tells that the dialogue finished after the last line. Views listen to the notices;
// nothing else is shown by the runner.
//
// The trees of the run are data: assets/dialogues/StoryDialogues.json, a DialogueTreeCollection
// whose trees are named by dialogue number ("1" to "7").

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace Engine {
class AudioClip;
class Transform;
}  // namespace Engine

namespace Quorvale::Scripts::UI::Dialogue {

// What a line says: its text, or, when metaData is not empty, the localization key of its text; and
// the name of a voice clip, empty for a typed line.
struct DialogueStatement {
    std::string text;
    std::string audio;
    std::string metaData;

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("audio", audio);
        v("metaData", metaData);
    }
};

struct DialogueLine {
    std::string actor;  // the speaker's actor name
    DialogueStatement statement;

    template <class V>
    void Fields(V& v) {
        v("actor", actor);
        v("statement", statement);
    }
};

struct DialogueTree {
    std::vector<DialogueLine> lines;

    template <class V>
    void Fields(V& v) {
        v("lines", lines);
    }
};

class DialogueTreeCollection : public Engine::Asset {
    ENGINE_SERIALIZABLE(DialogueTreeCollection)
public:
    std::map<std::string, DialogueTree> trees;

    template <class V>
    void Fields(V& v) {
        v("trees", trees);
    }
};

// The look of a speaker's portrait: what the portrait slot shows once given this speaker.
struct PortraitModel {
    std::string label;
    Engine::Color color{1, 1, 1, 1};

    bool empty() const { return label.empty(); }

    template <class V>
    void Fields(V& v) {
        v("label", label);
        v("color", color);
    }
};

// A speaker as the runner and the views see it.
class IDialogueActor {
public:
    virtual ~IDialogueActor() = default;
    // The name the trees call the speaker by.
    virtual std::string actorName() const = 0;
    virtual Engine::Color dialogueColor() const = 0;
    virtual Engine::Vector3 dialoguePosition() const = 0;
    // The placement of the speaker's own object.
    virtual Engine::Transform& actorTransform() const = 0;
};

// A speaker of the story views: its portrait model and the portrait slot it speaks from.
class IGRVDialogueActor : public IDialogueActor {
public:
    virtual PortraitModel DataAsset() const = 0;
    virtual int Index() const = 0;
};

class DialogueTreeController;

struct SubtitlesRequest {
    DialogueStatement statement;
    IDialogueActor* actor = nullptr;  // valid while the dialogue plays
    std::function<void()> Continue;   // advances the dialogue; a second call does nothing
};

// The runner's global notices.
struct DialogueNotices {
    static Engine::CallbackList<DialogueTreeController&>& Started();
    static Engine::CallbackList<DialogueTreeController&>& Paused();
    static Engine::CallbackList<DialogueTreeController&>& Finished();
    static Engine::CallbackList<const SubtitlesRequest&>& Subtitles();
};

// Plays dialogue trees. Speakers are found by name among the IDialogueActor components under the
// runner's object; a line whose speaker is missing is reported and skipped.
class DialogueTreeController : public Engine::Component {
public:
    // Starts tree (copied); onFinish runs after the Finished notice. A dialogue still playing is
    // stopped first (finished, without its own onFinish).
    void StartDialogue(const DialogueTree& tree, std::function<void()> onFinish);
    // Ends the dialogue at once, with the Finished notice and its onFinish.
    void StopDialogue();
    bool isRunning() const { return running_; }
    // The line being shown, 0-based; -1 when no dialogue plays.
    int currentLine() const { return running_ ? int(line_) : -1; }

protected:
    void OnDisable() override;

private:
    void Next();
    void Finish(bool runCallback);
    IDialogueActor* FindActor(const std::string& name) const;

    DialogueTree tree_;
    std::function<void()> onFinish_;
    size_t line_ = 0;
    uint64_t request_ = 0;  // a continue callback acts only for the line it was made for
    bool running_ = false;
};

}  // namespace Quorvale::Scripts::UI::Dialogue
