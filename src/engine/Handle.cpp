#include "engine/Handle.h"

namespace Engine {

std::vector<HandleTable::Slot>& HandleTable::slots() {
    static std::vector<Slot> table(1);  // slot 0 is never handed out, so a default Ref is empty
    return table;
}

std::vector<uint32_t>& HandleTable::freeList() {
    static std::vector<uint32_t> list;
    return list;
}

uint32_t HandleTable::Acquire(EngineObject* object) {
    auto& table = slots();
    auto& free = freeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<uint32_t>(table.size());
        table.emplace_back();
    }
    table[index].object = object;
    return index;
}

void HandleTable::Release(uint32_t index) {
    auto& slot = slots()[index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeList().push_back(index);
}

size_t HandleTable::LiveCount() { return slots().size() - 1 - freeList().size(); }

}  // namespace Engine
