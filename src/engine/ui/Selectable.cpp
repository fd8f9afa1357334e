/*
 * Works out one visual state from the interactable flag, the canvas groups above and the pointer
 * flags, and tints the target graphic with that state's colour. Pointer events and enabling end in
 * ApplyState, which does nothing while that state is already shown.
 */
#include "engine/ui/Selectable.h"

#include "engine/GameObject.h"

namespace Engine {

void Selectable::SetInteractable(bool value) {
    interactable_ = value;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        bool ignoreParents = false;
        for (size_t i = 0; i < o->componentCount(); ++i) {
            auto* g = dynamic_cast<CanvasGroup*>(o->GetComponentAt(i));
            if (!g || !g->enabled()) continue;
            if (!g->interactable) return false;
            ignoreParents = ignoreParents || g->ignoreParentGroups;
        }
        // Tested after all components of the object, so a second group on the same object can
        // still refuse.
        if (ignoreParents) break;
    }
    return true;
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    // A press dragged off the control shows as normal, and as pressed again if the pointer returns
    // before the release.
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.Get()) return g;
    return gameObject().GetComponent<Graphic>();
}

void Selectable::ApplyState() {
    State s = currentState();
    // A new colour block or target graphic therefore shows only at the next state change or
    // enabling.
    if (applied_ && s == shown_) return;
    shown_ = s;
    applied_ = true;
    Graphic* g = targetGraphic();
    if (!g || transition != Transition::ColorTint) return;
    Color c = s == State::Disabled      ? colors.disabledColor
              : s == State::Pressed     ? colors.pressedColor
              : s == State::Highlighted ? colors.highlightedColor
                                        : colors.normalColor;
    g->SetStateTint(c * colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    ApplyState();
}

void Selectable::OnEnable() {
    applied_ = false;
    ApplyState();
}

void Selectable::OnDisable() {
    // Cleared so that the control does not come back highlighted or pressed.
    pointerDown_ = pointerInside_ = false;
    if (Graphic* g = targetGraphic(); g && transition == Transition::ColorTint)
        g->SetStateTint(Color::white());
    applied_ = false;
}

}  // namespace Engine
