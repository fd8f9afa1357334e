/*
 * Registers the pack catalogue with the engine and looks up packs in it by exact, case-sensitive
 * product id.
 */
#include "screens/home/IapContainer.h"

namespace Quorvale::Scripts::SoScript::IAP {

ENGINE_REGISTER_TYPE(IapContainer);

const IapInfo* IapContainer::GetIapInfoWithPackageId(const std::string& packageId) const {
    for (const IapInfo& info : listIap)
        if (info.packageId == packageId) return &info;
    return nullptr;
}

}  // namespace Quorvale::Scripts::SoScript::IAP
