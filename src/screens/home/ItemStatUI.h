#pragma once
// One line of a character's stat list (the level-up box, the in-run shop and the pause box show
// it): the stat's icon, name and total value, highlighted when the stat was raised, boosted or is
// marked, with a red cap mark once the total reaches the stat's configured maximum, and a counting
// animation when the stat box re-values the row after a raise.
//
// The total is the stat's base value for its saved levels at the hero's upgrade level (1 outside a
// run) plus its boosters: flat ones as they are, percent ones as a share of the base.

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseItem.h"
#include "screens/run/StatInfo.h"

namespace GRV::Scripts::Core {

class ItemStatUI : public ZentrikEngine::UI::BaseItem<std::shared_ptr<StatInfo>> {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> value;
    Engine::Ref<Engine::Text> labelNameStat;
    Engine::Ref<Engine::GameObject> bg;
    Engine::Ref<Engine::GameObject> arrow;
    double _currentValue = 0;  // the total last shown; the next count starts here

    // Fills the row at once.
    void setData(const std::shared_ptr<StatInfo>& data) override;
    // Counts the value text from the total last shown to the new one in 1.5 s of real time, then
    // shows it with its cap mark; highlights at once and shows the arrow.
    void UpdateData(const std::shared_ptr<StatInfo>& data);

    // The stat's total as the row shows it (unrounded, never clamped to the cap).
    static double Total(const StatInfo& info);
    // The total as "0.##", followed by the red cap mark when the stat has a cap and the total is
    // not below it.
    static std::string ValueText(const StatInfo& info, double total);
    // Raised above level 1, boosted, or marked by its configuration.
    static bool Highlighted(const StatInfo& info);

    static constexpr Engine::Color HighlightColor{0.58f, 0, 1, 1};
    static constexpr Engine::Color NormalColor{0, 0, 0, 1};

protected:
    void OnDisable() override;

private:
    void ApplyHighlight(const StatInfo& info);

    Engine::TweenHandle counting_;
    int shownCount_ = 0;  // the integer the count shows now
};

}  // namespace GRV::Scripts::Core
