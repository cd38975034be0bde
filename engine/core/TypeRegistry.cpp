/*
 * Holds the process-wide table of registered types and turns names in scene data into component
 * creation, field access and operation calls. Declare fills the table and marks the base links
 * stale; lookups and member access call ResolveBases first, so the chain from a type through its
 * bases is linked before anyone walks it. Member access starts at the component's own type, climbs
 * that chain, and casts the component to the level that declared the member. The second half
 * converts JSON to and from numbers, object references, event lists and colours for the field
 * readers and writers.
 */
#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <unordered_map>

#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/TypeInfo.h"

namespace engine {
namespace {

// `types` owns the entries and both maps hold raw pointers to them. Each entry has its own heap
// allocation, so growth of the vector does not move it and the pointers given out by Find stay
// good.
struct Registry {
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::unordered_map<std::string, TypeInfo*> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    bool basesResolved = false;
};

// A function-local static is built on first use, so Declare can run from static initialisers in
// any order across source files.
Registry& Reg() {
    static Registry r;
    return r;
}

// Bases are linked late, by type index, because a derived type may be declared before its base. A
// base that is still undeclared leaves the link null; the next Declare clears the flag and the
// search is repeated.
void ResolveBases() {
    Registry& r = Reg();
    if (r.basesResolved) return;
    for (auto& t : r.types) {
        if (t->baseType && !t->base) {
            auto it = r.byType.find(*t->baseType);
            if (it != r.byType.end()) t->base = it->second;
        }
    }
    r.basesResolved = true;
}

}  // namespace

// Looks at this class level only, and the first match wins. The result points into the vector, so
// it lasts only until the fields are changed or replaced.
const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo& f : fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view name) const {
    for (const OperationInfo& o : operations) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// Compares addresses, which works because a C++ type has one entry. A type counts as being itself.
bool TypeInfo::IsA(const TypeInfo& other) const {
    ResolveBases();
    for (const TypeInfo* t = this; t; t = t->base) {
        if (t == &other) return true;
    }
    return false;
}

std::string DemangledName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails, the raw name serves instead. The demangled buffer comes from malloc,
    // hence the free below, which accepts null too.
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    return name;
}

bool TypeRegistry::Declare(std::unique_ptr<TypeInfo> info, ReflectThunk reflect) {
    Registry& r = Reg();
    // The members are filled in before the table is touched, so an entry is complete by the time
    // it can be found.
    if (reflect) reflect(*info);
    auto existing = r.byType.find(info->type);
    if (existing != r.byType.end()) {
        // A type used before its registration ran (static start-up order): fill in the entry that
        // earlier lookups already point at.
        TypeInfo* target = existing->second;
        // The old name must go before the move overwrites it. A type first entered by TypeOf under
        // its C++ name would otherwise stay reachable by that name as well as by its designer
        // name.
        r.byName.erase(target->name);
        *target = std::move(*info);
        r.byName[target->name] = target;
    } else {
        // The raw pointer is taken first because `info` is null after the move.
        TypeInfo* raw = info.get();
        r.types.push_back(std::move(info));
        r.byType[raw->type] = raw;
        r.byName[raw->name] = raw;
    }
    // The new type may be the base that earlier entries were waiting for, and an overwritten entry
    // has just had its own link replaced.
    r.basesResolved = false;
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = Reg();
    ResolveBases();
    auto it = r.byName.find(std::string(name));
    return it == r.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    Registry& r = Reg();
    ResolveBases();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    ResolveBases();
    std::vector<const TypeInfo*> all;
    for (const auto& t : Reg().types)
        all.push_back(t.get());
    return all;
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view typeName) {
    const TypeInfo* t = Find(typeName);
    // A known type can still lack a factory: MakeComponentTypeInfo sets none for types that are
    // abstract or not default-constructible.
    if (!t || !t->createComponent) return nullptr;
    return t->createComponent();
}

namespace {

// The two pointers belong together: `self` is the component seen as the class that declared
// `field`. Both are null on a miss.
struct FieldHit {
    const FieldInfo* field = nullptr;
    void* self = nullptr;
};

// Goes from the most derived type upwards, so a derived field hides a base field of the same name.
// The accessors take a void pointer, and a base part may sit at another address than the whole
// object, so the cast has to be the one of the level where the field was found.
FieldHit FindFieldOn(Component& c, std::string_view name) {
    for (const TypeInfo* t = &c.Type(); t; t = t->base) {
        if (const FieldInfo* f = t->members.FindField(name)) {
            if (!t->castComponent) return {};
            return {f, t->castComponent(&c)};
        }
    }
    return {};
}

}  // namespace

bool TypeRegistry::SetField(Component& component, std::string_view field, const Json& value,
                            const LoadContext& ctx) {
    ResolveBases();
    FieldHit hit = FindFieldOn(component, field);
    if (!hit.field) return false;
    // Field readers may throw, as the JSON library does on a type mismatch. One bad value then
    // costs a warning and a false result, and loading can go on.
    try {
        return hit.field->read(hit.self, value, ctx);
    } catch (const std::exception& e) {
        Log::Warning("[Reflection] " + ctx.Where() + ": field '" + std::string(field) + "': " + e.what());
        return false;
    }
}

