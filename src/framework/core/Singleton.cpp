// Compiles the singleton bases on their own, so a missing include shows here first.
#include "framework/core/Singleton.h"

#include "framework/core/GlobalConfig.h"
