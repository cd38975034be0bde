// Registering component and data-asset types, their designer fields and operations.
//
//   // Door.cpp
//   ENGINE_COMPONENT(Door) {
//       type.Order(-100);                      // execution order, lower first (default 0)
//       type.Field("openAngle", &Door::openAngle);
//       type.Field("frame", &Door::frame);     // Ref<T> fields read scene-file ids
//       type.Operation("Open", &Door::Open);   // callable by designer event lists and Invoke
//   }
//   ENGINE_COMPONENT_DERIVED(LockedDoor, Door) { ... }   // fields of Door apply too
//   ENGINE_DATA_ASSET(DifficultyProfile) { ... }
//
// Plain structs used as field values give themselves a static Reflect:
//   struct ToolDef { ToolType type; float damage; static void Reflect(StructBuilder<ToolDef>& s) {
//       s.Field("type", &ToolDef::type); s.Field("damage", &ToolDef::damage); } };
//
// Field values in scene files: numbers, booleans and strings as such; enums as integers (or as
// their registered member names); vectors and colours as arrays; Ref<T> as the id of an object of
// the same file (null for none), or {"object": id, "path": "Child/Grandchild", "component": "Type"}
// to name an object under it by its path of names (reaching inside a prefab instance) and one
// component of it by type; AssetRef<T> as a content path; std::vector<T> as arrays.
#pragma once

#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/EventList.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace engine {

// The primary template has no body, so a field type without a specialisation fails to compile
// instead of being skipped at load. Read returns false when the JSON has the wrong shape, and the
// caller then warns or refuses in its turn.
template <class T, class Enable = void>
struct FieldCodec;

// Named members of an enum, for scene files that spell them out.
template <class E>
struct EnumNames {
    // The fallback is empty, so an enum without its own specialisation refuses every spelled-out
    // name and loads from numbers only. A specialisation has to be declared before the codec of
    // that enum is instantiated.
    static const std::vector<std::pair<std::string, E>>& Get() {
        static const std::vector<std::pair<std::string, E>> none;
        return none;
    }
};

template <class T>
class StructBuilder {
public:
    explicit StructBuilder(ClassInfo& info) : info_(info) {}
    template <class C, class F>
    StructBuilder& Field(std::string name, F C::*member);

private:
    ClassInfo& info_;
};

// Selects the struct codec further down. T must be complete, with its Reflect declared, when this
// is first checked, since the answer is settled then.
template <class T>
concept ReflectedStruct = requires(StructBuilder<T>& b) {
    T::Reflect(b);
};

template <class T>
const ClassInfo& StructInfo() {
    // Built on the first call and kept for the rest of the run, so the reference stays valid.
    // Field only stores readers and writers, which call StructInfo later, when a value is
    // converted; a struct holding a vector of its own type therefore does not re-enter this
    // initialiser.
    static const ClassInfo info = [] {
        ClassInfo ci;
        StructBuilder<T> builder(ci);
        T::Reflect(builder);
        return ci;
    }();
    return info;
}

