#pragma once

// A layout component: places the children of its object. List views call it after every repaint.
class ILayoutGroup {
public:
    virtual ~ILayoutGroup() = default;
    virtual void Reposition() = 0;
};
