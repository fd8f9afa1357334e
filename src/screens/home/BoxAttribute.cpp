/*
 * Turns catalogue stats into display lines and draws each line as a row. WeaponStatLines and
 * BonusLines produce AttributeInfo values, and AttributeItem::setData shows the layout that fits
 * the pointer set in the line. The template at the end builds the row's objects and assigns the
 * fields setData fills, so a new field has to be wired there too.
 */
#include "screens/home/BoxAttribute.h"

#include "engine/Localization.h"
#include "engine/Template.h"
#include "engine/TextFormat.h"
#include "screens/common/UiFactory.h"

namespace GRV::Scripts::Core {

std::vector<AttributeInfo> WeaponStatLines(const WeaponItem& weapon,
                                           const std::vector<WeaponStatConfig>& statSet,
                                           const std::vector<const WeaponStatItem*>& displayStatForWeapon) {
    std::vector<AttributeInfo> lines;
    for (const WeaponStatItem* shown : displayStatForWeapon) {
        if (!shown) continue;
        for (const WeaponStatConfig& config : statSet) {
            // Stats are matched by ID, not by address, so the list and the set may hold different
            // objects for one stat.
            const WeaponStatItem* item = config.statItem();
            if (!item || item->ID != shown->ID) continue;
            AttributeInfo line;
            // The line points at the set's own stat item, which supplies the name and icon of the
            // row.
            line.weaponStat = item;
            line.WeaponItem = &weapon;
            line.value = config.GetValueAtLevel(1);
            lines.push_back(line);
            // The first entry with the ID wins, so a duplicate in the set adds no second line.
            break;
        }
    }
    return lines;
}

std::vector<AttributeInfo> BonusLines(const EquipmentItem& item, bool withPercent) {
    std::vector<AttributeInfo> lines;
    for (const BoosterStat& bonus : item.characterStatsBooster) {
        AttributeInfo line;
        line.stat = bonus.stat.statItem();
        line.value = bonus.stat.GetValueAtLevel(1);
        line.percent = withPercent && bonus.percent;
        // A bonus whose stat does not resolve is dropped, since its row would have no layout to
        // show.
        if (line.stat) lines.push_back(line);
    }
    return lines;
}

std::string AttributeItem::BonusText(double value, bool percent, const std::string& statName) {
    std::string text = "+" + Engine::TextFormat::Format("{0}", value);
    if (percent) text += "%";
    // A name that brings its own percent sign follows the number directly: 5 with "% Speed" and no
    // percent flag gives "+5% Speed".
    if (statName.empty() || statName[0] != '%') text += " ";
    return text + statName;
}

std::string AttributeItem::WeaponStatValueText(const WeaponStatItem& stat, double value) {
    // The limit is exclusive: 100 prints as a number, 101 as "All".
    if (stat.ID == "LivesProjectile" && value > 100) return "All";
    return Engine::TextFormat::Format("{0}", value);
}

void AttributeItem::setData(const AttributeInfo& data) {
    BaseItem::setData(data);
    // Both layouts are switched on each call, so a row that is given a line of the other kind does
    // not keep its old layout.
    if (layerWeaponStat) layerWeaponStat->SetActive(data.weaponStat != nullptr);
    if (layerStat) layerStat->SetActive(data.stat != nullptr);
    if (const WeaponStatItem* stat = data.weaponStat) {
        std::string name = stat->Name();
        if (data.WeaponItem && stat->ID == "RangeAttack")
            name += "<color=#0062FF>(" +
                    Engine::Localization::Translate(data.WeaponItem->meleeWeapon ? "des/txt_stat_melee"
                                                                                 : "des/txt_stat_ranged") +
                    ")</color>";
        if (nameStat) nameStat->SetText(name);
        if (valueStat) valueStat->SetText(WeaponStatValueText(*stat, data.value));
        if (icon)
            if (auto picture = stat->Icon()) icon->sprite = picture->ToShapeSprite();
    } else if (const StatItem* stat = data.stat) {
        if (boosterStat) boosterStat->SetText(BonusText(data.value, data.percent, stat->Name()));
    }
    if (bg) bg->gameObject().SetActive(Index() % 2 == 0);
}

namespace {

using Quorvale::Scripts::UI::CreateElement;
using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;

// A line 360 x 34 reference pixels: the weapon-stat layout (icon, name, value) or the bonus text.
ENGINE_TEMPLATE("AttributeItem", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({360, 34});
    auto* row = root.AddComponent<AttributeItem>();
    row->bg = CreatePanel("bg", &root, {{0, 0}, {360, 34}}, {1, 1, 1, 0.06f});
    row->bg->raycastTarget = false;
    Engine::GameObject* weapon = &CreateElement("layerWeaponStat", &root, {{0, 0}, {360, 34}})->gameObject();
    row->layerWeaponStat = weapon;
    // Positions count from the row's centre: the icon spans -174 to -146 and the name starts at
    // -140, 6 pixels further on.
    row->icon = CreatePanel("icon", weapon, {{-160, 0}, {28, 28}}, Engine::Color::white());
    row->nameStat =
        CreateLabel("nameStat", weapon, {{-10, 0}, {260, 34}}, "", 24, Engine::TextAnchor::MiddleLeft);
    row->valueStat =
        CreateLabel("valueStat", weapon, {{130, 0}, {100, 34}}, "", 24, Engine::TextAnchor::MiddleRight);
    Engine::GameObject* bonus = &CreateElement("layerStat", &root, {{0, 0}, {360, 34}})->gameObject();
    row->layerStat = bonus;
    row->boosterStat = CreateLabel("boosterStat", bonus, {{0, 0}, {350, 34}}, "", 24);
    row->boosterStat->color = {0.55f, 1, 0.6f, 1};
});

}  // namespace

}  // namespace GRV::Scripts::Core
