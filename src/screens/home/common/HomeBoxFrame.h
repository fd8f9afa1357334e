#pragma once
// The frame every home box is built in: its own canvas (part of the home canvas when placed under
// it), a shade over the whole frame that takes the pointer, a box of the given size in the middle
// with its title, and a close button "btnClose" + name that closes the box's UIElement.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/ui/Button.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI::Home {

struct HomeBoxFrame {
    ZentrikEngine::UI::UIElement* element = nullptr;  // on the root
    Engine::GameObject* box = nullptr;                // the middle panel: the box's content goes here
    Engine::Button* close = nullptr;                  // closes the element; more actions may be added
};

HomeBoxFrame BuildHomeBoxFrame(Engine::GameObject& root, const std::string& name, const std::string& title,
                               Engine::Vector2 size);

// The colours the home boxes share.
inline const Engine::Color kHomePanel{0.12f, 0.13f, 0.2f, 0.97f};
inline const Engine::Color kHomeRow{0.18f, 0.2f, 0.3f, 1};
inline const Engine::Color kHomeRowAlt{0.22f, 0.24f, 0.36f, 1};
inline const Engine::Color kHomeAccent{1, 0.8f, 0.25f, 1};

}  // namespace Quorvale::Scripts::UI::Home
