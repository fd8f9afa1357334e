/*
 * Registers the shared variable carrying class information requests as an engine type.
 */
#include "screens/home/InfoClassCharacterEventData.h"

namespace Quorvale::Scripts::UI::InfoClassCharacter {

ENGINE_REGISTER_TYPE(InfoClassCharacterEventDataVariable);

}  // namespace Quorvale::Scripts::UI::InfoClassCharacter
