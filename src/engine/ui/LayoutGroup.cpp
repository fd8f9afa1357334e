/*
 * Places the children of rows, columns and grids, and reports the sizes such groups need to the
 * groups above them. Both kinds collect the children that take part, work out a size for the
 * block, find its start from padding and alignment, and write each child's rect one axis at a
 * time. Positions are measured from the left edge and down from the top. The child list is a
 * scratch member that the totals and SetLayout refill, so nothing should count on its content
 * between calls.
 */
#include "engine/ui/LayoutGroup.h"

#include <climits>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {

namespace {
float Along(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
void SetAlong(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
}  // namespace

RectTransform& LayoutGroup::rectTransform() {
    return *gameObject().GetOrAddComponent<RectTransform>();
}

// Hierarchy order is kept and becomes the order of placement. Children that are inactive, being
// destroyed, ignoring layout or without a RectTransform take no space and are not moved.
void LayoutGroup::CollectChildren(std::vector<RectTransform*>& out) {
    out.clear();
    GameObject& g = gameObject();
    for (size_t i = 0; i < g.childCount(); ++i) {
        GameObject* c = g.GetChild(i);
        if (!c->activeInHierarchy() || c->IsBeingDestroyed()) continue;
        RectTransform* r = c->GetComponent<RectTransform>();
        if (r && !LayoutUtility::IgnoresLayout(*r)) out.push_back(r);
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    Vector2 amin = child.anchorMin(), amax = child.anchorMax();
    // Both anchors go to the same edge, left or top, so that the size delta is the size itself and
    // the position counts from that edge. The other axis keeps its values.
    SetAlong(amin, axis, axis == 0 ? 0.0f : 1.0f);
    SetAlong(amax, axis, axis == 0 ? 0.0f : 1.0f);
    child.SetAnchors(amin, amax);
    Vector2 sd = child.sizeDelta();
    SetAlong(sd, axis, size);
    child.SetSizeDelta(sd);
    Vector2 p = child.anchoredPosition();
    Vector2 pivot = child.pivot();
    // The anchored position is that of the pivot, so the pivot's share of the size is added; y
    // points up, hence the minus signs. With pos 10, size 100 and a pivot of 0.5, x becomes 60 and
    // y becomes -60.
    SetAlong(p, axis, axis == 0 ? pos + size * pivot.x : -pos - size * (1 - pivot.y));
    child.SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // The size is read before the anchors change, as moving them could alter the rect of a
    // stretched child.
    SetChildAlongAxis(child, axis, pos, Along(child.rect().size(), axis));
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The alignment counts through three rows of three: value 5 gives 2 * 0.5 = 1 across (right)
    // and 1 * 0.5 = 0.5 down (middle).
    int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// The required space must not include the padding. A width of 300 with padding 10 on both sides,
// 100 required and centred leaves a surplus of 180 and starts at 10 + 90 = 100. A negative surplus
// moves the start back, so centred content overflows on both sides.
float LayoutGroup::StartOffset(int axis, float requiredSpace) {
    float size = Along(rectTransform().rect().size(), axis);
    float available = size - (axis == 0 ? padding.horizontal() : padding.vertical());
    float surplus = available - requiredSpace;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

// --- horizontal and vertical ---

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) {
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (control) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = std::max(min, LayoutUtility::GetPreferredSize(child, axis));
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // A child whose size is not controlled counts with the size it has now, which can neither
        // shrink nor grow.
        min = preferred = Along(child.rect().size(), axis);
        flexible = 0;
    }
    // Forced expansion gives even such a child a share of the spare room; its slot grows and
    // SetLayout aligns it inside.
    if (expand) flexible = std::max(flexible, 1.0f);
}

// Adds sizes up along the main axis and takes the largest across it; which is 0 for minimum sizes,
// otherwise preferred. A column with heights 40 and 60, spacing 10 and padding 5 at both ends
// needs 120.
float HorizontalOrVerticalLayoutGroup::Total(int axis, int which) {
    CollectChildren(children_);
    int main = vertical_ ? 1 : 0;
    float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float total = 0;
    for (RectTransform* c : children_) {
        float mn, pr, fl;
        ChildSizes(*c, axis, mn, pr, fl);
        float v = which == 0 ? mn : pr;
        total = axis == main ? total + v : std::max(total, v);
    }
    if (axis == main && children_.size() > 1) total += spacing * float(children_.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    int main = vertical_ ? 1 : 0;
    float totalMin = Total(main, 0), totalPreferred = Total(main, 1);
    CollectChildren(children_);
    Vector2 size = rectTransform().rect().size();
    for (int axis = 0; axis < 2; ++axis) {
        bool control = axis == 0 ? childControlWidth : childControlHeight;
        float s = Along(size, axis);
        if (axis != main) {
            float inner = s - (axis == 0 ? padding.horizontal() : padding.vertical());
            for (RectTransform* c : children_) {
                float mn, pr, fl;
                ChildSizes(*c, axis, mn, pr, fl);
                // Across the main axis each child is sized on its own: with 280 inside the padding
                // and a preferred size of 100, a child without flexible size gets 100 and a
                // flexible one gets 280.
                float required = std::clamp(inner, mn, fl > 0 ? s : pr);
                float start = StartOffset(axis, required);
                if (control) {
                    SetChildAlongAxis(*c, axis, start, required);
                } else {
                    float offset = (required - Along(c->rect().size(), axis)) * AlignmentOnAxis(axis);
                    SetChildAlongAxis(*c, axis, start + offset);
                }
            }
            continue;
        }
        float pos = axis == 0 ? padding.left : padding.top;
        float totalFlexible = 0;
        for (RectTransform* c : children_) {
            float mn, pr, fl;
            ChildSizes(*c, axis, mn, pr, fl);
            totalFlexible += fl;
        }
        // The totals already contain padding and spacing, so they compare with the full size.
        // Spare room shifts the whole block by the alignment if no child is flexible; otherwise it
        // is shared out: 90 spare over flexible sizes 1 and 2 adds 30 and 60.
        float surplus = s - totalPreferred, flexMultiplier = 0, lerp = 0;
        if (surplus > 0) {
            if (totalFlexible == 0)
                pos = StartOffset(axis,
                                  totalPreferred - (axis == 0 ? padding.horizontal() : padding.vertical()));
            else
                flexMultiplier = surplus / totalFlexible;
        }
        // Between the minimum and the preferred sizes when there is not room for all preferred.
        if (totalMin != totalPreferred) lerp = Mathf::Clamp01((s - totalMin) / (totalPreferred - totalMin));
        for (RectTransform* c : children_) {
            float mn, pr, fl;
            ChildSizes(*c, axis, mn, pr, fl);
            // With totals of 100 minimum and 200 preferred in a space of 150, lerp is 0.5 and a
            // child of 40 to 100 gets 70. Below the total minimum children keep their minimum and
            // overflow. Equal totals leave lerp at 0, which is right because no preferred size is
            // below its minimum.
            float childSize = Mathf::Lerp(mn, pr, lerp) + fl * flexMultiplier;
            if (control) {
                SetChildAlongAxis(*c, axis, pos, childSize);
            } else {
                float offset = (childSize - Along(c->rect().size(), axis)) * AlignmentOnAxis(axis);
                SetChildAlongAxis(*c, axis, pos + offset);
            }
            pos += childSize + spacing;
        }
    }
}

// --- grid ---

void GridLayoutGroup::CellCounts(int n, int& columns, int& rows) {
    Vector2 size = rectTransform().rect().size();
    auto fit = [](float space, float cell, float gap) {
        float per = cell + gap;
        if (per <= 0) return INT_MAX;
        // A row of N cells has only N - 1 gaps, so one gap is added before dividing: 320 with
        // cells of 100 and gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from
        // losing a cell that fits exactly.
        return std::max(1, int(std::floor((space + gap + 0.001f) / per)));
    };
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        // Rounds up, so 7 children in 3 columns take 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        columns = fit(size.x - padding.horizontal(), cellSize.x, spacing.x);
        rows = fit(size.y - padding.vertical(), cellSize.y, spacing.y);
    }
}

void GridLayoutGroup::SetLayout() {
    CollectChildren(children_);
    int n = int(children_.size());
    // The clamps below need an upper bound of at least 1.
    if (n == 0) return;
    int columns, rows;
    CellCounts(n, columns, rows);
    int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    // perMain is where a line wraps; the actual counts cover the cells in use, so alignment works
    // on the filled block. Three children with room for 5 columns are aligned as a block 3 wide
    // and 1 high.
    if (startAxis == Axis::Horizontal) {
        perMain = std::max(1, columns);
        actualX = std::clamp(columns, 1, n);
        actualY = std::clamp(rows, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = std::max(1, rows);
        actualY = std::clamp(rows, 1, n);
        actualX = std::clamp(columns, 1, (n + perMain - 1) / perMain);
    }
    Vector2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                     float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int px = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int py = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Starting from the right or the bottom mirrors the index within the used block: in 3
        // columns, 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        SetChildAlongAxis(*children_[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(px),
                          cellSize.x);
        SetChildAlongAxis(*children_[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(py),
                          cellSize.y);
    }
}

float GridLayoutGroup::MinSize(int axis) {
    CollectChildren(children_);
    int n = int(children_.size());
    if (axis == 0) {
        int cols = constraint == Constraint::FixedColumnCount ? std::max(1, constraintCount)
                   : constraint == Constraint::FixedRowCount
                       ? (n + std::max(1, constraintCount) - 1) / std::max(1, constraintCount)
                       : 1;
        // Each column brings a gap and the last one is taken off again: 3 cells of 100 with gaps
        // of 10 need 320. Without a constraint one column is the least.
        return padding.horizontal() + (cellSize.x + spacing.x) * float(cols) - spacing.x;
    }
    // Height has no smaller minimum, since the number of rows follows from the columns.
    return PreferredSize(1);
}

float GridLayoutGroup::PreferredSize(int axis) {
    CollectChildren(children_);
    int n = int(children_.size());
    int k = std::max(1, constraintCount);
    if (axis == 0) {
        int cols = constraint == Constraint::FixedColumnCount ? k
                   : constraint == Constraint::FixedRowCount  ? (n + k - 1) / k
                                                              : int(std::ceil(std::sqrt(float(n))));
        return padding.horizontal() + (cellSize.x + spacing.x) * float(std::max(cols, 1)) - spacing.x;
    }
    int rows;
    if (constraint == Constraint::FixedColumnCount) {
        rows = (n + k - 1) / k;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = k;
    } else {
        int columns, r;
        // Here the height depends on the group's current width: 7 children where 2 columns fit
        // need 4 rows, so a change of width changes the answer.
        CellCounts(n, columns, r);
        rows = (n + std::max(1, columns) - 1) / std::max(1, columns);
    }
    return padding.vertical() + (cellSize.y + spacing.y) * float(std::max(rows, 1)) - spacing.y;
}

}  // namespace Engine
