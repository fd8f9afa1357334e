/*
 * Checks how time scales combine along a chain of groups, and how elements, waits and behaviours
 * read the result. The keeper holds the groups in a list, and a parent is a position in that list:
 * 0 is Root and 1 is the first group added. The order of the Group() calls therefore decides the
 * numbers used as parents and as _groupName. Delta times are read after at least one frame has run
 * and are compared with multiples of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "framework/time/TimeControlBehavior.h"
#include "framework/time/TimeController.h"
#include "framework/time/TimeControllerElement.h"
#include "framework/time/TimeKeeper.h"
#include "support/EngineFixture.h"

using namespace ZentrikEngine::Timer;

namespace {

constexpr float Frame = 1.0f / 60.0f;

class Ability : public TimeControlBehavior {};

// Runs an element's wait and records the frame it finished in.
class Waiter : public Engine::Component {
public:
    // For a wait of zero seconds the coroutine runs to its end inside this call, so done is
    // already true on return.
    void Begin(TimeControllerElement* element, float seconds) { StartCoroutine(Run(element, seconds)); }
    bool done = false;
    uint64_t doneFrame = 0;

private:
    // Both parameters are taken by value, so the coroutine keeps its own copies while suspended.
    // The element itself is only pointed to and has to outlive the wait.
    Engine::Routine Run(TimeControllerElement* element, float seconds) {
        co_await element->WaitForSeconds(seconds);
        done = true;
        doneFrame = Engine::Time::frameCount();
    }
};

class TimeGroupsTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        keeper = Engine::GameObject::Create("TimeKeeper")->AddComponent<TimeKeeper>();
    }
    // The parent may name a position that is not filled yet, as the loop test does with its first
    // group.
    TimeController* Group(const char* name, int parent, float scale) {
        auto* g = Engine::GameObject::Create(name)->AddComponent<TimeController>();
        g->nameGroup = name;
        g->_parent = parent;
        g->timScale = scale;
        keeper->addTimerGroup(g);
        return g;
    }
    TimeKeeper* keeper = nullptr;
};

TEST_F(TimeGroupsTest, ScalesMultiplyDownTheChain) {
    TimeController* global = Group("Global", 0, 0.5f);
    TimeController* enemies = Group("Enemies", 1, 2);
    TimeController* bosses = Group("Bosses", 2, 3);
    Frames(1);
    EXPECT_FLOAT_EQ(global->getDeltaTime(), Frame * 0.5f);
    EXPECT_FLOAT_EQ(enemies->getDeltaTime(), Frame);
    // The whole chain multiplies: 0.5 * 2 * 3 = 3.
    EXPECT_FLOAT_EQ(bosses->getDeltaTime(), Frame * 3);
    // deltaTime() leaves the group scales out, so it stays at one frame where getDeltaTime() gives
    // three.
    EXPECT_FLOAT_EQ(bosses->deltaTime(), Frame);
    // The engine's time scale sits above them all.
    Engine::Time::SetTimeScale(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(bosses->getDeltaTime(), Frame * 1.5f);
    // The scale belongs to the engine and not to a group, so it is put back before the remaining
    // checks.
    Engine::Time::SetTimeScale(1);

    // Root is listed at position 0 without having been added as a group.
    EXPECT_EQ(keeper->getAllTimerName(), (std::vector<std::string>{"Root", "Global", "Enemies", "Bosses"}));
    EXPECT_EQ(keeper->getTimeLineIndex("Enemies"), 2);
    EXPECT_EQ(keeper->getTimeLineIndex("Nobody"), 1);  // the first group
    // Position 0 is Root, which has no controller, and 4 is one past the last group.
    EXPECT_EQ(keeper->getTimeController(0), nullptr);
    EXPECT_EQ(keeper->getTimeController(4), nullptr);
    EXPECT_EQ(keeper->getTimer("Bosses"), bosses);
    // Adding a group a second time changes nothing. The count of 3 leaves Root out.
    keeper->addTimerGroup(bosses);
    EXPECT_EQ(keeper->groupCount(), 3u);
    // 9 lies beyond the list, and the answer is 3, its highest position.
    EXPECT_EQ(bosses->customParent(9, "parent"), 3);
}

TEST_F(TimeGroupsTest, WithoutAKeeperAGroupRunsOnTheFrameTimeWhateverItsScale) {
    TimeController* global = Group("Global", 0, 0.5f);
    Engine::GameObject::Destroy(&keeper->gameObject());
    Frames(1);
    ASSERT_EQ(TimeKeeper::Existing(), nullptr);
    // The group's 0.5 would halve this value if it still counted.
    EXPECT_FLOAT_EQ(global->getDeltaTime(), Engine::Time::deltaTime());
    EXPECT_FLOAT_EQ(global->getDeltaTime(), Frame);
}

TEST_F(TimeGroupsTest, AParentLoopIsReportedAndCut) {
    // A sits at position 1 and points to 2, B sits at 2 and points to 1.
    TimeController* a = Group("A", 2, 2);
    TimeController* b = Group("B", 1, 3);
    Frames(1);
    Engine::Log::BeginCapture();
    float dt = a->getDeltaTime();
    std::string log = Engine::Log::EndCapture();
    EXPECT_NE(log.find("closes a loop of parent groups"), std::string::npos) << log;
    // The link that closed the loop (A back to B) is cut: A hangs under Root, B stays under A.
    EXPECT_EQ(a->_parent, 0);
    EXPECT_EQ(b->_parent, 1);
    EXPECT_FLOAT_EQ(dt, Frame * 2);
    // B still hangs under A, so both scales count: 3 * 2 = 6.
    EXPECT_FLOAT_EQ(b->getDeltaTime(), Frame * 6);
    Engine::Log::BeginCapture();
    // The first read changed _parent, so a second read meets no loop and logs nothing.
    EXPECT_FLOAT_EQ(a->getDeltaTime(), dt);
    EXPECT_EQ(Engine::Log::EndCapture(), "");
}

TEST_F(TimeGroupsTest, ElementsMeasureTheirTopmostElement) {
    Group("Global", 0, 0.5f);
    Group("Enemies", 1, 2);
    auto* top = Engine::GameObject::Create("top")->AddComponent<TimeControllerElement>();
    top->_groupName = 1;
    top->timeScale = 3;
    auto* middle = Engine::GameObject::Create("middle")->AddComponent<TimeControllerElement>();
    middle->_groupName = 2;
    // Neither this 10 nor the scale of group 2 may show up in the leaf's time; only the topmost
    // element and its group count.
    middle->timeScale = 10;
    middle->timeLineParent = top;
    auto* leaf = Engine::GameObject::Create("leaf")->AddComponent<TimeControllerElement>();
    leaf->_groupName = 2;
    leaf->timeLineParent = middle;
    Frames(1);
    EXPECT_FLOAT_EQ(leaf->deltaTime(), Frame * 0.5f * 3);
    // Without a group the frame delta time is scaled by the element alone.
    top->_groupName = 7;
    // No frame runs in between: the new group number takes effect at the next read.
    EXPECT_FLOAT_EQ(leaf->deltaTime(), Frame * 3);
}

TEST_F(TimeGroupsTest, WaitingInAGroup) {
    Group("Global", 0, 0.5f);
    auto* element = Engine::GameObject::Create("e")->AddComponent<TimeControllerElement>();
    element->_groupName = 1;
    auto* waiter = element->gameObject().AddComponent<Waiter>();

    waiter->Begin(element, 0);
    EXPECT_TRUE(waiter->done);  // finishes on its first step

    waiter->done = false;
    uint64_t start = Engine::Time::frameCount();
    waiter->Begin(element, 1);
    // 1.9 seconds at scale 0.5 are 0.95 group seconds, just short of the wait. The 0.2 below bring
    // it to 1.05.
    Seconds(1.9f);
    EXPECT_FALSE(waiter->done);
    Seconds(0.2f);
    // Has to stop the test on failure: doneFrame would still be 0 and the unsigned subtraction
    // below would wrap.
    ASSERT_TRUE(waiter->done);
    EXPECT_NEAR(double(waiter->doneFrame - start), 120, 1);  // two seconds of frames at scale 0.5
}

TEST_F(TimeGroupsTest, BehavioursFindOrAddTheirElementInGlobal) {
    // Added first so that Global lands at position 2. An unknown name gives position 1, so a 2
    // shows that Global was really found.
    Group("Other", 0, 1);
    Group("Global", 0, 1);
    auto* withOwn = Engine::GameObject::Create("a");
    auto* own = withOwn->AddComponent<TimeControllerElement>();
    EXPECT_EQ(withOwn->AddComponent<Ability>()->time(), own);

    auto* bare = Engine::GameObject::Create("b")->AddComponent<Ability>();
    TimeControllerElement* added = bare->time();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->_groupName, 2);
    EXPECT_EQ(bare->time(), added);  // cached

    auto* raw = Engine::GameObject::Create("c")->AddComponent<Ability>();
    // timeRaw() also yields an element but leaves its group at 0 instead of moving it to Global.
    EXPECT_EQ(raw->timeRaw()->_groupName, 0);
}

}  // namespace
