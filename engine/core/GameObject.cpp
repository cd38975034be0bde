/*
 * Builds game objects around a Transform, switches them and their subtrees on and off, attaches
 * components, and searches the loaded scenes by name, path or tag. An object's effective state is
 * its own flag combined with its parent's effective state, and changes are pushed down the tree so
 * that readers need no walk upwards. Attaching a component and changing that state both hand
 * Behaviours to the current World, which is skipped while it is in construction. The searches go
 * depth first, parents before children, and leave out inactive subtrees.
 */
#include "engine/core/GameObject.h"

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {
namespace {
uint64_t g_layerChanges = 0;
}

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto t = std::make_unique<Transform>();
    // The raw pointer stays good when components_ grows, since the vector moves the owning
    // pointers and not the Transform itself.
    transform_ = t.get();
    t->gameObject_ = this;
    t->type_ = &TypeOf<Transform>();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // The components go next; none of them may be found through the cache while they do.
    uiRect_ = nullptr;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    World* world = World::Current();
    if (!world) {
        Log::Error("[GameObject] no engine is running; cannot create '" + name + "'");
        return nullptr;
    }
    return world->CreateObject(std::move(name), parent);
}

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("[GameObject] layer " + std::to_string(layer) + " is out of range 0..31; kept");
        return;
    }
    // Setting the same layer again must not raise the counter, or whoever watches it would redo
    // work for nothing.
    if (layer_ == layer) return;
    layer_ = layer;
    ++g_layerChanges;
}

uint64_t GameObject::LayerChangeCount() {
    return g_layerChanges;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    const Transform* parent = transform_->parent();
    // The parent's effective state already includes all its ancestors, so one level up is enough;
    // a root counts as having an active parent.
    const bool parentActive = parent ? parent->gameObject().activeInHierarchy() : true;
    UpdateActiveInHierarchy(parentActive);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this object only through this value, so an unchanged result ends the
    // walk. SetActive(true) under an inactive parent gives false && true = false and stops here;
    // activeSelf_ remembers the wish until the parent is switched on.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    World* world = World::Current();
    if (world && !world->InConstruction()) {
        // Goes by index because Refresh can run callbacks that add components: growth would
        // invalidate iterators, while the size is read again on each turn.
        for (size_t i = 0; i < components_.size(); ++i) {
            if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) {
                if (!now) b->StopAllTasks();
                world->Refresh(*b);
            }
        }
    }
    // Children may be removed by callbacks: iterate over a copy.
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children)
        child->gameObject().UpdateActiveInHierarchy(now);
}

// Takes ownership and returns a borrowed pointer. The owner, type and list entry are set before
// Refresh, so callbacks run there already find the component in place.
Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->type_ = &type;
    components_.push_back(std::move(component));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) {
        World* world = World::Current();
        if (world) {
            // The number is given even during construction, when Refresh is held back.
            b->sequence_ = world->NextSequence();
            if (!world->InConstruction()) world->Refresh(*b);
        }
    }
    return raw;
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    // A registered type without a factory is treated like an unknown name.
    if (!type || !type->createComponent) {
        Log::Warning("[GameObject] unknown component type '" + std::string(typeName) + "' on '" + name_ +
                     "'");
        return nullptr;
    }
    return Attach(type->createComponent(), *type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeRegistry::Find(typeName);
    if (!type) return nullptr;
    for (const auto& c : components_) {
        if (c->Type().IsA(*type)) return c.get();
    }
    return nullptr;
}

namespace {

GameObject* FindInSubtree(Transform& t, std::string_view name) {
    GameObject& go = t.gameObject();
    // An inactive object cannot have active descendants, so the whole branch is dropped.
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (Transform* child : t.children()) {
        if (GameObject* found = FindInSubtree(*child, name)) return found;
    }
    return nullptr;
}

// A visitor returns false to end the search across all scenes, not just its branch. It must not
// alter the hierarchy, as children are iterated here without a copy.
void ForEachActive(const std::function<bool(GameObject&)>& visit) {
    World* world = World::Current();
    if (!world) return;
    std::function<bool(Transform&)> walk = [&](Transform& t) {
        GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return true;
        if (!visit(go)) return false;
        for (Transform* child : t.children()) {
            if (!walk(*child)) return false;
        }
        return true;
    };
    for (Scene* scene : world->LoadedScenes()) {
        for (GameObject* root : scene->rootObjects()) {
            if (!walk(root->transform())) return;
        }
    }
}

}  // namespace

GameObject* GameObject::Find(std::string_view nameOrPath) {
    World* world = World::Current();
    if (!world) return nullptr;
    const bool rooted = !nameOrPath.empty() && nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    // "/A/B/C" loses its leading slash and splits into head "A" and rest "B/C"; without that
    // slash, "A" may sit at any depth.
    const size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        const std::string_view head = nameOrPath.substr(0, slash);
        const std::string_view rest = nameOrPath.substr(slash + 1);
        GameObject* result = nullptr;
        ForEachActive([&](GameObject& go) {
            if (go.name() != head) return true;
            if (rooted && go.transform().parent()) return true;
            if (Transform* t = go.transform().Find(rest); t && t->gameObject().activeInHierarchy()) {
                result = &t->gameObject();
                return false;
            }
            // A matching head without an active target does not end the search: another object of
            // the same name may still have the path.
            return true;
        });
        return result;
    }
    for (Scene* scene : world->LoadedScenes()) {
        for (GameObject* root : scene->rootObjects()) {
            // A plain name with a leading slash is compared with root objects only.
            if (rooted) {
                if (root->activeInHierarchy() && root->name() == nameOrPath) return root;
                continue;
            }
            if (GameObject* found = FindInSubtree(root->transform(), nameOrPath)) return found;
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* result = nullptr;
    ForEachActive([&](GameObject& go) {
        if (go.CompareTag(tag)) {
            result = &go;
            return false;
        }
        return true;
    });
    return result;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> result;
    ForEachActive([&](GameObject& go) {
        if (go.CompareTag(tag)) result.push_back(&go);
        return true;
    });
    return result;
}

}  // namespace engine