namespace detail {

bool ReadNumber(const Json& j, double& out);
// A number of float range read as a float; false for a value that would become infinite (1e39).
bool ReadFloat(const Json& j, float& out);

// True when `d` is finite and its truncation toward zero lies in T's range (the bounds are
// computed so that 2^63 is refused for 64-bit types, whose maximum rounds up as a double).
template <class T>
bool FitsInteger(double d) {
    if (!std::isfinite(d)) return false;
    const double lo = static_cast<double>(std::numeric_limits<T>::lowest());
    // Half the maximum plus one is a power of two, exact as a double, and doubling it gives one
    // past the maximum. For uint8_t: 127 + 1 = 128, times 2 is 256, so 255.9 passes and truncates
    // to 255 while 256 is refused. The lower test lets -0.9 pass, which truncates to 0.
    const double hiExclusive = static_cast<double>(std::numeric_limits<T>::max() / 2 + 1) * 2.0;
    return d > lo - 1.0 && d < hiExclusive;
}
Json FloatToJson(float v);
void WarnField(const LoadContext& ctx, std::string_view what);

}  // namespace detail

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, const LoadContext&) {
        if (j.is_boolean()) {
            out = j.get<bool>();
            return true;
        }
        // Every number but zero counts as true, 0.5 and -1 included.
        if (j.is_number()) {
            out = j.get<double>() != 0.0;
            return true;
        }
        return false;
    }
    static Json Write(const bool& v, const SaveContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const Json& j, T& out, const LoadContext&) {
        double d;
        if (!detail::ReadNumber(j, d)) return false;
        // The range test must come before the cast, because converting an out-of-range double to
        // an integer is undefined. Fractions are dropped toward zero: 2.7 loads as 2.
        if (!detail::FitsInteger<T>(d)) return false;
        out = static_cast<T>(d);
        return true;
    }
    static Json Write(const T& v, const SaveContext&) { return v; }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const Json& j, T& out, const LoadContext&) {
        if constexpr (std::is_same_v<T, float>) {
            return detail::ReadFloat(j, out);
        } else {
            double d;
            if (!detail::ReadNumber(j, d)) return false;
            out = static_cast<T>(d);
            return true;
        }
    }
    static Json Write(const T& v, const SaveContext&) {
        if constexpr (std::is_same_v<T, float>) return detail::FloatToJson(v);
        return v;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Json& j, E& out, const LoadContext&) {
        if (j.is_string()) {
            for (const auto& [name, value] : EnumNames<E>::Get()) {
                if (name == j.get_ref<const std::string&>()) {
                    out = value;
                    return true;
                }
            }
            return false;
        }
        double d;
        // The number is checked against the underlying type, not against the members: for an enum
        // over uint8_t, 200 loads even when no member has that value, and 256 is refused. Code
        // that switches on such a field has to cope with unnamed values.
        if (!detail::ReadNumber(j, d) || !detail::FitsInteger<std::underlying_type_t<E>>(d)) return false;
        out = static_cast<E>(static_cast<std::underlying_type_t<E>>(d));
        return true;
    }
    // The number is written even where a name was read, so names in a file turn into integers when
    // it is saved.
    static Json Write(const E& v, const SaveContext&) { return static_cast<std::underlying_type_t<E>>(v); }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, const LoadContext&) {
        if (j.is_string()) {
            out = j.get<std::string>();
            return true;
        }
        if (j.is_null()) {
            out.clear();
            return true;
        }
        return false;
    }
    static Json Write(const std::string& v, const SaveContext&) { return v; }
};

template <class V, int N>
bool ReadFloatArray(const Json& j, V& out) {
    if (!j.is_array() || static_cast<int>(j.size()) != N) return false;
    // Components go into a copy that replaces out only when all of them were read, so [1, 2, "x"]
    // for a Vec3 leaves the old value whole. The length must be exactly N.
    V tmp = out;
    for (int i = 0; i < N; ++i) {
        float f;
        if (!detail::ReadFloat(j[i], f)) return false;
        tmp[i] = f;
    }
    out = tmp;
    return true;
}

template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, const LoadContext&) { return ReadFloatArray<Vec2, 2>(j, out); }
    static Json Write(const Vec2& v, const SaveContext&) {
        return Json::array({detail::FloatToJson(v.x), detail::FloatToJson(v.y)});
    }
};

template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, const LoadContext&) { return ReadFloatArray<Vec3, 3>(j, out); }
    static Json Write(const Vec3& v, const SaveContext&) {
        return Json::array({detail::FloatToJson(v.x), detail::FloatToJson(v.y), detail::FloatToJson(v.z)});
    }
};

template <>
struct FieldCodec<Vec4> {
    static bool Read(const Json& j, Vec4& out, const LoadContext&) { return ReadFloatArray<Vec4, 4>(j, out); }
    static Json Write(const Vec4& v, const SaveContext&) {
        return Json::array({detail::FloatToJson(v.x), detail::FloatToJson(v.y), detail::FloatToJson(v.z),
                            detail::FloatToJson(v.w)});
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, const LoadContext& ctx);
    static Json Write(const Color& v, const SaveContext&);
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static bool Read(const Json& j, Quat& out, const LoadContext&) {
        Vec3 e(0);
        if (!ReadFloatArray<Vec3, 3>(j, e)) return false;
        // Only the rotation is kept, not the angles, so Write may give another triple for the same
        // rotation: 370 degrees may come back as 10.
        out = math::Euler(e);
        return true;
    }
    static Json Write(const Quat& q, const SaveContext& ctx) {
        return FieldCodec<Vec3>::Write(math::EulerAngles(q), ctx);
    }
};

