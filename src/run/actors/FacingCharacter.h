#pragma once
// Which way an actor's model looks: the sign of the model's x scale.

namespace GRV::Scripts::Core {

enum class FacingCharacter { LEFT = -1, RIGHT = 1, NONE = 0 };

}  // namespace GRV::Scripts::Core
