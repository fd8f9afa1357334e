#pragma once
// The run HUD, a scene singleton of the run scene. The run manager tells it when the hero has been
// made and what the run's experience is at the start; the rest of the HUD (timer, coins, boxes,
// boss bar) listens to the run state and the event bus.

#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Singleton.h"

namespace Quorvale::Scripts::UI {

class GUIManager : public ZentrikEngine::Core::Singleton<GUIManager> {
public:
    // Scene parts; any of them may be missing, and is then skipped.
    Engine::Ref<Engine::Text> expLabel;             // experience within the level
    Engine::Ref<Engine::Text> levelCharacterLabel;  // run level
    Engine::Ref<Engine::Text> healthLabel;          // hero health, "current/maximum"
    Engine::Ref<Engine::Image> fillExp;
    Engine::Ref<Engine::Image> fillHP;

    // The hero (the run manager's MainPlayer) exists and its initial health is set: the health bar
    // shows initial / maximum, the label both as whole numbers.
    void OnInstantiateMainPlayer();
    // At run start, with the run record's experience.
    void OnUpdateExpEndlessMode(float currentExp);
    // Level, experience bar and experience label for an experience value, from the game
    // configuration's experience table.
    void OnShowExp(float currentExp);
};

}  // namespace Quorvale::Scripts::UI
