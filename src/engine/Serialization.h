#pragma once
// Declared fields and the visitors that read, write and clone through them.
//
// A data type lists its fields once:
//     template <class V> void Fields(V& v) { Base::Fields(v); v("timeLevel", timeLevel); v("waves", waves); }
// FieldReader fills the fields from JSON (a missing field keeps its default, a field of the wrong
// shape is reported with file, line and field name and keeps its default), FieldWriter writes them.
// Supported field types: bool, integers, floats, strings, enums (number or name), Vector2/3/4,
// Color ("#RRGGBB[AA]" or [r,g,b,a]), std::vector, std::map with string keys, std::optional,
// nested records with Fields, AssetRef<T> (by asset name) and polymorphic members
// (std::shared_ptr / std::unique_ptr of a Serializable, chosen by a "type" name).

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Registrations.h"

namespace Engine {

class FieldReader;
class FieldWriter;

// Polymorphic data: a class chosen by name in data. Declare with ENGINE_SERIALIZABLE(Class) inside
// the class and register the name with ENGINE_REGISTER_TYPE(Class) in its .cpp.
class Serializable {
public:
    virtual ~Serializable() = default;
    virtual const char* TypeName() const = 0;
    virtual void Read(FieldReader& reader) = 0;
    virtual void Write(FieldWriter& writer) const = 0;
};

#define ENGINE_SERIALIZABLE(Class)                             \
public:                                                        \
    static constexpr const char* StaticTypeName = #Class;      \
    const char* TypeName() const override {                    \
        return #Class;                                         \
    }                                                          \
    void Read(::Engine::FieldReader& reader) override {        \
        Fields(reader);                                        \
    }                                                          \
    void Write(::Engine::FieldWriter& writer) const override { \
        const_cast<Class*>(this)->Fields(writer);              \
    }

// Names of the data-chosen classes and their factories.
class TypeRegistry {
public:
    using Factory = std::function<std::unique_ptr<Serializable>()>;
    // A second type of the same name is an error that names both places; the first is kept.
    static bool Register(const std::string& name, Factory factory,
                         SourcePlace where = SourcePlace::current());
    static std::unique_ptr<Serializable> Create(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

#define ENGINE_REGISTER_TYPE_AS(Class, Name)                                        \
    static const bool ENGINE_REGISTERED_##Class = ::Engine::TypeRegistry::Register( \
        Name, [] { return std::unique_ptr<::Engine::Serializable>(std::make_unique<Class>()); })
#define ENGINE_REGISTER_TYPE(Class) ENGINE_REGISTER_TYPE_AS(Class, #Class)

// Enums as names: ENGINE_ENUM_NAMES(GameState, "None", "PrePlay", ...) for enums numbered from 0.
template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};
#define ENGINE_ENUM_NAMES(Enum, ...)                                   \
    template <>                                                        \
    struct Engine::EnumNames<Enum> {                                   \
        static constexpr bool defined = true;                          \
        static constexpr const char* names[] = {__VA_ARGS__};          \
        static constexpr int count = sizeof(names) / sizeof(names[0]); \
    }
template <class E>
const char* EnumName(E value) {
    if constexpr (EnumNames<E>::defined) {
        int i = static_cast<int>(value);
        if (i >= 0 && i < EnumNames<E>::count) return EnumNames<E>::names[i];
    }
    return "";
}

// A problem found while reading data; also logged as a warning.
struct DataIssue {
    std::string file;
    int line = 0;  // 0 when unknown
    std::string field;
    std::string message;
    std::string ToString() const;
};

class DataIssues {
public:
    static void Report(DataIssue issue);
    static const std::vector<DataIssue>& All();
    static void Clear();
};

template <class T>
concept HasFields = requires(T& t, FieldReader& r) {
    t.Fields(r);
};

// A record shared by reference (the run inventory held by the character record and by a shared
// variable at once): std::shared_ptr of a plain record with Fields.
template <class T>
struct SharedRecord : std::false_type {};
template <class T>
requires(!std::is_base_of_v<Serializable, T>) struct SharedRecord<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

template <class T>
concept IsAssetRef = requires {
    typename T::AssetRefTarget;
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStringMap : std::false_type {};
template <class T>
struct IsStringMap<std::map<std::string, T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
template <class T>
struct PolyPointer : std::false_type {};
template <class T>
requires std::is_base_of_v<Serializable, T>
struct PolyPointer<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};
template <class T>
requires std::is_base_of_v<Serializable, T>
struct PolyPointer<std::unique_ptr<T>> : std::true_type {
    using Element = T;
};

// Reads declared fields out of a JSON object.
class FieldReader {
public:
    struct Source {
        std::string file;                   // for messages
        const std::string* text = nullptr;  // the file's text, to find line numbers
        // Restrict the polymorphic types a reader accepts (saved files); empty accepts all.
        std::vector<std::string> allowedTypes;
        // Saved files: a value out of its field's range is repaired (a number clamped to its type,
        // a polymorphic type outside the allow-list left empty) and reported, without failing the
        // read; a value of the wrong shape still fails it.
        bool repairRanges = false;
        // Data read again and again (a template's, at every instance) reports each field once.
        bool reportOnce = false;
        std::set<std::string> reported;
    };

