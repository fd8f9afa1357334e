#pragma once
// A point of a layout: where one member of a formation, or one weapon of a holder, is placed. Its
// local x scale sign gives the side the member faces.

#include "engine/Component.h"

namespace GRV::Scripts::Core {

class FormationPoint : public Engine::Component {};

}  // namespace GRV::Scripts::Core
