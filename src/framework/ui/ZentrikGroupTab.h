#pragma once
// Switches between panels with a row of tabs: choosing a tab closes every other panel (through its
// UIElement when it has one and is showing) and shows the chosen one, and presses only its tab.

#include <vector>

#include "engine/CallbackList.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "framework/ui/ZentrikTab.h"

namespace ZentrikEngine::UI {

class ZentrikGroupTab : public Engine::Component {
public:
    std::vector<Engine::Ref<ZentrikTab>> groupTab;
    std::vector<Engine::Ref<Engine::GameObject>> groupLayer;  // one panel per tab
    Engine::CallbackList<int> onChooseIndex;
    int currentTab = 0;
    bool AtleastOneTabChoosed = false;
    bool isLockOnEnable = false;
    bool performOnEnable = true;
    bool refreshPageOnEnable = false;
    bool isFirst = true;

    // Gives each tab its list position and this group.
    void reloadTabs();
    void changeTab(int index, bool perform);
    int CurrentTab() const { return currentTab; }
    std::vector<Engine::Ref<ZentrikTab>>& GroupTab() { return groupTab; }
    std::vector<Engine::Ref<Engine::GameObject>>& GroupLayer() { return groupLayer; }

protected:
    void Start() override;
    void OnEnable() override;
};

}  // namespace ZentrikEngine::UI
