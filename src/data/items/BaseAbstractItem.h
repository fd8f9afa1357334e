#pragma once
// The base of every definition the player can hold, meet or unlock: a read-only data asset with its
// text id, names, descriptions, icons and models per state, and its category. Saved records hold
// only (ID, category) and find the definition again by look-up.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/items/CategoryItem.h"
#include "data/items/DictionaryGameObject.h"
#include "data/items/DictionarySprite.h"
#include "data/items/DictionaryString.h"
#include "engine/Asset.h"

namespace GRV::Scripts::Core {

using Quorvale::Scripts::SoScript::ItemIcon;

class BaseAbstractItem : public Engine::Asset {
public:
    std::string ID;
    std::vector<DictionaryString> Names;
    std::vector<DictionaryString> Descriptions;
    std::vector<DictionarySprite> Icons;
    std::vector<DictionaryGameObject> Models;
    CategoryItem categoryItem = CategoryItem::Common;

    // Each list starts with one "Default" entry.
    BaseAbstractItem();

    // The text of the first name; "null" without names.
    std::string Name() const;
    // The text of the first description; empty without descriptions.
    std::string Description() const;
    // The description of that state, else the first one; empty without descriptions.
    std::string GetDescription(const std::string& state) const;

    // The first icon; nothing without icons.
    virtual std::optional<ItemIcon> Icon() const;
    // The icon of that state, else the first; nothing without icons.
    std::optional<ItemIcon> GetIcon(const std::string& state) const;
    // The icon at that position; nothing outside the list.
    std::optional<ItemIcon> GetIcon(int index) const;
    // The entry of that state, or nullptr.
    DictionarySprite* GetIconDict(const std::string& state);
    const DictionarySprite* GetIconDict(const std::string& state) const;

    std::optional<ItemIcon> previewIcon() const { return Icon(); }
    // Authoring only: stores the icon in the "Default" entry, when there is one.
    void SetPreviewIcon(const ItemIcon& icon);

    // The template of the first model; nullptr without models.
    const Engine::Template* Model() const;
    // The model of that state, else the first; nullptr without models.
    const Engine::Template* GetModel(const std::string& state) const;

    // Starts loading the first icon's referenced asset (when it has a valid reference) with the
    // callback, then calls the callback at once with Icon. The callback may thus run twice; its
    // users are idempotent.
    void LoadAssetAsync(const std::function<void(std::optional<ItemIcon>)>& callback) const;

    template <class V>
    void Fields(V& v) {
        v("ID", ID);
        v("Names", Names);
        v("Descriptions", Descriptions);
        v("Icons", Icons);
        v("Models", Models);
        v("categoryItem", categoryItem);
    }
};

}  // namespace GRV::Scripts::Core
