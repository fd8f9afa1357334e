#pragma once
// The mode of a run. CoOp is named in the data model only; nothing selects it.

#include "engine/Serialization.h"
#include "engine/SharedVariable.h"

namespace Quorvale::Scripts::SoScript::SaveData {

enum class PlayMode { Story = 0, Endless = 1, CoOp = 2 };

ENGINE_SHARED_VARIABLE(ModeGameVariable, PlayMode);

}  // namespace Quorvale::Scripts::SoScript::SaveData

ENGINE_ENUM_NAMES(Quorvale::Scripts::SoScript::SaveData::PlayMode, "Story", "Endless", "CoOp");
