/*
 * Draws the character tabs, the starting-weapon list and the rank and upgrade boxes from shared
 * variables, the save data and the item configuration. The chosen indices are shared variables: a
 * click on a row only writes that row's index, and the listeners attached in OnEnable then redraw
 * the tabs, the weapon markers and the weapon card. Confirming a weapon rewrites the weapon slots
 * of the run record in place and raises its variable. OnDisable detaches each listener from the
 * very variable it was added to, so that variable is remembered on attaching.
 */
#include "screens/home/CharacterTabs.h"

#include "data/config/GameConfig.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/WeaponInstance.h"
#include "engine/Localization.h"
#include "engine/TextFormat.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/StringUtils.h"

namespace GRV::Scripts::Core {

using namespace Quorvale::Scripts::SoScript::SaveData;
using Engine::Localization;

namespace {

VariablesAndEventsRegister* Reg() {
    return VariablesAndEventsRegister::Instance();
}

// Null when the register, its variable or the save itself is absent. Callers hold the returned
// shared pointer while they use entries of the save, which keeps those entries alive.
std::shared_ptr<MainGameData> Main() {
    VariablesAndEventsRegister* reg = Reg();
    return reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
}

// The result points into main->listCharacter, so it is valid only while the save lives and that
// list is not changed. Null stands for both "no save" and "not owned".
const CharacterInventorySave* Owned(const MainGameData* main, const std::string& id) {
    if (!main) return nullptr;
    for (const CharacterInventorySave& entry : main->listCharacter)
        if (entry.characterId == id) return &entry;
    return nullptr;
}

std::shared_ptr<CharacterInstanceSave> RunRecord() {
    VariablesAndEventsRegister* reg = Reg();
    return reg && reg->userDataVariable ? reg->userDataVariable->Value() : nullptr;
}

// Without an icon the image keeps the sprite it has.
void ShowIcon(Engine::Image* image, const std::optional<Quorvale::Scripts::SoScript::ItemIcon>& icon) {
    if (image && icon) image->sprite = icon->ToShapeSprite();
}

}  // namespace

// ---------------- the character tab ----------------

void CharacterTabItemUI::OnEnable() {
    // A filled listened_ means the listener is already attached, so a repeated enable does not add
    // a second one. It also keeps the variable for OnDisable, even if the public pointer is
    // reassigned in between.
    if (!currentChooseCharacterIndex || listened_) return;
    listened_ = currentChooseCharacterIndex;
    listener_ = listened_->AddListener([this] { UpdateView(); });
}

void CharacterTabItemUI::OnDisable() {
    if (listened_) listened_->RemoveListener(listener_);
    listened_ = nullptr;
    HideBadges();
}

void CharacterTabItemUI::HideBadges() {
    for (Engine::GameObject* badge :
         {chooseLayer.Get(), bestOfDay.Get(), lockLayer.Get(), canBuyCharacter.Get(), canUpgrade.Get()})
        if (badge) badge->SetActive(false);
    if (iconComingSoon) iconComingSoon->gameObject().SetActive(false);
}

void CharacterTabItemUI::setData(const CharacterItem* const& data) {
    BaseItem::setData(data);
    if (data) gameObject().SetName("Tab" + data->ID);
    UpdateView();
}

void CharacterTabItemUI::UpdateView() {
    const CharacterItem* character = _data;
    // All badges go off first, so the branches below only have to switch on what applies, and a
    // row bound to another character keeps no badge of the last one.
    HideBadges();
    if (!character) return;
    if (iconClass && character->classCharacter) ShowIcon(iconClass.Get(), character->classCharacter->Icon());
    if (chooseLayer && currentChooseCharacterIndex && currentChooseCharacterIndex->Value() == Index())
        chooseLayer->SetActive(true);
    if (skeletonView) {
        skeletonView->gameObject().SetActive(true);
        skeletonView->sprite = character->skeletonData.ToShapeSprite();
    }
    std::shared_ptr<MainGameData> main = Main();
    // Coming soon is tested before ownership: such a character shows the lock and neither the buy
    // nor the upgrade badge, whatever the save says.
    if (character->isComingSoon) {
        if (lockLayer) lockLayer->SetActive(true);
    } else if (Owned(main.get(), character->ID)) {
        if (canUpgrade) canUpgrade->SetActive(CanUpgradeCharacter());
        if (bestOfDay) bestOfDay->SetActive(IsShowBestOfDay());
    } else {
        if (lockLayer) lockLayer->SetActive(true);
        if (canBuyCharacter) canBuyCharacter->SetActive(CanBuyCharacter());
    }
    if (nameCharacterLabel) nameCharacterLabel->SetText(character->Name());
}

// Writes the index and draws nothing itself. The change reaches the tabs through their listeners,
// which is how the tab chosen before drops its marker too.
void CharacterTabItemUI::Choose() {
    if (currentChooseCharacterIndex) currentChooseCharacterIndex->SetValue(Index());
}

void CharacterTabItemUI::OnChooseClassInfo() {
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<MainGameData> main = Main();
    if (!reg || !main || !_data || !reg->infoClassCharacterEventDataVariable) return;
    auto info = std::make_shared<ClassItemInfo>();
    info->item = _data->classCharacter;
    // Classes are compared by object identity, so two class items with equal contents would still
    // count as different. Saved ids that GetCharacter cannot resolve are skipped.
    for (const CharacterInventorySave& owned : main->listCharacter)
        if (const CharacterItem* character = GRVUltis::GetCharacter(owned.characterId);
            character && character->classCharacter.Get() == _data->classCharacter.Get())
            info->unlockedCharacters.emplace_back(const_cast<CharacterItem*>(character));
    auto request = std::make_shared<Quorvale::Scripts::UI::InfoClassCharacter::InfoClassCharacterEventData>();
    request->classItemInfo = info;
    reg->infoClassCharacterEventDataVariable->SetValue(request);
}

// Compares the upgrade cards held with the price of the next level only. With
// characterLevelUpgrade 2, the row whose levelNeeded is 3 decides; if its numberOfPieces is 10,
// then 10 cards are enough and 9 are not. When no row exists for the next level the answer is
// false.
bool CharacterTabItemUI::CanUpgradeCharacter() const {
    std::shared_ptr<MainGameData> main = Main();
    const CharacterInventorySave* owned = _data ? Owned(main.get(), _data->ID) : nullptr;
    if (!owned) return false;
    const int cards = main->inventory ? main->inventory->GetQuantity(GRVUltis::Constant::UPGRADE_CARD_ID,
                                                                     CategoryItem::Common)
                                      : 0;
    for (const PieceConfig& row : _data->listPieceConfig)
        if (row.levelNeeded == owned->characterLevelUpgrade + 1) return cards >= row.numberOfPieces;
    return false;
}

bool CharacterTabItemUI::CanBuyCharacter() const {
    if (!_data) return false;
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<MainGameData> main = Main();
    const int64_t gems = reg && reg->currentGem ? reg->currentGem->Value() : 0;
    // The rules are alternatives, so the first one that is met settles it. Pieces are saved under
    // the character's ID plus a suffix: for ID "C1" the entry looked for is "C1_Pieces". Without a
    // save only the gem rule can succeed.
    for (const CharacterUnlockRule& rule : _data->characterUnlockRule) {
        if (rule.unlockRule == UnlockRule::Currency && gems >= rule.gemValue) return true;
        if (rule.unlockRule == UnlockRule::PiecesCharacter && main)
            for (const CharacterPiecesInstanceSave& pieces : main->listCharacterPieces)
                if (pieces.characterPiecesId == _data->ID + "_Pieces" &&
                    pieces.piecesQuantity >= rule.piecesCharacterValue.valueItem)
                    return true;
    }
    return false;
}

bool CharacterTabItemUI::IsShowBestOfDay() const {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg || !_data || reg->modeGame->Value() == PlayMode::Endless) return false;
    const int zone = reg->currentZoneLevel->Value();
    std::shared_ptr<MainGameData> main = Main();
    if (!main) return false;
    // The story record of the zone (a reused endless record carries zone index 0 as well).
    std::shared_ptr<ZoneInstanceSave> record = main->GetListZoneSave(PlayMode::Story, zone);
    if (!record) return false;
    // The entry has to match the zone as well as the character, so a clear noted for another zone
    // in the same record does not light the badge.
    for (const ClearZoneStoryModeData& cleared : record->listCharacterClearZone)
        if (cleared.characterId == _data->ID && cleared.zoneId == zone) return true;
    return false;
}

