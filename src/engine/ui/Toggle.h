#pragma once
// An on/off switch: a click flips it (while interactable); its graphic shows while it is on.

#include "engine/CallbackList.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    CallbackList<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    // The check mark, enabled exactly while the toggle is on.
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& data) override;

private:
    void ShowGraphic();
    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace Engine
