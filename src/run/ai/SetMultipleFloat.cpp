/*
 * Multiplies two blackboard values into a third within one execution.
 */
#include "run/ai/SetMultipleFloat.h"

ENGINE_REGISTER_TYPE(SetMultipleFloat);

void SetMultipleFloat::OnExecute() {
    valueA.SetValue(blackboard(), valueC.Value(blackboard()) * valueB.Value(blackboard()));
    EndAction(true);
}
