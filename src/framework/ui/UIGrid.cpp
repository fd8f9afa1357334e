/*
 * Computes cell positions for a number of children and moves the children onto them. Reposition
 * takes the filtered, sorted list from GetChildList and gives each entry the position of the same
 * index, so list order decides the cells. GetSortPosition runs the same calculation without
 * touching a child.
 */
#include "framework/ui/UIGrid.h"

#include <algorithm>

#include "engine/GameObject.h"

namespace ZentrikEngine::UI {

std::vector<Engine::Transform*> UIGrid::GetChildList() const {
    std::vector<Engine::Transform*> list;
    const Engine::GameObject& self = gameObject();
    for (size_t i = 0; i < self.childCount(); ++i) {
        Engine::GameObject* child = self.GetChild(i);
        // With hideInactive off, inactive children stay in the list and take up cells.
        if (hideInactive && !child->activeSelf()) continue;
        list.push_back(&child->transform());
    }
    using T = Engine::Transform*;
    // The sorts are stable, so children with equal keys keep their sibling order.
    switch (sorting) {
        case Sorting::Alphabetic:
            std::stable_sort(list.begin(), list.end(),
                             [](T a, T b) { return a->gameObject().name() < b->gameObject().name(); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(list.begin(), list.end(),
                             [](T a, T b) { return a->localPosition().x < b->localPosition().x; });
            break;
        // Larger y comes first, matching the rows of Positions, which run downwards.
        case Sorting::Vertical:
            std::stable_sort(list.begin(), list.end(),
                             [](T a, T b) { return a->localPosition().y > b->localPosition().y; });
            break;
        case Sorting::Custom:
            // The callback takes precedence over the virtual Sort, which is not const and so needs
            // the cast.
            if (onCustomSort)
                std::stable_sort(list.begin(), list.end(), onCustomSort);
            else
                const_cast<UIGrid*>(this)->Sort(list);
            break;
        case Sorting::None:
            break;
    }
    return list;
}

int UIGrid::CurrentCol() const {
    return int(GetChildList().size()) % Columns();
}

Engine::Vector2 UIGrid::CellSizeFor(int count) const {
    // With 3 columns, 7 children leave 1, so the first variant with col 1 sets the width, and
    // Positions uses it for every row.
    int partial = count % Columns();
    for (const auto& variant : variantCellSize)
        if (variant.col == partial) return {variant.size, cellSize.y};
    return cellSize;
}

Engine::Vector2 UIGrid::CellSize() const {
    return CellSizeFor(int(GetChildList().size()));
}

std::vector<Engine::Vector2> UIGrid::Positions(int n) const {
    std::vector<Engine::Vector2> out;
    if (n <= 0) return out;
    const int columns = Columns();
    const Engine::Vector2 cell = CellSizeFor(n);
    const int used = std::min(n, columns);
    // Rounds up: 7 children in 3 columns need 3 rows.
    const int rows = (n + columns - 1) / columns;
    const float W = cell.x * float(used - 1);
    const float H = cell.y * float(rows - 1);
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        int r = i / columns, c = i % columns;
        // Only a partial last row has index n / columns: for 7 in 3 columns row 2 holds 1, while 6
        // fill rows 0 and 1 and never reach it.
        int k = r == n / columns ? n % columns : columns;
        float rowW = cell.x * float(std::min(k, columns) - 1);
        // With 7 cells 10 wide in 3 columns and 0.5 for alignment and pivot, W is 20 and the last
        // rowW 0, so the last child gets x = 10 + 0 - 10 = 0.
        out.push_back({alignment.x * (W - rowW) + float(c) * cell.x - W * pivot.x,
                       -float(r) * cell.y + H * (1 - pivot.y)});
    }
    return out;
}

std::vector<Engine::Vector2> UIGrid::GetSortPosition(int count) const {
    return Positions(count);
}

void UIGrid::Reposition() {
    std::vector<Engine::Transform*> children = GetChildList();
    std::vector<Engine::Vector2> positions = Positions(int(children.size()));
    for (size_t i = 0; i < children.size(); ++i) children[i]->SetLocalPosition(positions[i]);
}

}  // namespace ZentrikEngine::UI
