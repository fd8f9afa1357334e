#pragma once
// The stat lines of the item cards and the shop's cards: one line per weapon stat of a weapon's stat
// set, and one per character bonus an item gives. AttributeInfo is the line's data, AttributeItem its
// row and BoxAttribute the list of them (row template "AttributeItem").

#include <string>
#include <vector>

#include "data/items/EquipmentItem.h"
#include "data/items/WeaponItem.h"
#include "data/stats/StatItem.h"
#include "data/stats/WeaponStatItem.h"
#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"

namespace GRV::Scripts::Core {

// One stat line; exactly one of weaponStat and stat is set. The pointers are catalogue definitions.
struct AttributeInfo {
    const WeaponStatItem* weaponStat = nullptr;
    const StatItem* stat = nullptr;
    const ::GRV::Scripts::Core::WeaponItem* WeaponItem = nullptr;  // the weapon of a weapon-stat line
    double value = 0;
    bool percent = false;

    bool operator==(const AttributeInfo&) const = default;
};

// The weapon-stat lines of one stat set: for each listed stat, in the list's order, the set's entry
// of that stat valued at level 1. A listed stat the set lacks gives no line.
std::vector<AttributeInfo> WeaponStatLines(const WeaponItem& weapon,
                                           const std::vector<WeaponStatConfig>& statSet,
                                           const std::vector<const WeaponStatItem*>& displayStatForWeapon);
// One line per character bonus of the item, valued at level 1; withPercent copies each bonus's
// percent flag (the shop card does, the information cards do not).
std::vector<AttributeInfo> BonusLines(const EquipmentItem& item, bool withPercent);

class AttributeItem : public ZentrikEngine::UI::BaseItem<AttributeInfo> {
public:
    Engine::Ref<Engine::Image> bg;  // shown on rows of even index
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> nameStat;
    Engine::Ref<Engine::Text> valueStat;
    Engine::Ref<Engine::GameObject> layerStat;        // the bonus-line layout
    Engine::Ref<Engine::GameObject> layerWeaponStat;  // the weapon-stat layout
    Engine::Ref<Engine::Text> boosterStat;            // the bonus line's text

    void setData(const AttributeInfo& data) override;

    // "+5 Damage", "+5% Speed": the value in general number format, "%" when percent, and the stat's
    // name after a space unless the name begins with "%".
    static std::string BonusText(double value, bool percent, const std::string& statName);
    // The weapon stat's value text: "All" for more than 100 projectile lives.
    static std::string WeaponStatValueText(const WeaponStatItem& stat, double value);
};

class BoxAttribute : public ZentrikEngine::UI::BaseBox<AttributeItem, AttributeInfo> {};

}  // namespace GRV::Scripts::Core
