/*
 * Adjusts a shared int relative to its current value on both enable and disable, so changes others
 * make in between are kept.
 */
#include "framework/effects/AddictiveIntVariable.h"

namespace ZentrikEngine {

void AddictiveIntVariable::OnEnable() {
    Engine::IntVariable* v = value.Get();
    if (!v) return;
    added_ = v;
    addedValue_ = addValue;
    v->SetValue(v->Value() + addedValue_);
}

void AddictiveIntVariable::OnDisable() {
    if (Engine::IntVariable* v = added_.Get()) v->SetValue(v->Value() - addedValue_);
    added_ = {};
    addedValue_ = 0;
}

}  // namespace ZentrikEngine
