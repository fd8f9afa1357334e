#pragma once
// Raised on the event bus by the in-run shop each time the player re-rolls its cards, before the
// shop counts the re-roll.

namespace Quorvale::Scripts::UI {

struct ReRollEvent {
    int indexRoll = 0;  // the re-roll's place within the current shop visit, 0 for the first
};

}  // namespace Quorvale::Scripts::UI
