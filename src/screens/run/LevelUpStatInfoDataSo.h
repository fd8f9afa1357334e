#pragma once
// The stat a level-up card raised, posted on the register's levelUpStatInfoDataSoVariable once for
// every raised stat so that the stat list refreshes that row.

#include <memory>

#include "engine/SharedVariable.h"
#include "screens/run/StatInfo.h"

namespace Quorvale::Scripts::UI::LevelUp {

struct LevelUpStatInfoDataSo {
    std::shared_ptr<GRV::Scripts::Core::StatInfo> statInfo;  // may be none
};

// Holds the last raise posted, or none. Set at run time only.
class LevelUpStatInfoDataSoVariable : public Engine::SharedVariable<std::shared_ptr<LevelUpStatInfoDataSo>> {
    ENGINE_SERIALIZABLE(LevelUpStatInfoDataSoVariable)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace Quorvale::Scripts::UI::LevelUp
