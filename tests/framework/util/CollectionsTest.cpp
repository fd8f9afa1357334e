/*
 * Checks the small helpers for lists, vectors, curves, layers, two-key maps and game objects
 * against worked values. The plain tests need no engine objects, while those on ObjectHelpersTest
 * boot the engine first because they create objects, run frames or load assets. Many cases pin
 * down what happens at the edges: absent arrays, missing entries, swapped bounds and objects
 * destroyed in the current frame.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "framework/util/ArrayExtension.h"
#include "framework/util/GameObjectExtensions.h"
#include "framework/util/Layers.h"
#include "framework/util/MathExtends.h"
#include "framework/util/MultiKeyDictionary.h"
#include "framework/util/VectorExtension.h"
#include "support/EngineFixture.h"

using Engine::Vector2;
using Engine::Vector3;

namespace {

struct Def {
    int id;
};

TEST(CollectionsTest, FindSkipsNullsAndAbsentArrays) {
    Def a{1}, b{2};
    std::vector<Def*> defs{nullptr, &a, nullptr, &b};
    int calls = 0;
    // Reads d->id, so a null entry reaching it would crash. The count shows that only a and b were
    // offered out of four entries.
    auto byId2 = [&](Def* d) {
        ++calls;
        EXPECT_NE(d, nullptr);
        return d->id == 2;
    };
    EXPECT_EQ(ArrayExtension::Find(defs, byId2), &b);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(ArrayExtension::Find<Def*>(nullptr, byId2), nullptr);
    // An absent array gives no value at all, which a caller can tell from a list without matches.
    EXPECT_FALSE(ArrayExtension::FindAll<Def*>(nullptr, byId2).has_value());
    auto all = ArrayExtension::FindAll(&defs, [](Def*) { return true; });
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(*all, (std::vector<Def*>{&a, &b}));
}

TEST(CollectionsTest, ListHelpers) {
    std::vector<int> v{1, 2, 3, 4, 5, 6};
    // Starts at index 1, which holds 2. It keeps 2 and 4, passes over 3 and ends at 5, so the even
    // 6 is not reached.
    EXPECT_EQ(ArrayExtension::FindAllUntil(
                  v, 1, [](int x) { return x % 2 == 0; }, [](int x) { return x == 5; }),
              (std::vector<int>{2, 4}));
    // A start index past the six entries gives an empty list, even though the filter accepts
    // everything.
    EXPECT_TRUE(ArrayExtension::FindAllUntil(
                    v, 9, [](int) { return true; }, [](int) { return false; })
                    .empty());
    // The quantity caps the result at the first matches: 2 and 3 out of five that qualify. A
    // quantity of 0 means no cap, as the next case shows.
    EXPECT_EQ(ArrayExtension::FindQuantity(v, 2, [](int x) { return x > 1; }), (std::vector<int>{2, 3}));
    EXPECT_EQ(ArrayExtension::FindQuantity(v, 0, [](int x) { return x > 4; }), (std::vector<int>{5, 6}));
    // Only the first equal value goes; the second 1 stays.
    EXPECT_EQ(ArrayExtension::Remove(std::vector<int>{1, 2, 1}, 1), (std::vector<int>{2, 1}));
    EXPECT_EQ(ArrayExtension::RemoveAt(std::vector<int>{1, 2, 3}, 1), (std::vector<int>{1, 3}));

    std::vector<int> target{1};
    std::vector<int> added;
    // The last argument makes it skip values the target already holds. The 1 is there, so only 2
    // is appended and only 2 reaches the callback.
    ArrayExtension::addFromList<int>(
        target, {1, 2}, [&](const int& x) { added.push_back(x); }, true);
    EXPECT_EQ(target, (std::vector<int>{1, 2}));
    EXPECT_EQ(added, (std::vector<int>{2}));

    // Identity, not value equality, for objects.
    Def a{1}, sameValue{1};
    std::vector<Def*> defs{&a};
    EXPECT_EQ(ArrayExtension::findIndex(defs, &a), 0);
    EXPECT_EQ(ArrayExtension::findIndex(defs, &sameValue), -1);
    EXPECT_FALSE(ArrayExtension::checkExist(defs, &sameValue));
    // Texts answer 0 for "not found", the same as the first entry.
    std::vector<std::string> texts{"a", "b"};
    EXPECT_EQ(ArrayExtension::findIndex(texts, std::string("b")), 1);
    EXPECT_EQ(ArrayExtension::findIndex(texts, std::string("z")), 0);

    EXPECT_EQ(ArrayExtension::ClosestTo({1, 5, 9}, 7), 5);  // a tie goes to the first
    EXPECT_EQ(ArrayExtension::ClosestTo({}, 7), INT_MAX);

    std::vector<int> shuffled{1, 2, 3, 4, 5, 6, 7, 8};
    ArrayExtension::Shuffle(shuffled);
    // Sorting a copy shows that shuffling neither loses nor doubles a value, whatever order came
    // out.
    std::vector<int> sorted = shuffled;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Every value lands on every place about equally often: a quarter of 4000 shuffles each.
    Engine::Random::InitState(7);
    // Indexed by value first and place second. The generator was seeded just above, so the counts
    // do not depend on the shuffles that ran earlier.
    int seen[4][4] = {};
    for (int round = 0; round < 4000; ++round) {
        std::vector<int> four{0, 1, 2, 3};
        ArrayExtension::Shuffle(four);
        for (int place = 0; place < 4; ++place) ++seen[four[size_t(place)]][place];
    }
    // Each count should be near 4000 / 4 = 1000 with a standard deviation of about 27, so a margin
    // of 120 leaves room for chance but catches a biased shuffle.
    for (int value = 0; value < 4; ++value)
        for (int place = 0; place < 4; ++place)
            EXPECT_NEAR(seen[value][place], 1000, 120) << "value " << value << " at place " << place;

    std::vector<int> list{1, -2, 3, -4, 5};
    // The walk runs from the back: 5 matches neither test, -4 is removed, 3 is found and returned.
    // Cleaning therefore covers only the entries behind the match.
    EXPECT_EQ(GameObjectExtensions::FindAndClean(
                  list, [](int x) { return x == 3; }, [](int x) { return x < 0; }),
              3);
    EXPECT_EQ(list, (std::vector<int>{1, -2, 3, 5}));  // the walk stopped at 3, before -2
}

// Compares by component with a small margin, since the curve points come out of float arithmetic.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(CollectionsTest, ParabolicArc) {
    Vector3 s{0, 0, 0}, e{4, 0, 0};
    ExpectNear(MathExtends::paraboldDraw(s, e, 2, 0), s);
    ExpectNear(MathExtends::paraboldDraw(s, e, 2, 1), e);
    // Halfway along the 4 units of travel, raised by the full height of 2.
    ExpectNear(MathExtends::paraboldDraw(s, e, 2, 0.5f), {2, 2, 0});
    // Unequal heights: ends are exact and the bump is perpendicular to the travel, bending upwards.
    Vector3 high{4, 4, 0};
    ExpectNear(MathExtends::paraboldDraw(s, high, 1, 0), s);
    ExpectNear(MathExtends::paraboldDraw(s, high, 1, 1), high);
    Vector3 mid = MathExtends::paraboldDraw(s, high, 1, 0.5f);
    // The straight midpoint is (2, 2). A height of 1 moves it along the unit normal (-0.707,
    // 0.707), which gives about (1.293, 2.707).
    EXPECT_NEAR(mid.x, 2 - std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(mid.y, 2 + std::sqrt(0.5f), 1e-4f);
    // A flat arc of height 0 is the straight line minus its last hundredth.
    EXPECT_NEAR(Vector2Ultis::ParabolLength(s, e, 0), 3.96f, 1e-3f);
    EXPECT_GT(Vector2Ultis::ParabolLength(s, e, 2), 3.96f);
}

TEST(CollectionsTest, HeadingsTurnsAndScalars) {
    // Headings start at up and grow clockwise in the range from 0 to below 360. Rotate below turns
    // the other way: a positive 90 takes right to up.
    EXPECT_FLOAT_EQ(VectorExtension::Angle({0, 1}), 0);
    EXPECT_FLOAT_EQ(VectorExtension::Angle({1, 0}), 90);
    EXPECT_FLOAT_EQ(VectorExtension::Angle({0, -1}), 180);
    EXPECT_FLOAT_EQ(VectorExtension::Angle({-1, 0}), 270);
    Vector2 r = VectorExtension::Rotate({1, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_NEAR(r.y, 1, 1e-6f);

    // The bounds may come in either order: 3 and 1 still mean the range from 1 to 3.
    EXPECT_EQ(MathExtends::Clamp(5, 3, 1), 3);
    EXPECT_EQ(MathExtends::Clamp(0, 3, 1), 1);
    EXPECT_FLOAT_EQ(MathExtends::LerpWithOutClamp(0, 10, 1.5f), 15);
    // Equal bounds give a span of zero to divide by; the answer is then 1.
    EXPECT_FLOAT_EQ(MathExtends::InverseLerpWithOutClamp(2, 2, 7), 1);
    EXPECT_FLOAT_EQ(MathExtends::InverseLerpWithOutClamp(10, 0, 5), -0.5f);  // kept as it stands
    // The ranges 0 to 10 and 10 to 11 touch in one point, which is listed once.
    EXPECT_EQ(MathExtends::intersectLine(0, 10, 10, 11), (std::vector<float>{10}));

    EXPECT_TRUE(Layers::LayerInLayerMask(3, 1 << 3));
    EXPECT_TRUE(Layers::LayerInLayerMask(35, 1 << 3));  // modulo 32
    EXPECT_FALSE(Layers::LayerInLayerMask(2, 1 << 3));
    // INT32_MIN has only the top bit set, so layer 31 must be found although the mask is a
    // negative number.
    EXPECT_TRUE(Layers::LayerInLayerMask(31, INT32_MIN));

    MultiKeyDictionary<std::string, int, float> dict;
    EXPECT_FALSE(dict.ContainsKey("a", 1));
    dict["a"][1] = 2.5f;
    EXPECT_TRUE(dict.ContainsKey("a", 1));
    EXPECT_FALSE(dict.ContainsKey("a", 2));
    EXPECT_TRUE(dict["b"].empty());  // made on first access
    // The reading access to "b" added an entry, so it counts beside "a". Use ContainsKey to ask
    // without adding.
    EXPECT_EQ(dict.size(), 2u);
}

// Deliberately no Component itself, so finding it on an object has to go through the component
// that implements it.
struct IMarker {
    virtual ~IMarker() = default;
};
class Marked : public Engine::Component, public IMarker {};

class ObjectHelpersTest : public Testing::EngineFixture {
protected:
    void SetUp() override { Boot({}); }
};

TEST_F(ObjectHelpersTest, DestroyedTestCountsThisFramesDestroy) {
    auto* go = Engine::GameObject::Create("a");
    Engine::Ref<Marked> marked = go->AddComponent<Marked>();
    EXPECT_FALSE(GameObjectExtensions::IsDestroyed(marked));
    Engine::GameObject::Destroy(go);
    EXPECT_TRUE(GameObjectExtensions::IsDestroyed(marked));  // still in memory until the frame ends
    // Destroy takes effect when the frame ends. From here on the Ref has outlived its target and
    // must still be safe to ask, as must the empty Ref below.
    Frames(1);
    EXPECT_TRUE(GameObjectExtensions::IsDestroyed(marked));
    EXPECT_TRUE(GameObjectExtensions::IsDestroyed(Engine::Ref<Marked>()));
}

TEST_F(ObjectHelpersTest, LookUpsUpAndDownTheHierarchy) {
    auto* root = Engine::GameObject::Create("root");
    auto* child = Engine::GameObject::Create("child", root);
    auto* grandchild = Engine::GameObject::Create("grandchild", child);
    Marked* onRoot = root->AddComponent<Marked>();
    Marked* onChild = child->AddComponent<Marked>();
    EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marked>(*child), onChild);
    // With false the search leaves out the object it starts from, so the child's own Marked is
    // passed over for the one on root.
    EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marked>(*child, false), onRoot);
    EXPECT_EQ(GameObjectExtensions::GetComponentInParents<Marked>(*grandchild), onChild);
    EXPECT_EQ(GameObjectExtensions::GetInterface<IMarker>(*root), onRoot);
    // The two are root's own component and the child's, so the starting object is included.
    EXPECT_EQ(GameObjectExtensions::GetInterfacesInChildren<IMarker>(*root).size(), 2u);

    GameObjectExtensions::SetLayerRecursively(*root, 7);
    EXPECT_EQ(grandchild->layer(), 7);
    child->SetActive(false);
    EXPECT_EQ(GameObjectExtensions::findInActiveObject({root, child}), child);
    // The text includes the unnamed namespace, so moving or renaming Marked changes the expected
    // string.
    EXPECT_EQ(GameObjectExtensions::convertStrings(GameObjectExtensions::getAllComponentStringType(root)),
              (std::vector<std::string>{"(anonymous namespace)::Marked"}));

    GameObjectExtensions::DestroyAllChildren(*root);
    // The children leave the hierarchy only once the frame has ended, so one is run before
    // counting.
    Frames(1);
    EXPECT_EQ(root->childCount(), 0u);
}

TEST_F(ObjectHelpersTest, CamerasByNameAndSpritesFromAnAtlasFolder) {
    auto* hidden = Engine::GameObject::Create("UICamera")->AddComponent<Engine::Camera>();
    // The inactive camera is created first under the same name, so a search that ignored the
    // active state would return it.
    hidden->gameObject().SetActive(false);
    auto* shown = Engine::GameObject::Create("UICamera")->AddComponent<Engine::Camera>();
    Engine::GameObject::Create("Main Camera")->AddComponent<Engine::Camera>();
    EXPECT_EQ(CameraExtension::getCameraByName("UICamera"), shown) << "the first active one";
    EXPECT_EQ(CameraExtension::getCameraByName("Nothing"), nullptr);

    // An atlas is a folder of sprite assets; a sprite is found by its asset's name.
    Testing::TempDir root;
    std::filesystem::create_directories(root.path() / "ui" / "icons" / "more");
    // Writes a star sprite whose glyph tells the files apart. The raw string is cut in two around
    // the glyph, and the second half closes the JSON.
    auto write = [&](const std::filesystem::path& file, const char* glyph) {
        std::ofstream(root.path() / file)
            << R"({"type": "SpriteAsset", "sprite": {"shape": "star", "glyph": ")" << glyph << R"("}})";
    };
    write("ui/icons/coin.json", "C");
    write("ui/icons/more/gem.json", "G");
    write("ui/heart.json", "H");  // beside the atlas, not in it
    Engine::Assets::SetRoot(root.path());
    auto coin = ResourceExtension::LoadAtlas("ui/icons", "coin");
    auto gem = ResourceExtension::LoadAtlas("ui/icons", "gem");
    // Captures only the failing lookup, so the message checked below cannot come from the two that
    // succeed.
    Engine::Log::BeginCapture();
    auto missing = ResourceExtension::LoadAtlas("ui/icons", "heart");
    const std::string log = Engine::Log::EndCapture();
    // The asset root is shared by the whole process. It is put back before the first ASSERT,
    // because a failing ASSERT leaves the test at once and later tests would go on with the
    // temporary folder.
    Engine::Assets::SetRoot(QV_ASSET_DIR);
    ASSERT_TRUE(coin.has_value());
    EXPECT_EQ(coin->glyph, "C");
    EXPECT_EQ(coin->shape, Engine::ShapeKind::Star);
    ASSERT_TRUE(gem.has_value());
    EXPECT_EQ(gem->glyph, "G");
    EXPECT_FALSE(missing.has_value());
    EXPECT_NE(log.find("no sprite 'heart' in the atlas 'ui/icons'"), std::string::npos) << log;
    EXPECT_FALSE(SpriteExtends::loadSprite("coin").has_value());
}

}  // namespace
