/*
 * Builds a group of three tabs and three panels under a switched-off root and checks which panel
 * is on, which tab counts as pressed and what the listeners hear. Each test switches the root on
 * once its settings are in place. Two vectors collect the indices, one fed by the tabs and one by
 * the group, so a test can compare the whole sequence of notifications.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/GameObject.h"
#include "framework/ui/UIElement.h"
#include "framework/ui/ZentrikGroupTab.h"
#include "framework/ui/ZentrikTab.h"
#include "support/EngineFixture.h"

using namespace ZentrikEngine::UI;
using Engine::GameObject;

namespace {

class TabGroupTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        root = GameObject::Create("tabs");
        // Off before the group is added, so a test can still set the group's fields before its
        // first enabling, as the second test does with currentTab.
        root->SetActive(false);
        group = root->AddComponent<ZentrikGroupTab>();
        for (int i = 0; i < 3; ++i) {
            auto* tab = GameObject::Create("tab", root)->AddComponent<ZentrikTab>();
            tab->eventOnPressed.AddListener([this](int index) { pressed.push_back(index); });
            group->groupTab.emplace_back(tab);
            auto* panel = GameObject::Create("panel", root);
            // Only the middle panel carries a UIElement, so both kinds of panel get hidden in the
            // first test: 1 through its element, 0 without one.
            if (i == 1) panel->AddComponent<UIElement>();
            group->groupLayer.emplace_back(panel);
        }
        group->onChooseIndex.AddListener([this](int index) { chosen.push_back(index); });
    }
    bool Shown(int i) const { return group->groupLayer[size_t(i)]->activeSelf(); }
    GameObject* root = nullptr;
    ZentrikGroupTab* group = nullptr;
    std::vector<int> pressed, chosen;
};

TEST_F(TabGroupTest, ChoosingATabShowsOnlyItsPanel) {
    root->SetActive(true);
    group->changeTab(2, true);
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));  // closed through its UIElement (no tween: at once)
    EXPECT_TRUE(Shown(2));
    EXPECT_EQ(pressed, (std::vector<int>{2}));
    EXPECT_TRUE(group->groupTab[2]->Pressed());
    EXPECT_FALSE(group->groupTab[0]->Pressed());

    // A tab's click goes through its group, with its index given by reloadTabs.
    group->groupTab[1]->performClick();
    EXPECT_EQ(group->CurrentTab(), 1);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    // With false as the second argument the group's listeners hear nothing, so the list still ends
    // with the 1 of the click.
    group->changeTab(0, false);
    EXPECT_EQ(chosen, (std::vector<int>{2, 1}));
}

TEST_F(TabGroupTest, EnablingAgainRefreshesOnlyWhenAsked) {
    group->AtleastOneTabChoosed = true;
    group->currentTab = 2;
    root->SetActive(true);
    Frames(2);  // first frame: currentTab is not 0, nothing chosen
    EXPECT_TRUE(chosen.empty());
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(group->CurrentTab(), 2);
    group->refreshPageOnEnable = true;
    root->SetActive(false);
    // With the flag set, enabling falls back to tab 0 and announces it, although tab 2 was
    // current.
    root->SetActive(true);
    EXPECT_EQ(chosen, (std::vector<int>{0}));
    EXPECT_EQ(group->CurrentTab(), 0);
}

}  // namespace
