/*
 * Registers the shared variable that carries item-card requests as an engine type.
 */
#include "screens/home/InformationItemDataSo.h"

namespace Quorvale::Scripts::UI::InfoItems {

ENGINE_REGISTER_TYPE(InformationItemDataSoVariable);

}  // namespace Quorvale::Scripts::UI::InfoItems
