#pragma once
// The conditions an actor can be in. The actor keeps them as a counted stack: a state pushed twice
// needs two removals.

namespace GRV::Scripts::Core {

enum class CharacterConditionStates { Normal = 0, Frozen = 1, Paused = 2, Dead = 3, Stun = 4, Slow = 5 };

}  // namespace GRV::Scripts::Core
