#pragma once
// A value kept under a state key ("Default", "UI", "UnlockRule", ...): item definitions keep their
// names, descriptions, icons and models as lists of these. The concrete forms live with the item
// definitions; Value is virtual so that a form can compute what it gives (a sprite loaded on demand).

#include <string>

namespace GRV::Scripts::Core {

template <class T>
class DictionaryObject {
public:
    std::string state;
    T value{};

    virtual ~DictionaryObject() = default;

    virtual T Value() const { return value; }
    virtual void SetValue(const T& v) { value = v; }

    template <class V>
    void Fields(V& v) {
        v("state", state);
        v("value", value);
    }

protected:
    DictionaryObject() = default;
    DictionaryObject(std::string stateKey, T initial)
        : state(std::move(stateKey)), value(std::move(initial)) {}
    DictionaryObject(const DictionaryObject&) = default;
    DictionaryObject& operator=(const DictionaryObject&) = default;
};

}  // namespace GRV::Scripts::Core
