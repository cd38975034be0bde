// Object-wide operations game code calls as free functions: destroying, keeping across scene
// loads, finding by type, instantiating prefabs and copies, and the single-instance helpers.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine {

class Prefab;

// Destroys at the end of this frame, or after `delaySeconds` of game time.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
// Destroys at once (tools and tests); game code uses Destroy.
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);
// Moves the object's root into the persistent scene, which survives scene loads.
void DontDestroyOnLoad(GameObject* object);

// Visits every object of the loaded scenes, parents before children (inactive ones too when asked).
void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive);

// The first component of type T on an object active in the hierarchy (or on any object when
// includeInactive). A component's own enabled flag does not matter.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject& go) {
            if (!found) found = go.GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> result;
    ForEachObject([&](GameObject& go) { go.GetComponents<T>(result); }, includeInactive);
    return result;
}

// Creates a copy of a prefab in the active scene (under `parent` when given); its components wake
// before this returns. Null when the prefab is missing or broken.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// Copies an object with its children and designer fields; references inside the copy point into
// the copy, references to other objects stay.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& originalComponent, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(originalComponent.gameObject(), parent);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Single instances, "first wins": the first live instance keeps `instance`; a later one destroys
// its own object and returns false.
template <class T>
bool ClaimFirstInstance(T* self, Ref<T>& instance) {
    T* current = instance.Get();
    if (current && current != self) {
        Destroy(&self->gameObject());
        return false;
    }
    instance = self;
    return true;
}

// Single instances, "last created wins".
template <class T>
void ClaimLastInstance(T* self, Ref<T>& instance) {
    instance = self;
}

}  // namespace engine
