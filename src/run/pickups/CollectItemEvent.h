#pragma once
// Raised on the event bus when an actor whose collection ability raises events collects an item,
// and for the end-of-day coin bonus. Pointers are valid during the delivery only.

namespace GRV::Scripts::Core {

class BaseItem;
class Character;

struct CollectItemEvent {
    Character* owner = nullptr;
    const BaseItem* item = nullptr;
    int quantity = 0;
};

}  // namespace GRV::Scripts::Core
