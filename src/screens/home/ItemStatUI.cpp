/*
 * Works out a stat's total and shows it, at once through setData or as a running count through
 * UpdateData. Both paths share Total, ValueText and ApplyHighlight, so a counted row ends up with
 * the same text as a filled one. _currentValue hands the shown total from one call to the next,
 * and counting_ holds the tween so that a later call can end it before writing. The template at
 * the end builds the row and wires its parts.
 */
#include "screens/home/ItemStatUI.h"

#include <cmath>

#include "data/config/GameConfig.h"
#include "data/inventory/CharacterInstanceSave.h"
#include "data/stats/StatItem.h"
#include "engine/Template.h"
#include "engine/TextFormat.h"
#include "run/actors/Character.h"
#include "run/core/GameCoreManager.h"
#include "screens/common/UiFactory.h"

namespace GRV::Scripts::Core {

namespace {

// The hero's permanent upgrade level while a run is on, else 1.
int UpgradeLevel() {
    GameCoreManager* core = GameCoreManager::Instance();
    Character* hero = core ? core->MainPlayer() : nullptr;
    return hero && hero->Data ? hero->Data->levelCharacterUpgrade : 1;
}

// The result points into the config's own list, so it is good only while that list stays
// unchanged. Null means no config or no entry, and among duplicate ids the first wins.
const MaxStatConfig* CapOf(const std::string& statID) {
    const GameConfig* config = GameConfig::Instance();
    if (!config) return nullptr;
    for (const MaxStatConfig& cap : config->maxStatConfig)
        if (cap.StatID == statID) return &cap;
    return nullptr;
}

}  // namespace

double ItemStatUI::Total(const StatInfo& info) {
    if (!info.stat) return 0;
    const int level = UpgradeLevel();
    // A row without saved levels shows the stat at its first level.
    const double base = info.statInstance ? info.stat->GetValueAtLevel(*info.statInstance, level)
                                          : info.stat->GetValueAtLevel(level);
    double total = base;
    for (const auto& booster : info.BoosterStats) {
        if (!booster) continue;
        const double v = booster->CurrentStatValue();
        // Percentages work on base rather than the running total, so they do not compound and
        // order does not matter: base 200 with a flat 10 and two 10 percent boosters gives 200 +
        // 10 + 20 + 20 = 250.
        total += booster->percent ? base * v / 100 : v;
    }
    return total;
}

std::string ItemStatUI::ValueText(const StatInfo& info, double total) {
    std::string text = Engine::TextFormat::Format("{0:0.##}", total);
    if (!info.stat) return text;
    // A total equal to the cap is marked too. The comparison uses the unrounded total: with a cap
    // of 50, 49.996 prints as 50 but gets no mark.
    if (const MaxStatConfig* cap = CapOf(info.stat->StatID); cap && !(total < cap->maxStat))
        text = Engine::TextFormat::Format("{0}<color=red> I {1}</color>", text, cap->maxStat);
    return text;
}

bool ItemStatUI::Highlighted(const StatInfo& info) {
    if (!info.stat) return false;
    // A row without saved levels counts as level 1, so only the configured mark or a booster can
    // highlight it.
    const int level = info.statInstance ? info.statInstance->levelStat : 1;
    if (level > 1 || info.stat->highlight) return true;
    // Only a booster with the stat's own id highlights the row, whereas Total adds every non-null
    // booster in the list.
    for (const auto& booster : info.BoosterStats)
        if (booster && booster->StatID() == info.stat->StatID) return true;
    return false;
}

void ItemStatUI::ApplyHighlight(const StatInfo& info) {
    const Engine::Color color = Highlighted(info) ? HighlightColor : NormalColor;
    if (labelNameStat) labelNameStat->color = color;
    if (value) value->color = color;
}

void ItemStatUI::setData(const std::shared_ptr<StatInfo>& data) {
    _data = data;
    // Stops a count left from earlier data, whose setter would otherwise overwrite the text
    // written below. It comes before the null check so that a row given no data stops counting as
    // well.
    counting_.Kill();
    if (!data || !data->stat) return;
    const StatItem* item = data->stat->statItem();
    if (icon && item)
        if (auto picture = item->Icon()) icon->sprite = picture->ToShapeSprite();
    const double total = Total(*data);
    if (value) value->SetText(ValueText(*data, total));
    _currentValue = total;
    if (labelNameStat) labelNameStat->SetText(item ? item->Name() : data->stat->StatID);
    ApplyHighlight(*data);
    if (bg) bg->SetActive(Index() % 2 == 0);
}

void ItemStatUI::UpdateData(const std::shared_ptr<StatInfo>& data) {
    if (!data || !data->stat) return;
    const double total = Total(*data);
    // The earlier count is completed before _currentValue is read, so that its OnComplete can
    // store the total the new count starts from.
    counting_.Complete();
    // The count runs over whole numbers cut toward zero: from 12.7 to 15.9 it shows 12 up to 15,
    // and OnComplete then writes 15.9.
    const int from = int(std::trunc(_currentValue));
    const int to = int(std::trunc(total));
    shownCount_ = from;
    Engine::Ref<ItemStatUI> self(this);
    counting_ = Engine::Tween::To<int>([self] { return self ? self->shownCount_ : 0; },
                                       [self](int v) {
                                           if (!self) return;
                                           self->shownCount_ = v;
                                           if (self->value)
                                               self->value->SetText(Engine::TextFormat::Format("{0:N0}", v));
                                       },
                                       to, 1.5f)
                    .ChangeStartValue(from)
                    .SetUnscaled()
                    .SetTarget(this)
                    .OnComplete([self, data, total] {
                        // The lambda shares ownership of data, which keeps the StatInfo alive
                        // until the count ends. The total is the one computed when the count
                        // began.
                        if (!self) return;
                        if (self->value) self->value->SetText(ValueText(*data, total));
                        self->_currentValue = total;
                    });
    ApplyHighlight(*data);
    if (arrow) arrow->SetActive(true);
}

// setData does not touch the arrow, so this is what clears it before the row is shown again.
void ItemStatUI::OnDisable() {
    if (arrow) arrow->SetActive(false);
}

namespace {

using Quorvale::Scripts::UI::CreateLabel;
using Quorvale::Scripts::UI::CreatePanel;

// A stat line: the icon at the left, the name, and the value at the right with its change arrow.
ENGINE_TEMPLATE("ItemStatUI", [](Engine::GameObject& root, const Engine::TemplateData&) {
    auto* rect = root.AddComponent<Engine::RectTransform>();
    rect->SetSizeDelta({560, 50});
    auto* row = root.AddComponent<ItemStatUI>();
    row->bg = &CreatePanel("bg", &root, {{0, 0}, {560, 50}}, {1, 1, 1, 0.35f})->gameObject();
    row->icon = CreatePanel("icon", &root, {{-245, 0}, {42, 42}}, Engine::Color::white());
    row->labelNameStat =
        CreateLabel("labelNameStat", &root, {{-20, 0}, {360, 50}}, "", 28, Engine::TextAnchor::MiddleLeft);
    row->value = CreateLabel("value", &root, {{160, 0}, {170, 50}}, "", 28, Engine::TextAnchor::MiddleRight);
    Engine::Text* up = CreateLabel("arrow", &root, {{260, 0}, {30, 50}}, "^", 28);
    up->color = {0.1f, 0.6f, 0.2f, 1};
    row->arrow = &up->gameObject();
    up->gameObject().SetActive(false);
});

}  // namespace

}  // namespace GRV::Scripts::Core
