#pragma once
// One tint on an actor's model: the colour it is filled toward, its alpha the strength. Actors keep
// these as a stack (newest shows), so a hit flash over a freeze tint gives the freeze tint back.
// Entries are told apart by identity, so an effect removes exactly the tint it pushed.

#include "engine/Math.h"

namespace GRV::Scripts::Core {

struct FillColorInfo {
    Engine::Color color = Engine::Color::white();

    template <class V>
    void Fields(V& v) {
        v("color", color);
    }
};

}  // namespace GRV::Scripts::Core
