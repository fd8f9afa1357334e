#pragma once
// The story chapter list of the home scene: one row per zone of the level catalogue. Zone 0 is
// always open; zones 1 to 4 open with their unlock flags. Clicking an open row starts the way to a
// story run: a saved run of that zone that may be continued is offered in a confirm dialog
// (continue, or start anew), otherwise the character selection opens. The box also carries a
// new-chapter marker driven by the chapters' first-visit flags and a continue marker that the home
// controller switches.

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/game_util/AssetReference.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"

namespace Quorvale::Scripts::UI::StoryMode {

// One zone as the list shows it; built afresh each time the box is enabled.
struct StoryModeData {
    int storyId = 0;  // the 0-based zone index; chapter number = storyId + 1
    std::string storyName;
    std::string storyChapter;
    bool isLock = false;
    std::string unlockDes;
    GRV::Scripts::Core::AssetReference zoneBackground;

    bool operator==(const StoryModeData& other) const { return storyId == other.storyId; }
    bool operator<(const StoryModeData& other) const { return storyId < other.storyId; }
};

class ItemStory : public ZentrikEngine::UI::BaseItem<StoryModeData> {
public:
    Engine::Ref<Engine::Text> txtChapter;
    Engine::Ref<Engine::Text> txtNameChapter;
    Engine::Ref<Engine::GameObject> objUnlock;  // the lock overlay
    Engine::Ref<Engine::Text> txtUnlockZone;
    Engine::Ref<Engine::Image> imgBackground;
    Engine::SharedEvent* onCloseChooseCharacter = nullptr;  // raised when the character selection closes
    Engine::Ref<Engine::Button> _button;

    void setData(const StoryModeData& data) override;
    // Re-writes the two localized labels.
    void UpdateData();
    void UnlockZone(bool isUnlock);
    // The row's click.
    void SetCurrentZoneData();
    void OnCloseChooseCharacter();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Offers to continue the saved run of this zone, or opens the character selection.
    void CurrentSelectZoneToContinue();
    uint32_t closeListener_ = 0;
    uint32_t languageListener_ = 0;
    bool listening_ = false;
};

class BoxStoryMode : public ZentrikEngine::UI::BaseBox<ItemStory, StoryModeData> {
public:
    Engine::Ref<Engine::GameObject> mainStory;
    Engine::Ref<Engine::GameObject> footerMain;
    Engine::Ref<ZentrikEngine::UI::UIElement> layerStory;
    Engine::Ref<Engine::GameObject> objContinue;
    Engine::Ref<Engine::GameObject> txtNewObj;
    GRV::Scripts::Core::AssetReference storyModeBackground;
    Engine::Ref<Engine::Image> imgStoryBackground;
    bool _isShowStory = false;

    void SetContinue(bool isActive);
    // Opens or closes the chapter layer.
    void ShowStoryMode();
    void UnlockZone2() { UnlockZone(1); }
    void UnlockZone3() { UnlockZone(2); }
    void UnlockZone4() { UnlockZone(3); }
    void UnlockZone5() { UnlockZone(4); }
    void ShowTextNewListener(bool dataShow);

    // The rows in data order.
    const std::vector<Engine::Ref<ItemStory>>& rows() const { return items; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitData();
    void UnlockZone(int zoneIndex);
    void ShowNewObj(bool isShow);
    void ShowTextUnlockNewZone();
    std::vector<std::function<void()>> detach_;
};

}  // namespace Quorvale::Scripts::UI::StoryMode
