#include "screens/home/IapContainer.h"

namespace Quorvale::Scripts::SoScript::IAP {

ENGINE_REGISTER_TYPE(IapContainer);

}  // namespace Quorvale::Scripts::SoScript::IAP
