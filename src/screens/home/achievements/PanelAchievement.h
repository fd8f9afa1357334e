#pragma once
// The achievement list: every row of the achievement manager's collection, claimable rows first,
// then unclaimed ones, claimed rows at the bottom; a row's claim grants its reward into the main
// record (pieces into the character-pieces records), marks the level claimed in the saved progress
// and saves. The list is rebound on every change of the collection while the panel shows.

#include <any>
#include <cstdint>

#include "data/achievements/AchievementData.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"
#include "screens/home/achievements/ItemAchievementUI.h"

namespace GRV::Scripts::Core {

class PanelAchievement : public ZentrikEngine::UI::BaseBox<ItemAchievementUI, AchievementData*> {
public:
    // The manager's collection of rows; when not set, the shared collection by its asset name.
    AchievementDataCollection* collectionAchievement = nullptr;
    Engine::Ref<ZentrikEngine::UI::UIElement> container;

    // Sorts the rows and, while the panel shows, binds them.
    void OnChangeCollection();
    void Show();
    void Close();
    // The list's row-click action; the item is the clicked ItemAchievementUI.
    void Claim(const std::any& item);
    void Claim(ItemAchievementUI& row);

    // The list order: claimable, then unclaimed, then (for one index) the higher level, then the
    // higher completion ratio, then the lower index.
    static bool ShowsBefore(const AchievementData& a, const AchievementData& b);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The scrolled content takes the height its rows need.
    void FitContent();
    uint32_t collectionListener_ = 0;
    bool listening_ = false;
};

}  // namespace GRV::Scripts::Core
