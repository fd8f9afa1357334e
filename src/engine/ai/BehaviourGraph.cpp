#include "engine/ai/BehaviourGraph.h"

#include <cmath>

#include "engine/GameObject.h"

namespace Engine {

ENGINE_REGISTER_TYPE(ActionNode);
ENGINE_REGISTER_TYPE(ConditionNode);
ENGINE_REGISTER_TYPE(Sequencer);
ENGINE_REGISTER_TYPE(Selector);
ENGINE_REGISTER_TYPE(BehaviourGraphData);

bool CompareFloats(float a, float b, CompareMethod method, float tolerance) {
    switch (method) {
        case CompareMethod::EqualTo:
            return std::fabs(a - b) <= tolerance;
        case CompareMethod::GreaterThan:
            return a > b;
        case CompareMethod::LessThan:
            return a < b;
        case CompareMethod::GreaterOrEqualTo:
            return a >= b;
        case CompareMethod::LessOrEqualTo:
            return a <= b;
    }
    return false;
}

const char* CompareMethodText(CompareMethod method) {
    switch (method) {
        case CompareMethod::EqualTo:
            return " == ";
        case CompareMethod::GreaterThan:
            return " > ";
        case CompareMethod::LessThan:
            return " < ";
        case CompareMethod::GreaterOrEqualTo:
            return " >= ";
        case CompareMethod::LessOrEqualTo:
            return " <= ";
    }
    return " ? ";
}

// ---------------- tasks ----------------

Blackboard* GraphTask::blackboard() const {
    return owner ? owner->blackboard() : nullptr;
}

GameObject* GraphTask::ownerObject() const {
    return owner ? &owner->gameObject() : nullptr;
}

TaskStatus ActionTask::Execute() {
    status_ = TaskStatus::Running;
    OnExecute();  // may end the task at once
    return status_;
}

TaskStatus ActionTask::Tick() {
    if (status_ == TaskStatus::Running) OnUpdate();
    return status_;
}

void ActionTask::Stop() {
    if (status_ != TaskStatus::Running) return;
    status_ = TaskStatus::Resting;
    OnStop();
}

void ActionTask::EndAction(bool success) {
    status_ = success ? TaskStatus::Success : TaskStatus::Failure;
}

// ---------------- nodes ----------------

// A task that ended between two frames (a call back) is seen ending at the next frame's tick.
TaskStatus ActionNode::Tick() {
    if (!action) return TaskStatus::Failure;
    const TaskStatus status = running ? action->Tick() : action->Execute();
    running = status == TaskStatus::Running;
    return status;
}

void ActionNode::Reset() {
    if (action) action->Stop();
    running = false;
}

void ActionNode::Bind(GraphOwner& owner) {
    if (action) action->owner = &owner;
}

TaskStatus ConditionNode::Tick() {
    return condition && condition->Check() ? TaskStatus::Success : TaskStatus::Failure;
}

void ConditionNode::Bind(GraphOwner& owner) {
    if (!condition) return;
    condition->owner = &owner;
    owner.conditions_.push_back(condition.get());
}

// A child that does not end the node passes the turn to the next one. A dynamic node starts from its
// first child every frame, so an earlier child that now ends the node, or starts running, takes over
// from the one that was running, which is interrupted.
TaskStatus CompositeNode::Run(TaskStatus endOn) {
    const TaskStatus goOn = endOn == TaskStatus::Success ? TaskStatus::Failure : TaskStatus::Success;
    for (size_t i = dynamic ? 0 : current; i < children.size(); ++i) {
        GraphNode* child = children[i].get();
        const TaskStatus status = child ? child->Tick() : goOn;
        if (status == goOn) continue;
        if (i < current && children[current]) children[current]->Reset();
        if (status == TaskStatus::Running) {
            current = i;
            return TaskStatus::Running;
        }
        current = 0;
        return endOn;
    }
    current = 0;
    return goOn;
}

void CompositeNode::Reset() {
    if (current < children.size() && children[current]) children[current]->Reset();
    current = 0;
}

void CompositeNode::Bind(GraphOwner& owner) {
    for (const auto& child : children)
        if (child) child->Bind(owner);
}

void BehaviourGraphData::OnAfterDeserialize() {
    if (!root) DataIssues::Report({file(), 0, "root", "the graph has no root node; it does nothing"});
}

// ---------------- the owner ----------------

void GraphOwner::Build(const BehaviourGraphData& data) {
    if (!data.variables.empty()) gameObject().GetOrAddComponent<Blackboard>()->Declare(data.variables);
    std::shared_ptr<GraphNode> copy;
    if (data.root) copy = CloneThroughFields(*data.root);
    Build(std::move(copy));
}

void GraphOwner::Build(std::shared_ptr<GraphNode> root) {
    StopGraph();
    root_ = std::move(root);
    blackboard_ = gameObject().GetOrAddComponent<Blackboard>();
    conditions_.clear();
    if (root_) root_->Bind(*this);
    if (enabled() && gameObject().activeInHierarchy()) StartGraph();
}

void GraphOwner::StartGraph() {
    if (running_) return;
    running_ = true;
    for (ConditionTask* condition : conditions_) condition->Enable();
}

void GraphOwner::StopGraph() {
    if (!running_) return;
    running_ = false;
    if (root_) root_->Reset();
}

void GraphOwner::Think() {
    if (!running_ || !root_) return;
    // A root that has finished has reset itself: it starts again next frame.
    root_->Tick();
}

}  // namespace Engine
