#pragma once
// A strip of tabs over the level-up screens' panels, and the plain card view of an item with its
// price. They carry data only; nothing fills them yet.

#include <memory>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/UIElement.h"

namespace GRV::Scripts::Core {

// The view of an item card: its icon, its weapon stat lines and its price.
class CardItemUI : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    std::vector<Engine::Ref<Engine::GameObject>> weaponStats;
    Engine::Ref<Engine::Text> price;
};

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::UI::LevelUp {

struct TabConfigs {
    int index = 0;
};

struct InformationTab {
    int index = 0;
    bool enable = false;
    bool operator==(const InformationTab&) const = default;
};

// A tab. Shown with data, it becomes pressable 0.1 s of game time later exactly when its tab is
// enabled; the wait counts scaled time, so it does not end while the run is frozen.
class ItemTab : public ZentrikEngine::UI::BaseItem<std::shared_ptr<InformationTab>> {
public:
    std::vector<TabConfigs> tabConfigs;
    Engine::Ref<Engine::Button> button;

    // Keeps the tab and writes its index as a diagnostic line.
    void setData(const std::shared_ptr<InformationTab>& data) override;

protected:
    void OnEnable() override;
};

class BoxTabs : public ZentrikEngine::UI::BaseBox<ItemTab, std::shared_ptr<InformationTab>> {
public:
    Engine::Ref<ZentrikEngine::UI::UIElement> inventoryElement;
    Engine::Ref<ZentrikEngine::UI::UIElement> statsElement;

    void changeTab(int) {}
};

}  // namespace Quorvale::Scripts::UI::LevelUp
