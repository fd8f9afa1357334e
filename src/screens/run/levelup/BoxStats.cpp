/*
 * Joins three sources into one record per stat: the character definition gives the order, the run
 * record the saved levels, the hero the boosters. Screens hand the result to the list as its data
 * source. While the list is enabled, a listener on the shared raise variable finds the raised stat
 * in that data source and refreshes the matching row in place.
 */
#include "screens/run/levelup/BoxStats.h"

#include <map>

#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterItem.h"
#include "data/stats/StatItem.h"
#include "run/actors/Character.h"

namespace GRV::Scripts::Core {

std::vector<std::shared_ptr<StatInfo>> BoxStats::BuildStatInfos(const CharacterItem& definition,
                                                                const CharacterInstanceSave& record,
                                                                const Character* hero) {
    // The hero's boosters by stat id, in list order.
    std::map<std::string, std::vector<std::shared_ptr<const BoosterStat>>, std::less<>> boosters;
    if (hero)
        for (const auto& controller : hero->statsInstance)
            if (auto booster = std::dynamic_pointer_cast<const BoosterStat>(controller))
                boosters[booster->StatID()].push_back(std::move(booster));

    std::vector<std::shared_ptr<StatInfo>> infos;
    infos.reserve(definition.stats.size());
    for (const StatConfig& config : definition.stats) {
        auto info = std::make_shared<StatInfo>();
        // The record points into the definition's own vector, so the definition must outlive the
        // records and its stats must not be resized meanwhile.
        info->stat = &config;
        const StatItem* item = config.statItem();
        // Saved levels are matched by the stat item's ID, or by the config's StatID when the item
        // is missing; boosters are matched by the config's StatID.
        const std::string& id = item ? item->ID : config.StatID;
        for (const auto& saved : record.statInstances)
            if (saved && saved->StatID == id) {
                info->statInstance = saved;
                break;
            }
        if (auto found = boosters.find(config.StatID); found != boosters.end())
            info->BoosterStats = found->second;
        infos.push_back(std::move(info));
    }
    return infos;
}

void BoxStats::OnEnable() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    // The variable is remembered so that OnDisable removes the listener from the same object it
    // was added to.
    listenedTo_ = reg ? reg->levelUpStatInfoDataSoVariable.Get() : nullptr;
    if (listenedTo_) listener_ = listenedTo_->AddListener([this] { OnUpdateDataStat(); });
}

void BoxStats::OnDisable() {
    if (listenedTo_) listenedTo_->RemoveListener(listener_);
    listenedTo_ = nullptr;
}

void BoxStats::OnUpdateDataStat() {
    if (!listenedTo_) return;
    const auto& posted = listenedTo_->Value();
    if (!posted || !posted->statInfo || !posted->statInfo->stat) return;
    const std::string& id = posted->statInfo->stat->StatID;
    // A character has a screenful of stats; both looks walk that short list.
    std::shared_ptr<StatInfo> own;
    for (const auto& info : DataSource())
        if (info && info->stat && info->stat->StatID == id) {
            own = info;
            break;
        }
    // A raise of a stat this list does not show is ignored.
    if (!own) return;
    for (ItemStatUI* row : GetItemsActive()) {
        const auto& bound = row->Data();
        if (bound && bound->stat && bound->stat->StatID == id) {
            row->UpdateData(own);
            return;
        }
    }
}

}  // namespace GRV::Scripts::Core