bool TypeRegistry::TrySetFloat(Component& component, std::string_view field, float value) {
    ResolveBases();
    FieldHit hit = FindFieldOn(component, field);
    // Fields of other types have no setter here, so they fail just like unknown names.
    if (!hit.field || !hit.field->setFloat) return false;
    hit.field->setFloat(hit.self, value);
    return true;
}

std::optional<float> TypeRegistry::GetFloat(const Component& component, std::string_view field) {
    ResolveBases();
    // The cast function takes a mutable component. The constness is dropped only to get the
    // address, and getFloat reads through a const pointer.
    FieldHit hit = FindFieldOn(const_cast<Component&>(component), field);
    if (!hit.field || !hit.field->getFloat) return std::nullopt;
    return hit.field->getFloat(hit.self);
}

// True means that the operation was found and called; it says nothing about whether the argument
// suited it. Unlike in SetField, exceptions from the operation reach the caller.
bool TypeRegistry::Call(Component& component, std::string_view operation, const OperationArg& arg) {
    ResolveBases();
    for (const TypeInfo* t = &component.Type(); t; t = t->base) {
        if (const OperationInfo* op = t->members.FindOperation(operation)) {
            if (!t->castComponent) return false;
            op->call(t->castComponent(&component), arg);
            return true;
        }
    }
    return false;
}

Json TypeRegistry::WriteFields(const Component& component, const SaveContext& ctx) {
    ResolveBases();
    std::vector<const TypeInfo*> chain;
    for (const TypeInfo* t = &component.Type(); t; t = t->base)
        chain.push_back(t);
    Json out = Json::object();
    // The chain was collected derived first and is walked backwards, so a derived field overwrites
    // a base field of the same name. That is the same field SetField would pick.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const TypeInfo* t = *it;
        if (!t->castComponent) continue;
        void* self = t->castComponent(const_cast<Component*>(&component));
        for (const FieldInfo& f : t->members.fields)
            out[f.name] = f.write(self, ctx);
    }
    return out;
}

namespace detail {

// Booleans count as 1 and 0. Anything else that is not a number is refused and leaves `out` alone.
bool ReadNumber(const Json& j, double& out) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (j.is_boolean()) {
        out = j.get<bool>() ? 1.0 : 0.0;
        return true;
    }
    return false;
}

