/*
 * Fills the box in one pass from a character item, skipping widgets that are not assigned; the
 * description goes through UpdateStat, which writes its text as given, so tags must be replaced
 * before the call.
 */
#include "screens/home/BoxUnlockCharacter.h"

#include "data/items/CharacterItem.h"
#include "framework/util/StringUtils.h"

namespace Quorvale::Scripts::UI::Characters {

void BoxUnlockCharacter::ShowUnlockCharacter(const GRV::Scripts::Core::CharacterItem& characterItem) {
    if (txtCharacterName) txtCharacterName->SetText(characterItem.Name());
    if (attachmentModel) attachmentModel->sprite = characterItem.skeletonData.ToShapeSprite();
    UpdateStat(StringUtils::ReplaceTag(characterItem.Description(), "{tag}", "black"));
}

void BoxUnlockCharacter::UpdateStat(const std::string& des) {
    if (characterDescription) characterDescription->SetText(des);
}

}  // namespace Quorvale::Scripts::UI::Characters
