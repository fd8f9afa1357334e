#pragma once
// A button: a click on it, while it is interactable, runs its click listeners.

#include "engine/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<> onClick;
    void OnPointerClick(PointerEventData& data) override;
};

}  // namespace Engine
