#pragma once
// The pieces the character selection is made of: the character tab (one row per character, with its
// badges: chosen, locked, can be bought, can be upgraded, zone cleared), the starting-weapon choice
// (a list of the chosen character's default weapons; rows lock below an upgrade level and can carry
// the new-weapon notice), the weapon rank frame of the selection with its notice, and the
// character-upgraded box.

#include <optional>
#include <string>

#include "data/items/CharacterItem.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"

namespace GRV::Scripts::Core {

// The weapon list binds rows by entry: the same unlock level of the same weapon.
inline bool operator==(const ListWeaponItem& a, const ListWeaponItem& b) {
    return a.weaponUnlockLevel == b.weaponUnlockLevel && a.defaultWeapon.Get() == b.defaultWeapon.Get();
}

class CharacterTabItemUI : public ZentrikEngine::UI::BaseItem<const CharacterItem*> {
public:
    Engine::Ref<Engine::GameObject> chooseLayer;
    Engine::Ref<Engine::GameObject> lockLayer;
    Engine::IntVariable* currentChooseCharacterIndex = nullptr;  // the selection's chosen index
    Engine::Ref<Engine::Text> nameCharacterLabel;
    Engine::Ref<Engine::GameObject> bestOfDay;        // zone cleared
    Engine::Ref<Engine::GameObject> canBuyCharacter;  // can be bought
    Engine::Ref<Engine::GameObject> canUpgrade;       // can be upgraded
    Engine::Ref<Engine::Image> iconComingSoon;
    Engine::Ref<Engine::Image> skeletonView;  // the character's model
    Engine::Ref<Engine::Image> iconClass;

    void setData(const CharacterItem* const& data) override;
    void UpdateView();
    // The tab's click: this character becomes the chosen one.
    void Choose();
    // The class icon's click: the class information of the owned characters of this class.
    void OnChooseClassInfo();

    bool CanUpgradeCharacter() const;
    bool CanBuyCharacter() const;
    bool IsShowBestOfDay() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideBadges();
    Engine::IntVariable* listened_ = nullptr;
    uint32_t listener_ = 0;
};

class ItemSelectWeapon : public ZentrikEngine::UI::BaseItem<ListWeaponItem> {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> nameLabel;
    Engine::Ref<Engine::GameObject> selectWeapon;  // the focus marker
    Engine::IntVariable* selectWeaponIndex = nullptr;
    Engine::Ref<Engine::Button> currentButton;
    Engine::Ref<Engine::GameObject> objLock;
    Engine::Ref<Engine::Text> txtLock;
    Engine::Ref<Engine::Image> boxRank;
    Engine::Ref<Engine::GameObject> iconNoticeNewWeaponUnlock;

    void setData(const ListWeaponItem& data) override;
    void UpdateSelect();
    void OnUpdateNotice();
    // The row's click: this weapon takes the focus.
    void Select();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::function<void()>> detach_;
};

class BoxSelectWeapon : public ZentrikEngine::UI::BaseBox<ItemSelectWeapon, ListWeaponItem> {
public:
    Engine::IntVariable* selectWeaponIndex = nullptr;
    // The weapon card: the focused weapon's name, description and icon.
    Engine::Ref<Engine::Text> boxInfoItemName;
    Engine::Ref<Engine::Text> boxInfoItemDescription;
    Engine::Ref<Engine::Image> boxInfoItemIcon;

    // Shows the weapon of the focused row in the card.
    void ShowDataBoxInfo();
    // Fills the card with a weapon.
    void ShowWeaponCard(const WeaponItem* weapon);
    // The confirm action: the focused weapon becomes the run's only weapon, at level 1.
    void Select();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::IntVariable* listened_ = nullptr;
    uint32_t listener_ = 0;
};

}  // namespace GRV::Scripts::Core

namespace Quorvale::Scripts::UI::Characters {

class BoxRankWeaponSelect : public Engine::Component {
public:
    Engine::Ref<Engine::Image> boxRank;
    Engine::Ref<Engine::GameObject> iconNoticeNewWeaponUnlock;

    void UpdateRankWeapon(int rank);
    void ShowNoticeUnlockNewWeapon();
    void HideNoticeUnlockNewWeapon();
};

class BoxUpgradeCardCharacter : public Engine::Component {
public:
    Engine::Ref<Engine::Image> attachmentModel;
    Engine::Ref<Engine::Text> txtInfo1;  // the level before
    Engine::Ref<Engine::Text> txtInfo2;  // the level after
    Engine::Ref<Engine::Text> txtNameOfWeapon;
    Engine::Ref<Engine::Image> iconWeapon;
    Engine::Ref<Engine::GameObject> boxWeapon;
    Engine::Ref<Engine::Image> boxRank;

    // currentLevel is the upgrade level before the upgrade; weaponItem the weapon it unlocked.
    void ShowUpgradeCharacter(const GRV::Scripts::Core::CharacterItem& characterItem,
                              const std::optional<GRV::Scripts::Core::ListWeaponItem>& weaponItem,
                              int currentLevel);
};

// The rank frame of a rank from the game configuration's rank icons (nothing outside the table).
std::optional<SoScript::ItemIcon> RankFrame(int rank);

}  // namespace Quorvale::Scripts::UI::Characters
