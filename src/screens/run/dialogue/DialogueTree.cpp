/*
 * Plays a dialogue as a chain of requests. StartDialogue resets the state and calls Next, which
 * posts one subtitles request and returns; the request's Continue calls Next again until the lines
 * run out and Finish runs. The notice lists are static, so listeners hear every runner through the
 * same lists.
 */
#include "screens/run/dialogue/DialogueTree.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Quorvale::Scripts::UI::Dialogue {

ENGINE_REGISTER_TYPE(DialogueTreeCollection);

Engine::CallbackList<DialogueTreeController&>& DialogueNotices::Started() {
    static Engine::CallbackList<DialogueTreeController&> list;
    return list;
}
Engine::CallbackList<DialogueTreeController&>& DialogueNotices::Paused() {
    static Engine::CallbackList<DialogueTreeController&> list;
    return list;
}
Engine::CallbackList<DialogueTreeController&>& DialogueNotices::Finished() {
    static Engine::CallbackList<DialogueTreeController&> list;
    return list;
}
Engine::CallbackList<const SubtitlesRequest&>& DialogueNotices::Subtitles() {
    static Engine::CallbackList<const SubtitlesRequest&> list;
    return list;
}

void DialogueTreeController::StartDialogue(const DialogueTree& tree, std::function<void()> onFinish) {
    if (running_) Finish(false);
    tree_ = tree;
    onFinish_ = std::move(onFinish);
    line_ = 0;
    running_ = true;
    DialogueNotices::Started().Invoke(*this);
    line_ = size_t(-1);
    Next();
}

void DialogueTreeController::StopDialogue() {
    if (running_) Finish(true);
}

void DialogueTreeController::OnDisable() {
    // A runner switched off mid-dialogue still ends it, so whoever waits for the end is told.
    StopDialogue();
}

void DialogueTreeController::Next() {
    // Loops only past lines without a speaker. The condition also covers a Started listener that
    // stops the dialogue before its first line.
    while (running_) {
        ++line_;
        if (line_ >= tree_.lines.size()) {
            Finish(true);
            return;
        }
        const DialogueLine& line = tree_.lines[line_];
        IDialogueActor* actor = FindActor(line.actor);
        if (!actor) {
            Engine::Log::Warning("dialogue: line ", line_ + 1, " names the actor \"", line.actor,
                                 "\", which is not in the scene; the line is skipped");
            continue;
        }
        const uint64_t request = ++request_;
        SubtitlesRequest subtitles{line.statement, actor,
                                   [this, request, self = Engine::Ref<DialogueTreeController>(this)] {
                                       if (self.Get() && running_ && request == request_) Next();
                                   }};
        DialogueNotices::Subtitles().Invoke(subtitles);
        return;
    }
}

void DialogueTreeController::Finish(bool runCallback) {
    running_ = false;
    // Makes any Continue still held by a view out of date, even once another dialogue is running.
    ++request_;
    // Moved out before the notice, so a listener that starts a new dialogue can't have its
    // callback cleared or called here.
    std::function<void()> onFinish = std::move(onFinish_);
    onFinish_ = nullptr;
    DialogueNotices::Finished().Invoke(*this);
    if (runCallback && onFinish) onFinish();
}

IDialogueActor* DialogueTreeController::FindActor(const std::string& name) const {
    for (IDialogueActor* actor : gameObject().GetComponentsInChildren<IDialogueActor>(true))
        if (actor->actorName() == name) return actor;
    return nullptr;
}

}  // namespace Quorvale::Scripts::UI::Dialogue
