#pragma once
// The game's connection to the in-app store. Only what the service hub calls is here yet: the
// store's start in the hub's chain, buying the pack of the current purchase request, and the short
// pack names that purchase analytics use.

#include <string>

#include "engine/Routine.h"
#include "framework/core/Singleton.h"

class QMXIAPManager : public ZentrikEngine::Core::PersistentSingleton<QMXIAPManager> {
public:
    // Waits for the end of the frame, then asks the store to initialise; its answer comes later.
    Engine::Routine InitIap();
    // Buys the pack of the request currently held by the register's iapCurrentDataSoVariable.
    void BuyPackage();

    // The short name of a product id ("com.quorvale.gemx10" -> "GemX10"); "Invalid_Package" for an
    // id the game does not sell.
    static std::string ReturnPackageName(const std::string& productId);
};