    FieldReader(const nlohmann::json& object, std::shared_ptr<Source> source, std::string path = "")
        : object_(object), source_(std::move(source)), path_(std::move(path)) {}

    template <class T>
    void operator()(const char* name, T& field) {
        if (!object_.is_object()) return;
        auto it = object_.find(name);
        if (it == object_.end() || it->is_null()) return;
        ReadValue(*it, field, Join(path_, name));
    }

    // Read a whole value (used for top-level records and by the containers).
    template <class T>
    void ReadValue(const nlohmann::json& j, T& out, const std::string& path);

    void Problem(const std::string& path, const std::string& message) const;
    // A value replaced by one in range (the message says by what); reported, the read goes on.
    void Repaired(const std::string& path, const std::string& message) const;
    const Source& source() const { return *source_; }
    bool failed() const { return failed_; }
    bool repaired() const { return repaired_; }
    // The full path of a field of the object being read, for messages.
    std::string PathOf(const char* name) const { return Join(path_, name); }
    // The JSON object being read, for records that repair a value of the wrong shape themselves
    // (a saved list whose one bad entry must not cost the rest).
    const nlohmann::json& object() const { return object_; }
    const std::shared_ptr<Source>& sharedSource() const { return source_; }

private:
    // A number that a float holds (a larger double would not convert).
    static bool IsFloat(const nlohmann::json& j) {
        return j.is_number() && std::fabs(j.get<double>()) <= double(std::numeric_limits<float>::max());
    }
    static std::string Join(const std::string& base, const std::string& name) {
        return base.empty() ? name : base + "." + name;
    }
    std::string Expect(const char* what, const nlohmann::json& got) const;
    std::unique_ptr<Serializable> CreatePolymorphic(const nlohmann::json& j, const std::string& path);

