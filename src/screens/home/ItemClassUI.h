#pragma once
// The class rows of the character selection: one row per character class with its icon and the
// number of owned characters of that class; pressing a row asks for the class information panel.

#include <memory>

#include "engine/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/BaseItem.h"
#include "screens/home/ClassItemInfo.h"

namespace GRV::Scripts::Core {

class ItemClassUI : public ZentrikEngine::UI::BaseItem<std::shared_ptr<ClassItemInfo>> {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Component> boxAttributes;  // left untouched by these rows
    Engine::Ref<Engine::Text> countUnlockTxt;

    void setData(const std::shared_ptr<ClassItemInfo>& data) override;
    // Posts the class information request for the row's class.
    void OnClickEvent();
};

class BoxBuffClass : public ZentrikEngine::UI::BaseBox<ItemClassUI, std::shared_ptr<ClassItemInfo>> {};

}  // namespace GRV::Scripts::Core
