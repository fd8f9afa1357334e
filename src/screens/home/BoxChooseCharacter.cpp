/*
 * Runs the character selection: browsing, buying, upgrading and starting a run. The index in
 * chooseCharacter picks an entry of _characterItems; ChooseCharacter caches its definition, fills
 * the view, and the later actions work on that cached definition. Showing a character that is not
 * marked as coming soon publishes a new run record through userDataVariable, whose listener
 * refreshes the weapon display. StartNewGame then stores the published record in the zone save and
 * raises startNewGame. The record is a shared pointer, so the variable and the save refer to one
 * object and a change through either is seen by both.
 */
#include "screens/home/BoxChooseCharacter.h"

#include "data/GameManager.h"
#include "data/config/VariablesAndEventsRegister.h"
#include "data/inventory/WeaponInstance.h"
#include "data/items/EnemyCharacterItem.h"
#include "data/save/SaveKeys.h"
#include "engine/Localization.h"
#include "engine/Log.h"
#include "engine/TextFormat.h"
#include "engine/Trace.h"
#include "framework/game_util/GRVUltis.h"
#include "framework/util/StringUtils.h"
#include "run/core/GameCoreManager.h"

namespace GRV::Scripts::Core {

using namespace Quorvale::Scripts::SoScript::SaveData;
using Engine::Localization;

namespace {

// Used both for the coin slot of a new inventory and for currentCoin, which have to start out
// equal.
constexpr int kStartingCoins = 150;

VariablesAndEventsRegister* Reg() {
    return VariablesAndEventsRegister::Instance();
}

// Gives null when the registry, its variable or the value is absent. Callers keep the shared
// pointer while they use what Owned and PiecesOf return, because those point into this object's
// lists.
std::shared_ptr<MainGameData> Main() {
    VariablesAndEventsRegister* reg = Reg();
    return reg && reg->mainGameSaveData ? reg->mainGameSaveData->Value() : nullptr;
}

// Null means the character is not owned. Otherwise the result points at the entry in the save
// itself, so writing through it changes the save.
CharacterInventorySave* Owned(MainGameData* main, const std::string& id) {
    if (!main) return nullptr;
    for (CharacterInventorySave& entry : main->listCharacter)
        if (entry.characterId == id) return &entry;
    return nullptr;
}

// A character can offer a currency rule and another rule side by side. This returns the first that
// is not currency, and the caller still has to tell Avatar from PiecesCharacter.
const CharacterUnlockRule* PiecesRule(const CharacterItem& c) {
    for (const CharacterUnlockRule& rule : c.characterUnlockRule)
        if (rule.unlockRule != UnlockRule::Currency) return &rule;
    return nullptr;
}

const CharacterUnlockRule* GemRule(const CharacterItem& c) {
    for (const CharacterUnlockRule& rule : c.characterUnlockRule)
        if (rule.unlockRule == UnlockRule::Currency) return &rule;
    return nullptr;
}

// The save keys pieces by the character's ID plus a suffix, so "Hero" is looked up as
// "Hero_Pieces". Null means there is no entry, which is shown as a quantity of 0.
CharacterPiecesInstanceSave* PiecesOf(MainGameData* main, const CharacterItem& c) {
    if (!main) return nullptr;
    for (CharacterPiecesInstanceSave& entry : main->listCharacterPieces)
        if (entry.characterPiecesId == c.ID + "_Pieces") return &entry;
    return nullptr;
}

// Finds the catalogue item for a pieces ID, which supplies the pictures; the quantity held comes
// from PiecesOf.
const BaseAbstractItem* PiecesItem(const std::string& id) {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg || !reg->characterPiecesCollection) return nullptr;
    for (const auto& pieces : reg->characterPiecesCollection->listPieces)
        if (pieces && pieces->ID == id) return pieces.Get();
    return nullptr;
}

// Without an icon the image keeps the sprite it has.
void SetIcon(Engine::Image* image, const std::optional<Quorvale::Scripts::SoScript::ItemIcon>& icon) {
    if (image && icon) image->sprite = icon->ToShapeSprite();
}

Engine::Button* ButtonOf(Engine::GameObject* object) {
    return object ? object->GetComponent<Engine::Button>() : nullptr;
}

// The child text of a button object (its caption).
Engine::Text* CaptionOf(Engine::GameObject* object) {
    return object ? object->GetComponentInChildren<Engine::Text>() : nullptr;
}

void SetActive(Engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// ---------------- life ----------------

void BoxChooseCharacter::Awake() {
    BaseBox::Awake();
    // The buttons are looked up once and kept. An object that is not set or has no button leaves
    // null here, which is why later uses test the pointer.
    _buttonBuy = ButtonOf(objButtonBuyCharacter.Get());
    _buttonUpgrade = ButtonOf(objButtonUpgradeCharacter.Get());
    if (boxCharacterUpgrade)
        _boxUpgradeCharacter =
            boxCharacterUpgrade->GetComponent<Quorvale::Scripts::UI::Characters::BoxUpgradeCardCharacter>();
}

void BoxChooseCharacter::OnEnable() {
    VariablesAndEventsRegister* reg = Reg();
    // The index is reset before the listener is added, so the reset does not reach ChooseCharacter
    // through this box's own listener; the direct call further down does that work once the rest
    // is ready.
    if (chooseCharacter) chooseCharacter->SetValue(0);
    _characterItems = GameManager::PlayableCharacters();
    if (chooseCharacter) {
        auto id = chooseCharacter->AddListener([this] { ChooseCharacter(); });
        // The lambda holds the variable itself rather than reading the field again, so the
        // listener is removed from the variable it was added to even if the field has changed
        // since.
        Engine::IntVariable* variable = chooseCharacter;
        detach_.push_back([variable, id] { variable->RemoveListener(id); });
    }
    SetDataSource(_characterItems);
    if (reg && reg->userDataVariable) {
        auto* variable = reg->userDataVariable.Get();
        auto id = variable->AddListener([this] { UpdateWeaponSelect(); });
        detach_.push_back([variable, id] { variable->RemoveListener(id); });
    }
    // Comes after the userDataVariable listener is attached, so that a record published by this
    // call already reaches UpdateWeaponSelect.
    ChooseCharacter();
    // Each time the screen is enabled, the stored upgrade list of the current zone is emptied.
    if (reg && reg->currentZoneLevel) SaveKeys::ListUpgrade.For(reg->currentZoneLevel->Value()).Set({});
}

void BoxChooseCharacter::OnDisable() {
    // Clearing the list after the calls keeps the next OnEnable from adding to detachers that have
    // already run.
    for (auto& detach : detach_) detach();
    detach_.clear();
    SetActive(objBestDay.Get(), false);
}

// ---------------- choosing ----------------

void BoxChooseCharacter::ChooseCharacter() {
    UpdateViewClassInfo();
    const int index = chooseCharacter ? chooseCharacter->Value() : 0;
    // An index outside the list, or an empty list, leaves the shown character and the published
    // run as they are.
    if (index < 0 || size_t(index) >= _characterItems.size()) return;
    const CharacterItem& definition = *_characterItems[size_t(index)];
    std::shared_ptr<MainGameData> main = Main();
    const bool owned = Owned(main.get(), definition.ID) != nullptr;
    if (selectWeaponIndex) selectWeaponIndex->SetValue(0);
    if (nameCharacter) nameCharacter->SetText(definition.Name());
    // Choosing the character already shown ends here, after the weapon index and the name were
    // refreshed. Going on would publish a new run record in place of the present one.
    if (&definition == _cacheChooseCharacter) return;
    _cacheChooseCharacter = &definition;
    // A coming-soon character gets no run record, so userDataVariable keeps its earlier value. The
    // gem button is hidden here because ShowComingSoonCharacter does not touch it.
    if (definition.isComingSoon) {
        ShowComingSoonCharacter();
        SetActive(objButtonBuyCharacter.Get(), false);
        SetActive(objButtonBuyCharacterGem.Get(), false);
        return;
    }
    CheckShowBuyCharacter(definition, owned);
    if (owned) {
        ShowChooseCharacter(definition);
        ShowBestOfDay();
    } else {
        ShowCharacterUnPaid(definition);
        SetActive(objBestDay.Get(), false);
    }
    if (boxRankWeaponSelect) boxRankWeaponSelect->HideNoticeUnlockNewWeapon();
}

void BoxChooseCharacter::ShowComingSoonCharacter() {
    SetActive(attachmentModel ? &attachmentModel->gameObject() : nullptr, false);
    SetActive(comingSoonObj.Get(), true);
    if (txtCharacterLevel) txtCharacterLevel->SetText("1");
    // The key is checked first so that a missing translation clears the text of the character
    // shown before.
    if (descriptionCharacter)
        descriptionCharacter->SetText(Localization::HasKey("name/txt_comingsoon")
                                          ? Localization::Translate("name/txt_comingsoon")
                                          : std::string());
    for (Engine::GameObject* object : {objBestDay.Get(), objButtonUpgradeCharacter.Get(),
                                       objButtonBuyCharacter.Get(), objButtonStart.Get()})
        SetActive(object, false);
    // No record is published on this path, so the weapon listener does not fire and the first
    // default weapon has to be shown directly.
    if (_cacheChooseCharacter && !_cacheChooseCharacter->defaultWeapons.empty())
        UpdateShowWeaponSelectItem(_cacheChooseCharacter->defaultWeapons.front().defaultWeapon.Get());
}

void BoxChooseCharacter::CheckShowBuyCharacter(const CharacterItem& definition, bool isBought) {
    // For an owned character the start button replaces both ways of buying.
    if (isBought) {
        SetActive(objButtonStart.Get(), true);
        SetActive(objButtonBuyCharacter.Get(), false);
        SetActive(objButtonBuyCharacterGem.Get(), false);
        return;
    }
    const CharacterUnlockRule* pieces = PiecesRule(definition);
    const CharacterUnlockRule* gems = GemRule(definition);
    SetActive(objButtonStart.Get(), false);
    SetActive(objButtonBuyCharacter.Get(), pieces != nullptr);
    SetActive(objButtonBuyCharacterGem.Get(), gems != nullptr);
    // The price picture stays hidden unless the pieces branch below turns it on, so an Avatar rule
    // does not show the picture left by another character.
    SetActive(imgPrice ? &imgPrice->gameObject() : nullptr, false);
    std::shared_ptr<MainGameData> main = Main();
    if (pieces) {
        // The button starts out disabled and only the pieces branch can enable it. Under an Avatar
        // rule it stays disabled and its text explains how the character is unlocked.
        if (_buttonBuy) _buttonBuy->SetInteractable(false);
        if (pieces->unlockRule == UnlockRule::Avatar) {
            if (txtPriceValue)
                txtPriceValue->SetText(definition.GetDescription(GRVUltis::Constant::UNLOCK_RULE));
        } else if (pieces->unlockRule == UnlockRule::PiecesCharacter) {
            const CharacterPieces* item = pieces->piecesCharacterValue.characterPiecesItem.Get();
            if (imgPrice) {
                imgPrice->gameObject().SetActive(true);
                if (const BaseAbstractItem* entry = item ? PiecesItem(item->ID) : nullptr)
                    SetIcon(imgPrice.Get(), entry->Icon());
            }
            if (const BaseAbstractItem* card =
                    GRVUltis::GetItem(GRVUltis::Constant::UPGRADE_CARD_ID, CategoryItem::Common))
                SetImageUpgrade(card->Icon());
            // With 12 pieces held and 30 needed the text is "12/30" and the button stays disabled;
            // at 30 it is enabled. Without a save entry the quantity reads 0 and the button stays
            // disabled whatever the price.
            const CharacterPiecesInstanceSave* held = PiecesOf(main.get(), definition);
            const int quantity = held ? held->piecesQuantity : 0;
            if (txtPriceValue)
                txtPriceValue->SetText(
                    Engine::TextFormat::Format("{0}/{1}", quantity, pieces->piecesCharacterValue.valueItem));
            if (held && _buttonBuy)
                _buttonBuy->SetInteractable(quantity >= pieces->piecesCharacterValue.valueItem);
        }
    }
    if (gems && objButtonBuyCharacterGem) {
        if (Engine::Text* caption = CaptionOf(objButtonBuyCharacterGem.Get()))
            caption->SetText(std::to_string(gems->gemValue));
        VariablesAndEventsRegister* reg = Reg();
        // A missing gem variable counts as 0 gems. Holding exactly the price is enough to enable
        // the button.
        const int64_t held = reg && reg->currentGem ? reg->currentGem->Value() : 0;
        if (Engine::Button* button = ButtonOf(objButtonBuyCharacterGem.Get()))
            button->SetInteractable(held >= gems->gemValue);
    }
}

// Takes the price, unlocks the character, saves and redraws. It expects the price to be covered,
// and CheckShowBuyCharacter enables each button on that condition. gemWay takes effect when the
// character has a gem rule; otherwise the pieces rule is used.
void BoxChooseCharacter::BuyCharacter(bool gemWay) {
    if (!_cacheChooseCharacter) return;
    const CharacterItem& definition = *_cacheChooseCharacter;
    std::shared_ptr<MainGameData> main = Main();
    if (!main) return;
    const CharacterUnlockRule* gems = GemRule(definition);
    const CharacterUnlockRule* pieces = PiecesRule(definition);
    if (gems && gemWay) {
        // Gems are spent by adding a negative quantity: a price of 50 adds -50.
        main->inventory->AddItem(GRVUltis::Constant::GEM_ID, CategoryItem::Currency, -gems->gemValue);
        GRVUltis::UnlockCharacter(definition.ID, true);
    } else if (pieces && pieces->unlockRule == UnlockRule::PiecesCharacter) {
        // held points into the save, so this subtraction is the payment itself: 35 pieces at a
        // price of 30 leave 5.
        if (CharacterPiecesInstanceSave* held = PiecesOf(main.get(), definition))
            held->piecesQuantity -= pieces->piecesCharacterValue.valueItem;
        GRVUltis::UnlockCharacter(definition.ID, true);
    }
    // Saving comes after both the payment and the unlock, so the two are stored together.
    if (GameManager* manager = GameManager::InstanceRaw()) manager->SaveMainData();
    // Has to follow the unlock, because it reads the owned entry for the upgrade level. It also
    // publishes a new run record for the character.
    ShowChooseCharacter(definition);
    CheckShowUpgradeButton(definition);
    CheckShowBuyCharacter(definition, true);
    SetDataSource(_characterItems);
    ShowDescriptionAndLevel(definition);
    if (!definition.defaultWeapons.empty())
        UpdateShowWeaponSelectItem(definition.defaultWeapons.front().defaultWeapon.Get());
    UpdateViewClassInfo();
    LogEventUnlockCharacter(definition.ID);
}

void BoxChooseCharacter::CheckShowUpgradeButton(const CharacterItem& definition) {
    // Hidden and disabled first, so the early returns below leave the button in that state.
    SetActive(objButtonUpgradeCharacter.Get(), false);
    if (_buttonUpgrade) _buttonUpgrade->SetInteractable(false);
    std::shared_ptr<MainGameData> main = Main();
    const int cards = main && main->inventory ? main->inventory->GetQuantity(
                                                    GRVUltis::Constant::UPGRADE_CARD_ID, CategoryItem::Common)
                                              : 0;
    const CharacterInventorySave* owned = Owned(main.get(), definition.ID);
    // A character that is not owned counts as level 1.
    const int level = owned ? owned->characterLevelUpgrade : 1;
    if (level >= definition.maxLevelWithPieces) return;
    if (level < 0 || size_t(level) >= definition.listPieceConfig.size()) {
        Engine::Log::Error("BoxChooseCharacter: '", definition.ID, "' has no upgrade row for level ",
                           level + 1, " (listPieceConfig); it cannot be upgraded");
        return;
    }
    // The current level is the index of the row that prices the next one: at level 2,
    // listPieceConfig[2] gives the price of reaching level 3. The check above therefore requires
    // the level to be smaller than the number of rows.
    const int price = definition.listPieceConfig[size_t(level)].numberOfPieces;
    SetActive(objButtonUpgradeCharacter.Get(), true);
    // With a price of 20, 7 cards give "7/20" and none give "0/20".
    if (txtUpgradeCharacterLevel)
        txtUpgradeCharacterLevel->SetText(cards <= 0 ? Engine::TextFormat::Format("0/{0}", price)
                                                     : Engine::TextFormat::Format("{0}/{1}", cards, price));
    // Without cards the button stays disabled, even if the price were 0.
    if (cards > 0 && _buttonUpgrade) _buttonUpgrade->SetInteractable(cards >= price);
    if (const BaseAbstractItem* pieces = PiecesItem(definition.ID + "_Pieces")) {
        // The second icon is the card's; a pieces item drawn with one icon shows that one.
        auto icon = pieces->GetIcon(1);
        SetImageUpgrade(icon ? icon : pieces->Icon());
    }
}

// Raises the level in the run record first, then carries it to the owned entry and the story save,
// stores everything, and at the end redraws from the new state.
void BoxChooseCharacter::UpgradeCharacter() {
    if (!_cacheChooseCharacter) return;
    const CharacterItem& definition = *_cacheChooseCharacter;
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<MainGameData> main = Main();
    std::shared_ptr<CharacterInstanceSave> record = reg ? reg->userDataVariable->Value() : nullptr;
    if (!main || !record) return;
    if (boxCharacterUpgrade) boxCharacterUpgrade->show();
    // Disabled for the length of the upgrade; CheckShowUpgradeButton decides near the end whether
    // a further one is possible.
    if (_buttonUpgrade) _buttonUpgrade->SetInteractable(false);
    // The new level is counted from the run record, and the owned entry then receives the same
    // number, which keeps the two equal.
    const int level = ++record->levelCharacterUpgrade;
    int price = 0;
    // The row is found by levelNeeded here but by index in CheckShowUpgradeButton. The shown and
    // the charged price agree as long as the row at index n has levelNeeded n + 1, so level 3
    // belongs at index 2.
    for (const PieceConfig& row : definition.listPieceConfig)
        if (row.levelNeeded == level) {
            price = row.numberOfPieces;
            break;
        }
    for (const auto& slot : main->inventory->slots)
        if (slot && slot->item == GRVUltis::Constant::UPGRADE_CARD_ID) {
            if (slot->quantity >= price) slot->quantity -= price;
            break;
        }
    if (CharacterInventorySave* owned = Owned(main.get(), definition.ID))
        owned->characterLevelUpgrade = level;
    // In story mode the zone's save is pointed at this record before saving, so the stored run
    // carries the new level.
    if (reg->modeGame->Value() == PlayMode::Story)
        if (auto story = main->GetListZoneSave(PlayMode::Story, reg->currentZoneLevel->Value()))
            story->characterInstanceSave = record;
    // Placed after the level, card and zone changes so that one save covers them all.
    if (GameManager* manager = GameManager::InstanceRaw()) manager->SaveMainData();
    std::optional<ListWeaponItem> unlocked;
    // A weapon counts as unlocked when its level equals the one just reached, so weapons from
    // lower levels are not announced again. The first match is taken.
    for (const ListWeaponItem& weapon : definition.defaultWeapons)
        if (weapon.weaponUnlockLevel == level) {
            unlocked = weapon;
            break;
        }
    // The last argument is the level before the upgrade: going from 2 to 3 passes 2.
    if (_boxUpgradeCharacter) _boxUpgradeCharacter->ShowUpgradeCharacter(definition, unlocked, level - 1);
    if (unlocked) {
        // The notice stays until ShowSelectWeapon opens the weapon list or ChooseCharacter
        // switches to another character that is not coming soon.
        if (boxRankWeaponSelect) boxRankWeaponSelect->ShowNoticeUnlockNewWeapon();
        if (reg->noticeUnlockNewWeaponVariable)
            reg->noticeUnlockNewWeaponVariable->SetValue(
                Quorvale::Scripts::SoScript::Characters::NoticeUnlockNewWeapon{unlocked->defaultWeapon,
                                                                               definition.ID});
    }
    // Reads the level and cards back from the save, so it must follow the changes above to show
    // the price of the next step.
    CheckShowUpgradeButton(definition);
    ShowDescriptionAndLevel(definition);
    SetDataSource(_characterItems);
    LogEventUpgradeCharacter(definition.ID);
}

void BoxChooseCharacter::ShowDescriptionAndLevel(const CharacterItem& definition) {
    std::shared_ptr<MainGameData> main = Main();
    const CharacterInventorySave* owned = Owned(main.get(), definition.ID);
    const int level = owned ? owned->characterLevelUpgrade : 1;
    if (txtCharacterLevel) txtCharacterLevel->SetText(std::to_string(level));
    // Level 1 uses the plain description; higher levels have their own under a key made from the
    // number, such as "Level3".
    const std::string text = level == 1
                                 ? definition.Description()
                                 : definition.GetDescription(Engine::TextFormat::Format("Level{0}", level));
    if (descriptionCharacter) descriptionCharacter->SetText(StringUtils::ReplaceTag(text, "{tag}", "black"));
}

void BoxChooseCharacter::ShowCharacterModel(const CharacterItem& definition) {
    // Undoes what ShowComingSoonCharacter did to the picture, so moving from a coming-soon
    // character to another brings the model back.
    SetActive(comingSoonObj.Get(), false);
    if (attachmentModel) {
        attachmentModel->gameObject().SetActive(true);
        attachmentModel->sprite = definition.skeletonData.ToShapeSprite();
    }
    ShowDescriptionAndLevel(definition);
}

// The normal and the black image get the same picture, so they are set together here.
void BoxChooseCharacter::SetImageUpgrade(const std::optional<Quorvale::Scripts::SoScript::ItemIcon>& sprite) {
    SetIcon(imgUpgradeCharacter.Get(), sprite);
    SetIcon(imgUpgradeCharacterBlack.Get(), sprite);
}

// ---------------- the run of the shown character ----------------

void BoxChooseCharacter::ShowChooseCharacter(const CharacterItem& definition) {
    std::shared_ptr<MainGameData> main = Main();
    const CharacterInventorySave* owned = Owned(main.get(), definition.ID);
    auto [inventory, stats] = AddInventory(definition);
    // The inventory and stats start afresh for the run, while the upgrade level carries over from
    // the owned entry.
    AddCharacter(inventory, stats, owned ? owned->characterLevelUpgrade : 1);
    ShowCharacterModel(definition);
    CheckShowUpgradeButton(definition);
}

void BoxChooseCharacter::ShowCharacterUnPaid(const CharacterItem& definition) {
    auto [inventory, stats] = AddInventory(definition);
    // A character not yet bought also gets a full run record, at upgrade level 1, and thereby
    // becomes the published one.
    AddCharacter(inventory, stats, 1);
    ShowCharacterModel(definition);
    SetActive(objButtonUpgradeCharacter.Get(), false);
    if (!definition.defaultWeapons.empty())
        UpdateShowWeaponSelectItem(definition.defaultWeapons.front().defaultWeapon.Get());
}

// Builds the opening state of a run from the definition: one slot with the first default weapon,
// one with the starting coins, and new stat instances. Nothing is published here; AddCharacter
// does that with the returned pair.
std::pair<std::shared_ptr<Inventory>, std::vector<std::shared_ptr<StatInstance>>>
BoxChooseCharacter::AddInventory(const CharacterItem& definition) const {
    auto inventory = std::make_shared<Inventory>();
    if (const WeaponItem* weapon = definition.defaultWeapons.empty()
                                       ? nullptr
                                       : definition.defaultWeapons.front().defaultWeapon.Get()) {
        auto instance = std::make_shared<WeaponInstance>();
        instance->weaponID = weapon->ID;
        instance->levelWeapon = 1;
        auto slot = std::make_shared<SlotInventory>();
        slot->item = weapon->ID;
        slot->cateGory = CategoryItem::Weapon;
        slot->quantity = 1;
        // The slot itself holds just the weapon's ID and quantity; its level travels in this
        // attached instance.
        slot->dataExtend = instance;
        inventory->slots.push_back(slot);
    } else {
        // A missing weapon is logged and the run goes on, so the inventory then holds the coin
        // slot alone.
        Engine::Log::Error("BoxChooseCharacter: '", definition.ID,
                           "' has no default weapon; its run starts without one");
    }
    auto coins = std::make_shared<SlotInventory>();
    coins->item = GRVUltis::Constant::COIN_ID;
    coins->cateGory = CategoryItem::Currency;
    coins->quantity = kStartingCoins;
    inventory->slots.push_back(coins);
    std::vector<std::shared_ptr<StatInstance>> stats;
    for (const StatConfig& stat : definition.stats)
        stats.push_back(std::make_shared<StatInstance>(stat.StatID, 1));
    return {inventory, stats};
}

void BoxChooseCharacter::AddCharacter(std::shared_ptr<Inventory> inventory,
                                      std::vector<std::shared_ptr<StatInstance>> statInstances,
                                      int levelUpgrade) {
    VariablesAndEventsRegister* reg = Reg();
    // The character's ID is taken from the current index, not from a parameter, so the index must
    // still point at the character whose inventory and stats are passed in.
    const int index = chooseCharacter ? chooseCharacter->Value() : 0;
    if (!reg || index < 0 || size_t(index) >= _characterItems.size()) return;
    auto record = std::make_shared<CharacterInstanceSave>();
    record->inventory = inventory;
    record->characterID = _characterItems[size_t(index)]->ID;
    record->SetCurrentExp(0);
    record->statInstances = std::move(statInstances);
    record->levelCharacter = 1;
    record->levelCharacterUpgrade = levelUpgrade;
    // Setting the value calls UpdateWeaponSelect at once while the screen is enabled, so the
    // record has to be complete before this line.
    reg->userDataVariable->SetValue(record);
    // An existing story save of this zone takes the new record already while browsing. If there is
    // none, nothing is created until StartNewGame.
    if (reg->modeGame->Value() == PlayMode::Story)
        if (std::shared_ptr<MainGameData> main = Main())
            if (auto story = main->GetListZoneSave(PlayMode::Story, reg->currentZoneLevel->Value()))
                story->characterInstanceSave = record;
    // The inventory first, without notice, then the coins: the app data manager mirrors a coin
    // change into the inventory published at that moment, so no other run is touched.
    reg->mainInventory->SetValueRaw(inventory);
    reg->currentCoin->SetValue(kStartingCoins);
}

void BoxChooseCharacter::UpdateWeaponSelect() {
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<CharacterInstanceSave> record = reg ? reg->userDataVariable->Value() : nullptr;
    if (!record) return;
    auto weapons = record->weaponInstances();
    // Shows the first weapon of the published run. Without one the display keeps what it had.
    if (!weapons.empty() && weapons.front()) UpdateShowWeaponSelectItem(weapons.front()->WeaponItem());
}

void BoxChooseCharacter::UpdateShowWeaponSelectItem(const WeaponItem* weaponItem) {
    if (!weaponItem) return;
    SetIcon(iconWeapon.Get(), weaponItem->Icon());
    if (weaponName)
        weaponName->SetText(Localization::Translate("name/txt_desWeapon") + " " + weaponItem->Name());
    if (boxRankWeaponSelect) boxRankWeaponSelect->UpdateRankWeapon(weaponItem->rank);
}

void BoxChooseCharacter::ShowSelectWeapon() {
    if (!_cacheChooseCharacter || !boxSelectWeapon) return;
    if (auto* panel = boxSelectWeapon->GetComponent<ZentrikEngine::UI::UIElement>()) panel->show();
    boxSelectWeapon->SetDataSource(_cacheChooseCharacter->defaultWeapons);
    if (!_cacheChooseCharacter->defaultWeapons.empty())
        boxSelectWeapon->ShowWeaponCard(_cacheChooseCharacter->defaultWeapons.front().defaultWeapon.Get());
    // Opening the weapon list counts as having seen the new weapon, so the notice goes away.
    if (boxRankWeaponSelect) boxRankWeaponSelect->HideNoticeUnlockNewWeapon();
}

void BoxChooseCharacter::ShowWeaponInfo() {
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<CharacterInstanceSave> record = reg ? reg->userDataVariable->Value() : nullptr;
    if (!record || !reg->informationItemDataSoVariable) return;
    auto weapons = record->weaponInstances();
    if (weapons.empty() || !weapons.front()) return;
    auto request = std::make_shared<Quorvale::Scripts::UI::InfoItems::InformationItemDataSo>();
    // The request's field takes a non-const pointer, hence the cast from the catalogue's const
    // definition.
    request->boxInfoItem = const_cast<WeaponItem*>(weapons.front()->WeaponItem());
    // The request is set before the event is raised, so whoever handles the event finds the weapon
    // to show.
    reg->informationItemDataSoVariable->SetValue(request);
    if (reg->onShowBoxInfo) reg->onShowBoxInfo->Raise();
}

void BoxChooseCharacter::UpdateViewClassInfo() {
    // The class bonus list is drawn by the class information rows; the selection keeps no list
    // of its own.
}

void BoxChooseCharacter::ShowBestOfDay() {
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<MainGameData> main = Main();
    if (!reg || !main || !_cacheChooseCharacter) return;
    // The story record of the zone: a reused endless record carries zone index 0 too, and must not
    // hide the first zone's best day.
    if (auto story = main->GetListZoneSave(PlayMode::Story, reg->currentZoneLevel->Value()))
        for (const BestDayInZone& row : story->listBestDayInZone)
            if (row.characterId == _cacheChooseCharacter->ID) return ShowBestDay(true, row.bestOfDay);
    // No row for this character in the zone hides the label; its text is still reset to day 1.
    ShowBestDay(false, 1);
}

void BoxChooseCharacter::ShowBestDay(bool isShow, int day) {
    SetActive(objBestDay.Get(), isShow);
    SetTextBestDay(day);
}

void BoxChooseCharacter::SetTextBestDay(int day) {
    if (txtBestDay)
        txtBestDay->SetText(Engine::TextFormat::Format("{0} {1} {2}",
                                                       Localization::Translate("name/txt_best_of_day"),
                                                       Localization::Translate("name/txt_day"), day));
}

// ---------------- the start ----------------

void BoxChooseCharacter::StartNewGame() {
    VariablesAndEventsRegister* reg = Reg();
    std::shared_ptr<MainGameData> main = Main();
    if (!reg || !main || !_cacheChooseCharacter) return;
    std::shared_ptr<CharacterInstanceSave> record = reg->userDataVariable->Value();
    const std::string& id = _cacheChooseCharacter->ID;
    const int zoneIndex = reg->currentZoneLevel->Value();
    if (reg->modeGame->Value() == PlayMode::Story) {
        if (auto story = main->GetListZoneSave(PlayMode::Story, zoneIndex)) {
            story->characterInstanceSave = record;
            // A new game starts over at day 1 while the zone's best days are kept.
            story->currentLevelInZone = 1;
            story->playMode = PlayMode::Story;
            // A first best-day row of 1 is added when this character has none in the zone. An
            // existing row stays, so a best day of 7 survives a restart.
            bool hasRow = false;
            for (const BestDayInZone& row : story->listBestDayInZone)
                hasRow = hasRow || row.characterId == id;
            if (!hasRow) story->listBestDayInZone.push_back({1, id});
        } else {
            auto zone = std::make_shared<ZoneInstanceSave>();
            zone->playMode = PlayMode::Story;
            zone->characterInstanceSave = record;
            zone->currentZoneIndex = zoneIndex;
            zone->currentLevelInZone = 1;
            zone->listBestDayInZone.push_back({1, id});
            main->listZoneSave.push_back(zone);
        }
    } else {
        // Endless mode looks up one entry under index 0 whatever the current zone is. A new run
        // replaces the record in it, and no best-day rows are kept.
        if (auto endless = main->GetListZoneSave(PlayMode::Endless, 0)) {
            endless->characterInstanceSave = record;
            endless->playMode = PlayMode::Endless;
            endless->currentZoneIndex = 0;
            endless->currentLevelInZone = 1;
        } else {
            auto zone = std::make_shared<ZoneInstanceSave>();
            zone->playMode = PlayMode::Endless;
            zone->characterInstanceSave = record;
            zone->currentZoneIndex = 99;
            zone->currentLevelInZone = 1;
            main->listZoneSave.push_back(zone);
        }
    }
    // Raised after the save holds the run, so that handlers reading the zone entry find the new
    // record.
    if (reg->startNewGame) reg->startNewGame->Raise();
    LogEventNewGame();
}

// ---------------- analytics ----------------

void BoxChooseCharacter::LogEventNewGame() {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg || !reg->logCloudEventString) return;
    const std::string name = reg->modeGame->Value() == PlayMode::Endless ? "EndlessStart" : "StoryStart";
    const std::string chapter = Engine::TextFormat::Format("{0:00}", reg->currentZoneLevel->Value());
    // The same event name and chapter go into both the cloud data and the attribution data, so a
    // change to one usually belongs in the other. Setting the variable at the end hands the event
    // over.
    auto data = std::make_shared<ZentrikEngine::QMXManager::QmxLogEventData>();
    data->CloudLogEventData[name] = {"chapter", chapter};
    data->isLogAttribution = true;
    data->attributionEventKey = name;
    data->AttributionLogEventData = {{"chapter", chapter}};
    reg->logCloudEventString->SetValue(data);
}

int BoxChooseCharacter::GetCharacterIndex(const std::string& id) {
    return GameCoreManager::GetCharacterIndex(id);
}

// Shared by the unlock and upgrade events, which differ in name alone. The character is reported
// by its index, not its ID.
void BoxChooseCharacter::LogCharacterEvent(const std::string& eventName, const std::string& id) {
    VariablesAndEventsRegister* reg = Reg();
    if (!reg || !reg->logCloudEventString) return;
    const std::string character = Engine::TextFormat::Format("{0:00}", GetCharacterIndex(id));
    auto data = std::make_shared<ZentrikEngine::QMXManager::QmxLogEventData>();
    data->CloudLogEventData[eventName] = {"character", character};
    data->isLogAttribution = true;
    data->attributionEventKey = eventName;
    data->AttributionLogEventData = {{"character", character}};
    reg->logCloudEventString->SetValue(data);
}

void BoxChooseCharacter::LogEventUnlockCharacter(const std::string& id) {
    LogCharacterEvent("UnlockChar", id);
}

void BoxChooseCharacter::LogEventUpgradeCharacter(const std::string& id) {
    LogCharacterEvent("UpgradeChar", id);
}

}  // namespace GRV::Scripts::Core
