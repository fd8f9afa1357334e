#pragma once
// A data-bound list view. Assigning DataSource repaints: every value gets one shown row, reusing the
// rows made before (by position, or, with findExistData, the row that already holds the same value),
// creating rows from prefabItem under attachMent only when all are taken, and hiding the rest. A
// repaint never destroys a row. Then the layout components of attachMent place the rows.
//
// TItem derives from ZentrikEngine::UI::BaseItem<TData>. Values are matched by identity: pointers by
// address, other types by equality; a null pointer still takes a row but is not mapped. Only
// pointer-like values (raw and smart pointers) can be null: an int 0 or an empty text is a value
// like any other. TData needs only ==; the value-to-row map uses < or a hash when TData has one.

#include <concepts>
#include <functional>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Template.h"
#include "framework/ui/BaseItem.h"
#include "framework/ui/ILayoutGroup.h"

namespace ZentrikEngine::UI {

namespace Detail {

template <class T>
concept Ordered = requires(const T& a, const T& b) {
    { a < b } -> std::convertible_to<bool>;
};
template <class T>
concept Hashable = requires(const T& a) {
    { std::hash<T>{}(a) } -> std::convertible_to<size_t>;
};

// The pointer-like values that can be null: the standard smart pointers and the engine's handles.
template <class T>
concept SmartPointer = requires(const T& v) {
    v.get();
    v == nullptr;
};
template <class T>
concept EngineHandle = requires(const T& v) {
    v.Get();
    static_cast<bool>(v);
};

// The box's value-to-row map over whatever its values offer: an ordered map, a hash map, or, for
// values with only ==, a list searched in order (list views hold a screenful of rows).
template <class K, class V>
class ValueMap {
public:
    void clear() { entries.clear(); }
    void set(const K& key, V value) {
        if constexpr (Ordered<K> || Hashable<K>) {
            entries.insert_or_assign(key, std::move(value));
        } else {
            for (auto& entry : entries)
                if (entry.first == key) {
                    entry.second = std::move(value);
                    return;
                }
            entries.emplace_back(key, std::move(value));
        }
    }
    const V* find(const K& key) const {
        if constexpr (Ordered<K> || Hashable<K>) {
            auto it = entries.find(key);
            return it == entries.end() ? nullptr : &it->second;
        } else {
            for (const auto& entry : entries)
                if (entry.first == key) return &entry.second;
            return nullptr;
        }
    }
    size_t size() const { return entries.size(); }

private:
    using Storage = std::conditional_t<
        Ordered<K>, std::map<K, V>,
        std::conditional_t<Hashable<K>, std::unordered_map<K, V>, std::vector<std::pair<K, V>>>>;
    Storage entries;
};

}  // namespace Detail

template <class TItem, class TData>
class BaseBox : public Engine::Component {
    static_assert(std::is_base_of_v<BaseItem<TData>, TItem>, "a row type derives from BaseItem<TData>");

public:
    Engine::Ref<Engine::GameObject> attachMent;
    const Engine::Template* prefabItem = nullptr;  // builds an object carrying a TItem
    bool findExistData = false;
    std::vector<ObjectEvent> onDataAction;
    std::vector<ObjectEvent> onItemClick;

    virtual void setDataItem(const TData& data, TItem& row) {
        row.parentBox = &transform();
        row.SetData(data);
    }
    virtual void showNewItem(TItem& row) {}
    virtual void SetDataSource(std::vector<TData> value) {
        if (_infos.empty())
            for (TItem* row : LiveItems())
                if (row->gameObject().activeSelf()) row->gameObject().SetActive(false);
        _infos = std::move(value);
        Repaint();
    }
    virtual const std::vector<TData>& DataSource() const { return _infos; }
    virtual bool isItemEffect() const { return false; }
    virtual void resortItem() {
        if (!attachMent) return;
        for (ILayoutGroup* layout : attachMent->GetComponents<ILayoutGroup>()) layout->Reposition();
    }