namespace detail {
// A reference field's value: an object id, or {"object": id} (null for none). Returns false for
// a value of the wrong shape; an id that names nothing reads as null with a warning.
bool ReadReferenceId(const Json& j, std::optional<int64_t>& id);
// The optional "path" (names of objects under the referenced one, '/'-separated) and "component"
// (a registered type name) of an object-form reference; both empty for a plain id. False when
// either is present but not a string.
bool ReadReferenceExtras(const Json& j, std::string& path, std::string& component);
// The object at `path` under `go` (itself for an empty path), or null with a warning.
GameObject* FollowReferencePath(GameObject& go, const std::string& path, int64_t id, const LoadContext& ctx);
// The component named `component` on `go`, or null with a warning.
Component* FindReferencedComponent(GameObject& go, const std::string& component, const LoadContext& ctx);
}  // namespace detail

template <class T>
struct FieldCodec<Ref<T>> {
    // False is kept for a value of the wrong shape. A well-formed reference whose object, path or
    // component cannot be found sets out to null and still returns true, so a vector of references
    // keeps its length and positions.
    static bool Read(const Json& j, Ref<T>& out, const LoadContext& ctx) {
        std::optional<int64_t> id;
        std::string path, component;
        if (!detail::ReadReferenceId(j, id) || !detail::ReadReferenceExtras(j, path, component)) return false;
        if (!id) {
            out = nullptr;
            return true;
        }
        GameObject* go = ctx.FindObject(*id);
        if (!go) {
            detail::WarnField(ctx, "reference to an unknown object id " + std::to_string(*id));
            out = nullptr;
            return true;
        }
        go = detail::FollowReferencePath(*go, path, *id, ctx);
        if (!go) {
            out = nullptr;
            return true;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            out = go;
        } else if constexpr (std::is_same_v<T, Transform>) {
            out = &go->transform();
        } else {
            T* c = nullptr;
            if (!component.empty()) {
                // FindReferencedComponent has already warned when no component has that name. The
                // second lookup separates that case from a component that exists but is not a T,
                // which dynamic_cast also turns into null, so only the latter adds a warning here.
                c = dynamic_cast<T*>(detail::FindReferencedComponent(*go, component, ctx));
                if (!c && go->GetComponent(component))
                    detail::WarnField(ctx, component + " on object " + std::to_string(*id) + " is no " +
                                               DemangledName(typeid(T)));
            } else {
                c = go->GetComponent<T>();
                if (!c)
                    detail::WarnField(
                        ctx, "object " + std::to_string(*id) + " has no " + DemangledName(typeid(T)));
            }
            out = c;
        }
        return true;
    }
    static Json Write(const Ref<T>& v, const SaveContext& ctx) {
        const T* target = v.Get();
        if (!target) return nullptr;
        const GameObject* go;
        if constexpr (std::is_same_v<T, GameObject>) {
            go = target;
        } else {
            // A component is saved as the id of its object alone, without path or type name; Read
            // finds it again from the type of the field.
            go = &target->gameObject();
        }
        const int64_t id = ctx.IdOf(go);
        if (id < 0) return nullptr;
        return id;
    }
};

