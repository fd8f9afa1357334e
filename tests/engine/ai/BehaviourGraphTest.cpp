// The behaviour-graph runner: sequencers and selectors walking their children, a dynamic node
// interrupting what runs when an earlier condition changes, a finished root starting again, a
// stopped graph stopping its running action, and blackboard parameters.

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ai/BBParameter.h"
#include "engine/ai/BehaviourGraph.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;

// An action that counts its starts, updates and stops, and ends itself with success after a set
// number of updates, so tests can see exactly when the graph ran it.
class CountingAction : public ActionTask {
    ENGINE_SERIALIZABLE(CountingAction)
public:
    template <class V>
    void Fields(V&) {}
    int starts = 0, updates = 0, stops = 0;
    int endAfter = -1;  // updates before it ends with success; -1: never

protected:
    void OnExecute() override {
        ++starts;
        // Reset on every start, so an action that runs again gets its full number of updates.
        sinceStart = 0;
        // Ends within the start itself, so the graph can move on without giving it an update.
        if (endAfter == 0) EndAction(true);
    }
    void OnUpdate() override {
        ++updates;
        // The counter is at least 1 when compared, so an endAfter of -1 never matches and the
        // action runs until it is stopped.
        if (++sinceStart == endAfter) EndAction(true);
    }
    int sinceStart = 0;
    void OnStop() override { ++stops; }
};
ENGINE_REGISTER_TYPE(CountingAction);

// A condition whose answer the test flips between frames; enables shows how often the graph
// prepared it.
class FlagCondition : public ConditionTask {
    ENGINE_SERIALIZABLE(FlagCondition)
public:
    template <class V>
    void Fields(V& v) {
        ConditionTask::Fields(v);
    }
    bool flag = false;
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
    bool OnCheck() override { return flag; }
};
ENGINE_REGISTER_TYPE(FlagCondition);

std::shared_ptr<ActionNode> Act(std::shared_ptr<CountingAction> task) {
    auto node = std::make_shared<ActionNode>();
    // The task is shared: a test passes a copy of its pointer and keeps reading the counters while
    // the node runs it.
    node->action = std::move(task);
    return node;
}
std::shared_ptr<ConditionNode> If(std::shared_ptr<FlagCondition> task) {
    auto node = std::make_shared<ConditionNode>();
    node->condition = std::move(task);
    return node;
}
// Builds a Sequencer or Selector over the given children. A dynamic one looks at its earlier
// children again while a later one is running.
template <class T>
std::shared_ptr<T> Composite(std::vector<std::shared_ptr<GraphNode>> children, bool dynamic) {
    auto node = std::make_shared<T>();
    node->children = std::move(children);
    node->dynamic = dynamic;
    return node;
}

class BehaviourGraphTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        object = GameObject::Create("Graphy");
        graph = object->AddComponent<GraphOwner>();
    }
    GameObject* object = nullptr;
    GraphOwner* graph = nullptr;
};

TEST_F(BehaviourGraphTest, ADynamicSelectorInterruptsTheRunningChildWhenAnEarlierConditionChanges) {
    auto near = std::make_shared<FlagCondition>();
    auto attack = std::make_shared<CountingAction>();
    auto chase = std::make_shared<CountingAction>();
    // The outer selector prefers the attack branch and falls back to the chase. Both levels are
    // dynamic: the outer one notices near turning true during a chase, the inner one notices it
    // turning false during an attack.
    graph->Build(
        Composite<Selector>({Composite<Sequencer>({If(near), Act(attack)}, true), Act(chase)}, true));
    EXPECT_EQ(near->enables, 1) << "conditions are enabled when the graph starts";

    Frames(3);
    EXPECT_EQ(chase->starts, 1);
    // The first frame starts the action and only the next two update it, so three frames give two
    // updates.
    EXPECT_EQ(chase->updates, 2);
    EXPECT_EQ(attack->starts, 0);

    near->flag = true;
    // A single frame is enough for the switch: the chase is stopped and the attack started in the
    // same pass.
    Frames(1);
    EXPECT_EQ(chase->stops, 1) << "the chase is interrupted";
    EXPECT_EQ(attack->starts, 1);
    Frames(2);
    EXPECT_EQ(attack->updates, 2);

    near->flag = false;
    Frames(1);
    EXPECT_EQ(attack->stops, 1);
    EXPECT_EQ(chase->starts, 2);

    // Stopping the graph stops the running action; starting it again enables the conditions.
    graph->SetEnabled(false);
    // One stop from the interruption and one from disabling. The second chase was started but
    // never updated, so its updates stay at 2 below.
    EXPECT_EQ(chase->stops, 2);
    Frames(2);
    EXPECT_EQ(chase->updates, 2) << "a stopped graph runs nothing";
    graph->SetEnabled(true);
    EXPECT_EQ(near->enables, 2);
}

