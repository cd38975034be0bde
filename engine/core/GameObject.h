// GameObject: a named thing in a scene, with a tag, a layer, an active flag, a Transform and
// components. Objects belong to their scene and die with it (or live on in the persistent scene).
//
//   GameObject* go = GameObject::Create("Door");          // into the active scene
//   auto* door = go->AddComponent<Door>();                // Awake and OnEnable run here
//   go->SetActive(false);
//   Destroy(go);                                          // at the end of the frame
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Creates an object in the active scene (under `parent` when given).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // The first active object with this name, or a path "Parent/Child"; null when none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // 0..31; see engine/core/Layers.h for the named layers.
    int layer() const { return layer_; }
    void SetLayer(int layer);
    // Increases every time some object's layer changes (physics re-filters its colliders then).
    static uint64_t LayerChangeCount();

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(Attach(std::make_unique<T>(), TypeOf<T>()));
    }
    // By registered type name; null (with a log line) when the name is unknown.
    Component* AddComponent(std::string_view typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The UI rectangle of this object, remembered by the UI once found (the UI walks its elements'
    // rectangles many times a frame); cleared when that component is destroyed.
    Component* cachedUiRect() const { return uiRect_; }
    void CacheUiRect(Component* rect) const { uiRect_ = rect; }

private:
    friend class World;
    friend class Scene;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    void UpdateActiveInHierarchy(bool parentActive);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    size_t sceneIndex_ = 0;
    bool inRoots_ = false;  // listed among its scene's roots
    std::vector<std::unique_ptr<Component>> components_;
    mutable Component* uiRect_ = nullptr;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children()) {
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& go = t->gameObject();
        if (!includeInactive && !go.activeInHierarchy()) continue;
        if (T* c = go.GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
void Component::GetComponents(std::vector<T*>& out) const {
    gameObject_->GetComponents<T>(out);
}
template <class T>
void Component::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    gameObject_->GetComponentsInChildren<T>(out, includeInactive);
}

}  // namespace engine
