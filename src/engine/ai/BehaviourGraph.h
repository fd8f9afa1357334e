#pragma once
// A behaviour graph: a tree of nodes, run by a GraphOwner component on an object every frame.
// Leaves run tasks: an action task (started, updated every frame while it runs, stopped when the
// graph interrupts it, and ending itself with success or failure) or a condition task (enabled when
// the graph starts, then checked). Inner nodes are a Sequencer (its children in order, until one
// fails) and a Selector (its children in order, until one does not fail); a dynamic one asks its
// earlier condition children again every frame, so a condition that changes interrupts the child
// that is running. When the root finishes, the graph starts again on the next frame.
//
// Tasks read their values through blackboard parameters (BBParameter) of the owner's blackboard
// and name their agent: the component of a given type on the owner's object. A frame costs one pass
// down the running branch; nothing is allocated once the graph is built.
//
// The graph's data is an asset (BehaviourGraphData, assets/graphs/); each owner runs its own copy,
// made through the declared fields.

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Serialization.h"
#include "engine/ai/Blackboard.h"

namespace Engine {

class GraphOwner;

// The graph runner's comparison of two floats, and its text in labels (" == ", " > ", ...).
enum class CompareMethod { EqualTo, GreaterThan, LessThan, GreaterOrEqualTo, LessOrEqualTo };
bool CompareFloats(float a, float b, CompareMethod method, float tolerance);
const char* CompareMethodText(CompareMethod method);

enum class TaskStatus { Resting, Running, Success, Failure };

class GraphTask : public Serializable {
public:
    GraphOwner* owner = nullptr;  // set when the graph is built; the owner outlives its tasks

    Blackboard* blackboard() const;
    GameObject* ownerObject() const;
    // The agent: the component of type T on the owner's object (nullptr when it has none).
    template <class T>
    T* Agent() const;
    // The task as the graph's labels show it.
    virtual std::string Info() const { return TypeName(); }
};

class ActionTask : public GraphTask {
public:
    // The node's calls: start, a frame while running, an interruption by the graph.
    TaskStatus Execute();
    TaskStatus Tick();
    void Stop();
    // The task ends itself; from inside its own steps too.
    void EndAction(bool success = true);
    TaskStatus status() const { return status_; }
    bool IsRunning() const { return status_ == TaskStatus::Running; }

protected:
    virtual void OnExecute() {}
    virtual void OnUpdate() {}
    virtual void OnStop() {}

private:
    TaskStatus status_ = TaskStatus::Resting;
};

class ConditionTask : public GraphTask {
public:
    bool invert = false;

    void Enable() { OnEnable(); }
    bool Check() { return OnCheck() != invert; }

    template <class V>
    void Fields(V& v) {
        v("invert", invert);
    }

protected:
    virtual void OnEnable() {}
    virtual bool OnCheck() = 0;
};

class GraphNode : public Serializable {
public:
    virtual TaskStatus Tick() = 0;
    // Stops whatever of this node is running (the graph interrupts it or stops).
    virtual void Reset() {}
    virtual void Bind(GraphOwner& owner) = 0;
    virtual bool IsCondition() const { return false; }
};

class ActionNode : public GraphNode {
    ENGINE_SERIALIZABLE(ActionNode)

public:
    std::shared_ptr<ActionTask> action;

    template <class V>
    void Fields(V& v) {
        v("action", action);
    }
    TaskStatus Tick() override;
    void Reset() override;
    void Bind(GraphOwner& owner) override;

private:
    bool running = false;  // the task was running at the last tick
};

class ConditionNode : public GraphNode {
    ENGINE_SERIALIZABLE(ConditionNode)

public:
    std::shared_ptr<ConditionTask> condition;

    template <class V>
    void Fields(V& v) {
        v("condition", condition);
    }
    TaskStatus Tick() override;
    void Bind(GraphOwner& owner) override;
    bool IsCondition() const override { return true; }
};

// The children in order; the composites below differ in what ends them.
class CompositeNode : public GraphNode {
public:
    std::vector<std::shared_ptr<GraphNode>> children;
    bool dynamic = false;

    template <class V>
    void Fields(V& v) {
        v("children", children);
        v("dynamic", dynamic);
    }
    void Reset() override;
    void Bind(GraphOwner& owner) override;

protected:
    // Runs the children from the current one; endOn is the status that ends the node early.
    TaskStatus Run(TaskStatus endOn);
    size_t current = 0;
};

class Sequencer : public CompositeNode {
    ENGINE_SERIALIZABLE(Sequencer)

public:
    TaskStatus Tick() override { return Run(TaskStatus::Failure); }
};

class Selector : public CompositeNode {
    ENGINE_SERIALIZABLE(Selector)

public:
    TaskStatus Tick() override { return Run(TaskStatus::Success); }
};

class BehaviourGraphData : public Asset {
    ENGINE_SERIALIZABLE(BehaviourGraphData)

public:
    std::shared_ptr<GraphNode> root;
    std::vector<BlackboardVariable> variables;  // declared on the owner's blackboard

    template <class V>
    void Fields(V& v) {
        v("root", root);
        v("variables", variables);
    }
    void OnAfterDeserialize() override;
};

// Runs a graph on its object: started when enabled, stopped (its running action interrupted) when
// disabled.
class GraphOwner : public Component {
public:
    // The owner's own copy of the data's graph; its blackboard (added when missing) gets the
    // data's variables. Call before the owner is enabled.
    void Build(const BehaviourGraphData& data);
    void Build(std::shared_ptr<GraphNode> root);
    Blackboard* blackboard() const { return blackboard_.Get(); }
    GraphNode* root() const { return root_.get(); }
    bool IsRunning() const { return running_; }
    void StartGraph();
    void StopGraph();
    // One frame of the graph, as its every-frame call runs it.
    void Think();

protected:
    void OnEnable() override { StartGraph(); }
    void OnDisable() override { StopGraph(); }
    void Update() override { Think(); }

private:
    std::shared_ptr<GraphNode> root_;
    Ref<Blackboard> blackboard_;
    bool running_ = false;
    std::vector<ConditionTask*> conditions_;  // enabled at every start
    friend class ConditionNode;
};

template <class T>
T* GraphTask::Agent() const {
    GameObject* object = ownerObject();
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace Engine

ENGINE_ENUM_NAMES(Engine::CompareMethod, "EqualTo", "GreaterThan", "LessThan", "GreaterOrEqualTo",
                  "LessOrEqualTo");
