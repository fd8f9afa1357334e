/*
 * Keeps tabs and panels in step by their shared list position. A click reaches changeTab through
 * the parentTab and _index that reloadTabs writes, so the tabs must be numbered before they are
 * clicked. Start and OnEnable both number them and may then select the first.
 */
#include "framework/ui/ZentrikGroupTab.h"

#include "framework/ui/UIElement.h"

namespace ZentrikEngine::UI {

void ZentrikGroupTab::reloadTabs() {
    for (size_t i = 0; i < groupTab.size(); ++i)
        if (ZentrikTab* tab = groupTab[i].Get()) {
            tab->_index = int(i);
            tab->parentTab = this;
        }
}

void ZentrikGroupTab::changeTab(int index, bool perform) {
    // Raised before currentTab changes, so listeners still read the previous index from it.
    if (perform) onChooseIndex.Invoke(index);
    currentTab = index;
    for (size_t i = 0; i < groupLayer.size(); ++i) {
        Engine::GameObject* panel = groupLayer[i].Get();
        if (int(i) == index || !panel) continue;
        UIElement* element = panel->GetComponent<UIElement>();
        if (panel->activeSelf() && element)
            element->close();
        else
            panel->SetActive(false);
    }
    // An index outside the list, such as -1, shows no panel; the others are already closing.
    if (index >= 0 && size_t(index) < groupLayer.size())
        if (Engine::GameObject* panel = groupLayer[size_t(index)].Get()) {
            if (UIElement* element = panel->GetComponent<UIElement>())
                element->show();
            else
                panel->SetActive(true);
        }
    for (size_t i = 0; i < groupTab.size(); ++i)
        if (ZentrikTab* tab = groupTab[i].Get()) tab->SetPressed(int(i) == index);
}

void ZentrikGroupTab::Start() {
    isFirst = false;
    reloadTabs();
    if (currentTab == 0 && AtleastOneTabChoosed) changeTab(0, performOnEnable);
}

void ZentrikGroupTab::OnEnable() {
    reloadTabs();
    if (AtleastOneTabChoosed) {
        // isFirst stays true until Start, so an earlier enable leaves the first selection to
        // Start.
        if (!isFirst && !isLockOnEnable && (currentTab == 0 || refreshPageOnEnable))
            changeTab(0, performOnEnable);
    } else if (refreshPageOnEnable) {
        for (const auto& tab : groupTab)
            if (tab) tab->SetPressed(false);
    }
}

}  // namespace ZentrikEngine::UI
