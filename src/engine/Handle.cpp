/*
 * Slots are reused last freed first; the generation bumped on release is what makes older Refs to
 * a reused slot test empty.
 */
#include "engine/Handle.h"

namespace Engine {

uint32_t HandleTable::Acquire(EngineObject* object) {
    if (slots_.empty()) slots_.emplace_back();  // slot 0
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return index;
}

void HandleTable::Release(uint32_t index) {
    auto& slot = slots_[index];
    slot.object = nullptr;
    // Skips 0 on wrap-around, because an empty Ref carries generation 0.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    ++releases_;
}

size_t HandleTable::LiveCount() {
    return slots_.empty() ? 0 : slots_.size() - 1 - free_.size();
}

}  // namespace Engine
