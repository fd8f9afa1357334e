#pragma once
// The character selection box of the home scene. It lists every playable character as a tab and
// shows the chosen one (model, name, upgrade level, level description, starting weapon, best day),
// lets the player unlock a character with gems or collected pieces and upgrade an owned one with
// upgrade cards (an upgrade can unlock a further starting weapon), and starts a run with it.
//
// Whenever it shows a character it builds a fresh run for it and publishes it in the register: the
// run inventory (the first default weapon at level 1 and 150 "Coin"), one stat record per stat and
// the run's character record. The start button writes the zone record of the play mode, raises the
// new-game event (the home controller saves and loads the run scene) and logs the start.

#include <memory>
#include <vector>

#include "data/inventory/CharacterInstanceSave.h"
#include "data/items/CharacterItem.h"
#include "engine/Handle.h"
#include "engine/SharedVariable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/UIElement.h"
#include "screens/home/CharacterTabs.h"

namespace GRV::Scripts::Core {

class BoxChooseCharacter : public ZentrikEngine::UI::BaseBox<CharacterTabItemUI, const CharacterItem*> {
public:
    Engine::Ref<Engine::Image> attachmentModel;  // the shown character's model
    Engine::Ref<Engine::GameObject> comingSoonObj;
    Engine::Ref<Engine::Image> iconWeapon;
    Engine::Ref<Engine::Text> weaponName;
    Engine::Ref<Engine::Text> descriptionCharacter;
    Engine::Ref<Engine::Text> nameCharacter;
    Engine::Ref<BoxSelectWeapon> boxSelectWeapon;
    Engine::IntVariable* chooseCharacter = nullptr;    // index into _characterItems; the tabs set it
    Engine::IntVariable* selectWeaponIndex = nullptr;  // the focused starting weapon
    Engine::Ref<Engine::GameObject> objBestDay;
    Engine::Ref<Engine::Text> txtBestDay;
    Engine::Ref<Engine::Text> txtCharacterLevel;
    Engine::Ref<Engine::Text> txtUpgradeCharacterLevel;
    Engine::Ref<Engine::GameObject> objButtonUpgradeCharacter;
    Engine::Ref<Engine::Image> imgUpgradeCharacter;
    Engine::Ref<Engine::Image> imgUpgradeCharacterBlack;
    Engine::Ref<Engine::GameObject> objButtonBuyCharacterGem;  // a button with a child text
    Engine::Ref<Engine::GameObject> objButtonBuyCharacter;
    Engine::Ref<Engine::Text> txtPriceValue;
    Engine::Ref<Engine::Image> imgPrice;
    Engine::Ref<Engine::GameObject> objButtonStart;
    Engine::Ref<Quorvale::Scripts::UI::Characters::BoxRankWeaponSelect> boxRankWeaponSelect;
    Engine::Ref<ZentrikEngine::UI::UIElement> boxCharacterUpgrade;

    // Shows the character at the chosen index.
    void ChooseCharacter();
    // Button actions.
    void BuyCharacter(bool gemWay);
    void UpgradeCharacter();
    void StartNewGame();
    void ShowSelectWeapon();
    void ShowWeaponInfo();

    // Builds and publishes the run of an owned / a not-owned character.
    void ShowChooseCharacter(const CharacterItem& definition);
    void ShowCharacterUnPaid(const CharacterItem& definition);
    // The run inventory and the stat records of a character.
    std::pair<std::shared_ptr<Inventory>, std::vector<std::shared_ptr<StatInstance>>> AddInventory(
        const CharacterItem& definition) const;
    void AddCharacter(std::shared_ptr<Inventory> inventory,
                      std::vector<std::shared_ptr<StatInstance>> statInstances, int levelUpgrade);
    void UpdateWeaponSelect();
    void UpdateShowWeaponSelectItem(const WeaponItem* weaponItem);
    void UpdateViewClassInfo();
    void ShowBestOfDay();
    void ShowBestDay(bool isShow, int day);
    void SetTextBestDay(int day);
    void LogEventNewGame();

    void CheckShowBuyCharacter(const CharacterItem& characterItem, bool isBought);
    void CheckShowUpgradeButton(const CharacterItem& characterItem);
    void ShowDescriptionAndLevel(const CharacterItem& characterItem);
    void ShowCharacterModel(const CharacterItem& characterItem);

    const std::vector<const CharacterItem*>& characterItems() const { return _characterItems; }
    const CharacterItem* shown() const { return _cacheChooseCharacter; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowComingSoonCharacter();
    void SetImageUpgrade(const std::optional<Quorvale::Scripts::SoScript::ItemIcon>& sprite);
    void LogEventUnlockCharacter(const std::string& id);
    void LogEventUpgradeCharacter(const std::string& id);
    void LogCharacterEvent(const std::string& eventName, const std::string& id);
    static int GetCharacterIndex(const std::string& id);

    std::vector<const CharacterItem*> _characterItems;
    const CharacterItem* _cacheChooseCharacter = nullptr;
    Engine::Ref<Quorvale::Scripts::UI::Characters::BoxUpgradeCardCharacter> _boxUpgradeCharacter;
    Engine::Ref<Engine::Button> _buttonBuy;
    Engine::Ref<Engine::Button> _buttonUpgrade;
    std::vector<std::function<void()>> detach_;
};

}  // namespace GRV::Scripts::Core
