// World: the live objects of every loaded scene and the lifecycle that drives their components.
// The engine owns one; game code reaches it through the free functions of engine/core/Objects.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;
class Component;

class World {
public:
    World();
    ~World();
    static World* Current();

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // The loaded scenes: the active one first, then the persistent one.
    std::vector<Scene*> LoadedScenes() const;

    GameObject* CreateObject(std::string name, Transform* parent, Scene* scene = nullptr);
    void MoveToPersistent(GameObject& object);

    // Deferred destruction at the end of the frame (or after `delaySeconds` of game time).
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyImmediate(Object* object);
    void ProcessDestroys();
    void ProcessDelayedDestroys();

    // Lifecycle.
    void RunPendingStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Brings a component's callbacks in line with its enabled flag and its object's activity.
    void Refresh(Behaviour& b);
    // A re-parented object may have changed its activity in the hierarchy.
    void OnParentChanged(GameObject& go);
    // Activates the objects of a freshly built scene: Awake/OnEnable in execution order.
    void ActivateObjects(const std::vector<GameObject*>& objects);
    // While > 0, added components wait for ActivateObjects instead of waking at once.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction() { --constructionDepth_; }
    bool InConstruction() const { return constructionDepth_ > 0; }

    // Replaces the active scene: destroys every object of the old one (OnDisable, OnDestroy).
    std::unique_ptr<Scene> SwapActiveScene(std::unique_ptr<Scene> scene);
    void UnloadAll();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    uint64_t NextSequence() { return ++sequence_; }
    size_t UpdateListSize() const;

private:
    friend class GameObject;
    struct Entry {
        uint64_t key;  // execution order and creation sequence
        Behaviour* behaviour;
    };
    struct PhaseList {
        std::vector<Entry> entries;
        std::vector<Entry> pendingAdds;
        bool iterating = false;
        bool hasHoles = false;
        void Add(Behaviour* b, uint64_t key);
        void Remove(Behaviour* b, uint64_t key);
        void Flush();
    };
    struct DelayedDestroy {
        ObjectHandle handle;
        Object* object;
        double due;
    };

    static uint64_t KeyOf(const Behaviour& b);
    void AddToLists(Behaviour& b);
    void RemoveFromLists(Behaviour& b);
    // Takes a component whose destroy is pending out of the frame: no updates, tasks or invokes.
    void Halt(Behaviour& b);
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CallDestroyCallbacks(GameObject& go);
    template <class F>
    void RunPhase(PhaseList& list, F&& call);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    PhaseList fixedUpdate_, update_, lateUpdate_;
    std::vector<Ref<Behaviour>> pendingStart_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<Object*> destroyQueueObjects_;
    std::vector<DelayedDestroy> delayed_;
    uint64_t sequence_ = 0;
    int constructionDepth_ = 0;
};

}  // namespace engine
