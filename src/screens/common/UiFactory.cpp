/*
 * Each builder creates a game object under the given parent, gives it a rect transform and hands
 * back the component the caller works with. Panels and labels are built on CreateElement, and a
 * button is a panel with a stretched label inside it. ButtonCaption finds that label by the name
 * CreateButton gave it, so both must use the same suffix.
 */
#include "screens/common/UiFactory.h"

namespace Quorvale::Scripts::UI {

Engine::RectTransform* CreateElement(const std::string& name, Engine::GameObject* parent,
                                     const UiPlace& place) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    // Both anchors and the pivot get one point, so the size delta is the element's real size:
    // anchor {1, 0.5} with position {-10, 0} leaves 10 pixels to the parent's right edge.
    rect->SetAnchors(place.anchor, place.anchor);
    rect->SetPivot(place.anchor);
    rect->SetSizeDelta(place.size);
    rect->SetAnchoredPosition(place.position);
    return rect;
}

Engine::RectTransform* CreateStretched(const std::string& name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<Engine::RectTransform>();
    rect->Stretch();
    return rect;
}

Engine::Image* CreatePanel(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                           Engine::Color color) {
    auto* image = CreateElement(name, parent, place)->gameObject().AddComponent<Engine::Image>();
    image->color = color;
    return image;
}

Engine::Text* CreateLabel(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                          const std::string& text, float fontSize, Engine::TextAnchor alignment) {
    auto* label = CreateElement(name, parent, place)->gameObject().AddComponent<Engine::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->alignment = alignment;
    return label;
}

Engine::Button* CreateButton(const std::string& name, Engine::GameObject* parent, const UiPlace& place,
                             const std::string& caption, Engine::Color color) {
    Engine::Image* face = CreatePanel(name, parent, place, color);
    auto* button = face->gameObject().AddComponent<Engine::Button>();
    // The caption fills the face, so it follows the button's size.
    auto* label =
        CreateStretched(name + "Text", &face->gameObject())->gameObject().AddComponent<Engine::Text>();
    label->SetText(caption);
    label->alignment = Engine::TextAnchor::MiddleCenter;
    label->bold = true;
    return button;
}

Engine::Text* ButtonCaption(Engine::Button& button) {
    // The name is rebuilt from the button's present name, so a button renamed after its creation
    // no longer finds its caption.
    Engine::GameObject* caption = button.gameObject().Find(button.gameObject().name() + "Text");
    return caption ? caption->GetComponent<Engine::Text>() : nullptr;
}

}  // namespace Quorvale::Scripts::UI
