#pragma once
// The purchase request: a shop screen makes a new one per press and sets it on the register's
// iapCurrentDataSoVariable; every set asks the store service to buy the pack.

#include <memory>

#include "engine/SharedVariable.h"
#include "screens/home/IapContainer.h"

namespace Quorvale::Scripts::SoScript::IAP {

struct IapCurrentDataSo {
    const IapInfo* CurrentIap = nullptr;  // an entry of the loaded pack catalogue
};

// Holds the last request posted, or none. Set at run time only.
class IapCurrentDataSoVariable : public Engine::SharedVariable<std::shared_ptr<IapCurrentDataSo>> {
    ENGINE_SERIALIZABLE(IapCurrentDataSoVariable)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Quorvale::Scripts::SoScript::IAP
