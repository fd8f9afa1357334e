#pragma once
// The interface trees of the in-run shop and of the item information card, as the run HUD's canvas
// carries them (reference pixels of the 1920 x 1080 frame).

#include "engine/GameObject.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI {

// Fills the shop's screen (made by the HUD, inactive) with its cards, slot lists, re-roll, lock,
// merge tutorial and continue button, and adds its PanelUpgrade.
void BuildShop(Engine::GameObject& screen);
// Fills the information card's screen (inactive) with its two cards and close button and adds its
// BoxInfo.
void BuildInfoBox(Engine::GameObject& screen);

// Fills the lucky-upgrade offer's screen (inactive) and puts its listener on an object of its own
// under canvas, which stays active.
void BuildLuckyUpgrade(Engine::GameObject& canvas, ZentrikEngine::UI::UIElement& screen);

}  // namespace Quorvale::Scripts::UI