template <class T>
struct FieldCodec<AssetRef<T>> {
    static bool Read(const Json& j, AssetRef<T>& out, const LoadContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get_ref<const std::string&>().empty())) {
            out = AssetRef<T>();
            return true;
        }
        if (!j.is_string()) return false;
        out = AssetRef<T>::Load(j.get<std::string>());
        // A missing asset warns but does not fail, since returning false would make a vector of
        // assets refuse its whole list.
        if (!out) detail::WarnField(ctx, "asset not found: " + j.get<std::string>());
        return true;
    }
    static Json Write(const AssetRef<T>& v, const SaveContext&) {
        if (v.Path().empty()) return nullptr;
        return v.Path();
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const Json& j, std::vector<T>& out, const LoadContext& ctx) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_array()) return false;
        std::vector<T> tmp;
        tmp.reserve(j.size());
        for (const Json& item : j) {
            T value{};
            // One element of the wrong shape refuses the whole list, and out keeps its old content
            // because tmp is moved in only at the end. A struct element with a bad field stays in
            // the list, since its codec warns and returns true.
            if (!FieldCodec<T>::Read(item, value, ctx)) return false;
            tmp.push_back(std::move(value));
        }
        out = std::move(tmp);
        return true;
    }
    static Json Write(const std::vector<T>& v, const SaveContext& ctx) {
        Json arr = Json::array();
        for (const T& item : v)
            arr.push_back(FieldCodec<T>::Write(item, ctx));
        return arr;
    }
};

template <ReflectedStruct T>
struct FieldCodec<T> {
    static bool Read(const Json& j, T& out, const LoadContext& ctx) {
        if (!j.is_object()) return false;
        // Goes through the keys of the JSON, not the fields of T, so a field the file leaves out
        // keeps the value it had: {"damage": 5} for a ToolDef sets damage and leaves type alone.
        // Unknown keys and bad values only warn, and the other fields are still read.
        for (const auto& [key, value] : j.items()) {
            const FieldInfo* f = StructInfo<T>().FindField(key);
            if (!f) {
                detail::WarnField(ctx, "unknown field '" + key + "' of " + DemangledName(typeid(T)));
                continue;
            }
            if (!f->read(&out, value, ctx)) detail::WarnField(ctx, "bad value for field '" + key + "'");
        }
        return true;
    }
    static Json Write(const T& v, const SaveContext& ctx) {
        Json obj = Json::object();
        for (const FieldInfo& f : StructInfo<T>().fields)
            obj[f.name] = f.write(&v, ctx);
        return obj;
    }
};

namespace detail {
bool ReadEventListEntries(const Json& j, std::vector<EventListEntry>& out, const LoadContext& ctx);
Json WriteEventListEntries(const std::vector<EventListEntry>& entries, const SaveContext& ctx);
}  // namespace detail

template <class... Args>
struct FieldCodec<EventList<Args...>> {
    static bool Read(const Json& j, EventList<Args...>& out, const LoadContext& ctx) {
        return detail::ReadEventListEntries(j, out.entries, ctx);
    }
    static Json Write(const EventList<Args...>& v, const SaveContext& ctx) {
        return detail::WriteEventListEntries(v.entries, ctx);
    }
};

// Erases the field's type: the closures capture the member pointer by value and take the object as
// void*, so one FieldInfo serves every object of C. self must have been a C* when it became void*,
// because the cast back makes no address adjustment.
template <class C, class F>
FieldInfo MakeFieldInfo(std::string name, F C::*member) {
    FieldInfo info;
    info.name = std::move(name);
    info.read = [member](void* self, const Json& value, const LoadContext& ctx) {
        return FieldCodec<F>::Read(value, static_cast<C*>(self)->*member, ctx);
    };
    info.write = [member](const void* self, const SaveContext& ctx) {
        return FieldCodec<F>::Write(static_cast<const C*>(self)->*member, ctx);
    };
    // Only a float field gets these two. For other types, double included, they stay unset, so a
    // caller has to test them first.
    if constexpr (std::is_same_v<F, float>) {
        info.setFloat = [member](void* self, float v) { static_cast<C*>(self)->*member = v; };
        info.getFloat = [member](const void* self) { return static_cast<const C*>(self)->*member; };
    }
    return info;
}

template <class T>
template <class C, class F>
StructBuilder<T>& StructBuilder<T>::Field(std::string name, F C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    // The member may belong to a base C of T. It is converted to a member of T so that
    // MakeFieldInfo casts the void* back to T*, and the member pointer then carries the offset of
    // the base. A cast straight to C* would read the wrong bytes when C is not at the start of T.
    info_.fields.push_back(MakeFieldInfo<T>(std::move(name), static_cast<F T::*>(member)));
    return *this;
}

