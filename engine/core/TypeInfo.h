// The type registry: every component and data-asset type registers its designer name, execution
// order, designer fields and callable operations once (engine/core/Reflection.h has the macros).
// The registry creates components by type name, sets fields from scene data, writes a named float
// and calls named operations. There is no other by-name access.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"

namespace engine {

class Component;
class GameObject;
class DataAsset;

using Json = nlohmann::json;

// Resolves references while fields are read: scene-file ids to the objects created for them.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // The object created for `id` in the file being read, or null.
    virtual GameObject* FindObject(int64_t id) const = 0;
    // Where the data comes from, for log lines ("Scenes/GameScene.json").
    virtual std::string Where() const = 0;
};

// The reverse, while fields are written out (cloning objects): objects to ids.
class SaveContext {
public:
    virtual ~SaveContext() = default;
    // The id of `object` in the text being written, or -1 when it lies outside.
    virtual int64_t IdOf(const GameObject* object) const = 0;
};

// The argument of an operation called by name (designer event lists, Invoke).
using OperationArg = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

struct FieldInfo {
    std::string name;
    // `self` points at the object as the class that declared the field.
    std::function<bool(void* self, const Json& value, const LoadContext& ctx)> read;
    std::function<Json(const void* self, const SaveContext& ctx)> write;
    // Set for float fields only.
    std::function<void(void* self, float value)> setFloat;
    std::function<float(const void* self)> getFloat;
};

struct OperationInfo {
    std::string name;
    std::function<void(void* self, const OperationArg& arg)> call;
};

// Fields and operations of one class level (a component type, a data asset or a plain struct).
struct ClassInfo {
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    const FieldInfo* FindField(std::string_view name) const;
    const OperationInfo* FindOperation(std::string_view name) const;
};

enum CallbackBits : uint32_t {
    kHasFixedUpdate = 1u << 0,
    kHasUpdate = 1u << 1,
    kHasLateUpdate = 1u << 2,
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    int executionOrder = 0;
    uint32_t callbacks = 0;
    bool isBehaviour = false;
    bool isDataAsset = false;
    const TypeInfo* base = nullptr;  // registered base type, when any
    std::optional<std::type_index> baseType;
    ClassInfo members;
    // Casts a component to this level's class, for its fields and operations.
    std::function<void*(Component*)> castComponent;
    std::function<void*(DataAsset*)> castAsset;
    std::function<std::unique_ptr<Component>()> createComponent;  // null for abstract types
    std::function<std::shared_ptr<DataAsset>()> createAsset;

    bool IsA(const TypeInfo& other) const;
};

class TypeRegistry {
public:
    // By designer name; null when unknown.
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static std::unique_ptr<Component> CreateComponent(std::string_view typeName);

    // Sets one designer field (searching base types too). False, with no change, when unknown or
    // when the value does not fit the field.
    static bool SetField(Component& component, std::string_view field, const Json& value,
                         const LoadContext& ctx);
    // Writes a named float field. False when the type has no such float field.
    [[nodiscard]] static bool TrySetFloat(Component& component, std::string_view field, float value);
    static std::optional<float> GetFloat(const Component& component, std::string_view field);
    // Calls a named operation. False when the type has no such operation.
    static bool Call(Component& component, std::string_view operation, const OperationArg& arg = {});
    // All designer fields of a component as JSON (base types first).
    static Json WriteFields(const Component& component, const SaveContext& ctx);

    static std::vector<const TypeInfo*> All();

    // Registration (through the macros of Reflection.h).
    using ReflectThunk = void (*)(TypeInfo&);
    static bool Declare(std::unique_ptr<TypeInfo> info, ReflectThunk reflect);
};

template <class T>
constexpr uint32_t CallbackMaskOf() {
    uint32_t mask = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Behaviour::FixedUpdate)>)
            mask |= kHasFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Behaviour::Update)>) mask |= kHasUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Behaviour::LateUpdate)>)
            mask |= kHasLateUpdate;
    }
    return mask;
}

std::string DemangledName(const std::type_info& type);

template <class T>
std::unique_ptr<TypeInfo> MakeComponentTypeInfo(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->callbacks = CallbackMaskOf<T>();
    info->isBehaviour = std::is_base_of_v<Behaviour, T>;
    info->castComponent = [](Component* c) -> void* { return static_cast<T*>(c); };
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info->createComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    return info;
}

// The registered type of T. A component type that never registered (a test's local behaviour)
// is registered here on first use, under its C++ name, with no fields.
template <class T>
const TypeInfo& TypeOf() {
    static const TypeInfo* info = [] {
        if (const TypeInfo* found = TypeRegistry::Find(std::type_index(typeid(T)))) return found;
        TypeRegistry::Declare(MakeComponentTypeInfo<T>(DemangledName(typeid(T))), nullptr);
        return TypeRegistry::Find(std::type_index(typeid(T)));
    }();
    return *info;
}

}  // namespace engine