// ---------------- the starting-weapon choice ----------------

void BoxSelectWeapon::OnEnable() {
    if (!selectWeaponIndex || listened_) return;
    listened_ = selectWeaponIndex;
    listener_ = listened_->AddListener([this] { ShowDataBoxInfo(); });
}

void BoxSelectWeapon::OnDisable() {
    if (listened_) listened_->RemoveListener(listener_);
    listened_ = nullptr;
    // Leaving the box uses up the new-weapon notice. With the value emptied, rows enabled later
    // return early from OnUpdateNotice.
    if (VariablesAndEventsRegister* reg = Reg(); reg && reg->noticeUnlockNewWeaponVariable)
        reg->noticeUnlockNewWeaponVariable->SetValue(std::nullopt);
}

void BoxSelectWeapon::ShowDataBoxInfo() {
    const int index = selectWeaponIndex ? selectWeaponIndex->Value() : 0;
    // An index outside the list, or an empty list, leaves the card as it was.
    if (index >= 0 && size_t(index) < _infos.size())
        ShowWeaponCard(_infos[size_t(index)].defaultWeapon.Get());
}

void BoxSelectWeapon::ShowWeaponCard(const WeaponItem* weapon) {
    if (!weapon) return;
    if (boxInfoItemName) boxInfoItemName->SetText(weapon->Name());
    if (boxInfoItemDescription)
        boxInfoItemDescription->SetText(StringUtils::ReplaceTag(weapon->Description(), "{tag}", "black"));
    ShowIcon(boxInfoItemIcon.Get(), weapon->Icon());
}