TEST_F(BehaviourGraphTest, ASequencerRunsItsChildrenInTurnAndAFinishedRootStartsAgain) {
    auto gate = std::make_shared<FlagCondition>();
    gate->flag = true;
    auto first = std::make_shared<CountingAction>();
    first->endAfter = 2;
    auto second = std::make_shared<CountingAction>();
    second->endAfter = 0;  // ends as it starts
    // Not dynamic, so the gate is asked only when the sequence starts from the top, not while the
    // first action runs.
    graph->Build(Composite<Sequencer>({If(gate), Act(first), Act(second)}, false));
    Frames(1);  // the gate passes, the first starts
    EXPECT_EQ(first->starts, 1);
    Frames(2);  // two updates: it ends, the second starts and ends at once, the root is done
    EXPECT_EQ(second->starts, 1);
    Frames(1);  // again from the top
    EXPECT_EQ(first->starts, 2);

    // A failed condition ends the sequence before the actions.
    gate->flag = false;
    // The action started again above still has two updates to go, which fit in these four frames
    // despite the closed gate.
    Frames(4);  // the first runs out its turn, then the gate fails every frame
    const int starts = first->starts;
    Frames(5);
    EXPECT_EQ(first->starts, starts);
    // The flag is still false, so inverting turns the failing gate into a passing one and the next
    // frame starts the first action.
    gate->invert = true;
    Frames(1);
    EXPECT_EQ(first->starts, starts + 1) << "an inverted condition passes when its check fails";
}

TEST_F(BehaviourGraphTest, ParametersReadAndWriteBoundVariablesOrTheirConstant) {
    auto* board = object->GetOrAddComponent<Blackboard>();
    board->SetFloat("range", 3.5f);
    // Without a name the parameter uses its own value and leaves the blackboard alone, for reading
    // and for writing.
    BBParameter<float> constant{2.0f};
    BBParameter<float> bound;
    bound.name = "range";
    EXPECT_FLOAT_EQ(constant.Value(board), 2);
    EXPECT_FLOAT_EQ(bound.Value(board), 3.5f);
    // The bound parameter was given no constant, so its fallback is 0.
    EXPECT_FLOAT_EQ(bound.Value(nullptr), 0) << "no blackboard: the constant";
    bound.SetValue(board, 6);
    EXPECT_FLOAT_EQ(board->GetFloat("range"), 6);
    constant.SetValue(board, 9);
    EXPECT_FLOAT_EQ(constant.value, 9);
    EXPECT_EQ(constant.ToString(), "9");
    // The dollar sign marks a variable's name, so a bound parameter cannot be confused with a
    // constant in text.
    EXPECT_EQ(bound.ToString(), "$range");
    EXPECT_EQ(BBParameter<float>(1.5f).ToString(), "1.5");
    EXPECT_EQ(BBParameter<bool>(true).ToString(), "True");

    // Equal operands, 2 and 2, are used where strict and inclusive comparisons differ:
    // greater-than must fail on them and greater-or-equal must pass.
    struct Case {
        CompareMethod method;
        float a, b;
        bool expected;
        const char* text;
    } cases[] = {
        {CompareMethod::EqualTo, 2, 2, true, " == "},
        {CompareMethod::GreaterThan, 2, 2, false, " > "},
        {CompareMethod::LessThan, 1, 2, true, " < "},
        {CompareMethod::GreaterOrEqualTo, 2, 2, true, " >= "},
        {CompareMethod::LessOrEqualTo, 3, 2, false, " <= "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareFloats(c.a, c.b, c.method, 1e-6f), c.expected) << c.text;
        EXPECT_STREQ(CompareMethodText(c.method), c.text);
    }
}

}  // namespace
