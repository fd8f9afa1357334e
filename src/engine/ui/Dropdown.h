#pragma once
// A drop-down: a click opens a list of its options under it (over everything else on its canvas,
// with a blocker behind that closes the list when pressed); clicking an option selects it, shows
// it in the caption and closes the list. Options are named "Item i: text" so that a script can
// click them.

#include <string>
#include <vector>

#include "engine/CallbackList.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace Engine {

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<std::string> options;
    CallbackList<int> onValueChanged;
    float itemHeight = 60;  // reference pixels
    float itemFontSize = 32;
    Color listColor{0.15f, 0.15f, 0.18f, 0.97f};
    Color itemTextColor = Color::white();

    int value() const { return value_; }
    // Select an option (clamped to the list) and tell the listeners when it changed.
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    // The text that shows the selected option.
    Text* captionText() const { return caption_.Get(); }
    void SetCaptionText(Text* t);
    void RefreshShownValue();

    bool IsExpanded() const { return bool(list_); }
    void Show();
    void Hide();

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;

private:
    int value_ = 0;
    Ref<Text> caption_;
    Ref<GameObject> list_, blocker_;
};

}  // namespace Engine
