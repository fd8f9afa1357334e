/*
 * Fills a class row and, on a click, wraps the row's own ClassItemInfo in a new request for the
 * register's variable. Rows without data post nothing.
 */
#include "screens/home/ItemClassUI.h"

#include <string>

#include "data/config/VariablesAndEventsRegister.h"
#include "screens/home/InfoClassCharacterEventData.h"

namespace GRV::Scripts::Core {

void ItemClassUI::setData(const std::shared_ptr<ClassItemInfo>& data) {
    _data = data;
    // A null entry has already replaced _data, so clicks do nothing, while the previous icon and
    // count stay visible.
    if (!data) return;
    if (icon && data->item)
        if (auto picture = data->item->Icon()) icon->sprite = picture->ToShapeSprite();
    if (countUnlockTxt) countUnlockTxt->SetText(std::to_string(data->unlockedCharacters.size()));
}

void ItemClassUI::OnClickEvent() {
    VariablesAndEventsRegister* reg = VariablesAndEventsRegister::Instance();
    if (!reg || !reg->infoClassCharacterEventDataVariable || !_data) return;
    auto request = std::make_shared<Quorvale::Scripts::UI::InfoClassCharacter::InfoClassCharacterEventData>();
    request->classItemInfo = _data;
    reg->infoClassCharacterEventDataVariable->SetValue(request);
}

}  // namespace GRV::Scripts::Core
