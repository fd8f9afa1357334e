#pragma once
// The behaviour graph of the story dialogues on the tutorial manager's object. Told the event
// "Dialogue" + N, it plays tree N of its collection on the runner under the same object, and when
// that dialogue ends it completes the manager's dialogue. A number without a tree is reported and
// completes one frame later, so the run never waits for a dialogue that cannot play.

#include <string_view>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "screens/run/dialogue/DialogueTree.h"

namespace Quorvale::Scripts::UI::Dialogue {

class DialogueGraph : public Engine::Component {
public:
    Engine::AssetRef<DialogueTreeCollection> trees;

    // An event by name; only "Dialogue<number>" means something to this graph.
    void SendEvent(std::string_view name);

private:
    void Ended();
    Engine::Routine EndNextFrame();
};

}  // namespace Quorvale::Scripts::UI::Dialogue
