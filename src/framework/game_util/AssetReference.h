#pragma once
// A reference to an asset that is loaded on demand, by name, synchronously or asynchronously
// (GRVUltis::LoadAssets, GRVUltis::LoadAsyncAssets). Authored as {"key": "AssetName"}; an empty or
// unknown key is not valid. The reference remembers its load operation, so a second load request
// reuses the first.

#include <memory>
#include <string>

#include "engine/Asset.h"

namespace GRV::Scripts::Core {

class AssetReference {
public:
    std::string key;  // the asset's name

    AssetReference() = default;
    explicit AssetReference(std::string assetName) : key(std::move(assetName)) {}

    bool RuntimeKeyIsValid() const { return !key.empty() && Engine::Assets::Exists(key); }

    // The load under way or done, or nullptr before the first request.
    const std::shared_ptr<Engine::LoadOperation<Engine::Asset>>& OperationHandle() const {
        return operation_;
    }
    bool IsDone() const { return operation_ && operation_->isDone; }

    // Starts the asynchronous load (once); the operation completes at the end of a frame.
    const std::shared_ptr<Engine::LoadOperation<Engine::Asset>>& LoadAssetAsync() const {
        if (!operation_) operation_ = Engine::Resources::LoadAsync<Engine::Asset>(key);
        return operation_;
    }

    template <class V>
    void Fields(V& v) {
        v("key", key);
    }

private:
    // Run-time state only: never read from or written to data.
    mutable std::shared_ptr<Engine::LoadOperation<Engine::Asset>> operation_;
};

}  // namespace GRV::Scripts::Core
