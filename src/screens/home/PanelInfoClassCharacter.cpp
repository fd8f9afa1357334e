/*
 * Turns the posted class request into tier lines when the panel is enabled. OnEnable copies the
 * counts and text into one data object per tier, and setData formats and colours a row from that
 * object alone.
 */
#include "screens/home/PanelInfoClassCharacter.h"

#include <vector>

#include "data/config/VariablesAndEventsRegister.h"
#include "engine/TextFormat.h"
#include "screens/home/InfoClassCharacterEventData.h"

namespace Quorvale::Scripts::UI::InfoClassCharacter {

void InfoClassCharacterItem::setData(const std::shared_ptr<InfoClassCharacterItemData>& data) {
    _data = data;
    if (!data || !txtDes) return;
    txtDes->SetText(Engine::TextFormat::Format("{0}/{1}: {2}", data->currentIndex + 1, data->totalDes,
                                               data->itemDesInfo));
    // Adding 1 turns the index into the tier's number: with 2 owned characters, indexes 0 and 1
    // are coloured as reached and index 2 is not.
    txtDes->color = data->currentIndex + 1 <= data->totalCountUnlockCharacter ? effectColor : normalColor;
}

void PanelInfoClassCharacter::OnEnable() {
    auto* reg = GRV::Scripts::Core::VariablesAndEventsRegister::Instance();
    if (!reg || !reg->infoClassCharacterEventDataVariable) return;
    const auto& request = reg->infoClassCharacterEventDataVariable->Value();
    const GRV::Scripts::Core::ClassItemInfo* info = request ? request->classItemInfo.get() : nullptr;
    const GRV::Scripts::Core::ClassItem* item = info && info->item ? info->item.Get() : nullptr;
    std::vector<std::shared_ptr<InfoClassCharacterItemData>> lines;
    if (item) {
        // Four descriptions give 3 tiers. The cast precedes the subtraction, so an empty list
        // gives -1 and the loop is skipped.
        const int tiers = int(item->Descriptions.size()) - 1;
        for (int i = 0; i < tiers; ++i) {
            auto line = std::make_shared<InfoClassCharacterItemData>();
            line->totalCountUnlockCharacter = int(info->unlockedCharacters.size());
            line->totalDes = tiers;
            line->currentIndex = i;
            line->itemDesInfo = item->Descriptions[size_t(i) + 1].Value().Value();
            lines.push_back(std::move(line));
        }
    }
    // Without a request or class item, an empty list is still handed over.
    SetDataSource(std::move(lines));
}

}  // namespace Quorvale::Scripts::UI::InfoClassCharacter
