/*
 * Resolves names, descriptions, icons and models from per-state lists. The getters for a
 * description, icon or model by state take the exact match, or else the first entry. The plain
 * getters read the first entry by position, without looking at its state. The icon-entry look-ups
 * and the preview setter need an exact match and have no fallback.
 */
#include "data/items/BaseAbstractItem.h"

#include "framework/game_util/GRVUltis.h"

namespace GRV::Scripts::Core {

namespace {
template <class Entry>
const Entry* EntryOfState(const std::vector<Entry>& entries, const std::string& state) {
    // With duplicate states the first entry wins. The pointer refers into the list and holds only
    // until the list changes.
    for (const Entry& e : entries)
        if (e.state == state) return &e;
    return nullptr;
}
template <class Entry>
const Entry* EntryOfStateOrFirst(const std::vector<Entry>& entries, const std::string& state) {
    const Entry* e = EntryOfState(entries, state);
    return e ? e : (entries.empty() ? nullptr : &entries.front());
}
}  // namespace

BaseAbstractItem::BaseAbstractItem() {
    Names.emplace_back("Default", LocalizeString());
    Descriptions.emplace_back("Default", LocalizeString());
    Icons.emplace_back("Default");
    Models.emplace_back("Default", "");
}

std::string BaseAbstractItem::Name() const {
    return Names.empty() ? "null" : Names.front().Value().Value();
}

std::string BaseAbstractItem::Description() const {
    return Descriptions.empty() ? std::string() : Descriptions.front().Value().Value();
}

std::string BaseAbstractItem::GetDescription(const std::string& state) const {
    const DictionaryString* e = EntryOfStateOrFirst(Descriptions, state);
    return e ? e->Value().Value() : std::string();
}

std::optional<ItemIcon> BaseAbstractItem::Icon() const {
    return Icons.empty() ? std::nullopt : Icons.front().Value();
}

std::optional<ItemIcon> BaseAbstractItem::GetIcon(const std::string& state) const {
    const DictionarySprite* e = EntryOfStateOrFirst(Icons, state);
    return e ? e->Value() : std::nullopt;
}

std::optional<ItemIcon> BaseAbstractItem::GetIcon(int index) const {
    if (index < 0 || size_t(index) >= Icons.size()) return std::nullopt;
    return Icons[size_t(index)].Value();
}

DictionarySprite* BaseAbstractItem::GetIconDict(const std::string& state) {
    // The cast only undoes the helper's const view; Icons is not const in this non-const member.
    return const_cast<DictionarySprite*>(EntryOfState(Icons, state));
}

const DictionarySprite* BaseAbstractItem::GetIconDict(const std::string& state) const {
    return EntryOfState(Icons, state);
}

void BaseAbstractItem::SetPreviewIcon(const ItemIcon& icon) {
    // The entry is found by state, while Icon reads by position; the constructor puts "Default"
    // first, so both reach the same entry as long as that order is kept.
    if (DictionarySprite* entry = GetIconDict("Default")) entry->SetValue(icon);
}

const Engine::Template* BaseAbstractItem::Model() const {
    return Models.empty() ? nullptr : Models.front().Template();
}

const Engine::Template* BaseAbstractItem::GetModel(const std::string& state) const {
    const DictionaryGameObject* e = EntryOfStateOrFirst(Models, state);
    return e ? e->Template() : nullptr;
}

void BaseAbstractItem::LoadAssetAsync(const std::function<void(std::optional<ItemIcon>)>& callback) const {
    if (!Icons.empty() && Icons.front().valueReference.RuntimeKeyIsValid()) {
        // The callback is captured by copy and the item is not captured, so a load that ends later
        // depends on neither the caller's callback object nor this item. A load without a sprite
        // reports nullopt, even where Icon has a value.
        GRVUltis::LoadAsyncAssets<Quorvale::Scripts::SoScript::SpriteAsset>(
            Icons.front().valueReference, [callback](Quorvale::Scripts::SoScript::SpriteAsset* sprite) {
                if (!callback) return;
                if (sprite)
                    callback(sprite->sprite);
                else
                    callback(std::nullopt);
            });
    }
    if (callback) callback(Icon());
}

}  // namespace GRV::Scripts::Core
