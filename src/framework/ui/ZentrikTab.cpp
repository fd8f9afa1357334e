/*
 * Connects a button to its group and displays the pressed state. A click does not set that state
 * itself: it calls the group's changeTab, which calls SetPressed on its tabs. Clicks arrive only
 * between RegisterClickTab and UnregisterClick.
 */
#include "framework/ui/ZentrikTab.h"

#include "engine/GameObject.h"
#include "framework/ui/ZentrikGroupTab.h"

namespace ZentrikEngine::UI {

Engine::Button* ZentrikTab::ButtonTab() {
    // Looked up only while empty, so a button assigned beforehand is kept.
    if (!_button) _button = GetComponent<Engine::Button>();
    return _button.Get();
}

Engine::Image* ZentrikTab::ImageSkin() {
    Engine::Button* button = ButtonTab();
    return button ? dynamic_cast<Engine::Image*>(button->targetGraphic()) : nullptr;
}

void ZentrikTab::SetPressed(bool value) {
    _pressed = value;
    Engine::Image* skin = ImageSkin();
    if (colorActive && skin) skin->color = value ? colorPressed : colorNormal;
    if (normalSprite2D && pressedSprite2D && skin) skin->sprite = value ? *pressedSprite2D : *normalSprite2D;
    // Raised on every call, even when the state stays the same.
    if (value)
        eventOnPressed.Invoke(_index);
    else
        eventOnUnPress.Invoke(_index);
    doSomeThingOnPressed();
}

void ZentrikTab::performClick() {
    if (parentTab) parentTab->changeTab(_index, true);
}

void ZentrikTab::RegisterClickTab() {
    Engine::Button* button = ButtonTab();
    // A nonzero id means already registered; a second listener would switch tabs twice per click.
    if (!button || clickListener_) return;
    clickListener_ = button->onClick.AddListener([this] { performClick(); });
}

void ZentrikTab::UnregisterClick() {
    if (Engine::Button* button = ButtonTab(); button && clickListener_)
        button->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
}

}  // namespace ZentrikEngine::UI
