#pragma once
// Null-tolerant searches over the short definition arrays the game keeps (pointers, Refs or values).
// An absent array is a null pointer to the vector; an absent element is a null pointer or an empty Ref
// (values are never absent). Most operations build a new vector: use them on short data, not per frame.

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace ArrayExtensionDetail {
template <class T>
bool IsNull(const T& v) {
    if constexpr (std::is_pointer_v<T>)
        return v == nullptr;
    else if constexpr (requires { static_cast<bool>(v.Get()); })
        return !v.Get();
    else
        return false;
}
// The same object: pointer identity for pointers and Refs, equality for values.
template <class T>
bool Same(const T& a, const T& b) {
    if constexpr (requires { a.Get(); })
        return a.Get() == b.Get();
    else
        return a == b;
}
}  // namespace ArrayExtensionDetail

class ArrayExtension {
public:
    // The first present element satisfying predicate, or an empty T; predicate never sees a null.
    template <class T, class P>
    static T Find(const std::vector<T>* array, P&& predicate) {
        if (!array) return T{};
        for (const T& e : *array)
            if (!ArrayExtensionDetail::IsNull(e) && predicate(e)) return e;
        return T{};
    }
    template <class T, class P>
    static T Find(const std::vector<T>& array, P&& predicate) {
        return Find(&array, std::forward<P>(predicate));
    }

    // The present elements satisfying predicate, in order; nothing for an absent array.
    template <class T, class P>
    static std::optional<std::vector<T>> FindAll(const std::vector<T>* array, P&& predicate) {
        if (!array) return std::nullopt;
        std::vector<T> out;
        for (const T& e : *array)
            if (!ArrayExtensionDetail::IsNull(e) && predicate(e)) out.push_back(e);
        return out;
    }

    // From startIndex on, the elements satisfying match, stopping before the first that satisfies
    // matchCondition.
    template <class T, class M, class C>
    static std::vector<T> FindAllUntil(const std::vector<T>& list, int startIndex, M&& match,
                                       C&& matchCondition) {
        std::vector<T> out;
        for (size_t i = size_t(std::max(startIndex, 0)); i < list.size(); ++i) {
            if (matchCondition(list[i])) break;
            if (match(list[i])) out.push_back(list[i]);
        }
        return out;
    }

    // The matching elements, at most quantity of them when quantity > 0.
    template <class T, class P>
    static std::vector<T> FindQuantity(const std::vector<T>& list, int quantity, P&& predicate) {
        std::vector<T> out;
        for (const T& e : list) {
            if (quantity > 0 && int(out.size()) >= quantity) break;
            if (predicate(e)) out.push_back(e);
        }
        return out;
    }

    template <class T>
    static void AddTo(const T& item, std::vector<T>& array) {
        array.push_back(item);
    }

    // A copy without the first occurrence of element (an unchanged copy when it is not there).
    template <class T>
    static std::vector<T> Remove(const std::vector<T>& array, const T& element) {
        std::vector<T> out = array;
        for (size_t i = 0; i < out.size(); ++i)
            if (ArrayExtensionDetail::Same(out[i], element)) {
                out.erase(out.begin() + i);
                break;
            }
        return out;
    }

    // A copy without the element at index; an index outside the array is reported and changes nothing.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        std::vector<T> out = array;
        if (index < 0 || size_t(index) >= out.size()) {
            Engine::Log::Error("ArrayExtension.RemoveAt: index ", index, " outside an array of ", out.size());
            return out;
        }
        out.erase(out.begin() + index);
        return out;
    }

    // In place: for n from the count down to 2, swap a uniform index in [0, n) with n - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        for (size_t n = list.size(); n > 1; --n)
            std::swap(list[size_t(Engine::Random::Range(0, int(n)))], list[n - 1]);
    }

    template <class T>
    static void addFromList(std::vector<T>& list, const std::vector<T>& another,
                            const std::function<void(const T&)>& callback = nullptr,
                            bool checkExist = false) {
        for (const T& e : another) {
            if (checkExist && ArrayExtension::checkExist(list, e)) continue;
            list.push_back(e);
            if (callback) callback(list.back());
        }
    }

    template <class T>
    static bool checkExist(const std::vector<T>& array, const T& element) {
        return findIndex(array, element) >= 0;
    }

    // The index of the first element that is the same object, else -1.
    template <class T>
    static int findIndex(const std::vector<T>& array, const T& element) {
        for (size_t i = 0; i < array.size(); ++i)
            if (ArrayExtensionDetail::Same(array[i], element)) return int(i);
        return -1;
    }
    // Texts: the first equal one, else 0 (not found reads as the first entry; callers rely on it).
    static int findIndex(const std::vector<std::string>& texts, const std::string& text) {
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == text) return int(i);
        return 0;
    }

    // The element nearest to target, the first on a tie; INT_MAX for an empty collection.
    static int ClosestTo(const std::vector<int>& integers, int target) {
        int best = INT_MAX;
        long long bestDistance = -1;
        for (int v : integers) {
            long long d = std::llabs((long long)v - target);
            if (bestDistance < 0 || d < bestDistance) best = v, bestDistance = d;
        }
        return best;
    }
};
