#pragma once
// The seasonal event: a small shop paid in seasonal hats ("NoelHat" of the account inventory). Its
// rows, from the event's configuration asset, sell gems, upgrade cards or the event character for
// hats; the video row grants hats for a rewarded video, a limited number per calendar day.
//
// The daily allowance is full until the first video of a day; "LastTimeWatchFree" then marks that
// day's local midnight and "WatchCountToday" counts down with every video reward the player
// confirms; from the next local midnight a refresh restores the allowance.

#include <cstdint>

#include "engine/DateTime.h"
#include "engine/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"
#include "screens/home/NoelEventDataContainer.h"

namespace Quorvale::Scripts::UI::Noel {

using SoScript::Noel::NoelEventItemData;

// Raised on the event bus after a hat purchase of gems or cards (no listener in the game).
struct NoelEventBoughtItem {
    const SoScript::Noel::NoelEventItemData* NoelEventItemData = nullptr;
};
// Raised after each confirmed video reward, with the videos left today.
struct NoelEventWatchVideo {
    int CountReward = 0;
};

// One row: its icon (or the event character's picture), what it grants and its price, the
// "affordable" notice, the hat buy button, and the video button of the video row.
class NoelEventItem : public ZentrikEngine::UI::BaseItem<NoelEventItemData*> {
public:
    Engine::Ref<Engine::Image> imgIcon, skeletonAddressable;
    Engine::Ref<Engine::Text> txtValue, txtPriceValue, txtWatchVideo;
    Engine::Ref<Engine::GameObject> objNoticeBought;
    Engine::Ref<Engine::Button> btnBought, btnBoughtWatchVideo;
    int _maxWatchVideoInDay = 0;
    std::function<void(NoelEventItemData*)> OnBuyEvent;

    void setData(NoelEventItemData* const& data) override;
    // The buy button takes a press and the notice shows exactly when the player has price hats.
    void CheckEnableButtonBuyNormal(int64_t price);
    void UpdateCountWatchVideo(int current);
    // The action of both buttons.
    void OnBuyItem();
    void LogEventCloud() {}

protected:
    void Update() override;
};

class NoelEvent : public ZentrikEngine::UI::BaseBox<NoelEventItem, NoelEventItemData*> {
public:
    Engine::Ref<Engine::Text> txtCurrentNoelHat;
    int _countWatchVideo = 0;  // videos left today
    Engine::DateTime _lastTimeWatchVideo;
    int _maxWatchVideo = 5;

    void UpdateView();
    void UpdateTextNoelHat();
    void OnBuyItem(NoelEventItemData* row);
    void StartWatchVideo();
    void RewardNormal(NoelEventItemData* row);
    void ClaimReward();
    // Every row is given the screen's buy notice before it shows its data.
    void setDataItem(NoelEventItemData* const& data, NoelEventItem& row) override;

protected:
    void OnEnable() override;
};

// The panel holder; no behaviour of its own.
class PanelNoelEvent : public Engine::Component {
public:
    Engine::Ref<ZentrikEngine::UI::UIElement> contentData;
};

// The hats of the account inventory.
int64_t NoelHats();
// The time left to the game clock's next midnight, "hh:mm:ss".
std::string TimeToMidnight();

// Builds the event panel (switched off) under the home canvas and the home screen's button that
// opens it ("ButtonNoelEvent").
PanelNoelEvent* BuildNoelEvent(Engine::GameObject& canvas);

}  // namespace Quorvale::Scripts::UI::Noel
