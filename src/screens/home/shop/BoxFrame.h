#pragma once
// The frame the shop, offer and event boxes of the home screen share: a shade over the whole
// screen that takes the pointer, a box with a title, and a close button; switched off until shown.

#include <string>

#include "framework/ui/UIElement.h"
#include "screens/common/UiFactory.h"

namespace Quorvale::Scripts::UI {

struct BoxFrame {
    ZentrikEngine::UI::UIElement* panel = nullptr;  // on the shade: show() and close() open and shut it
    Engine::GameObject* box = nullptr;              // the box the contents go in
};

// The close button is named "<name>Close".
BoxFrame CreateBoxFrame(const std::string& name, Engine::GameObject& parent, const std::string& title,
                        Engine::Vector2 size);

}  // namespace Quorvale::Scripts::UI
