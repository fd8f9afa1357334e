#pragma once
// The class information panel: one line per bonus tier of a class, "k/N: text", coloured where the
// player's owned characters of the class already reach the tier. A class's descriptions hold its
// general text first and then one text per tier. The panel shows the request current when it is
// enabled; a later request while it stays open does not refresh it.

#include <memory>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"

namespace Quorvale::Scripts::UI::InfoClassCharacter {

struct InfoClassCharacterItemData {
    std::string itemDesInfo;  // the tier's text, translated
    int totalCountUnlockCharacter = 0;
    int totalDes = 0;
    int currentIndex = 0;  // 0-based
};

class InfoClassCharacterItem
    : public ZentrikEngine::UI::BaseItem<std::shared_ptr<InfoClassCharacterItemData>> {
public:
    Engine::Ref<Engine::Text> txtDes;
    Engine::Color normalColor{0.6f, 0.6f, 0.65f, 1};  // a tier not reached yet
    Engine::Color effectColor{1, 0.8f, 0.2f, 1};      // a tier reached

    void setData(const std::shared_ptr<InfoClassCharacterItemData>& data) override;
};

class PanelInfoClassCharacter
    : public ZentrikEngine::UI::BaseBox<InfoClassCharacterItem, std::shared_ptr<InfoClassCharacterItemData>> {
protected:
    void OnEnable() override;
};

}  // namespace Quorvale::Scripts::UI::InfoClassCharacter