void BoxSelectWeapon::Select() {
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<CharacterInstanceSave> record = RunRecord();
    const int index = selectWeaponIndex ? selectWeaponIndex->Value() : 0;
    const WeaponItem* weapon =
        index >= 0 && size_t(index) < _infos.size() ? _infos[size_t(index)].defaultWeapon.Get() : nullptr;
    // A non-null record implies that reg and its userDataVariable exist, since RunRecord reads
    // through both; the Raise below relies on that.
    if (record && record->inventory && weapon) {
        auto& slots = record->inventory->slots;
        // Removing the old weapon slots before adding the new one is what keeps the run at a
        // single weapon. Slots of other categories and null slots stay, in their order.
        slots.erase(
            std::remove_if(slots.begin(), slots.end(),
                           [](const auto& slot) { return slot && slot->cateGory == CategoryItem::Weapon; }),
            slots.end());
        auto instance = std::make_shared<WeaponInstance>();
        instance->weaponID = weapon->ID;
        instance->levelWeapon = 1;
        auto slot = std::make_shared<SlotInventory>();
        slot->item = weapon->ID;
        slot->cateGory = CategoryItem::Weapon;
        slot->quantity = 1;
        slot->dataExtend = instance;
        slots.push_back(slot);
        // The record was edited in place and the variable still holds the same pointer, so
        // listeners are notified explicitly instead of through SetValue.
        reg->userDataVariable->Raise();
    }
    // The panel closes even when no weapon could be written.
    if (auto* panel = GetComponent<ZentrikEngine::UI::UIElement>()) panel->close();
}

void ItemSelectWeapon::OnEnable() {
    VariablesAndEventsRegister* reg = Reg();
    // An empty detach_ means nothing is attached yet. Each entry captures the variable and the
    // listener id it belongs to, so OnDisable can undo exactly these registrations.
    if (detach_.empty()) {
        if (Engine::IntVariable* index = selectWeaponIndex) {
            auto id = index->AddListener([this] { UpdateSelect(); });
            detach_.push_back([index, id] { index->RemoveListener(id); });
        }
        if (reg && reg->noticeUnlockNewWeaponVariable) {
            auto* notice = reg->noticeUnlockNewWeaponVariable.Get();
            auto id = notice->AddListener([this] { OnUpdateNotice(); });
            detach_.push_back([notice, id] { notice->RemoveListener(id); });
        }
    }
    // The notice may have been set before this row was listening, so it is read once here.
    OnUpdateNotice();
}

void ItemSelectWeapon::OnDisable() {
    for (auto& detach : detach_) detach();
    detach_.clear();
    if (iconNoticeNewWeaponUnlock) iconNoticeNewWeaponUnlock->SetActive(false);
}

void ItemSelectWeapon::setData(const ListWeaponItem& data) {
    BaseItem::setData(data);
    gameObject().SetName("WeaponRow" + std::to_string(Index()));
    UpdateSelect();
    const WeaponItem* weapon = data.defaultWeapon.Get();
    if (weapon) {
        ShowIcon(icon.Get(), weapon->Icon());
        if (nameLabel) nameLabel->SetText(weapon->Name());
    }
    std::shared_ptr<CharacterInstanceSave> record = RunRecord();
    // Without a run record the level counts as 1. A row with weaponUnlockLevel 3 is locked at
    // levels 1 and 2 and opens at 3, because the comparison is strict.
    const int level = record ? record->levelCharacterUpgrade : 1;
    const bool locked = level < data.weaponUnlockLevel;
    if (currentButton) currentButton->SetInteractable(!locked);
    if (objLock) objLock->SetActive(locked);
    if (txtLock)
        txtLock->SetText(locked ? Engine::TextFormat::Format(
                                      "{0} {1}", Localization::Translate("name/txt_unlock_weapon_level"),
                                      data.weaponUnlockLevel)
                                : std::string());
    if (weapon) ShowIcon(boxRank.Get(), Quorvale::Scripts::UI::Characters::RankFrame(weapon->rank));
}

