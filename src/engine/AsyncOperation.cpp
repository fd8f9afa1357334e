/*
 * Registration either runs a callback at once or stores it until completion, which calls the
 * stored ones in the order added.
 */
#include "engine/AsyncOperation.h"

namespace Engine {

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (isDone)
        fn(*this);
    else
        completed_.push_back(std::move(fn));
}

void AsyncOperation::Complete() {
    progress = 1;
    isDone = true;
    // Moved out after isDone is set, so a callback that registers another runs it at once and
    // cannot disturb this loop.
    auto callbacks = std::move(completed_);
    completed_.clear();
    for (auto& fn : callbacks) fn(*this);
}

}  // namespace Engine