namespace detail {

// Turns the loosely typed argument into the parameter's own type. False means the two kinds do not
// go together and the operation is not called. In the returns below, the comma assigns out first
// and then yields true.
template <class A>
bool ConvertArg(const OperationArg& arg, std::decay_t<A>& out) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return out = *b, true;
        if (auto* i = std::get_if<int>(&arg)) return out = *i != 0, true;
        return false;
    } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<D>(*i), true;
        if (auto* f = std::get_if<float>(&arg)) return out = static_cast<D>(math::ToIntSaturated(*f)), true;
        if (auto* b = std::get_if<bool>(&arg)) return out = static_cast<D>(*b ? 1 : 0), true;
        return false;
    } else if constexpr (std::is_floating_point_v<D>) {
        if (auto* f = std::get_if<float>(&arg)) return out = *f, true;
        if (auto* i = std::get_if<int>(&arg)) return out = static_cast<D>(*i), true;
        return false;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        // A string_view result points into arg and is good only while arg lives. That covers the
        // call made by WrapOperation, but an operation that keeps the text must copy it.
        if (auto* s = std::get_if<std::string>(&arg)) return out = *s, true;
        return false;
    } else if constexpr (std::is_pointer_v<D>) {
        using P = std::remove_pointer_t<D>;
        if (auto* r = std::get_if<Ref<Object>>(&arg)) {
            // An object of another type becomes null and still counts as converted, so the
            // operation runs with nullptr, just as it does for an empty argument. Operations
            // taking a pointer have to handle null.
            out = dynamic_cast<P*>(r->Get());
            return true;
        }
        if (std::holds_alternative<std::monostate>(arg)) return out = nullptr, true;
        return false;
    } else {
        static_assert(sizeof(D) == 0, "unsupported operation argument type");
    }
}

}  // namespace detail

namespace detail {

// Wraps a member function pointer (const or not) taking at most one argument as an operation.
template <class Self, class Fn, class... A>
OperationInfo WrapOperation(std::string name, Fn fn) {
    static_assert(sizeof...(A) <= 1, "operations take at most one argument");
    OperationInfo info;
    info.name = name;
    info.call = [fn, name](void* self, const OperationArg& arg) {
        Self* obj = static_cast<Self*>(self);
        if constexpr (sizeof...(A) == 0) {
            (obj->*fn)();
        } else {
            using First = std::decay_t<std::tuple_element_t<0, std::tuple<A...>>>;
            // The argument is converted into a local of the decayed type, so a const std::string&
            // parameter binds to value, which lives until the call returns. That type must be
            // default-constructible. Whatever the method returns is dropped.
            First value{};
            if (!ConvertArg<First>(arg, value)) {
                Log::Warning("[Reflection] operation '" + name +
                             "' got an argument of the wrong kind; not called");
                return;
            }
            (obj->*fn)(value);
        }
    };
    return info;
}

}  // namespace detail

template <class C, class R, class... A>
OperationInfo MakeOperationInfo(std::string name, R (C::*fn)(A...)) {
    return detail::WrapOperation<C, decltype(fn), A...>(std::move(name), fn);
}

template <class C, class R, class... A>
OperationInfo MakeOperationInfo(std::string name, R (C::*fn)(A...) const) {
    return detail::WrapOperation<const C, decltype(fn), A...>(std::move(name), fn);
}

// Fields and operations are appended in the order of the calls, while Order overwrites, so its
// last call counts.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    TypeBuilder& Order(int executionOrder) {
        info_.executionOrder = executionOrder;
        return *this;
    }
    template <class C, class F>
    TypeBuilder& Field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        info_.members.fields.push_back(MakeFieldInfo<T>(std::move(name), static_cast<F T::*>(member)));
        return *this;
    }
    template <class C, class R, class... A>
    TypeBuilder& Operation(std::string name, R (C::*fn)(A...)) {
        static_assert(std::is_base_of_v<C, T>);
        // As with fields, a method inherited from C becomes a method of T, so the void* is cast
        // back to T* and the call itself adjusts to the base.
        info_.members.operations.push_back(
            MakeOperationInfo<T>(std::move(name), static_cast<R (T::*)(A...)>(fn)));
        return *this;
    }
    template <class C, class R, class... A>
    TypeBuilder& Operation(std::string name, R (C::*fn)(A...) const) {
        static_assert(std::is_base_of_v<C, T>);
        info_.members.operations.push_back(
            MakeOperationInfo<T>(std::move(name), static_cast<R (T::*)(A...) const>(fn)));
        return *this;
    }

