#pragma once
// One tab button of a ZentrikGroupTab: pressing it asks its group to switch to its index; its
// pressed state tints or swaps its skin image and raises the event of the new state.

#include <optional>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/ShapeSprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace ZentrikEngine::UI {

class ZentrikGroupTab;

class ZentrikTab : public Engine::Component {
public:
    Engine::Ref<Engine::Button> _button;  // the object's own when empty
    Engine::Ref<Engine::Image> _image;
    bool _pressed = false;
    bool colorActive = false;
    Engine::Color colorNormal, colorPressed;
    std::optional<Engine::ShapeSprite> normalSprite2D, pressedSprite2D;
    Engine::CallbackList<int> eventOnPressed, eventOnUnPress;
    Engine::Ref<ZentrikGroupTab> parentTab;
    int _index = 0;

    bool Pressed() const { return _pressed; }
    void SetPressed(bool value);
    int Index() const { return _index; }
    Engine::Button* ButtonTab();
    // The button's target graphic when it is an image, else nullptr.
    Engine::Image* ImageSkin();

    void performClick();
    void RegisterClickTab();
    void UnregisterClick();

protected:
    virtual void doSomeThingOnPressed() {}

private:
    Engine::CallbackList<>::Id clickListener_ = 0;
};

}  // namespace ZentrikEngine::UI