    // The rows made so far, in creation order (destroyed ones are skipped).
    std::vector<TItem*> Items() const { return LiveItems(); }
    void SetItems(const std::vector<TItem*>& rows) {
        items.clear();
        for (TItem* row : rows) items.emplace_back(row);
    }
    std::vector<TItem*> GetItemsActive() const {
        std::vector<TItem*> out;
        for (TItem* row : LiveItems())
            if (row->gameObject().activeSelf()) out.push_back(row);
        return out;
    }
    // The row bound to a value in the last repaint, or nullptr.
    TItem* ItemFor(const TData& value) const {
        const Engine::Ref<TItem>* row = Item.find(value);
        return row ? row->Get() : nullptr;
    }

protected:
    // Rows placed under the box by its builder and listed in items are hidden while there is no data.
    void Awake() override {
        if (_infos.empty())
            for (TItem* row : LiveItems())
                if (row->gameObject().activeSelf()) row->gameObject().SetActive(false);
    }

    std::vector<TData> _infos;
    std::vector<Engine::Ref<TItem>> items;
    Detail::ValueMap<TData, Engine::Ref<TItem>> Item;

private:
    static bool IsNull(const TData& v) {
        if constexpr (std::is_pointer_v<TData>)
            return v == nullptr;
        else if constexpr (Detail::SmartPointer<TData>)
            return v == nullptr;
        else if constexpr (Detail::EngineHandle<TData>)
            return !static_cast<bool>(v);
        else
            return false;
    }

    std::vector<TItem*> LiveItems() const {
        std::vector<TItem*> out;
        for (const auto& row : items)
            if (TItem* r = row.Get()) out.push_back(r);
        return out;
    }

    void Bind(TItem& row, const TData& value, int position) {
        row.SetIndex(position);
        setDataItem(value, row);
        row.onDataAction = onDataAction;
        row.onItemAction = onItemClick;
    }

    TItem* FindExisting(const TData& value) {
        for (const auto& ref : items) {
            TItem* row = ref.Get();
            if (!row || !(row->Data() == value)) continue;
            row->SetUsing(true);
            if (row->Dirty()) showNewItem(*row);
            return row;
        }
        return nullptr;
    }

    TItem* NewRow(const TData& value, int position) {
        for (const auto& ref : items) {
            TItem* row = ref.Get();
            if (!row || row->Using()) continue;
            row->SetIndex(position);
            row->SetDirty(true);
            setDataItem(value, *row);
            row->onDataAction = onDataAction;
            row->onItemAction = onItemClick;
            showNewItem(*row);
            return row;
        }
        if (!prefabItem) {
            Engine::Log::Error("BaseBox on \"", gameObject().name(), "\": no row template to show entry ",
                               position);
            return nullptr;
        }
        Engine::GameObject* parent = attachMent ? attachMent.Get() : &gameObject();
        Engine::GameObject* made = prefabItem->Instantiate(parent);
        TItem* row = made ? made->GetComponent<TItem>() : nullptr;
        if (!row) {
            Engine::Log::Error("BaseBox on \"", gameObject().name(), "\": template \"", prefabItem->name(),
                               "\" makes no row of the box's type");
            if (made) Engine::GameObject::Destroy(made);
            return nullptr;
        }
        row->SetDirty(true);
        row->SetIndex(position);
        setDataItem(value, *row);
        showNewItem(*row);
        row->onDataAction = onDataAction;
        row->onItemAction = onItemClick;
        items.emplace_back(row);
        return row;
    }

    void Repaint() {
        Item.clear();
        for (TItem* row : LiveItems()) {
            row->SetDirty(!row->Using());
            row->SetUsing(false);
            row->hide();
        }
        const std::vector<TData> values = _infos;
        if (findExistData)
            for (size_t i = values.size(); i-- > 0;)
                if (!IsNull(values[i])) FindExisting(values[i]);
        for (size_t p = 0; p < values.size(); ++p) {
            const TData& value = values[p];
            TItem* row = nullptr;
            if (!IsNull(value) && findExistData) row = FindExisting(value);
            if (row) {
                Item.set(value, row);
                Bind(*row, value, int(p));
            } else {
                row = NewRow(value, int(p));
                if (!row) continue;
                if (!IsNull(value)) Item.set(value, row);
            }
            row->show(!isItemEffect());
            row->SetUsing(true);
        }
        if (attachMent) resortItem();
    }
};

}  // namespace ZentrikEngine::UI