private:
    TypeInfo& info_;
};

template <class T>
std::unique_ptr<TypeInfo> MakeAssetTypeInfo(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = typeid(T);
    info->isDataAsset = true;
    // static_cast adjusts the address when DataAsset is not at the start of T, but checks nothing:
    // a must really point to a T. The resulting void* is in the form that the field readers cast
    // back from.
    info->castAsset = [](DataAsset* a) -> void* { return static_cast<T*>(a); };
    // make_shared cannot build an abstract type, so createAsset stays unset for one.
    if constexpr (!std::is_abstract_v<T>) {
        info->createAsset = [] { return std::shared_ptr<DataAsset>(std::make_shared<T>()); };
    }
    return info;
}

template <class T, class Base = void>
bool DeclareComponent(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    auto info = MakeComponentTypeInfo<T>(name);
    // Only the type_index of Base is stored and nothing is looked up here, which matters because
    // the order in which statics of different source files are initialised is not fixed.
    if constexpr (!std::is_void_v<Base>) info->baseType = std::type_index(typeid(Base));
    // The callback captures nothing and finds the reflect function through this static, one per
    // pair of T and Base. It is set before Declare, so it is in place whenever the callback runs.
    static void (*s_reflect)(TypeBuilder<T>&) = nullptr;
    s_reflect = reflect;
    return TypeRegistry::Declare(std::move(info), [](TypeInfo& ti) {
        TypeBuilder<T> builder(ti);
        if (s_reflect) s_reflect(builder);
    });
}

template <class T, class Base = void>
bool DeclareAsset(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    auto info = MakeAssetTypeInfo<T>(name);
    if constexpr (!std::is_void_v<Base>) info->baseType = std::type_index(typeid(Base));
    static void (*s_reflect)(TypeBuilder<T>&) = nullptr;
    s_reflect = reflect;
    return TypeRegistry::Declare(std::move(info), [](TypeInfo& ti) {
        TypeBuilder<T> builder(ti);
        if (s_reflect) s_reflect(builder);
    });
}

}  // namespace engine

// Declares the reflect function, registers it through the initialiser of a static bool, then opens
// the function's definition, so the braces after the macro become its body and see the builder as
// type. Type is pasted into identifiers, so it must be a plain name: Door works, game::Door does
// not compile. __VA_OPT__ adds the comma only when a Base follows.
#define ENGINE_DETAIL_REGISTER(Type, Name, Declarer, ...)                 \
    static void Type##_Reflect(::engine::TypeBuilder<Type>&);             \
    [[maybe_unused]] static const bool Type##_registered =                \
        Declarer<Type __VA_OPT__(, ) __VA_ARGS__>(Name, &Type##_Reflect); \
    static void Type##_Reflect([[maybe_unused]] ::engine::TypeBuilder<Type>& type)

#define ENGINE_COMPONENT(Type) ENGINE_DETAIL_REGISTER(Type, #Type, ::engine::DeclareComponent)
// The other forms register the class name itself, so renaming a class there renames its type. Here
// Name stays the same whatever the class is called.
#define ENGINE_COMPONENT_NAMED(Type, Name) ENGINE_DETAIL_REGISTER(Type, Name, ::engine::DeclareComponent)
#define ENGINE_COMPONENT_DERIVED(Type, Base) \
    ENGINE_DETAIL_REGISTER(Type, #Type, ::engine::DeclareComponent, Base)
#define ENGINE_DATA_ASSET(Type) ENGINE_DETAIL_REGISTER(Type, #Type, ::engine::DeclareAsset)
#define ENGINE_DATA_ASSET_DERIVED(Type, Base) \
    ENGINE_DETAIL_REGISTER(Type, #Type, ::engine::DeclareAsset, Base)
