#pragma once
// Layout groups place the active children of their element (those not ignoring layout) inside its
// rectangle less the padding. A placed child is anchored at the top left of its parent.
//
// HorizontalLayoutGroup / VerticalLayoutGroup: a row or a column with spacing; with childControl
// the children's sizes come from their layout sizes (preferred, then shares of the remaining
// space by flexible size, every child flexible 1 with childForceExpand); without it the children
// keep their own sizes and force-expand spreads them over the space.
// GridLayoutGroup: cells of one size in rows (or columns) from a start corner.

#include <vector>

#include "engine/Component.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Place the children now.
    virtual void SetLayout() = 0;
    // The sizes the children need, padding included, along an axis (0 x, 1 y).
    virtual float MinSize(int axis) = 0;
    virtual float PreferredSize(int axis) = 0;

    RectTransform& rectTransform();

protected:
    void CollectChildren(std::vector<RectTransform*>& out);
    // Put a child at pos from the top left corner (x right, y down) with this size on an axis.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    // Where a block of this size starts on an axis, by padding and alignment.
    float StartOffset(int axis, float requiredSpace);
    float AlignmentOnAxis(int axis) const;

    std::vector<RectTransform*> children_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;

    void SetLayout() override;
    float MinSize(int axis) override { return Total(axis, 0); }
    float PreferredSize(int axis) override { return Total(axis, 1); }

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    float Total(int axis, int which);
    void ChildSizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible);
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout() override;
    float MinSize(int axis) override;
    float PreferredSize(int axis) override;

private:
    void CellCounts(int n, int& columns, int& rows);
};

}  // namespace Engine
