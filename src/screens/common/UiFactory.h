#pragma once
// Small builders for the interface trees the screens make in code: an element placed in its
// parent, a filled panel, a label and a button with a caption. Positions and sizes are reference
// pixels of the 1920 x 1080 frame; the anchor is the point of the parent the element is placed at
// (0..1 of its rect), and the element's pivot is the same point of its own rect.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quorvale::Scripts::UI {

struct UiPlace {
    Engine::Vector2 position{0, 0};  // offset of the pivot from the anchor
    Engine::Vector2 size{100, 100};
    Engine::Vector2 anchor{0.5f, 0.5f};  // also the pivot
};

// An element with a rect transform only (a layout group's container, a layout's switchable group).
Engine::RectTransform* CreateElement(const std::string& name, Engine::GameObject* parent,
                                     const UiPlace& place);
// An element that fills its parent.
Engine::RectTransform* CreateStretched(const std::string& name, Engine::GameObject* parent);
// A plain rectangle of one colour.
Engine::Image* CreatePanel(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                           Engine::Color color);
Engine::Text* CreateLabel(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                          const std::string& text, float fontSize = 36,
                          Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
// A button with its caption as a child label named "<name>Text".
Engine::Button* CreateButton(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                             const std::string& caption, Engine::Color color = {0.22f, 0.55f, 0.95f, 1});
// The caption label CreateButton made, or nullptr.
Engine::Text* ButtonCaption(Engine::Button& button);

}  // namespace Quorvale::Scripts::UI
