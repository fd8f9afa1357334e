/*
 * Registers the shared variable that carries purchase requests as an engine type.
 */
#include "screens/home/IapCurrentDataSo.h"

namespace Quorvale::Scripts::SoScript::IAP {

ENGINE_REGISTER_TYPE(IapCurrentDataSoVariable);

}  // namespace Quorvale::Scripts::SoScript::IAP
