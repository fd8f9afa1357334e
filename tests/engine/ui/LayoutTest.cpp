/*
 * Builds small trees of rects under one canvas, runs layout on them and compares the resulting
 * positions and sizes with sums worked out by hand. Layout is started in three ways: at once on a
 * single root, by a canvas update, or by letting frames pass. Expected positions are offsets from
 * the parent's centre with y pointing up, so a parent 300 high has its top edge at 150. The last
 * test watches the canvas's pass counter to show that layout work follows changes and not frames.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class LayoutTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        canvas_ = GameObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
    }
    // A null parent puts the rect directly under the canvas. Anchors and pivot stay at their
    // defaults, so the rect hangs from the parent's centre until a group or a test moves it.
    RectTransform* Rt(const std::string& name, GameObject* parent, Vector2 size) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvas_);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        return r;
    }
    // The tolerance absorbs float rounding, and the label tells which of several similar checks
    // failed.
    static void ExpectAt(RectTransform* r, Vector2 expected, const char* what) {
        Vector2 p = r->transform().localPosition();
        EXPECT_NEAR(p.x, expected.x, 1e-3) << what;
        EXPECT_NEAR(p.y, expected.y, 1e-3) << what;
    }
    GameObject* canvas_ = nullptr;
};

TEST_F(LayoutTest, GridPlacesCellsInRowsFromTheTopLeft) {
    RectTransform* grid = Rt("Grid", nullptr, {400, 300});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 5};
    g->padding.left = 4;
    g->padding.top = 6;
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 8; ++i)
        cells.push_back(Rt("Cell" + std::to_string(i), &grid->gameObject(), {10, 10}));
    cells[3]->gameObject().SetActive(false);  // left out: the rest close up
    // Taken out of the list as well, so that an index here equals a slot in the grid: cells[3] is
    // now Cell4, the first of the second row.
    cells.erase(cells.begin() + 3);
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);

    // Cell centres in the grid's space: left edge -200, top edge 150.
    auto at = [](int col, int row) {
        // A step is cell plus spacing, 100 + 10 across and 50 + 5 down, and 50 and 25 lead from a
        // cell's corner to its centre. at(0, 1) gives x = -200 + 4 + 50 = -146 and y = 150 - 6 -
        // 55 - 25 = 64.
        return Vector2{-200 + 4 + col * 110.0f + 50, 150 - 6 - row * 55.0f - 25};
    };
    ExpectAt(cells[0], at(0, 0), "first");
    ExpectAt(cells[2], at(2, 0), "end of the first row");
    ExpectAt(cells[3], at(0, 1), "second row");
    // Seven active cells in three columns fill rows of 3, 3 and 1.
    ExpectAt(cells[6], at(0, 2), "alone in the last row");
    EXPECT_EQ(cells[6]->rect().size(), (Vector2{100, 50})) << "cells take the cell size";

    // Centred: the 320 x 160 block sits in the middle of what the padding leaves.
    g->childAlignment = TextAnchor::MiddleCenter;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    // The padding leaves 396 x 294. Half of what the block does not use is (396 - 320) / 2 = 38
    // across and (294 - 160) / 2 = 67 down, which moves the first cell in from the corner.
    ExpectAt(cells[0], {-200 + 4 + 38 + 50, 150 - 6 - 67 - 25}, "centred block");
    EXPECT_NEAR(g->PreferredSize(0), 4 + 320, 1e-3);
    EXPECT_NEAR(g->PreferredSize(1), 6 + 160, 1e-3);

    // Flexible: as many columns as fit the width (3 of 110 in 400 - 4).
    g->constraint = GridLayoutGroup::Constraint::Flexible;
    g->childAlignment = TextAnchor::UpperLeft;
    g->startCorner = GridLayoutGroup::Corner::UpperRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*grid);
    // The start corner turns the filling order round but not the block, which stays at the left by
    // its alignment. The first cell therefore takes column 2, not the grid's right edge.
    ExpectAt(cells[0], at(2, 0), "from the right");
    ExpectAt(cells[3], at(2, 1), "second row from the right");
}

TEST_F(LayoutTest, RowsAndColumnsShareSpaceByPreferredAndFlexibleSizes) {
    RectTransform* row = Rt("Row", nullptr, {500, 100});
    auto* h = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    // Lets the group write the children's widths. Heights are not handed over, which is why A and
    // B keep their 40.
    h->childControlWidth = true;
    RectTransform* a = Rt("A", &row->gameObject(), {10, 40});
    RectTransform* b = Rt("B", &row->gameObject(), {10, 40});
    a->gameObject().AddComponent<LayoutElement>()->preferredWidth = 100;
    b->gameObject().AddComponent<LayoutElement>()->preferredWidth = 200;
    // The preferred widths take 100 + 200 of the 500. Half of the remaining 200 goes to each
    // child, giving 200 and 300, so the centres lie at -250 + 100 = -150 and -250 + 200 + 150 =
    // 100.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    // 200 spare pixels, one share each.
    EXPECT_NEAR(a->rect().width, 200, 1e-3);
    EXPECT_NEAR(b->rect().width, 300, 1e-3);
    ExpectAt(a, {-150, 30}, "A: top left, its own height kept");
    ExpectAt(b, {100, 30}, "B");
    // Without forced expansion the children fall back to their preferred widths and the alignment
    // decides where the spare 200 goes: B, 200 wide, ends at the right edge, 250.
    h->childForceExpandWidth = false;
    h->childAlignment = TextAnchor::MiddleRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
    EXPECT_NEAR(a->rect().width, 100, 1e-3);
    ExpectAt(b, {250 - 100, 0}, "pushed right, centred in height");

    RectTransform* column = Rt("Column", nullptr, {300, 300});
    auto* v = column->gameObject().AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    v->padding.top = 5;
    v->childForceExpandHeight = false;
    v->childAlignment = TextAnchor::UpperCenter;
    RectTransform* c = Rt("C", &column->gameObject(), {80, 40});
    RectTransform* d = Rt("D", &column->gameObject(), {120, 60});
    // Taller than the column itself, so it would upset both the positions and the preferred height
    // of 115 if it were counted.
    Rt("Ignored", &column->gameObject(), {50, 500})
        ->gameObject()
        .AddComponent<LayoutElement>()
        ->ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(*column);
    ExpectAt(c, {0, 150 - 5 - 20}, "C");
    ExpectAt(d, {0, 150 - 5 - 40 - 10 - 30}, "D under C with the spacing");
    EXPECT_NEAR(v->PreferredSize(1), 5 + 40 + 10 + 60, 1e-3);
}

TEST_F(LayoutTest, AnchorsStretchWithTheParentAndOutsideMovesAreKept) {
    RectTransform* panel = Rt("Panel", nullptr, {800, 600});
    RectTransform* fill = Rt("Fill", &panel->gameObject(), {0, 0});
    fill->SetAnchors({0, 0}, {1, 1});
    // With anchors at opposite corners the size delta is added to the parent's size: 800 - 40 =
    // 760 and 600 - 20 = 580.
    fill->SetSizeDelta({-40, -20});
    EXPECT_EQ(fill->rect().size(), (Vector2{760, 580}));
    panel->SetSizeDelta({1000, 600});
    // Read with no canvas update in between, so rect() has to follow the parent's new size
    // straight away.
    EXPECT_EQ(fill->rect().size(), (Vector2{960, 580}));

    RectTransform* corner = Rt("Corner", &panel->gameObject(), {100, 100});
    corner->SetAnchors({1, 1}, {1, 1});
    // Measured from the anchor, here the panel's top right corner at (500, 300).
    corner->SetAnchoredPosition({-60, -60});
    Canvas::ForceUpdateCanvases();
    ExpectAt(corner, {500 - 60, 300 - 60}, "top right corner");
    panel->SetSizeDelta({600, 600});
    Canvas::ForceUpdateCanvases();
    ExpectAt(corner, {300 - 60, 300 - 60}, "follows the corner");
    // Code that places the object itself (a grid of its own) is followed, not undone.
    corner->transform().SetLocalPosition({10, 20});
    Canvas::ForceUpdateCanvases();
    ExpectAt(corner, {10, 20}, "kept");
    // The anchored position is worked back from the new place: the anchor is at (300, 300), so
    // (10, 20) becomes (-290, -280).
    EXPECT_EQ(corner->anchoredPosition(), (Vector2{10 - 300, 20 - 300}));

    // The overlay canvas maps the reference frame onto the screen: headless, 1:1 from the centre.
    Vector2 corners[4];
    corner->GetWorldCorners(corners);
    // The first corner lies on the left edge: screen centre 960, plus the offset 10, minus half
    // the width of 100.
    EXPECT_NEAR(corners[0].x, 960 + 10 - 50, 1e-3);
    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*corner, {960 + 10, 540 + 20}, local));
    EXPECT_NEAR(local.x, 0, 1e-3);
    // On screen the rect covers x 920 to 1020 and y 510 to 610, so x = 1010 is inside and x = 1030
    // below is outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {960 + 50, 540 + 60}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*corner, {960 + 70, 540 + 60}));
}

TEST_F(LayoutTest, AStillScreenIsNotLaidOutAgainAndAChangeIsPickedUp) {
    RectTransform* list = Rt("List", nullptr, {300, 600});
    auto* column = list->gameObject().AddComponent<VerticalLayoutGroup>();
    column->childForceExpandHeight = false;
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back(Rt("Row" + std::to_string(i), &list->gameObject(), {300, 40}));
    // The first layout has to be over before the counter is read, or its passes would count
    // against the still frames.
    Frames(2);
    uint64_t passes = Canvas::LayoutPasses();
    Frames(10);
    Canvas::ForceUpdateCanvases();  // what every pointer event asks for
    EXPECT_EQ(Canvas::LayoutPasses(), passes) << "nothing changed: no layout";
    ExpectAt(rows[1], {0, 300 - 40 - 20}, "second row under the first");

    rows[0]->SetSizeDelta({300, 100});
    Frames(1);
    EXPECT_GT(Canvas::LayoutPasses(), passes);
    ExpectAt(rows[1], {0, 300 - 100 - 20}, "the rows below a grown row move down");

    passes = Canvas::LayoutPasses();
    Frames(3);
    // One further pass is tolerated, because the layout moves rects itself, but three frames must
    // not bring three passes.
    EXPECT_LE(Canvas::LayoutPasses(), passes + 1) << "settles after the pass that followed the change";
    passes = Canvas::LayoutPasses();
    rows[0]->gameObject().SetActive(false);
    Frames(1);
    ExpectAt(rows[1], {0, 300 - 20}, "a row switched off leaves the column");
    EXPECT_GT(Canvas::LayoutPasses(), passes);

    column->spacing = 10;  // a field changed in place says so
    LayoutRebuilder::MarkLayoutForRebuild(*list);
    Frames(1);
    // Row 0 is still off, so rows[2] is the second one shown: 300 - 40 - 10 - 20 = 230.
    ExpectAt(rows[2], {0, 300 - 40 - 10 - 20}, "spacing applied");
}

}  // namespace
