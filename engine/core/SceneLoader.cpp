/*
 * Turns scene JSON into live objects in two passes, and live trees back into JSON. Build first
 * walks the array with a Builder, which creates objects, records their ids and queues component
 * fields; ResolveFields then applies the queue, so a field can refer to an object that appears
 * later in the file. Activation comes last. The queue points into the JSON, the prefabs and the id
 * contexts, so these must outlive ResolveFields. Writing goes the other way and numbers the whole
 * tree before any of it is written.
 */
#include "engine/core/SceneLoader.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Reflection.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {

using Json = nlohmann::json;
// Bounds the recursion of BuildObject. Depths 0 to 128 pass, which makes 129 levels. A prefab
// instance uses one level more than a plain object, because its root is built at depth + 1, and
// the count carries on through nested prefabs.
constexpr int kMaxDepth = 128;

// Maps the ids of one file to the objects built from it. Each prefab instance gets a context of
// its own, so id 3 in a prefab does not clash with id 3 in the scene, nor with id 3 in a second
// instance of that prefab.
class IdContext final : public LoadContext {
public:
    IdContext(std::string where, const LoadContext* outer) : where_(std::move(where)), outer_(outer) {}
    GameObject* FindObject(int64_t id) const override {
        auto it = ids_.find(id);
        if (it != ids_.end()) return it->second;
        return outer_ ? outer_->FindObject(id) : nullptr;
    }
    std::string Where() const override { return where_; }
    // On a duplicate id the first object stays registered and the result is false, which
    // BuildObject reports.
    bool Add(int64_t id, GameObject* go) { return ids_.emplace(id, go).second; }

private:
    std::string where_;
    const LoadContext* outer_;
    std::unordered_map<int64_t, GameObject*> ids_;
};

// Field values waiting for the second pass. json and ctx are borrowed, so whoever queues an entry
// must keep both alive. The component is fetched again through its Ref when the entry is applied,
// and the entry is skipped if that gives null.
struct PendingFields {
    Ref<Component> component;
    const Json* json;
    const LoadContext* ctx;
};

class Builder {
public:
    Builder(World& world, Scene& scene, std::string where)
        : world_(world), scene_(scene), where_(std::move(where)) {}

