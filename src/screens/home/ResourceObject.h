#pragma once
// A stored object made of other objects: the templates named in `children`, instantiated in order
// by whoever loads it. The splash loader's "Database" is one: its children are the global managers.
//
//     {"type": "ResourceObject", "children": ["GameManager", "QMXManager", ...]}
//
// A child that names no registered template is reported with the file and its position when the
// asset loads, and is skipped when the object is instantiated.

#include <string>
#include <vector>

#include "engine/Asset.h"

class ResourceObject : public Engine::Asset {
    ENGINE_SERIALIZABLE(ResourceObject)
public:
    std::vector<std::string> children;  // template names, in child order

    // Instantiates every child as a new top-level object, in order; the number made.
    int InstantiateChildren() const;

    template <class V>
    void Fields(V& v) {
        v("children", children);
    }
    void OnAfterDeserialize() override;
};
