#pragma once
// The base of the interface's controls: interactable (by itself and by every canvas group above
// it) and a colour transition of its target graphic for the states normal, highlighted (pointer
// over it), pressed and disabled.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    enum class Transition { None, ColorTint };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Its own flag, and no canvas group above it (up to one that ignores its parents) says no.
    bool IsInteractable() const;
    State currentState() const;

    // The graphic the colour states tint (the object's own graphic when none is set).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { target_.Reset(g); }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A canvas group may change under the control: the state is checked every frame.
    void LateUpdate() override { ApplyState(); }
    void ApplyState();

private:
    bool interactable_ = true;
    bool pointerDown_ = false, pointerInside_ = false;
    Ref<Graphic> target_;
    State shown_ = State::Normal;
    bool applied_ = false;
};

}  // namespace Engine
