// The decision-and-action brain: which steps its blocks get and when, how transitions are chosen,
// the decision interval on scaled time, a fresh start each time it is enabled, the check of its
// data, and the blackboard's typed variables.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/Asset.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ai/AIBrain.h"
#include "engine/ai/Blackboard.h"
#include "support/EngineFixture.h"

namespace {

using namespace Engine;

// Shared by all blocks of all brains, and it outlives a test, so SetUp clears it.
std::vector<std::string> steps;  // "<block>:<step>", in the order the brain called them

// Logs its init, enter and exit steps under its name. Performing is only counted, since it happens
// every frame and would flood the log.
class LoggingAction : public AIAction {
    ENGINE_SERIALIZABLE(LoggingAction)
public:
    template <class V>
    void Fields(V& v) {
        AIAction::Fields(v);
    }
    void Initialization() override { steps.push_back(name + ":init"); }
    void OnEnterState() override {
        AIAction::OnEnterState();
        steps.push_back(name + ":enter");
    }
    void PerformAction() override { ++performed; }
    void OnExitState() override { steps.push_back(name + ":exit"); }
    int performed = 0;
};
// Registration lets the "type" entry in the JSON data below name this class.
ENGINE_REGISTER_TYPE(LoggingAction);

// Answers what the test sets; counts how often it was asked.
class SetDecision : public AIDecision {
    ENGINE_SERIALIZABLE(SetDecision)
public:
    template <class V>
    void Fields(V& v) {
        AIDecision::Fields(v);
        // Listed as a field so that data can set the answer; asked is left out because it is only
        // a test counter.
        v("answer", answer);
    }
    void OnEnterState() override { steps.push_back(name + ":enter"); }
    void OnExitState() override { steps.push_back(name + ":exit"); }
    bool Decide() override {
        ++asked;
        return answer;
    }
    bool answer = false;
    int asked = 0;
};
ENGINE_REGISTER_TYPE(SetDecision);

class AIBrainTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        Boot({});
        steps.clear();
        object = GameObject::Create("Brainy");
        brain = object->AddComponent<AIBrain>();
        // Disabled before Build, so a test can look at the built brain first and choose when it
        // starts.
        brain->SetEnabled(false);
    }
    // Creates a named block that the list owns and returns a plain pointer for the test to watch.
    // The pointer stays good when the list grows or is moved, because only the unique_ptr moves
    // and not the block.
    template <class T, class List>
    static T* Add(List& list, const char* name) {
        auto block = std::make_unique<T>();
        block->name = name;
        T* raw = block.get();
        list.push_back(std::move(block));
        return raw;
    }

    GameObject* object = nullptr;
    AIBrain* brain = nullptr;
};

