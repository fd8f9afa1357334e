#include "screens/run/PanelTryWeapon.h"
