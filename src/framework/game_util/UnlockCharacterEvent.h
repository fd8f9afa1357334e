#pragma once
// Raised on the event bus when a character joins the owned characters.

#include <string>

namespace Quorvale::Scripts::UI::Popup {

struct UnlockCharacterEvent {
    std::string idCharacter;
    bool isShowPanel = false;  // the dialog canvas shows the character-unlocked box
};

}  // namespace Quorvale::Scripts::UI::Popup