    const nlohmann::json& object_;
    std::shared_ptr<Source> source_;
    std::string path_;
    mutable bool failed_ = false;
    mutable bool repaired_ = false;
};

// Writes declared fields into a JSON object.
class FieldWriter {
public:
    explicit FieldWriter(nlohmann::json& object) : object_(object) {
        if (!object_.is_object()) object_ = nlohmann::json::object();
    }
    template <class T>
    void operator()(const char* name, T& field) {
        object_[name] = WriteValue(field);
    }
    template <class T>
    static nlohmann::json WriteValue(const T& value);

private:
    nlohmann::json& object_;
};

// Asset loading calls this to resolve AssetRef fields; defined by Assets.
class Asset;
Asset* ResolveAssetReference(const std::string& name, const std::string& expectedType,
                             const std::function<bool(Asset*)>& isExpected, FieldReader& reader,
                             const std::string& path);

// ---- FieldReader::ReadValue ----

template <class T>
void FieldReader::ReadValue(const nlohmann::json& j, T& out, const std::string& path) {
    if constexpr (std::is_same_v<T, bool>) {
        if (j.is_boolean())
            out = j.get<bool>();
        else if (j.is_number_integer())
            out = j.get<int64_t>() != 0;
        else
            Problem(path, Expect("true or false", j));
    } else if constexpr (std::is_enum_v<T>) {
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int64_t>());
        } else if (j.is_string()) {
            if constexpr (EnumNames<T>::defined) {
                std::string s = j.get<std::string>();
                for (int i = 0; i < EnumNames<T>::count; ++i)
                    if (s == EnumNames<T>::names[i]) {
                        out = static_cast<T>(i);
                        return;
                    }
                Problem(path, "'" + s + "' is not one of the names of this field");
            } else {
                Problem(path, Expect("a number", j));
            }
        } else {
            Problem(path, Expect("a number or a name", j));
        }
    } else if constexpr (std::is_integral_v<T>) {
        // Range-checked: data that does not fit is refused (or, in saved files, clamped), never
        // wrapped.
        using Limits = std::numeric_limits<T>;
        auto outOfRange = [&](bool high) {
            if (source_->repairRanges) {
                out = high ? Limits::max() : Limits::min();
                Repaired(path, "the number " + j.dump() + " is out of range; read as " + std::to_string(out));
            } else {
                Problem(path, "the number " + j.dump() + " is out of range");
            }
        };
        if (j.is_number_unsigned()) {
            uint64_t v = j.get<uint64_t>();
            if (v > uint64_t(Limits::max()))
                outOfRange(true);
            else
                out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            int64_t v = j.get<int64_t>();
            if constexpr (std::is_signed_v<T>) {
                if (v < int64_t(Limits::min()))
                    outOfRange(false);
                else if (v > int64_t(Limits::max()))
                    outOfRange(true);
                else
                    out = static_cast<T>(v);
            } else {
                if (v < 0)
                    outOfRange(false);
                else if (uint64_t(v) > uint64_t(Limits::max()))
                    outOfRange(true);
                else
                    out = static_cast<T>(v);
            }
        } else if (j.is_number_float() && std::floor(j.get<double>()) == j.get<double>()) {
            // A whole number written with a fraction or exponent (2e9): compared in double, so no
            // conversion overflows.
            double d = j.get<double>();
            if (d < static_cast<double>(Limits::min()))
                outOfRange(false);
            else if (d >= std::ldexp(1.0, Limits::digits))
                outOfRange(true);
            else
                out = static_cast<T>(d);
        } else {
            Problem(path, Expect("a whole number", j));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            Problem(path, Expect("a number", j));
        } else if (double d = j.get<double>(); std::fabs(d) > double(std::numeric_limits<T>::max())) {
            if (source_->repairRanges) {
                out = d > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::lowest();
                Repaired(path, "the number " + j.dump() + " is out of range; read as " + std::to_string(out));
            } else {
                Problem(path, "the number " + j.dump() + " is out of range");
            }
        } else {
            out = static_cast<T>(d);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_string())
            out = j.get<std::string>();
        else
            Problem(path, Expect("a text", j));
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (j.is_array() && j.size() == 2 && IsFloat(j[0]) && IsFloat(j[1]))
            out = {j[0].get<float>(), j[1].get<float>()};
        else if (j.is_object() && j.contains("x") && j.contains("y") && IsFloat(j["x"]) && IsFloat(j["y"]))
            out = {j["x"].get<float>(), j["y"].get<float>()};
        else
            Problem(path, Expect("[x, y]", j));
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (j.is_array() && (j.size() == 2 || j.size() == 3) && IsFloat(j[0]) && IsFloat(j[1]))
            out = {j[0].get<float>(), j[1].get<float>(),
                   j.size() == 3 && IsFloat(j[2]) ? j[2].get<float>() : 0.0f};
        else
            Problem(path, Expect("[x, y, z]", j));
    } else if constexpr (std::is_same_v<T, Vector4>) {
        if (j.is_array() && j.size() == 4 && IsFloat(j[0]) && IsFloat(j[1]) && IsFloat(j[2]) && IsFloat(j[3]))
            out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
        else
            Problem(path, Expect("[x, y, z, w]", j));
    } else if constexpr (std::is_same_v<T, Color>) {
        if (j.is_string()) {
            if (!Color::TryParseHtml(j.get<std::string>().c_str(), out))
                Problem(path, Expect("a colour \"#RRGGBB\"", j));
        } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            float c[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < j.size(); ++i) {
                if (!IsFloat(j[i])) return Problem(path, Expect("[r, g, b, a]", j));
                c[i] = j[i].get<float>();
            }
            out = {c[0], c[1], c[2], c[3]};
        } else {
            Problem(path, Expect("a colour", j));
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return Problem(path, Expect("a list", j));
        T result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            typename T::value_type item{};
            ReadValue(j[i], item, path + "[" + std::to_string(i) + "]");
            result.push_back(std::move(item));
        }
        out = std::move(result);
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) return Problem(path, Expect("an object", j));
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            typename T::mapped_type item{};
            ReadValue(it.value(), item, path + "." + it.key());
            result.emplace(it.key(), std::move(item));
        }
        out = std::move(result);
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type item{};
        ReadValue(j, item, path);
        out = std::move(item);
    } else if constexpr (PolyPointer<T>::value) {
        using E = typename PolyPointer<T>::Element;
        std::unique_ptr<Serializable> created = CreatePolymorphic(j, path);
        if (!created) return;
        E* typed = dynamic_cast<E*>(created.get());
        if (!typed)
            return Problem(path, std::string("the type '") + created->TypeName() + "' does not fit here");
        created.release();
        out = T(typed);
        FieldReader inner(j, source_, path);
        typed->Read(inner);
        failed_ = failed_ || inner.failed_;
        repaired_ = repaired_ || inner.repaired_;
    } else if constexpr (SharedRecord<T>::value) {
        auto record = std::make_shared<typename SharedRecord<T>::Element>();
        ReadValue(j, *record, path);
        out = std::move(record);
    } else if constexpr (IsAssetRef<T>) {
        if (!j.is_string()) return Problem(path, Expect("an asset name", j));
        out.Resolve(j.get<std::string>(), *this, path);
    } else if constexpr (HasFields<T>) {
        if (!j.is_object()) return Problem(path, Expect("an object", j));
        FieldReader inner(j, source_, path);
        out.Fields(inner);
        failed_ = failed_ || inner.failed_;
        repaired_ = repaired_ || inner.repaired_;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be read from data");
    }
}