TEST_F(AIBrainTest, StatesRunTheirActionsEveryFrameAndTheirDecisionsAtTheInterval) {
    std::vector<std::unique_ptr<AIAction>> actions;
    std::vector<std::unique_ptr<AIDecision>> decisions;
    auto* walk = Add<LoggingAction>(actions, "walk");
    auto* rest = Add<LoggingAction>(actions, "rest");
    auto* silent = Add<SetDecision>(decisions, "silent");
    auto* tired = Add<SetDecision>(decisions, "tired");
    auto* rested = Add<SetDecision>(decisions, "rested");
    // A transition names its decision, then the state for a true answer, then the one for a false
    // answer. An empty name means no move on that answer.
    std::vector<AIState> states = {
        // The first transition leads nowhere on either answer; the second leads on a true one.
        {"Walk", {"walk"}, {{"silent", "", ""}, {"tired", "Rest", ""}}},
        {"Rest", {"rest"}, {{"rested", "", "Rest"}}},
    };
    // 0.1 s is 6 frames at 60 a second, the step used throughout this test.
    brain->decisionInterval = 0.1f;
    // The brain takes over the blocks here; the plain pointers above keep pointing to them.
    brain->Build(std::move(actions), std::move(decisions), states);
    EXPECT_EQ(steps, (std::vector<std::string>{"walk:init", "rest:init"}));
    EXPECT_EQ(brain->CurrentState(), nullptr) << "nothing runs before the brain is enabled";

    steps.clear();
    brain->SetEnabled(true);
    EXPECT_EQ(brain->CurrentStateName(), "Walk");
    EXPECT_EQ(steps, (std::vector<std::string>{"walk:enter", "silent:enter", "tired:enter"}));

    Frames(5);  // 5/60 s: short of one interval
    EXPECT_EQ(walk->performed, 5);
    EXPECT_EQ(silent->asked, 0);
    Frames(1);
    EXPECT_EQ(silent->asked, 1);
    EXPECT_EQ(tired->asked, 1) << "a transition leading nowhere passes the question on";
    // Two more intervals, so two more rounds on top of the first; the action has run 5 + 1 + 12 =
    // 18 times.
    Frames(12);
    EXPECT_EQ(silent->asked, 3) << "one round every 0.1 s";
    EXPECT_EQ(walk->performed, 18);

    steps.clear();
    tired->answer = true;
    Frames(6);
    EXPECT_EQ(brain->CurrentStateName(), "Rest");
    // The old state is left completely before the new one is entered, and within each the actions
    // come before the decisions.
    EXPECT_EQ(steps, (std::vector<std::string>{"walk:exit", "silent:exit", "tired:exit", "rest:enter",
                                               "rested:enter"}));
    EXPECT_EQ(walk->performed, 24) << "the old state's actions ran in the frame it was left";

    // A false answer leading back into the same state starts it afresh.
    steps.clear();
    // One interval passes and rested still answers false, whose target is "Rest" itself. Naming
    // the current state is a real transition, unlike an empty name.
    Frames(6);
    EXPECT_EQ(steps, (std::vector<std::string>{"rest:exit", "rested:exit", "rest:enter", "rested:enter"}));

    // Frozen time: no rounds.
    const int asked = rested->asked;
    Time::SetTimeScale(0);
    // At normal speed these 30 frames would hold five rounds.
    Frames(30);
    EXPECT_EQ(rested->asked, asked);
    Time::SetTimeScale(1);

    // Disabled, it leaves its state; enabled again, it starts from the first.
    steps.clear();
    brain->SetEnabled(false);
    EXPECT_EQ(brain->CurrentState(), nullptr);
    brain->SetEnabled(true);
    EXPECT_EQ(brain->CurrentStateName(), "Walk");
    EXPECT_EQ(steps, (std::vector<std::string>{"rest:exit", "rested:exit", "walk:enter", "silent:enter",
                                               "tired:enter"}));
    const int restPerformed = rest->performed;
    brain->SetEnabled(false);
    Frames(10);
    EXPECT_EQ(rest->performed, restPerformed);
}

