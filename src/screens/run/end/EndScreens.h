#pragma once
// The run HUD's end-of-run screen, as the run scene carries it, with its rewards, buttons and
// new-feature panel. It is returned switched off, for the HUD's state table to open.

#include "engine/GameObject.h"
#include "engine/SharedVariable.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI {

// The panel carrying a BoxWinLose; its home button raises backHome (the run's back-home event).
ZentrikEngine::UI::UIElement* BuildLosePanel(Engine::GameObject& canvas, Engine::SharedEvent* backHome);

}  // namespace Quorvale::Scripts::UI
