/*
 * Forwards object-wide operations to the current World, doing nothing or returning null when there
 * is none, and holds the copying shared by the Instantiate overloads. A copy goes through JSON: a
 * prefab supplies its stored tree, while a live object is first written out by SceneLoader. The
 * tree is then built, placed and only afterwards activated.
 */
#include "engine/core/Objects.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneLoader.h"

namespace engine {

void Destroy(GameObject* object, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(object, delaySeconds);
}

void Destroy(Component* component, float delaySeconds) {
    if (World* w = World::Current()) w->Destroy(component, delaySeconds);
}

void DestroyImmediate(GameObject* object) {
    if (World* w = World::Current()) w->DestroyImmediate(object);
}

void DestroyImmediate(Component* component) {
    if (World* w = World::Current()) w->DestroyImmediate(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    if (World* w = World::Current()) w->MoveToPersistent(*object);
}

void ForEachObject(const std::function<void(GameObject&)>& visit, bool includeInactive) {
    World* world = World::Current();
    if (!world) return;
    std::function<void(Transform&)> walk = [&](Transform& t) {
        GameObject& go = t.gameObject();
        // An inactive object ends the walk for its whole subtree, since nothing below it can be
        // active in the hierarchy.
        if (!includeInactive && !go.activeInHierarchy()) return;
        visit(go);
        for (Transform* child : t.children())
            walk(*child);
    };
    for (Scene* scene : world->LoadedScenes()) {
        // Held by value, so roots added to the scene during a visit do not disturb this loop.
        const std::vector<GameObject*> roots = scene->rootObjects();
        for (GameObject* root : roots)
            walk(root->transform());
    }
}

namespace {

GameObject* BuildCopy(const nlohmann::json& root, Transform* parent, std::string_view where,
                      const Vec3* position, const Quat* rotation) {
    World* world = World::Current();
    if (!world) return nullptr;
    // The parent's scene wins over the active one, so a copy lands in the scene of the object it
    // hangs under.
    Scene& scene =
        parent && parent->gameObject().scene() ? *parent->gameObject().scene() : world->activeScene();
    // Place the copy before its components wake, so Awake sees where it is.
    world->BeginConstruction();
    GameObject* go = SceneLoader::BuildOne(root, scene, parent, where, false);
    if (go && position) go->transform().SetPosition(*position);
    if (go && rotation) go->transform().SetRotation(*rotation);
    world->EndConstruction();
    if (!go) return nullptr;
    std::vector<GameObject*> all;
    std::function<void(GameObject&)> collect = [&](GameObject& g) {
        all.push_back(&g);
        for (Transform* c : g.transform().children())
            collect(c->gameObject());
    };
    collect(*go);
    // Still being in construction after the EndConstruction above means this call ran inside an
    // outer construction; the copy is then returned without being activated here.
    if (!world->InConstruction()) world->ActivateObjects(all);
    return go;
}

}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    return BuildCopy(prefab.Root(), parent, prefab.Path(), nullptr, nullptr);
}

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
    return BuildCopy(prefab.Root(), parent, prefab.Path(), &position, &rotation);
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    GameObject* go = BuildCopy(SceneLoader::Write(original), parent, original.name(), nullptr, nullptr);
    // The suffix is added after BuildCopy returns, so components woken inside it ran before the
    // rename.
    if (go) go->SetName(original.name() + "(Clone)");
    return go;
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent) {
    GameObject* go = BuildCopy(SceneLoader::Write(original), parent, original.name(), &position, &rotation);
    if (go) go->SetName(original.name() + "(Clone)");
    return go;
}

}  // namespace engine