bool ReadFloat(const Json& j, float& out) {
    double d;
    // The range is tested before the cast, because converting a double beyond the float range is
    // undefined. 1e39 is refused, as the largest float is about 3.4e38.
    if (!ReadNumber(j, d) || !std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(d);
    return true;
}

Json FloatToJson(float v) {
    // JSON has no notation for infinity or NaN, so they become null.
    if (!std::isfinite(v)) return nullptr;
    // Shortest decimal that reads back as the same float, so 0.1f is written as 0.1.
    char buf[32];
    const auto written = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    // Parsing the short text as a double gives the double nearest to 0.1. Widening 0.1f directly
    // would give 0.10000000149011612.
    std::from_chars(buf, written.ptr, d);
    return d;
}

void WarnField(const LoadContext& ctx, std::string_view what) {
    Log::Warning("[Scene] " + ctx.Where() + ": " + std::string(what));
}

// Accepts null, a bare id such as 12, or {"object": 12}. True with an empty `id` means "no
// reference"; false means malformed data, for example 1.5 or an object without the "object" key.
bool ReadReferenceId(const Json& j, std::optional<int64_t>& id) {
    if (j.is_null()) {
        id.reset();
        return true;
    }
    if (j.is_number_integer()) {
        id = j.get<int64_t>();
        return true;
    }
    if (j.is_object()) {
        auto it = j.find("object");
        if (it == j.end()) return false;
        if (it->is_null()) {
            id.reset();
            return true;
        }
        if (!it->is_number_integer()) return false;
        id = it->get<int64_t>();
        return true;
    }
    return false;
}

// Both strings are cleared first so that reused ones carry nothing over. A bare id or null has no
// extras and succeeds with both empty.
bool ReadReferenceExtras(const Json& j, std::string& path, std::string& component) {
    path.clear();
    component.clear();
    if (!j.is_object()) return true;
    if (auto it = j.find("path"); it != j.end()) {
        if (!it->is_string()) return false;
        path = it->get<std::string>();
    }
    if (auto it = j.find("component"); it != j.end()) {
        if (!it->is_string()) return false;
        component = it->get<std::string>();
    }
    return true;
}

// An empty path means the object itself. `id` is used only in the warning.
GameObject* FollowReferencePath(GameObject& go, const std::string& path, int64_t id, const LoadContext& ctx) {
    if (path.empty()) return &go;
    Transform* t = go.transform().Find(path);
    if (!t) {
        WarnField(ctx, "object " + std::to_string(id) + " has nothing at '" + path + "'");
        return nullptr;
    }
    return &t->gameObject();
}

Component* FindReferencedComponent(GameObject& go, const std::string& component, const LoadContext& ctx) {
    Component* c = go.GetComponent(component);
    if (!c) WarnField(ctx, "object '" + go.name() + "' has no " + component);
    return c;
}

bool ReadEventListEntries(const Json& j, std::vector<EventListEntry>& out, const LoadContext& ctx) {
    if (j.is_null()) {
        out.clear();
        return true;
    }
    if (!j.is_array()) return false;
    // Entries are gathered in a local list and moved out at the end, so a malformed entry leaves
    // the caller's list as it was.
    std::vector<EventListEntry> entries;
    for (const Json& e : j) {
        if (!e.is_object()) return false;
        EventListEntry entry;
        if (auto it = e.find("target"); it != e.end()) {
            if (!FieldCodec<Ref<GameObject>>::Read(*it, entry.target, ctx)) return false;
        }
        auto component = e.find("component");
        auto operation = e.find("operation");
        // Both names are required strings, while a missing target is accepted and keeps the
        // entry's default.
        if (component == e.end() || !component->is_string() || operation == e.end() ||
            !operation->is_string())
            return false;
        entry.component = component->get<std::string>();
        entry.operation = operation->get<std::string>();
        if (auto it = e.find("dynamic"); it != e.end() && it->is_boolean()) entry.dynamic = it->get<bool>();
        if (auto it = e.find("argument"); it != e.end()) {
            if (it->is_boolean()) {
                entry.argument = it->get<bool>();
            } else if (it->is_number_integer()) {
                const double d = it->get<double>();
                // Checked as a double, which holds every 32-bit integer exactly. 3000000000 is
                // reported and refused instead of being wrapped into an int.
                if (!FitsInteger<int>(d)) {
                    WarnField(ctx, "event argument " + JsonText::Brief(*it) + " is out of the integer range");
                    return false;
                }
                entry.argument = static_cast<int>(d);
            } else if (it->is_number()) {
                float f = 0.0f;
                if (!ReadFloat(*it, f)) {
                    WarnField(ctx, "event argument " + JsonText::Brief(*it) + " is out of the float range");
                    return false;
                }
                entry.argument = f;
            } else if (it->is_string()) {
                entry.argument = it->get<std::string>();
            } else if (it->is_object()) {
                Ref<GameObject> target;
                if (!FieldCodec<Ref<GameObject>>::Read(*it, target, ctx)) return false;
                entry.argument = Ref<Object>(target.Get());
            }
        }
        entries.push_back(std::move(entry));
    }
    out = std::move(entries);
    return true;
}

Json WriteEventListEntries(const std::vector<EventListEntry>& entries, const SaveContext& ctx) {
    Json arr = Json::array();
    for (const EventListEntry& e : entries) {
        Json j = Json::object();
        j["target"] = FieldCodec<Ref<GameObject>>::Write(e.target, ctx);
        j["component"] = e.component;
        j["operation"] = e.operation;
        if (e.dynamic) j["dynamic"] = true;
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // An entry without an argument gets no "argument" key, so reading it back leaves
                // the argument unset.
                if constexpr (std::is_same_v<V, std::monostate>) {
                } else if constexpr (std::is_same_v<V, Ref<Object>>) {
                    if (auto* go = dynamic_cast<GameObject*>(v.Get())) {
                        const int64_t id = ctx.IdOf(go);
                        // A target outside the written text has id -1, which would mean nothing to
                        // the reader, so the key is left out.
                        if (id >= 0) j["argument"] = Json{{"object", id}};
                    }
                } else {
                    j["argument"] = v;
                }
            },
            e.argument);
        arr.push_back(std::move(j));
    }
    return arr;
}

}  // namespace detail

// Takes "#RRGGBB", "#RRGGBBAA" or an array of three or four numbers; alpha is opaque when not
// given. `out` is assigned only after the whole value has been read.
bool FieldCodec<Color>::Read(const Json& j, Color& out, const LoadContext&) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        unsigned values[4] = {0, 0, 0, 255};
        // Pair i starts at character 1 + 2i, giving three rounds for 7 characters and four for 9.
        // "#FF8000" yields 255, 128 and 0, and alpha keeps its 255.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            // Two hex digits exactly: strtoul alone would take "-1" or " f".
            unsigned v = 0;
            for (size_t k = 1 + i * 2; k < 3 + i * 2; ++k) {
                const char c = s[k];
                const int digit = c >= '0' && c <= '9'   ? c - '0'
                                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                         : -1;
                if (digit < 0) return false;
                v = v * 16 + static_cast<unsigned>(digit);
            }
            values[i] = v;
        }
        out = {values[0] / 255.0f, values[1] / 255.0f, values[2] / 255.0f, values[3] / 255.0f};
        return true;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    // Array components are taken as they are, without clamping, so values above 1 survive.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!detail::ReadFloat(j[i], c[i])) return false;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// Written as four numbers and not as hex, which would round each channel to steps of 1/255.
Json FieldCodec<Color>::Write(const Color& v, const SaveContext&) {
    return Json::array({detail::FloatToJson(v.r), detail::FloatToJson(v.g), detail::FloatToJson(v.b),
                        detail::FloatToJson(v.a)});
}

}  // namespace engine