TEST_F(AIBrainTest, DataIsCheckedOnceWhenItLoadsAndEachBrainGetsItsOwnCopies) {
    Testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "brains");
    // The stream is a temporary, so the file is closed and on disk when this statement ends,
    // before anything loads it. The data carries four mistakes: an interval of 0, the unknown
    // action "run", the unknown decision "stop" and the unknown state "Nowhere".
    std::ofstream(dir.path() / "brains" / "Bad.json") << R"({"type": "AIBrainData", "decisionInterval": 0,
        "actions": [{"type": "LoggingAction", "name": "walk"}],
        "decisions": [{"type": "SetDecision", "name": "go", "answer": true}],
        "variables": [{"name": "hits", "int": 2}, {"name": "speed", "float": 1.5}],
        "states": [{"name": "A", "actions": ["walk", "run"],
                    "transitions": [{"decision": "stop"}, {"decision": "go", "trueState": "B"}]},
                   {"name": "B", "transitions": [{"decision": "go", "trueState": "Nowhere"}]}]})";
    // Starts from an empty list, so the issues compared below come from this load alone.
    DataIssues::Clear();
    Assets::SetRoot(dir.path());
    const AIBrainData* data = Assets::Load<AIBrainData>("Bad");
    // The destructor puts the usual root back even when a fatal check leaves the test early. It is
    // declared after dir and therefore runs before the temporary folder object is destroyed.
    struct RootBack {
        ~RootBack() { Assets::SetRoot(QV_ASSET_DIR); }
    } rootBack;  // the asset lives as long as its folder is the root
    ASSERT_NE(data, nullptr);
    std::vector<std::string> fields;
    for (const DataIssue& issue : DataIssues::All()) fields.push_back(issue.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"decisionInterval", "states[0].actions",
                                                "states[0].transitions[0].decision",
                                                "states[1].transitions[0].trueState"}));
    // The rejected interval of 0 is replaced by the default, so the brains built from the data
    // have a usable one.
    EXPECT_FLOAT_EQ(data->decisionInterval, AIBrainData::DefaultDecisionInterval);
    DataIssues::Clear();

    // Two brains of one data: what is missing is left out, quietly, and their blocks are their own.
    brain->Build(*data);
    GameObject* other = GameObject::Create("Other");
    auto* second = other->AddComponent<AIBrain>();
    second->Build(*data);
    // The mistakes were reported at loading; building from the data twice must not report them
    // again.
    EXPECT_TRUE(DataIssues::All().empty());
    EXPECT_NE(brain->FindAction("walk"), second->FindAction("walk"));
    // Each copied block points back to the brain that owns it.
    EXPECT_EQ(brain->FindAction("walk")->brain, brain);
    ASSERT_NE(brain->blackboard(), nullptr);
    // Build also turned the data's variables into entries of the object's blackboard.
    EXPECT_EQ(brain->blackboard()->GetInt("hits"), 2);
    EXPECT_FLOAT_EQ(brain->blackboard()->GetFloat("speed"), 1.5f);

    brain->SetEnabled(true);
    Frames(7);
    EXPECT_EQ(brain->CurrentStateName(), "B") << "the transition without a decision is skipped";
    Frames(7);
    EXPECT_EQ(brain->CurrentStateName(), "B") << "a transition to an unknown state stays put";
    // The move to "B" came with the round on the sixth frame, and that state has no actions, so
    // the count stays at 6 through the rest of the 14 frames.
    EXPECT_EQ(static_cast<LoggingAction*>(brain->FindAction("walk"))->performed, 6);
}

TEST_F(AIBrainTest, BlackboardVariablesKeepTheirKindAndAMissingOneReadsAsZero) {
    auto* board = object->AddComponent<Blackboard>();
    // Each entry fills one value slot after its name, and that slot fixes the kind: count is an
    // int, speed a float, label a string.
    board->Declare({{"count", {}, 3, {}, {}}, {"speed", {}, {}, 2.5f, {}}, {"label", {}, {}, {}, "boss"}});
    EXPECT_EQ(board->GetInt("count"), 3);
    EXPECT_EQ(board->GetInt("speed"), 2) << "a float read as an int is truncated";
    EXPECT_TRUE(board->GetBool("count"));
    EXPECT_EQ(board->GetString("label"), "boss");
    // Text has no number to give, so it reads as zero like a missing variable.
    EXPECT_EQ(board->GetInt("label"), 0);

    board->SetInt("speed", 4);  // stays a float variable
    EXPECT_FLOAT_EQ(board->GetFloat("speed"), 4);
    // The value is cut to fit the int, 1.75 to 1, and the fraction is lost: reading it back as a
    // float gives 1 as well.
    board->SetFloat("count", 1.75f);  // stays an int variable
    EXPECT_EQ(board->GetInt("count"), 1);
    EXPECT_FLOAT_EQ(board->GetFloat("count"), 1);

    EXPECT_FALSE(board->Has("new"));
    // Reading a name that does not exist gives zero and needs no check beforehand; the SetInt
    // below creates the variable.
    EXPECT_EQ(board->GetInt("new"), 0);
    board->SetInt("new", 7);
    EXPECT_EQ(board->GetInt("new"), 7);
}

}  // namespace
