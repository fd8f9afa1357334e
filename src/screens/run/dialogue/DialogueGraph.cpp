/*
 * Turns a named event into a running dialogue and reports its end to the tutorial manager.
 * SendEvent parses the number, looks up the tree and hands it to the runner; both the runner's
 * callback and the fallback coroutine lead to Ended, which completes the manager's dialogue.
 */
#include "screens/run/dialogue/DialogueGraph.h"

#include <charconv>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "screens/run/DialogueTutorialManager.h"

namespace Quorvale::Scripts::UI::Dialogue {

namespace {
constexpr std::string_view EventPrefix = "Dialogue";
}

void DialogueGraph::SendEvent(std::string_view name) {
    if (!name.starts_with(EventPrefix)) return;
    const std::string_view digits = name.substr(EventPrefix.size());
    int number = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole rest must be a number that fits an int: "Dialogue3" gives 3, while "Dialogue",
    // "Dialogue3x" and an overflowing number are ignored without completing anything.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return;

    const DialogueTree* tree = nullptr;
    if (DialogueTreeCollection* collection = trees.Get())
        if (auto it = collection->trees.find(std::to_string(number)); it != collection->trees.end())
            tree = &it->second;
    DialogueTreeController* runner = gameObject().GetComponentInChildren<DialogueTreeController>();
    if (!tree || !runner) {
        Engine::Log::Warning(
            "dialogue graph: ", !tree ? "no dialogue tree " : "no dialogue runner for dialogue ", number,
            "; it ends at once");
        StartCoroutine(EndNextFrame());
        return;
    }
    // The weak handle lets the callback do nothing if the graph is gone by then. A tree without
    // lines ends inside this call.
    runner->StartDialogue(*tree, [self = Engine::Ref<DialogueGraph>(this)] {
        if (DialogueGraph* graph = self.Get()) graph->Ended();
    });
}

Engine::Routine DialogueGraph::EndNextFrame() {
    co_await Engine::NextFrame();
    Ended();
}

void DialogueGraph::Ended() {
    if (auto* manager = gameObject().GetComponent<DialogueTutorialManager>()) manager->CompleteDialogue();
}

}  // namespace Quorvale::Scripts::UI::Dialogue