    // Builds one entry with its subtree; a null result means the entry was skipped, its children
    // included. For a prefab instance the prefab's root comes from a nested call, and the code
    // below then lays the entry's own name, position, components, overrides and children over it.
    GameObject* BuildObject(const Json& j, Transform* parent, IdContext& ctx, int depth) {
        if (!j.is_object()) {
            Log::Warning("[Scene] " + ctx.Where() + ": an object entry is not a JSON object; skipped");
            return nullptr;
        }
        if (depth > kMaxDepth) {
            Log::Warning("[Scene] " + ctx.Where() + ": objects nested deeper than " +
                         std::to_string(kMaxDepth) + " levels; the rest is skipped");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (auto it = j.find("prefab"); it != j.end()) {
            go = BuildPrefabInstance(j, *it, parent, depth);
            if (!go) return nullptr;
        } else {
            // Objects inside prefabs pass through here too, while an instance entry adds nothing
            // itself, so created_ counts each object of the load once. With 50000 in the list the
            // next is refused, and capReported_ limits the warning to one per Builder.
            if (created_.size() >= SceneLoader::kMaxObjectsPerLoad) {
                if (!capReported_) {
                    capReported_ = true;
                    Log::Warning("[Scene] " + where_ + ": more than " +
                                 std::to_string(SceneLoader::kMaxObjectsPerLoad) +
                                 " objects in one load; the rest is skipped");
                }
                return nullptr;
            }
            go = world_.CreateObject(StringOr(j, "name", "GameObject"), parent, &scene_);
            created_.push_back(go);
        }
        ApplyObjectFields(*go, j, ctx);
        if (auto it = j.find("components"); it != j.end()) {
            if (it->is_array()) {
                for (const Json& cj : *it)
                    AddComponent(*go, cj, ctx);
            } else {
                Log::Warning("[Scene] " + ctx.Where() + ": 'components' of '" + go->name() +
                             "' is not an array");
            }
        }
        if (auto it = j.find("overrides"); it != j.end() && it->is_object()) {
            for (const auto& [typeName, fields] : it->items()) {
                Component* c = go->GetComponent(typeName);
                if (!c) {
                    Log::Warning("[Scene] " + ctx.Where() + ": override for missing component " + typeName +
                                 " on '" + go->name() + "'");
                    continue;
                }
                // The prefab's own fields are already in the queue, so an override is applied
                // after them: openAngle 90 in the prefab and 45 here ends as 45. It carries the
                // ctx of the file holding the instance, so ids in the override are looked up there
                // and not in the prefab.
                pending_.push_back({c, &fields, &ctx});
            }
        }
        if (auto it = j.find("children"); it != j.end() && it->is_array()) {
            for (const Json& child : *it)
                BuildObject(child, &go->transform(), ctx, depth + 1);
        }
        // For a prefab instance this registers the prefab's root under the id used by the outer
        // file; the id written in the prefab stays in the prefab's own context. Registering after
        // the children is early enough, as queued fields are not read before ResolveFields.
        if (auto it = j.find("id"); it != j.end()) {
            if (it->is_number_integer()) {
                if (!ctx.Add(it->get<int64_t>(), go))
                    Log::Warning("[Scene] " + ctx.Where() + ": duplicate object id " + JsonText::Brief(*it));
            } else {
                Log::Warning("[Scene] " + ctx.Where() + ": object id " + JsonText::Brief(*it) +
                             " is not an integer");
            }
        }
        return go;
    }

    // Second pass, to be run once all objects are built. Entries are applied in the order they
    // were queued, which is what lets overrides replace prefab values. A field that fails is
    // reported and the remaining ones are still applied.
    void ResolveFields() {
        for (const PendingFields& p : pending_) {
            Component* c = p.component.Get();
            if (!c || !p.json->is_object()) continue;
            for (const auto& [key, value] : p.json->items()) {
                // AddComponent reads these two keys itself, so they are not looked up as fields.
                if (key == "type" || key == "enabled") continue;
                if (!TypeRegistry::SetField(*c, key, value, *p.ctx)) {
                    Log::Warning("[Scene] " + p.ctx->Where() + ": field '" + key + "' of " + c->Type().name +
                                 " on '" + c->name() + "' is unknown or has a bad value; kept its default");
                }
            }
        }
    }

    const std::vector<GameObject*>& Created() const { return created_; }
    std::vector<std::unique_ptr<IdContext>>& PrefabContexts() { return prefabContexts_; }

private:
    static std::string StringOr(const Json& j, const char* key, const char* fallback) {
        auto it = j.find(key);
        return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
    }

    GameObject* BuildPrefabInstance(const Json& j, const Json& pathJson, Transform* parent, int depth) {
        if (!pathJson.is_string()) {
            Log::Warning("[Scene] " + where_ + ": 'prefab' is not a path");
            return nullptr;
        }
        const std::string path = pathJson.get<std::string>();
        std::shared_ptr<Prefab> prefab = Assets::Load<Prefab>(path);
        if (!prefab) {
            Log::Warning("[Scene] " + where_ + ": prefab '" + path + "' not found; object skipped");
            return nullptr;
        }
        // The stack holds only prefabs still being built. If A contains B and B contains A, the
        // second A is refused, while two instances of B side by side in A both build.
        if (std::find(prefabStack_.begin(), prefabStack_.end(), prefab.get()) != prefabStack_.end()) {
            Log::Warning("[Scene] " + where_ + ": prefab '" + path + "' contains itself; instance skipped");
            return nullptr;
        }
        // The queue will point into this prefab's JSON, so the Builder shares ownership until
        // after ResolveFields, when the local pointer is long gone.
        keepAlive_.push_back(prefab);
        (void)j;
        auto ctx = std::make_unique<IdContext>(path, nullptr);
        // The context lives on the heap, so this reference and the pointers queued from it stay
        // valid when the unique_ptr moves and when prefabContexts_ grows.
        IdContext& prefabCtx = *ctx;
        prefabContexts_.push_back(std::move(ctx));
        prefabStack_.push_back(prefab.get());
        GameObject* go = BuildObject(prefab->Root(), parent, prefabCtx, depth + 1);
        prefabStack_.pop_back();
        return go;
    }

    // Touches only what the entry mentions, so a prefab instance keeps the prefab's value for each
    // key it leaves out. A name, tag or active value of the wrong type is ignored silently; the
    // other keys warn through refused. The setters run only after a successful read.
    void ApplyObjectFields(GameObject& go, const Json& j, const LoadContext& ctx) {
        if (auto it = j.find("name"); it != j.end() && it->is_string()) go.SetName(it->get<std::string>());
        if (auto it = j.find("tag"); it != j.end() && it->is_string()) go.SetTag(it->get<std::string>());
        auto refused = [&](const char* field, const Json& value) {
            Log::Warning("[Scene] " + ctx.Where() + ": '" + field + "' of '" + go.name() +
                         "' has a bad value " + JsonText::Brief(value) + "; kept its default");
        };
        if (auto it = j.find("layer"); it != j.end()) {
            int layer = 0;
            if (FieldCodec<int>::Read(*it, layer, ctx) && layer >= 0 && layer <= 31) {
                go.SetLayer(layer);
            } else {
                refused("layer", *it);
            }
        }
        Transform& t = go.transform();
        Vec3 v;
        if (auto it = j.find("position"); it != j.end()) {
            v = t.localPosition();
            if (FieldCodec<Vec3>::Read(*it, v, ctx)) {
                t.SetLocalPosition(v);
            } else {
                refused("position", *it);
            }
        }
        if (auto it = j.find("rotation"); it != j.end()) {
            Quat q = t.localRotation();
            if (FieldCodec<Quat>::Read(*it, q, ctx)) {
                t.SetLocalRotation(q);
            } else {
                refused("rotation", *it);
            }
        }
        if (auto it = j.find("scale"); it != j.end()) {
            v = t.localScale();
            if (FieldCodec<Vec3>::Read(*it, v, ctx)) {
                t.SetLocalScale(v);
            } else {
                refused("scale", *it);
            }
        }
        if (auto it = j.find("active"); it != j.end() && it->is_boolean()) go.SetActive(it->get<bool>());
    }

    // Creates the component at once but leaves its fields to the second pass, when the objects
    // they may refer to exist.
    void AddComponent(GameObject& go, const Json& cj, const LoadContext& ctx) {
        if (!cj.is_object()) return;
        auto typeIt = cj.find("type");
        if (typeIt == cj.end() || !typeIt->is_string()) {
            Log::Warning("[Scene] " + ctx.Where() + ": a component of '" + go.name() + "' has no type");
            return;
        }
        const std::string& typeName = typeIt->get_ref<const std::string&>();
        Component* c = nullptr;
        // The object already has its Transform, so such an entry queues fields for the existing
        // one instead of adding another.
        if (typeName == "Transform") {
            c = &go.transform();
        } else {
            c = go.AddComponent(typeName);
        }
        if (!c) return;
        if (auto it = cj.find("enabled"); it != cj.end() && it->is_boolean()) {
            // Only a Behaviour can be switched off; on other components the key has no effect.
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->SetEnabled(it->get<bool>());
        }
        pending_.push_back({c, &cj, &ctx});
    }

    World& world_;
    Scene& scene_;
    std::string where_;
    // Parents come before their children here. The size is checked against the load limit, and the
    // list is what Build hands over for activation.
    std::vector<GameObject*> created_;
    std::vector<PendingFields> pending_;
    std::vector<std::unique_ptr<IdContext>> prefabContexts_;
    std::vector<std::shared_ptr<Prefab>> keepAlive_;
    std::vector<const Prefab*> prefabStack_;  // prefabs being instantiated, outermost first
    bool capReported_ = false;
};

// Numbers a tree from 1, parents first: a root with children A and B, where A has a child C, gives
// root 1, A 2, C 3, B 4. Objects outside the tree have no number and get -1, as does null.
class IdWriter final : public SaveContext {
public:
    int64_t IdOf(const GameObject* object) const override {
        auto it = ids_.find(object);
        return it == ids_.end() ? -1 : it->second;
    }
    void Assign(const GameObject& go) {
        ids_.emplace(&go, static_cast<int64_t>(ids_.size()) + 1);
        for (const Transform* child : go.transform().children())
            Assign(child->gameObject());
    }

private:
    std::unordered_map<const GameObject*, int64_t> ids_;
};

// Leaves out values that match the defaults: tag Untagged, layer 0, active and enabled true. No
// prefab path is written, so a prefab instance comes out as plain objects with their full
// contents.
Json WriteObject(const GameObject& go, const SaveContext& ctx) {
    Json j = Json::object();
    j["id"] = ctx.IdOf(&go);
    j["name"] = go.name();
    if (go.tag() != "Untagged") j["tag"] = go.tag();
    if (go.layer() != 0) j["layer"] = go.layer();
    if (!go.activeSelf()) j["active"] = false;
    const Transform& t = go.transform();
    j["position"] = FieldCodec<Vec3>::Write(t.localPosition(), ctx);
    j["rotation"] = FieldCodec<Quat>::Write(t.localRotation(), ctx);
    j["scale"] = FieldCodec<Vec3>::Write(t.localScale(), ctx);
    Json comps = Json::array();
    for (const auto& c : go.components()) {
        // The Transform is already covered by position, rotation and scale above.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        Json cj = TypeRegistry::WriteFields(*c, ctx);
        cj["type"] = c->Type().name;
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled())
            cj["enabled"] = false;
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    if (go.transform().childCount() > 0) {
        Json children = Json::array();
        for (const Transform* child : go.transform().children())
            children.push_back(WriteObject(child->gameObject(), ctx));
        j["children"] = std::move(children);
    }
    return j;
}

}  // namespace

