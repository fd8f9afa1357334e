#pragma once
// The run HUD's two screens of a run's end, as the run scene carries them: the revive box and the
// end-of-run screen with its rewards, buttons and new-feature panel. Each is returned switched off,
// for the HUD's state table to open.

#include "engine/GameObject.h"
#include "engine/SharedVariable.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI {

// The panel carrying a Revive::BoxRevive.
ZentrikEngine::UI::UIElement* BuildRevivePanel(Engine::GameObject& canvas);
// The panel carrying a BoxWinLose; its home button raises backHome (the run's back-home event).
ZentrikEngine::UI::UIElement* BuildLosePanel(Engine::GameObject& canvas, Engine::SharedEvent* backHome);

}  // namespace Quorvale::Scripts::UI
