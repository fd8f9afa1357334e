/*
 * Checks the list box that binds values to reusable rows, and the two layouts that place children
 * in a grid or around a circle. SetDataSource() shows one row per value, makes rows from a
 * template when there are too few, hides the surplus and calls the layout once. With findExistData
 * on, a value that is still listed stays on the row object that held it, and ItemFor() finds that
 * row. The grid tests call Reposition() and read the children's transforms back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "framework/ui/BaseBox.h"
#include "framework/ui/CircleAngleSort.h"
#include "framework/ui/UIGrid.h"
#include "support/EngineFixture.h"

using namespace ZentrikEngine::UI;
using Engine::GameObject;
using Engine::Vector2;

namespace {

// The box works on Entry pointers, so a value's identity is its address and the name plays no part
// in the matching.
struct Entry {
    std::string name;
};

class Row : public BaseItem<Entry*> {
public:
    void showNewItem() { ++shownNew; }
    int shownNew = 0;
};

class Box : public BaseBox<Row, Entry*> {
public:
    // Passes the box's hook on to the row, so each row counts for itself how often it was
    // announced as new.
    void showNewItem(Row& row) override { row.showNewItem(); }
};

// The template is found by this string, so it has to match the name given to Template::Find() in
// SetUp().
ENGINE_TEMPLATE("ListViewTestRow",
                [](GameObject& go, const Engine::TemplateData&) { go.AddComponent<Row>(); });

// Values that convert to false, and values with nothing but ==.
class IntRow : public BaseItem<int> {};
class IntBox : public BaseBox<IntRow, int> {};
// Has neither an ordering nor a hash, so matching values to rows must get by with == alone.
struct Tag {
    int id = 0;
    bool operator==(const Tag&) const = default;
};
class TagRow : public BaseItem<Tag> {};
class TagBox : public BaseBox<TagRow, Tag> {};

ENGINE_TEMPLATE("ListViewTestIntRow",
                [](GameObject& go, const Engine::TemplateData&) { go.AddComponent<IntRow>(); });
ENGINE_TEMPLATE("ListViewTestTagRow",
                [](GameObject& go, const Engine::TemplateData&) { go.AddComponent<TagRow>(); });

// A layout that counts its calls.
class CountingLayout : public Engine::Component, public ILayoutGroup {
public:
    // Places nothing. The count shows how often the box asks for a layout.
    void Reposition() override { ++calls; }
    int calls = 0;
};

class ListViewTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        // Sized once, before addresses are taken. Growing the vector later could move the entries
        // and leave the boxes with dangling pointers.
        entries.resize(6);
        for (size_t i = 0; i < entries.size(); ++i) entries[i].name = "e" + std::to_string(i);
        auto* boxObject = GameObject::Create("box");
        content = GameObject::Create("content", boxObject);
        layout = content->AddComponent<CountingLayout>();
        box = boxObject->AddComponent<Box>();
        // Rows are created under this object and not under the box, which is why the tests count
        // the children of content.
        box->attachMent = content;
        box->prefabItem = Engine::Template::Find("ListViewTestRow");
    }
    // Gives the addresses of the first n entries. There is no bounds check, so n must not exceed
    // 6.
    std::vector<Entry*> First(int n) {
        std::vector<Entry*> out;
        for (int i = 0; i < n; ++i) out.push_back(&entries[i]);
        return out;
    }
    std::vector<Entry> entries;
    GameObject* content = nullptr;
    CountingLayout* layout = nullptr;
    Box* box = nullptr;
};

TEST_F(ListViewTest, RowsAreHiddenAndReusedNeverDestroyed) {
    box->SetDataSource(First(5));
    // A copy, kept to compare the row objects after later calls.
    std::vector<Row*> rows = box->Items();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(content->childCount(), 5u);
    EXPECT_EQ(layout->calls, 1);

    box->SetDataSource(First(3));
    // Items() also counts hidden rows, while GetItemsActive() gives only those in use.
    ASSERT_EQ(box->Items().size(), 5u);
    EXPECT_EQ(box->GetItemsActive().size(), 3u);
    EXPECT_FALSE(rows[3]->gameObject().activeSelf());
    EXPECT_FALSE(rows[4]->gameObject().activeSelf());

    box->SetDataSource(First(5));
    EXPECT_EQ(box->Items(), rows);  // the same five rows, none made
    EXPECT_EQ(content->childCount(), 5u);
    EXPECT_EQ(box->GetItemsActive().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i]->Data(), &entries[i]);
        EXPECT_EQ(rows[i]->Index(), i);
        // The parent box is the box's own transform, although the row hangs under content.
        EXPECT_EQ(rows[i]->parentBox, &box->transform());
    }
    // One layout call for each of the three data sources, however many rows were shown or hidden.
    EXPECT_EQ(layout->calls, 3);
}

TEST_F(ListViewTest, FindExistDataKeepsEachValueOnItsRow) {
    std::vector<Entry*> order = First(3);
    box->SetDataSource(order);
    std::vector<Row*> rows = box->Items();

    // Off: rows are rebound by position, the first row to the first value.
    const std::vector<Entry*> turned = {order[2], order[0], order[1]};
    box->SetDataSource(turned);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows[i]->Data(), turned[i]) << "row " << i;
        EXPECT_EQ(rows[i]->Index(), i);
    }

    box->findExistData = true;
    // The rows still hold the turned order here. This call returns to the plain order with
    // matching on, before the holders are noted.
    box->SetDataSource(order);
    std::vector<Row*> heldBy;
    for (Entry* e : order) heldBy.push_back(box->ItemFor(e));
    box->SetDataSource(turned);
    // Rebinding by identity: every value is still on the row object that held it, at its new place.
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(heldBy[k], nullptr);
        EXPECT_EQ(heldBy[k]->Data(), order[k]) << "value " << k << " moved to another row";
        EXPECT_EQ(box->ItemFor(order[k]), heldBy[k]);
    }
    // The turned list is e2, e0, e1, so e2 moves to place 0, e0 to 1 and e1 to 2.
    EXPECT_EQ(heldBy[2]->Index(), 0);
    EXPECT_EQ(heldBy[0]->Index(), 1);
    EXPECT_EQ(heldBy[1]->Index(), 2);
    Row* heldE0 = box->ItemFor(order[0]);
    box->SetDataSource({order[1], order[0]});
    EXPECT_EQ(box->ItemFor(order[0]), heldE0);
    EXPECT_EQ(heldE0->Index(), 1);

    // The row of the value hidden last time comes back marked and is told so; the others are not.
    ASSERT_EQ(box->ItemFor(order[2]), nullptr);
    // The hidden row is no longer mapped but still holds its old value, so it is found through
    // Data(). With three rows, it must be the last one if the first two do not match.
    Row* e2Row = rows[0]->Data() == order[2] ? rows[0] : rows[1]->Data() == order[2] ? rows[1] : rows[2];
    // Earlier fills have counted too, so only a rise above this number tells something.
    int shownBefore = e2Row->shownNew;
    box->SetDataSource(order);
    EXPECT_EQ(box->ItemFor(order[2]), e2Row);
    EXPECT_TRUE(e2Row->Dirty());
    EXPECT_GT(e2Row->shownNew, shownBefore);
    // This row was showing before the call and kept its value, so it is not marked.
    EXPECT_FALSE(heldE0->Dirty());

    // The same value twice: one row serves both and ends at the later position.
    box->SetDataSource({order[0], order[1], order[0]});
    EXPECT_EQ(box->ItemFor(order[0]), heldE0);
    EXPECT_EQ(heldE0->Index(), 2);
    EXPECT_EQ(box->Items().size(), 3u);

    // A null value takes a row but is not mapped.
    box->SetDataSource({nullptr, order[1]});
    // Both places are filled, so the null value takes up a row like any other even though it
    // cannot be looked up.
    EXPECT_EQ(box->GetItemsActive().size(), 2u);
    EXPECT_EQ(box->ItemFor(nullptr), nullptr);
}

TEST_F(ListViewTest, RowsEventsAndAnEmptyBoxHidesPlacedRows) {
    int dataCalls = 0, itemCalls = 0;
    // Counts only if the value passed is the second entry. any_cast needs the exact stored type
    // and throws on any other.
    box->onDataAction = {[&](const std::any& v) { dataCalls += std::any_cast<Entry*>(v) == &entries[1]; }};
    // The first slot is empty on purpose, and onDataAction above has no second slot. The stored
    // type has to be the base item pointer; a Row pointer would make the cast throw.
    box->onItemClick = {
        nullptr, [&](const std::any& v) { itemCalls += std::any_cast<BaseItem<Entry*>*>(v) != nullptr; }};
    box->SetDataSource(First(2));
    Row* second = box->Items()[1];
    second->executeFirst();
    second->executeSecond();
    EXPECT_EQ(dataCalls, 1);
    EXPECT_EQ(itemCalls, 1);

    // Rows placed by a builder and listed before the box wakes are hidden while it has no data.
    auto* other = GameObject::Create("other");
    // Switched off before the box is added, so the box does not wake until its row list has been
    // set.
    other->SetActive(false);
    auto* placed = GameObject::Create("placed", other)->AddComponent<Row>();
    auto* otherBox = other->AddComponent<Box>();
    otherBox->SetItems({placed});
    other->SetActive(true);
    EXPECT_FALSE(placed->gameObject().activeSelf());
}

class GridTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        grid = GameObject::Create("grid")->AddComponent<UIGrid>();
        // Seven children in three columns make rows of 3, 3 and 1. The names c0 to c6 are already
        // in alphabetical order.
        for (int i = 0; i < 7; ++i) GameObject::Create("c" + std::to_string(i), &grid->gameObject());
        grid->col = 3;
        grid->cellSize = {100, 50};
    }
    Vector2 At(int i) const { return grid->gameObject().GetChild(size_t(i))->transform().localPosition(); }
    UIGrid* grid = nullptr;
};

TEST_F(GridTest, PositionsCentreTheBlockAndTheShortRow) {
    grid->Reposition();
    // Three columns of 100 centred on 0 lie at -100, 0 and 100; three rows of 50 lie at 50, 0 and
    // -50, the first on top.
    EXPECT_EQ(At(0), Vector2(-100, 50));
    EXPECT_EQ(At(1), Vector2(0, 50));
    EXPECT_EQ(At(2), Vector2(100, 50));
    EXPECT_EQ(At(3), Vector2(-100, 0));
    EXPECT_EQ(At(6), Vector2(0, -50));  // alone in the last row, centred

    grid->alignment = {0, 0.5f};
    grid->pivot = {0, 1};
    grid->Reposition();
    EXPECT_EQ(At(0), Vector2(0, 0));
    // The short row now starts at the left edge, and the third row lies two cell heights down: 2 *
    // 50 = 100.
    EXPECT_EQ(At(6), Vector2(0, -100));
    EXPECT_EQ(grid->GetSortPosition(2), (std::vector<Vector2>{{0, 0}, {100, 0}}));

    // The entry replaces the column count with 1 and the cell width with 300, while the height
    // stays 50.
    grid->variantCellSize = {{1, 300}};
    EXPECT_EQ(grid->CurrentCol(), 1);
    EXPECT_EQ(grid->CellSize(), Vector2(300, 50));
}

TEST_F(GridTest, ZeroColumnsCountAsOneAndSortingOrdersChildren) {
    grid->col = 0;
    grid->Reposition();
    // One column of seven cells reaches 3 * 50 = 150 above and below the centre.
    EXPECT_EQ(At(0), Vector2(0, 150));
    EXPECT_EQ(At(6), Vector2(0, -150));

    grid->col = 3;
    grid->hideInactive = true;
    grid->gameObject().GetChild(0)->SetActive(false);
    grid->sorting = UIGrid::Sorting::Alphabetic;
    // Renames c1, so sorting has to move it from the front of the list to the end.
    grid->gameObject().GetChild(1)->SetName("z");
    std::vector<Engine::Transform*> list = grid->GetChildList();
    // Seven children less the inactive one.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list.back()->gameObject().name(), "z");
}

TEST_F(GridTest, CircleSortSpreadsTheActiveChildren) {
    auto* circle = grid->gameObject().AddComponent<CircleAngleSort>();
    grid->gameObject().GetChild(2)->SetActive(false);
    // A mark that must survive: the inactive child is not turned.
    grid->gameObject().GetChild(2)->transform().SetLocalRotation(5);
    circle->Reposition();
    std::vector<float> rotations;
    for (int i = 0; i < 7; ++i)
        rotations.push_back(grid->gameObject().GetChild(size_t(i))->transform().localRotation());
    // Six active children give steps of 360 / 6 = 60. The inactive one uses up no step, so the
    // child after it gets 120 and not 180.
    EXPECT_EQ(rotations, (std::vector<float>{0, 60, 5, 120, 180, 240, 300}));
}

// Keeps each value on the row object it had, over a reorder; for any value type.
template <class TBox, class T>
void ExpectValuesKeepTheirRows(const char* rowTemplate, const std::vector<T>& values) {
    auto* box = GameObject::Create("valueBox")->AddComponent<TBox>();
    box->prefabItem = Engine::Template::Find(rowTemplate);
    // Set before the first data source, so the lookups below find every value.
    box->findExistData = true;
    box->SetDataSource(values);
    // decltype does not evaluate values[0]; it only supplies the row pointer type of the given
    // box.
    std::vector<decltype(box->ItemFor(values[0]))> heldBy;
    for (const T& v : values) {
        heldBy.push_back(box->ItemFor(v));
        // A failure here leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(heldBy.back(), nullptr) << "every value is mapped to its row";
    }
    std::vector<T> turned(values.rbegin(), values.rend());
    box->SetDataSource(turned);
    for (size_t k = 0; k < values.size(); ++k) {
        EXPECT_EQ(box->ItemFor(values[k]), heldBy[k]) << "value " << k;
        EXPECT_TRUE(heldBy[k]->Data() == values[k]) << "value " << k;
        // Reversing sends value k to size - 1 - k: of three values, the first goes to 2, the
        // middle one stays at 1 and the last goes to 0.
        EXPECT_EQ(heldBy[k]->Index(), int(values.size() - 1 - k));
    }
    EXPECT_EQ(box->Items().size(), values.size()) << "no row made for a reorder";
}

TEST_F(ListViewTest, ValuesThatReadAsFalseOrHaveOnlyEqualityAreMappedAndReused) {
    // 0 converts to false like a null pointer, but unlike null it is a real value and has to be
    // mapped.
    ExpectValuesKeepTheirRows<IntBox>("ListViewTestIntRow", std::vector<int>{0, 1, 2});
    ExpectValuesKeepTheirRows<TagBox>("ListViewTestTagRow", std::vector<Tag>{{0}, {5}, {9}});
}

}  // namespace
