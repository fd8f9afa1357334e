#pragma once
// Data assets: JSON files under assets/, one asset a file, {"type": "GameConfig", ...fields}.
//
// Assets are found by name (the file name without ".json", anywhere under the asset folder, or a
// path relative to it), created through the type registry, filled through their declared fields and
// kept for the application's life. References between assets are asset names, resolved (and checked
// for type) when the referring asset loads; OnAfterDeserialize runs once an asset's fields are read.
// Loading has no frame to wait for: a synchronous load never waits on the main loop.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/Serialization.h"

namespace Engine {

class Asset : public Serializable {
public:
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& file() const { return file_; }
    const std::vector<std::string>& labels() const { return labels_; }

    // After every read of the fields (load or reload).
    virtual void OnAfterDeserialize() {}

private:
    friend class Assets;
    std::string name_;
    std::string file_;
    std::vector<std::string> labels_;
};

// A reference to another asset, written in data as its name.
template <class T>
class AssetRef {
public:
    using AssetRefTarget = T;
    AssetRef() = default;
    AssetRef(T* asset) : asset_(asset), name_(asset ? asset->name() : "") {}

    T* Get() const { return asset_; }
    T* operator->() const { return asset_; }
    T& operator*() const { return *asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    const std::string& name() const { return name_; }

    void Resolve(const std::string& name, FieldReader& reader, const std::string& path) {
        name_ = name;
        Asset* a = ResolveAssetReference(
            name, T::StaticTypeName, [](Asset* x) { return dynamic_cast<T*>(x) != nullptr; }, reader, path);
        asset_ = dynamic_cast<T*>(a);
    }

private:
    T* asset_ = nullptr;
    std::string name_;
};

class Assets {
public:
    // The folder assets are read from; indexes it. Defaults to the source tree's assets/.
    static void SetRoot(const std::filesystem::path& root);
    static const std::filesystem::path& Root();

    // The asset of that name, loading it on first use; nullptr (with a logged reason) when it is
    // missing, malformed or of another type.
    template <class T>
    static T* Load(const std::string& name) {
        Asset* a = LoadAny(name);
        T* typed = dynamic_cast<T*>(a);
        if (a && !typed) ReportWrongType(*a, T::StaticTypeName);
        return typed;
    }
    static Asset* LoadAny(const std::string& name);
    static Asset* Find(const std::string& name);  // already loaded, or nullptr
    static bool Exists(const std::string& name);
    // Every asset name carrying the label.
    static std::vector<std::string> NamesWithLabel(const std::string& label);
    static std::vector<std::string> AllNames();

    // Add an asset made in code under a name (tests, defaults).
    static Asset* Add(std::unique_ptr<Asset> asset, const std::string& name);
    // Forget every loaded asset (tests).
    static void UnloadAll();

private:
    static void ReportWrongType(const Asset& asset, const char* expectedType);
};

// Loading by path and by label, synchronously or asynchronously with progress.
template <class T>
class LoadOperation : public AsyncOperation {
public:
    std::vector<T*> results;
    T* result() const { return results.empty() ? nullptr : results.front(); }
};

class Resources {
public:
    template <class T>
    static T* Load(const std::string& path) {
        return Assets::Load<T>(path);
    }
    template <class T>
    static std::vector<T*> LoadAllWithLabel(const std::string& label) {
        std::vector<T*> out;
        for (auto& name : Assets::NamesWithLabel(label))
            if (T* t = dynamic_cast<T*>(Assets::LoadAny(name))) out.push_back(t);
        return out;
    }
    // One asset per frame, progress the share done; completes at the end of a frame.
    template <class T>
    static std::shared_ptr<LoadOperation<T>> LoadAsync(const std::string& path) {
        return LoadAsyncNames<T>({path});
    }
    template <class T>
    static std::shared_ptr<LoadOperation<T>> LoadAsyncWithLabel(const std::string& label) {
        return LoadAsyncNames<T>(Assets::NamesWithLabel(label));
    }

    static void StepPending();  // at the end of every frame
    static bool HasPending();

private:
    template <class T>
    static std::shared_ptr<LoadOperation<T>> LoadAsyncNames(std::vector<std::string> names) {
        auto op = std::make_shared<LoadOperation<T>>();
        auto remaining = std::make_shared<std::vector<std::string>>(std::move(names));
        size_t total = remaining->size();
        Enqueue(op, [op, remaining, total]() -> bool {
            if (!remaining->empty()) {
                if (T* t = dynamic_cast<T*>(Assets::LoadAny(remaining->front()))) op->results.push_back(t);
                remaining->erase(remaining->begin());
            }
            op->progress = total ? float(total - remaining->size()) / float(total) : 1.0f;
            return remaining->empty();
        });
        return op;
    }
    static void Enqueue(std::shared_ptr<AsyncOperation> op, std::function<bool()> step);
    static void Finish(AsyncOperation& op);
};

}  // namespace Engine
