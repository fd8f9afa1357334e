#pragma once
// The list of a character's stats beside the level-up cards (and in the shop and the pause box).
// While enabled it hears every stat the level-up box raises (levelUpStatInfoDataSoVariable) and
// re-values that stat's row with its counting animation; a raise posted while it is disabled shows
// only once its data is set again.

#include <memory>
#include <vector>

#include "engine/SharedVariable.h"
#include "framework/ui/BaseBox.h"
#include "screens/home/ItemStatUI.h"
#include "screens/run/LevelUpStatInfoDataSo.h"
#include "screens/run/StatInfo.h"

namespace GRV::Scripts::Core {

class Character;
class CharacterInstanceSave;
class CharacterItem;

class BoxStats : public ZentrikEngine::UI::BaseBox<ItemStatUI, std::shared_ptr<StatInfo>> {
public:
    // One record per stat of the definition, in its order: the stat, the run record's saved levels
    // of it (none when the record has none) and the hero's active boosters of it (none without a
    // hero). Costs one pass over the hero's stat controllers.
    static std::vector<std::shared_ptr<StatInfo>> BuildStatInfos(const CharacterItem& definition,
                                                                 const CharacterInstanceSave& record,
                                                                 const Character* hero);

    // The listener of the raise variable.
    void OnUpdateDataStat();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Quorvale::Scripts::UI::LevelUp::LevelUpStatInfoDataSoVariable* listenedTo_ = nullptr;
    uint32_t listener_ = 0;
};

}  // namespace GRV::Scripts::Core
