#pragma once
// The row of a data-bound list view (BaseBox): holds one data value and shows or hides itself.
// Buttons on a row call executeFirst / executeSecond, which pass the row's data and the row itself to
// the events the box handed it.

#include <any>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"

namespace ZentrikEngine::UI {

// An editor event with one object argument.
using ObjectEvent = std::function<void(const std::any&)>;

template <class T>
class BaseItem : public Engine::Component {
public:
    const T& Data() const { return _data; }
    void SetData(const T& data) { setData(data); }

    virtual void setData(const T& data) { _data = data; }
    virtual void executeFirst() { executeIndex(0); }
    // The row's object on; the base ignores imediately (rows with a show effect use it).
    virtual void show(bool imediately) { gameObject().SetActive(true); }
    virtual void hide() { gameObject().SetActive(false); }

    void executeSecond() { executeIndex(1); }
    void executeIndex(int i) {
        if (i >= 0 && size_t(i) < onDataAction.size() && onDataAction[i]) onDataAction[i](std::any(_data));
        if (i >= 0 && size_t(i) < onItemAction.size() && onItemAction[i]) onItemAction[i](std::any(this));
    }

    bool Using() const { return using_; }
    void SetUsing(bool v) { using_ = v; }
    bool Dirty() const { return dirty_; }
    void SetDirty(bool v) { dirty_ = v; }
    int Index() const { return index_; }
    void SetIndex(int v) { index_ = v; }

    T _data{};
    std::vector<ObjectEvent> onDataAction;
    std::vector<ObjectEvent> onItemAction;
    Engine::Transform* parentBox = nullptr;  // the owning box's transform (set at every bind)

private:
    bool using_ = false;  // bound in the current repaint
    bool dirty_ = false;  // newly bound: hidden in the previous repaint
    int index_ = 0;       // position of its value in the data list
};

}  // namespace ZentrikEngine::UI