std::optional<Json> SceneLoader::ParseText(std::string_view text, std::string_view where,
                                           std::string& error) {
    return JsonText::Parse(text, where, error, {.comments = true});
}

std::optional<Json> SceneLoader::ParseFile(std::string_view contentPath, std::string& error) {
    std::optional<std::string> text = Content::ReadText(contentPath);
    if (!text) {
        error = std::string(contentPath) + ": file not found";
        return std::nullopt;
    }
    return ParseText(*text, contentPath, error);
}

// Skipped entries leave no gap in the result, so it can be shorter than the array and its indices
// need not match. It is empty when no World is current.
std::vector<GameObject*> SceneLoader::Build(const Json& objects, Scene& scene, Transform* parent,
                                            std::string_view where, bool activate) {
    std::vector<GameObject*> roots;
    World* world = World::Current();
    if (!world) {
        Log::Error("[Scene] no engine is running; cannot build " + std::string(where));
        return roots;
    }
    if (!objects.is_array()) {
        Log::Error("[Scene] " + std::string(where) + ": 'objects' is not an array");
        return roots;
    }
    Builder builder(*world, scene, std::string(where));
    // Queued fields point at this context, so it has to live until ResolveFields returns.
    IdContext ctx{std::string(where), nullptr};
    world->BeginConstruction();
    for (const Json& j : objects) {
        if (GameObject* go = builder.BuildObject(j, parent, ctx, 0)) roots.push_back(go);
    }
    // Runs before EndConstruction, so objects have their field values before they are activated.
    builder.ResolveFields();
    world->EndConstruction();
    // InConstruction can still be true when this call runs inside another construction; the new
    // objects are then not activated here.
    if (activate && !world->InConstruction()) world->ActivateObjects(builder.Created());
    return roots;
}

// The temporary array holds a copy of root and lasts until Build returns. That is long enough,
// since Build applies the queued fields before it returns.
GameObject* SceneLoader::BuildOne(const Json& root, Scene& scene, Transform* parent, std::string_view where,
                                  bool activate) {
    std::vector<GameObject*> roots = Build(Json::array({root}), scene, parent, where, activate);
    return roots.empty() ? nullptr : roots.front();
}

Json SceneLoader::Write(const GameObject& root) {
    IdWriter ids;
    // Numbering comes first so that a component near the root can refer to an object further down
    // the tree.
    ids.Assign(root);
    return WriteObject(root, ids);
}

}  // namespace engine