// ---- FieldWriter::WriteValue ----

template <class T>
nlohmann::json FieldWriter::WriteValue(const T& value) {
    using json = nlohmann::json;
    if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        return json::array({value.x, value.y});
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return json::array({value.x, value.y, value.z});
    } else if constexpr (std::is_same_v<T, Vector4>) {
        return json::array({value.x, value.y, value.z, value.w});
    } else if constexpr (std::is_same_v<T, Color>) {
        return json::array({value.r, value.g, value.b, value.a});
    } else if constexpr (IsVector<T>::value) {
        json a = json::array();
        for (const auto& item : value) a.push_back(WriteValue(item));
        return a;
    } else if constexpr (IsStringMap<T>::value) {
        json o = json::object();
        for (const auto& [k, v] : value) o[k] = WriteValue(v);
        return o;
    } else if constexpr (IsOptional<T>::value) {
        return value ? WriteValue(*value) : json(nullptr);
    } else if constexpr (PolyPointer<T>::value) {
        if (!value) return nullptr;
        json o = json::object();
        o["type"] = value->TypeName();
        FieldWriter w(o);
        value->Write(w);
        return o;
    } else if constexpr (SharedRecord<T>::value) {
        return value ? WriteValue(*value) : json(nullptr);
    } else if constexpr (IsAssetRef<T>) {
        return value.name().empty() ? json(nullptr) : json(value.name());
    } else if constexpr (HasFields<T>) {
        json o = json::object();
        FieldWriter w(o);
        const_cast<T&>(value).Fields(w);
        return o;
    } else {
        static_assert(sizeof(T) == 0, "this field type cannot be written");
    }
}

// Read a record from JSON text, reporting problems against file.
template <class T>
bool ReadRecord(const nlohmann::json& j, T& out, const std::string& file,
                std::vector<std::string> allowedTypes = {}) {
    auto source = std::make_shared<FieldReader::Source>();
    source->file = file;
    source->allowedTypes = std::move(allowedTypes);
    // Read in place (a copy of the value would recurse once per level of its nesting).
    static const nlohmann::json empty = nlohmann::json::object();
    FieldReader reader(empty, source);
    if (!j.is_null()) reader.ReadValue(j, out, "value");
    return !reader.failed();
}

template <class T>
nlohmann::json WriteRecord(const T& value) {
    return FieldWriter::WriteValue(value);
}

// A copy made through the declared fields: a fresh object of the same class whose declared fields
// are copied; everything else keeps its constructor default.
template <class T>
std::unique_ptr<T> CloneThroughFields(const T& prototype) {
    std::unique_ptr<Serializable> fresh = TypeRegistry::Create(prototype.TypeName());
    if (!fresh) return nullptr;
    nlohmann::json data = nlohmann::json::object();
    FieldWriter w(data);
    prototype.Write(w);
    auto source = std::make_shared<FieldReader::Source>();
    source->file = std::string("clone of ") + prototype.TypeName();
    FieldReader r(data, source);
    fresh->Read(r);
    T* typed = dynamic_cast<T*>(fresh.get());
    if (!typed) return nullptr;
    fresh.release();
    return std::unique_ptr<T>(typed);
}

}  // namespace Engine
