#pragma once
// The class information request: set on the register's infoClassCharacterEventDataVariable, on
// which the home screen shows the class panel.

#include <memory>

#include "engine/SharedVariable.h"
#include "screens/home/ClassItemInfo.h"

namespace Quorvale::Scripts::UI::InfoClassCharacter {

struct InfoClassCharacterEventData {
    std::shared_ptr<GRV::Scripts::Core::ClassItemInfo> classItemInfo;
};

// Holds the last request posted, or none. Set at run time only.
class InfoClassCharacterEventDataVariable
    : public Engine::SharedVariable<std::shared_ptr<InfoClassCharacterEventData>> {
    ENGINE_SERIALIZABLE(InfoClassCharacterEventDataVariable)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Quorvale::Scripts::UI::InfoClassCharacter
