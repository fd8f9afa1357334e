#pragma once
// Raised on the event bus whenever a run record's experience is set (also to the same value).

namespace GRV::Scripts::Core {

class CharacterInstanceSave;

struct ChangeExpEvent {
    CharacterInstanceSave* Data = nullptr;  // valid during the delivery
};

}  // namespace GRV::Scripts::Core
