#pragma once
// A dictionary of dictionaries: the first key picks an inner map, made empty on first access.

#include <map>

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::map<K1, std::map<K2, V>> {
public:
    bool ContainsKey(const K1& key1, const K2& key2) const {
        auto it = this->find(key1);
        return it != this->end() && it->second.count(key2) > 0;
    }
    using std::map<K1, std::map<K2, V>>::operator[];
};