// Runs on each listening row when the chosen index changes, so moving the focus also takes the
// new-weapon mark off rows that were not clicked.
void ItemSelectWeapon::UpdateSelect() {
    if (selectWeapon) selectWeapon->SetActive(selectWeaponIndex && selectWeaponIndex->Value() == Index());
    if (iconNoticeNewWeaponUnlock) iconNoticeNewWeaponUnlock->SetActive(false);
}

// Marks the row when the notice names its weapon and the character of the current run. If there is
// no notice, or it belongs to another character, the mark is left as it stands.
void ItemSelectWeapon::OnUpdateNotice() {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg || !reg->noticeUnlockNewWeaponVariable) return;
    const auto& notice = reg->noticeUnlockNewWeaponVariable->Value();
    const WeaponItem* weapon = _data.defaultWeapon.Get();
    std::shared_ptr<CharacterInstanceSave> record = RunRecord();
    if (!notice || !weapon || !notice->weaponUnlock || !record || notice->characterID != record->characterID)
        return;
    if (iconNoticeNewWeaponUnlock)
        iconNoticeNewWeaponUnlock->SetActive(notice->weaponUnlock->ID == weapon->ID);
}

void ItemSelectWeapon::Select() {
    if (selectWeaponIndex) selectWeaponIndex->SetValue(Index());
}

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::UI::Characters {

using GRV::Scripts::Core::CharacterItem;
using GRV::Scripts::Core::ListWeaponItem;

// The rank is a 0-based index into rankIcon: with 4 entries, ranks 0 to 3 give a frame, while -1
// and 4 give nullopt. Callers then keep the frame already shown.
std::optional<SoScript::ItemIcon> RankFrame(int rank) {
    const GRV::Scripts::Core::GameConfig* config = GRV::Scripts::Core::GameConfig::Instance();
    if (!config || rank < 0 || size_t(rank) >= config->rankIcon.size()) return std::nullopt;
    return config->rankIcon[size_t(rank)].iconRank;
}

void BoxRankWeaponSelect::UpdateRankWeapon(int rank) {
    if (auto frame = RankFrame(rank); frame && boxRank) boxRank->sprite = frame->ToShapeSprite();
}

void BoxRankWeaponSelect::ShowNoticeUnlockNewWeapon() {
    if (iconNoticeNewWeaponUnlock) iconNoticeNewWeaponUnlock->SetActive(true);
}

void BoxRankWeaponSelect::HideNoticeUnlockNewWeapon() {
    if (iconNoticeNewWeaponUnlock) iconNoticeNewWeaponUnlock->SetActive(false);
}

namespace {

// Description entry `index` of a character (one per upgrade level); empty past the list.
std::string DescriptionEntry(const CharacterItem& character, int index) {
    if (index < 0 || size_t(index) >= character.Descriptions.size()) return {};
    return character.Descriptions[size_t(index)].Value().Value();
}

}  // namespace

// The entry for level n sits at index n - 1, so currentLevel itself is the index of the level
// after. With currentLevel 2, txtInfo1 shows entry 1 and txtInfo2 entry 2. At 0 the clamp makes
// both show entry 0, differing only in the tag colour, and an index past the list gives an empty
// text.
void BoxUpgradeCardCharacter::ShowUpgradeCharacter(const CharacterItem& characterItem,
                                                   const std::optional<ListWeaponItem>& weaponItem,
                                                   int currentLevel) {
    if (attachmentModel) attachmentModel->sprite = characterItem.skeletonData.ToShapeSprite();
    if (txtInfo1)
        txtInfo1->SetText(StringUtils::ReplaceTag(
            DescriptionEntry(characterItem, std::max(0, currentLevel - 1)), "{tag}", "black"));
    if (txtInfo2)
        txtInfo2->SetText(
            StringUtils::ReplaceTag(DescriptionEntry(characterItem, currentLevel), "{tag}", "#0C9600"));
    const GRV::Scripts::Core::WeaponItem* weapon = weaponItem ? weaponItem->defaultWeapon.Get() : nullptr;
    // The weapon part is switched off when the upgrade unlocked no weapon, so its old name, icon
    // and frame need no clearing before the early return.
    if (boxWeapon) boxWeapon->SetActive(weapon != nullptr);
    if (!weapon) return;
    if (auto frame = RankFrame(weapon->rank); frame && boxRank) boxRank->sprite = frame->ToShapeSprite();
    if (iconWeapon)
        if (auto icon = weapon->Icon()) iconWeapon->sprite = icon->ToShapeSprite();
    if (txtNameOfWeapon)
        txtNameOfWeapon->SetText(Engine::Localization::Translate("des/txt_upgrade_unlock_character") + " " +
                                 weapon->Name());
}

}  // namespace Quorvale::Scripts::UI::Characters
