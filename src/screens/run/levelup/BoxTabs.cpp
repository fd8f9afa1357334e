/*
 * Stores a tab's data and, when shown with data, sets its button from the enable flag as it stands
 * once the delay has ended.
 */
#include "screens/run/levelup/BoxTabs.h"

#include "engine/Log.h"
#include "engine/Routine.h"

namespace Quorvale::Scripts::UI::LevelUp {

void ItemTab::setData(const std::shared_ptr<InformationTab>& data) {
    _data = data;
    if (data) Engine::Log::Info("ItemTab: tab ", data->index);
}

void ItemTab::OnEnable() {
    if (!_data) return;
    Invoke("EnableTab", 0.1f, [this] {
        if (button && _data) button->SetInteractable(_data->enable);
    });
}

}  // namespace Quorvale::Scripts::UI::LevelUp
