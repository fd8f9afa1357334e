#pragma once
// Lays the children out in a grid of col columns, left to right and top to bottom. A short last row
// is shifted by alignment.x of its missing width (0.5 centres it); the whole block sits about the
// grid's origin by pivot (0.5, 0.5 centres it). A partial last row of a given count can take its own
// cell width from variantCellSize.

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "framework/ui/ILayoutGroup.h"

namespace ZentrikEngine::UI {

struct VariantSizeWithQuantity {
    int col = 0;
    float size = 0;
    template <class V>
    void Fields(V& v) {
        v("col", col);
        v("size", size);
    }
};

class UIGrid : public Engine::Component, public ILayoutGroup {
public:
    enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };

    Engine::Vector2 cellSize{0, 0};
    std::vector<VariantSizeWithQuantity> variantCellSize;
    int col = 1;  // 0 or less is taken as 1
    bool hideInactive = false;
    Sorting sorting = Sorting::None;
    Engine::Vector2 pivot{0.5f, 0.5f};
    Engine::Vector2 alignment{0.5f, 0.5f};
    std::function<bool(Engine::Transform*, Engine::Transform*)> onCustomSort;  // "a before b"

    void Reposition() override;
    // The positions Reposition would give count children, moving nothing.
    std::vector<Engine::Vector2> GetSortPosition(int count) const;
    std::vector<Engine::Transform*> GetChildList() const;

    // The size of a partial last row (0 when the rows are full).
    int CurrentCol() const;
    Engine::Vector2 CellSize() const;
    void SetCellSize(Engine::Vector2 size) { cellSize = size; }

protected:
    virtual void Sort(std::vector<Engine::Transform*>& list) {}

private:
    int Columns() const { return col > 0 ? col : 1; }
    Engine::Vector2 CellSizeFor(int count) const;
    std::vector<Engine::Vector2> Positions(int count) const;
};

}  // namespace ZentrikEngine::UI
