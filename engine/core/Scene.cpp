/*
 * Keeps a scene's ownership list and its root list in step as objects enter and leave. Adopt takes
 * ownership and pulls children out of whichever other scene still holds them; Release hands
 * ownership back and leaves children where they are. Each object remembers its slot and whether it
 * is in the root list, so both lists change only together with those marks.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (!object) return;
    GameObject* raw = object.get();
    raw->scene_ = this;
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(object));
    if (!raw->transform().parent()) AddRoot(raw);
    // Children travel with their parent.
    for (Transform* child : raw->transform().children()) {
        Scene* from = child->gameObject().scene();
        if (from && from != this) Adopt(from->Release(&child->gameObject()));
    }
}

std::unique_ptr<GameObject> Scene::Release(GameObject* object) {
    if (!object || object->scene_ != this) return nullptr;
    const size_t index = object->sceneIndex_;
    std::unique_ptr<GameObject> owned = std::move(objects_[index]);
    // Fills the gap with the last object instead of shifting the rest: releasing index 1 of 4
    // moves the object at 3 into 1 and rewrites its sceneIndex_.
    if (index + 1 != objects_.size()) {
        objects_[index] = std::move(objects_.back());
        objects_[index]->sceneIndex_ = index;
    }
    objects_.pop_back();
    RemoveRoot(object);
    object->scene_ = nullptr;
    return owned;
}

void Scene::AddRoot(GameObject* object) {
    if (object->inRoots_) return;
    object->inRoots_ = true;
    roots_.push_back(object);
}

void Scene::RemoveRoot(GameObject* object) {
    if (!object->inRoots_) return;
    object->inRoots_ = false;
    // Scenes are torn down from the back, so search from there.
    auto it = std::find(roots_.rbegin(), roots_.rend(), object);
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

}  // namespace engine
