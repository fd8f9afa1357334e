/*
 * Registers the asset class by name with the engine, so a stored weapon category collection can be
 * created.
 */
#include "screens/home/WeaponItemCategoryDataSo.h"

namespace Quorvale::Scripts::UI::InfoItems {

ENGINE_REGISTER_TYPE(WeaponItemCategoryDataSoCollection);

}  // namespace Quorvale::Scripts::UI::InfoItems
