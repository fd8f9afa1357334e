#pragma once
// Raised on the event bus twice per boss wave: without a boss when the wave is asked for (the
// warning), and with the boss when it is placed.

namespace GRV::Scripts::Core {

class Character;

struct ShowBossEvent {
    Character* boss = nullptr;  // valid during the delivery
};

}  // namespace GRV::Scripts::Core
